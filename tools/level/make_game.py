#!/usr/bin/env python3
"""Writes assets/scenes/game.json, the chapter-1 house, yard and garage.

A convenience only: the committed game.json is the level, and nothing in the
build or the tests runs this script. Edit the layout here, run
`python3 tools/level/make_game.py`, look at the window build, commit both.

Frame: y up, z forward (north), x right (east). The house spans x -10..10,
z 0..14; the ground floor's top is at y 0.15, the upper floor's at 3.15, the
cellar's (under the workshop) at -2.85. The garage stands east of the house.
"""
import json
import math
import os

G = 0.15      # ground floor top
U = 3.15      # upper floor top
C = -2.85     # cellar floor top
T = 0.2       # wall thickness
H = 2.8       # storey clear height

objects = []
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


def has_script(name):
    """Scripts still being written are left off their stand-in objects until
    the game registers them, so the scene keeps loading meanwhile."""
    for folder, _, files in os.walk(os.path.join(ROOT, "src", "game")):
        for f in files:
            if f.endswith(".cpp") and f"HH_SCRIPT({name})" in open(os.path.join(folder, f)).read():
                return True
    return False



def r3(v):
    return [round(float(x), 4) for x in v]


def mesh(size, color, offset=None, shape="box", rotation=None, emissive=None, unlit=False):
    m = {"type": "Mesh", "shape": shape, "size": r3(size), "color": color}
    if offset is not None:
        m["offset"] = r3(offset)
    if rotation is not None:
        m["rotation"] = r3(rotation)
    if emissive:
        m["emissive"] = emissive
    if unlit:
        m["unlit"] = True
    return m


def collider(size, center=None, nav=None, trigger=False):
    c = {"type": "BoxCollider", "size": r3(size)}
    if center is not None:
        c["center"] = r3(center)
    if nav:
        c["nav"] = nav
    if trigger:
        c["isTrigger"] = True
    return c


def obj(name, pos=None, comps=None, rot=None, tag=None, scripts=None, children=None, active=None, template=None,
        scale=None):
    o = {}
    if template:
        o["template"] = template
    o["name"] = name
    if tag:
        o["tag"] = tag
    if active is not None:
        o["active"] = active
    if pos is not None:
        o["position"] = r3(pos)
    if rot is not None:
        o["rotation"] = r3(rot)
    if scale is not None:
        o["scale"] = r3(scale)
    if comps:
        o["components"] = comps
    if scripts:
        o["scripts"] = scripts
    if children:
        o["children"] = children
    return o


def block(name, lo, hi, color, nav="obstacle", solid=True, **kw):
    """An axis-aligned box from corner lo to corner hi."""
    size = [hi[i] - lo[i] for i in range(3)]
    centre = [(hi[i] + lo[i]) / 2 for i in range(3)]
    comps = [mesh(size, color, **kw)]
    if solid:
        comps.append(collider(size, nav=nav))
    return obj(name, centre, comps)


# --- walls -------------------------------------------------------------------

def wall(group, name, axis, at, a0, a1, y0, h, color, openings=(), windows=()):
    """A wall along `axis` ("x" runs along x at z = at; "z" along z at x = at)
    from a0 to a1, with doorways (b0, b1, top above y0) and windows
    (b0, b1, sill, top) cut out of it."""
    cuts = sorted([(b0, b1, 0.0, top) for b0, b1, top in openings] + [(b0, b1, s, t) for b0, b1, s, t in windows])

    def piece(n, b0, b1, ya, yb):
        if b1 - b0 < 1e-3 or yb - ya < 1e-3:
            return
        if axis == "x":
            lo, hi = [b0, y0 + ya, at - T / 2], [b1, y0 + yb, at + T / 2]
        else:
            lo, hi = [at - T / 2, y0 + ya, b0], [at + T / 2, y0 + yb, b1]
        group.append(block(n, lo, hi, color))

    cur = a0
    for i, (b0, b1, sill, top) in enumerate(cuts):
        piece(f"{name}_{i}", cur, b0, 0, h)
        piece(f"{name}_{i}top", b0, b1, top, h)
        piece(f"{name}_{i}sill", b0, b1, 0, sill)
        if sill > 0:  # a window: dark pane with a cross of mullions
            mid = (b0 + b1) / 2
            ym = y0 + (sill + top) / 2
            w, hh = b1 - b0, top - sill
            if axis == "x":
                pane = obj(f"{name}_{i}glass", [mid, ym, at], [
                    mesh([w, hh, 0.04], "#0b1420", emissive="#101c30"),
                    mesh([0.06, hh, 0.08], "#2a2016"), mesh([w, 0.06, 0.08], "#2a2016"),
                    collider([w, hh, 0.04])])
            else:
                pane = obj(f"{name}_{i}glass", [at, ym, mid], [
                    mesh([0.04, hh, w], "#0b1420", emissive="#101c30"),
                    mesh([0.08, hh, 0.06], "#2a2016"), mesh([0.08, 0.06, w], "#2a2016"),
                    collider([0.04, hh, w])])
            group.append(pane)
        cur = b1
    piece(f"{name}_end", cur, a1, 0, h)


def slab(group, name, x0, x1, z0, z1, top, color, holes=(), thick=0.2, nav="walkable"):
    """A floor slab with rectangular holes (x0, x1, z0, z1), cut into strips."""
    xs = sorted({x0, x1, *[h[0] for h in holes], *[h[1] for h in holes]})
    n = 0
    for i in range(len(xs) - 1):
        xa, xb = xs[i], xs[i + 1]
        zs = [(z0, z1)]
        for hx0, hx1, hz0, hz1 in holes:
            if hx0 <= xa and xb <= hx1:
                nz = []
                for za, zb in zs:
                    if hz1 <= za or hz0 >= zb:
                        nz.append((za, zb))
                        continue
                    if hz0 > za:
                        nz.append((za, hz0))
                    if hz1 < zb:
                        nz.append((hz1, zb))
                zs = nz
        for za, zb in zs:
            group.append(block(f"{name}{n}", [xa, top - thick, za], [xb, top, zb], color, nav=nav))
            n += 1


def stairs(group, name, x0, x1, z_start, z_end, y_start, y_end, color, steps=15):
    """A walkable ramp (collider only) under visible steps, climbing from
    (z_start, y_start) to (z_end, y_end). The ramp cuts each tread through
    its middle, so feet neither float nor sink by more than half a riser."""
    dz, dy = z_end - z_start, y_end - y_start
    length = math.hypot(dz, dy)
    pitch = -math.degrees(math.atan2(dy, abs(dz)))  # nose up towards +z
    yaw = 0 if dz > 0 else 180
    thick = 0.1
    # centre of the ramp's top face, moved down half the thickness along its normal
    cz, cy = (z_start + z_end) / 2, (y_start + y_end) / 2
    nz, ny = -dy / length * (1 if dz > 0 else -1), abs(dz) / length
    centre = [(x0 + x1) / 2, cy - ny * thick / 2, cz - nz * thick / 2]
    group.append(obj(name + "Ramp", centre, [collider([x1 - x0, thick, length], nav="walkable")], rot=[pitch, yaw, 0]))
    rise, run = dy / steps, dz / steps
    parts = []
    for i in range(steps):
        za, zb = z_start + i * run, z_start + (i + 1) * run
        top = y_start + (i + 0.5) * rise + abs(rise) / 2 if dy > 0 else y_start + (i + 0.5) * rise + abs(rise) / 2
        bottom = min(y_start, y_end) - 0.05 if dy > 0 else top - 0.25
        if dy > 0:
            bottom = max(y_start - 0.05, top - 0.6)
        lo, hi = [x0, bottom, min(za, zb)], [x1, top, max(za, zb)]
        size = [hi[k] - lo[k] for k in range(3)]
        c = [(hi[k] + lo[k]) / 2 for k in range(3)]
        parts.append(mesh(size, color if i % 2 == 0 else shade(color, 0.9), offset=[c[0] - centre[0], c[1], c[2]]))
    group.append(obj(name + "Steps", [centre[0], 0, 0], parts))


def shade(hex_color, f):
    v = [int(hex_color[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{max(0, min(255, int(c * f))):02x}" for c in v)


def lamp(name, pos, color="#ffc88a", intensity=1.3, rng=8.0, hanging=True, lit=True):
    """A bulb; `lit` ones cast light. The renderer shades every pixel with
    every light, so only a handful are lit (the window build keeps 60 frames
    per second under the software renderer with seven)."""
    comps = [mesh([0.14, 0.16, 0.14], "#ffe8c0", shape="sphere", emissive="#c08a40")]
    if lit:
        comps.append({"type": "Light", "color": color, "intensity": intensity, "range": rng})
    if hanging:
        comps.append(mesh([0.02, 0.5, 0.02], "#111111", offset=[0, 0.33, 0]))
        comps.append(mesh([0.36, 0.12, 0.36], "#2a2520", shape="cylinder", offset=[0, 0.1, 0]))
    return obj(name, pos, comps)


def furniture(name, pos, parts, solid=None, yaw=0, nav="obstacle", **kw):
    """`parts`: (size, offset, color[, shape]) in the object's frame; `solid`:
    (size, centre) of one collider for the whole piece."""
    comps = [mesh(p[0], p[2], offset=p[1], shape=p[3] if len(p) > 3 else "box") for p in parts]
    if solid:
        comps.append(collider(solid[0], center=solid[1], nav=nav))
    return obj(name, pos, comps, rot=[0, yaw, 0] if yaw else None, **kw)


def table_parts(w, d, h, color, leg="#3a2818"):
    parts = [([w, 0.05, d], [0, h - 0.025, 0], color)]
    for sx in (-1, 1):
        for sz in (-1, 1):
            parts.append(([0.06, h - 0.05, 0.06], [sx * (w / 2 - 0.06), (h - 0.05) / 2, sz * (d / 2 - 0.06)], leg))
    return parts


def chair_parts(color, back=True):
    parts = [([0.44, 0.05, 0.44], [0, 0.45, 0], color)]
    for sx in (-1, 1):
        for sz in (-1, 1):
            parts.append(([0.04, 0.45, 0.04], [sx * 0.19, 0.225, sz * 0.19], shade(color, 0.8)))
    if back:
        parts.append(([0.44, 0.5, 0.04], [0, 0.72, -0.2], color))
    return parts


def sign(name, pos, yaw, number, size=0.12, color="#d8d0c0", board=None):
    comps = [{"type": "Text3D", "text": "", "characterSize": size, "color": color, "align": "center"}]
    o = obj(name, pos, comps, rot=[0, yaw, 0], scripts={"Pictures": {"Number": number}})
    return o


def trigger(name, centre, size, scripts=None, tag=None, hidden_mesh=True):
    comps = []
    if hidden_mesh:
        comps.append(mesh(size, "#40ff40"))  # the zone scripts switch their own mesh off
    comps.append(collider(size, trigger=True))
    return obj(name, centre, comps, scripts=scripts, tag=tag)


def marker(name, tag, pos):
    return obj(name, pos, tag=tag)


def item(name, script, pos, parts, box, rot=None, scripts_extra=None, active=None):
    comps = [mesh(p[0], p[2], offset=p[1], shape=p[3] if len(p) > 3 else "box", rotation=p[4] if len(p) > 4 else None)
             for p in parts]
    comps.append(collider(box[0], center=box[1]))
    scripts = {script: {}} if script else None
    if scripts_extra:
        scripts.update(scripts_extra)
    return obj(name, pos, comps, rot=rot, scripts=scripts, active=active)


def door(name, template, hinge, yaw, scripts=None, swing=None):
    # the leaves are made for 0.9 m; the doorways are 1.3 m so that the
    # antagonists' agents fit through them. `swing` (degrees, the template's
    # is 90) turns the open leaf into a room or outdoors, never across the hall.
    o = {"template": template, "name": name, "position": r3(hinge), "rotation": [0, yaw, 0], "scale": [1.44, 1, 1]}
    if swing is not None:
        scripts = dict(scripts or {})
        scripts["Door"] = {**scripts.get("Door", {}), "Angle": swing}
    if scripts:
        o["scripts"] = scripts
    return o


# --- colours -----------------------------------------------------------------
WALL_OUT = "#4a4440"
WALL_LIVING = "#5a4a3c"
WALL_KITCHEN = "#5c5848"
WALL_WORK = "#4a4a46"
WALL_STORE = "#46403a"
WALL_BED = "#4e3e44"
WALL_CHILD = "#44505a"
WALL_STUDY = "#3e4a3c"
WALL_BATH = "#5a6064"
WALL_CELLAR = "#3a3632"
FLOOR_WOOD = "#4a3424"
FLOOR_TILE = "#5a5650"
FLOOR_CONC = "#3c3a38"
WOOD = "#6a4a30"
DARKWOOD = "#3e2a1c"

# =============================================================================
# The house shell
# =============================================================================
house = []

# ground floor slab (hole over the cellar stairs in the workshop)
CELLAR_HOLE = (8.0, 9.9, 0.9, 6.4)
slab(house, "FloorGround", -10, 10, 0, 14, G, FLOOR_WOOD, holes=[CELLAR_HOLE])
# kitchen tiles and workshop concrete laid over the boards (thin, no collider)
house.append(block("KitchenTiles", [-9.9, G, 7.1], [-2.1, G + 0.01, 13.9], "#6a665e", solid=False))
house.append(block("WorkshopConcrete", [2.1, G, 0.1], [7.95, G + 0.01, 6.9], FLOOR_CONC, solid=False))
# upper floor slab (hole over the stairs)
STAIR_HOLE = (-2.0, -0.2, 5.6, 10.4)
slab(house, "FloorUpper", -10, 10, 0, 14, U, FLOOR_WOOD, holes=[STAIR_HOLE])
# ceilings are the slabs above; the roof closes the upper floor
house.append(block("Roof", [-10.4, U + H, -0.4], [10.4, U + H + 0.25, 14.4], "#2a2624", nav=None))
# a gable of dark shingles over the roof slab
house.append(obj("RoofRidge", [0, U + H + 1.2, 7], [
    mesh([21.2, 0.12, 8.4], "#2a1e1c", offset=[0, 0, -3.6], rotation=[-18, 0, 0]),
    mesh([21.2, 0.12, 8.4], "#2a1e1c", offset=[0, 0, 3.6], rotation=[18, 0, 0])]))

# outer walls, both storeys
for y0, tag in ((G, "G"), (U, "U")):
    h = H if tag == "G" else H
    front_open = [(-0.65, 0.65, 2.1)] if tag == "G" else []
    back_open = [(-0.65, 0.65, 2.1)] if tag == "G" else []
    wall(house, f"WallSouth{tag}", "x", 0, -10.1, 10.1, y0, h, WALL_OUT, openings=front_open,
         windows=[(-7.5, -5.5, 0.9, 2.1), (4.5, 6.5, 0.9, 2.1)])
    wall(house, f"WallNorth{tag}", "x", 14, -10.1, 10.1, y0, h, WALL_OUT, openings=back_open,
         windows=[(-7.5, -5.5, 0.9, 2.1), (5.0, 6.5, 0.9, 2.1)])
    wall(house, f"WallWest{tag}", "z", -10, 0.1, 13.9, y0, h, WALL_OUT, windows=[(2.5, 4.5, 0.9, 2.1), (9.5, 11.5, 0.9, 2.1)])
    wall(house, f"WallEast{tag}", "z", 10, 0.1, 13.9, y0, h, WALL_OUT, windows=[(2.5, 4.0, 1.0, 2.0), (10.0, 11.5, 1.0, 2.0)])

# ground floor partitions: the hallway x -2..2 runs south to north
wall(house, "WallLivingHall", "z", -2, 0.1, 7.0, G, H, WALL_LIVING, openings=[(1.9, 3.2, 2.1)])
wall(house, "WallKitchenHall", "z", -2, 7.0, 13.9, G, H, WALL_KITCHEN, openings=[(11.4, 12.7, 2.1)])
wall(house, "WallLivingKitchen", "x", 7.0, -9.9, -2.1, G, H, WALL_KITCHEN, openings=[(-6.5, -5.2, 2.1)])
wall(house, "WallWorkshopHall", "z", 2, 0.1, 7.0, G, H, WALL_WORK, openings=[(0.9, 2.2, 2.1)])
wall(house, "WallStoreHall", "z", 2, 7.0, 13.9, G, H, WALL_STORE, openings=[(10.9, 12.2, 2.1)])
wall(house, "WallWorkshopStore", "x", 7.0, 2.1, 9.9, G, H, WALL_STORE)
# upper floor partitions
wall(house, "WallBedHall", "z", -2, 0.1, 7.0, U, H, WALL_BED, openings=[(2.9, 4.2, 2.1)])
wall(house, "WallChildHall", "z", -2, 7.0, 13.9, U, H, WALL_CHILD, openings=[(11.4, 12.7, 2.1)])
wall(house, "WallBedChild", "x", 7.0, -9.9, -2.1, U, H, WALL_CHILD)
wall(house, "WallBathHall", "z", 2, 0.1, 7.0, U, H, WALL_BATH, openings=[(1.9, 3.2, 2.1)])
wall(house, "WallStudyHall", "z", 2, 7.0, 13.9, U, H, WALL_STUDY, openings=[(10.9, 12.2, 2.1)])
wall(house, "WallBathStudy", "x", 7.0, 2.1, 9.9, U, H, WALL_STUDY)

# stairs up in the hallway, west half, climbing north
stairs(house, "StairsUp", -1.95, -0.25, 5.4, 10.4, G, U, "#5a3c26")
house.append(block("StairRailPost", [-0.25, U, 5.6], [-0.15, U + 1.0, 5.7], DARKWOOD))
house.append(block("StairRail", [-0.25, U + 0.9, 5.6], [-0.15, U + 1.0, 10.4], DARKWOOD))
house.append(block("StairRailLow", [-0.25, U, 5.6], [-0.15, U + 0.9, 10.4], DARKWOOD, unlit=False))
house.append(block("StairRailEnd", [-2.0, U, 5.55], [-0.15, U + 1.0, 5.65], DARKWOOD))
house.append(block("StairStringer", [-0.25, G, 5.4], [-0.2, U - 0.2, 10.4], DARKWOOD, solid=False))

# the cellar under the workshop
cellar = []
slab(cellar, "FloorCellar", 2, 10, 0, 7, C, FLOOR_CONC)
for n, (axis, at, a0, a1) in enumerate([("x", 0, 1.9, 10.1), ("x", 7, 1.9, 10.1), ("z", 2, 0.1, 6.9), ("z", 10, 0.1, 6.9)]):
    wall(cellar, f"WallCellar{n}", axis, at, a0, a1, C, 2.8, WALL_CELLAR)
stairs(cellar, "StairsCellar", 8.0, 9.85, 6.3, 1.3, G, C, "#4a4038")
# the rail stops short of the north wall: the way onto the stairs is round its end
cellar.append(block("CellarRail", [7.9, G, 1.0], [8.0, G + 1.0, 5.5], DARKWOOD))
# the hidden room behind the brick wall, west end of the cellar
wall(cellar, "WallHidden", "z", 4.5, 0.1, 6.9, C, 2.8, WALL_CELLAR, openings=[(3.6, 5.6, 2.8)])
# the cage behind the grate, against the north wall beside the stairs (the
# stairs come down at the south end, into the open cellar)
wall(cellar, "WallCage", "x", 4.7, 5.4, 7.9, C, 2.8, WALL_CELLAR, openings=[(6.1, 7.1, 1.3)])
wall(cellar, "WallCageWest", "z", 5.4, 4.8, 6.9, C, 2.8, WALL_CELLAR)
wall(cellar, "WallCageSide", "z", 7.9, 4.8, 6.9, C, 2.8, WALL_CELLAR)

# =============================================================================
# The yard and the garage
# =============================================================================
yard = []
# the ground, split round the cellar's footprint so that nothing overlaps it
YX0, YX1, YZ0, YZ1 = -30, 32, -20, 34
for n, (x0, x1, z0, z1) in enumerate([(YX0, YX1, YZ0, 0), (YX0, YX1, 7, YZ1), (YX0, 2, 0, 7), (10, YX1, 0, 7)]):
    yard.append(block(f"Ground{n}", [x0, -0.5, z0], [x1, 0.0, z1], "#1c2418", nav="walkable"))
# paths of packed earth, a hair above the grass
yard.append(block("PathFront", [-0.8, 0.0, -12], [0.8, 0.012, 0], "#3a3228", solid=False))
yard.append(block("PathGarage", [0.8, 0.0, -3.2], [17, 0.012, -1.8], "#3a3228", solid=False))
yard.append(block("Drive", [13, 0.0, -12], [21, 0.012, -1], "#2c2a26", solid=False))
# porch steps in front of both house doors (ground 0 -> floor 0.15)
yard.append(block("PorchFront", [-1.5, 0.0, -1.2], [1.5, 0.08, 0], "#4a4038", nav="walkable"))
yard.append(block("PorchBack", [-1.5, 0.0, 14], [1.5, 0.08, 15.2], "#4a4038", nav="walkable"))
# the fence round the yard, with the locked gate on the road
FENCE = "#2e2418"
yard.append(block("FenceSouthW", [YX0 + 2, 0, -18.1], [-1.5, 1.4, -17.9], FENCE))
yard.append(block("FenceSouthE", [1.5, 0, -18.1], [YX1 - 2, 1.4, -17.9], FENCE))
yard.append(block("Gate", [-1.5, 0, -18.05], [1.5, 1.6, -17.95], "#3a3a3c"))
yard.append(block("FenceNorth", [YX0 + 2, 0, 31.9], [YX1 - 2, 1.4, 32.1], FENCE))
yard.append(block("FenceWest", [YX0 + 1.9, 0, -18], [YX0 + 2.1, 1.4, 32], FENCE))
yard.append(block("FenceEast", [YX1 - 2.1, 0, -18], [YX1 - 1.9, 1.4, 32], FENCE))
# trees: dark trunks and crowns
for n, (x, z) in enumerate([(-20, -10), (-22, 8), (-18, 24), (-6, 26), (8, 24), (24, 22), (26, -12), (-12, -14)]):
    yard.append(furniture(f"Tree{n}", [x, 0, z], [([0.5, 3.2, 0.5], [0, 1.6, 0], "#2a1e14", "cylinder"),
                                                   ([3.2, 3.0, 3.2], [0, 4.2, 0], "#14200f", "sphere")],
                          solid=([0.6, 3.0, 0.6], [0, 1.5, 0])))
# the vegetable garden behind the house
yard.append(block("GardenBed", [-9, 0, 17], [-3, 0.12, 21], "#2a1e14", solid=False))

GX0, GX1, GZ0, GZ1 = 13, 21, 0, 9  # garage
garage = []
garage.append(block("GarageFloor", [GX0, -0.05, GZ0], [GX1, 0.05, GZ1], "#34322e", nav="walkable"))
GH = 3.2
wall(garage, "GarageSouth", "x", GZ0, GX0 - 0.1, GX1 + 0.1, 0.05, GH, "#3e3a36")
garage.append(block("GarageShutter", [14.5, 0.05, GZ0 - 0.16], [19.5, 2.6, GZ0 - 0.1], "#5a5e62", solid=False))
for i in range(8):
    garage.append(block(f"ShutterRib{i}", [14.5, 0.3 + i * 0.3, GZ0 - 0.19], [19.5, 0.34 + i * 0.3, GZ0 - 0.16],
                        "#44484c", solid=False))
wall(garage, "GarageNorth", "x", GZ1, GX0 - 0.1, GX1 + 0.1, 0.05, GH, "#3e3a36")
wall(garage, "GarageWest", "z", GX0, GZ0 + 0.1, GZ1 - 0.1, 0.05, GH, "#3e3a36", openings=[(5.5, 6.8, 2.1)],
     windows=[(2.0, 3.5, 1.2, 2.0)])
wall(garage, "GarageEast", "z", GX1, GZ0 + 0.1, GZ1 - 0.1, 0.05, GH, "#3e3a36")
garage.append(block("GarageRoof", [GX0 - 0.3, GH + 0.05, GZ0 - 0.3], [GX1 + 0.3, GH + 0.3, GZ1 + 0.3], "#262422", nav=None))

# =============================================================================
# Rooms
# =============================================================================
rooms = []

# --- living room: x -10..-2, z 0..7 ------------------------------------------
rooms.append(block("LivingRug", [-8.2, G, 1.4], [-4.2, G + 0.012, 5.0], "#5a2420", solid=False))
rooms.append(furniture("Sofa", [-6.2, G, 0.75], [([2.4, 0.45, 0.9], [0, 0.22, 0], "#3a2a30"),
                                                 ([2.4, 0.5, 0.2], [0, 0.65, -0.35], "#3a2a30"),
                                                 ([0.2, 0.3, 0.9], [-1.1, 0.55, 0], "#30222a"),
                                                 ([0.2, 0.3, 0.9], [1.1, 0.55, 0], "#30222a")],
                       solid=([2.4, 0.9, 0.9], [0, 0.45, 0])))
# the armchair the grandmother comes back to: its landmark point is where she stands in front of it
rooms.append(obj("ChairMainRoom", [-7.8, G, 3.4], children=[
    furniture("ArmChair", [-1.3, 0, 0], [([0.8, 0.45, 0.8], [0, 0.22, 0], "#4a2a22"),
                                        ([0.8, 0.6, 0.18], [-0.0, 0.75, 0], "#4a2a22"),
                                        ([0.15, 0.25, 0.8], [0.0, 0.55, 0], "#3e221c")],
              solid=([0.8, 1.05, 0.8], [0, 0.52, 0]), yaw=90)]))
rooms.append(furniture("CoffeeTable", [-6.2, G, 2.6], table_parts(1.2, 0.6, 0.42, "#5a3a24"),
                       solid=([1.2, 0.42, 0.6], [0, 0.21, 0])))
rooms.append(furniture("Fireplace", [-9.7, G, 5.6], [([0.5, 1.1, 1.6], [0, 0.55, 0], "#5a5048"),
                                                     ([0.52, 0.6, 0.9], [0.02, 0.35, 0], "#0c0806"),
                                                     ([0.7, 0.1, 1.9], [0.1, 1.15, 0], "#3e2a1c")],
                       solid=([0.6, 1.2, 1.9], [0, 0.6, 0])))
rooms.append(furniture("Bookshelf", [-3.0, G, 0.3], [([1.6, 2.0, 0.4], [0, 1.0, 0], "#3e2a1c"),
                                                     ([1.5, 0.04, 0.36], [0, 0.5, 0.0], "#2a1c12"),
                                                     ([1.5, 0.04, 0.36], [0, 1.0, 0.0], "#2a1c12"),
                                                     ([1.5, 0.04, 0.36], [0, 1.5, 0.0], "#2a1c12"),
                                                     ([1.2, 0.3, 0.3], [0, 1.2, 0.02], "#6a3a2a"),
                                                     ([1.0, 0.3, 0.3], [0.1, 0.7, 0.02], "#2a4a3a")],
                       solid=([1.6, 2.0, 0.4], [0, 1.0, 0])))
# the bench whose cushion the opening walk ends at
rooms.append(furniture("Bench", [-8.6, G, 6.45], [([1.8, 0.08, 0.5], [0, 0.45, 0], WOOD),
                                                   ([0.08, 0.45, 0.45], [-0.8, 0.22, 0], DARKWOOD),
                                                   ([0.08, 0.45, 0.45], [0.8, 0.22, 0], DARKWOOD)],
                       solid=([1.8, 0.5, 0.5], [0, 0.25, 0])))
rooms.append(obj("benchCushion782q1", [-8.6, G + 0.52, 6.45], [mesh([1.6, 0.1, 0.42], "#6a3040")]))
rooms.append(furniture("TV", [-3.6, G, 5.6], [([1.0, 0.5, 0.5], [0, 0.25, 0], "#2a1c12"),
                                              ([0.8, 0.6, 0.5], [0, 0.8, 0], "#1a1a1c"),
                                              ([0.66, 0.48, 0.02], [0, 0.8, -0.26], "#1c2430")],
                       solid=([1.0, 1.1, 0.5], [0, 0.55, 0])))
rooms.append({"template": "Props/Cabinet", "name": "CabinetLiving", "position": [-2.7, G, 3.9], "rotation": [0, -90, 0]})
# in front of it, the hint that a cabinet hides the one inside
rooms.append(trigger("HelpShkaffZone", [-3.8, G + 1.0, 3.9], [1.6, 2.0, 2.0], scripts={"HelpShkaff": {}}))
rooms.append(obj("QuoteFrame", [-9.89, G + 1.6, 1.4], [mesh([0.02, 0.9, 1.7], "#2a1c12"), mesh([0.03, 0.8, 1.6], "#c8c0a8")]))
rooms.append(sign("SignQuote1", [-9.86, G + 1.75, 1.4], -90, 1, size=0.09, color="#201810"))
rooms.append(lamp("LampLiving", [-6.0, G + 2.3, 3.2], intensity=1.2, rng=7.5))

# --- kitchen: x -10..-2, z 7..14 ---------------------------------------------
rooms.append(obj("kitchenFridge", [-8.2, G, 11.8], children=[
    furniture("Fridge", [-1.25, 0, 0], [([0.75, 1.9, 0.7], [0, 0.95, 0], "#c8c8c0"),
                                        ([0.03, 0.5, 0.05], [0.38, 1.3, 0.25], "#8a8a88"),
                                        ([0.76, 0.02, 0.71], [0, 1.3, 0], "#9a9a94")],
              solid=([0.75, 1.9, 0.7], [0, 0.95, 0]), yaw=90)]))
rooms.append(furniture("Counter", [-6.0, G, 13.6], [([5.0, 0.9, 0.6], [0, 0.45, 0], "#6a5a44"),
                                                    ([5.04, 0.05, 0.64], [0, 0.92, 0], "#8a8478"),
                                                    ([0.5, 0.02, 0.4], [1.0, 0.95, 0], "#3a3c40"),
                                                    ([0.6, 0.04, 0.5], [-1.4, 0.96, 0], "#222226")],
                       solid=([5.0, 0.95, 0.6], [0, 0.47, 0])))
rooms.append(furniture("Stove", [-3.0, G, 13.6], [([0.7, 0.9, 0.6], [0, 0.45, 0], "#3a3a3c"),
                                                  ([0.2, 0.02, 0.2], [-0.15, 0.91, 0.1], "#111111"),
                                                  ([0.2, 0.02, 0.2], [0.15, 0.91, -0.1], "#111111"),
                                                  ([0.3, 0.2, 0.3], [0.15, 1.0, 0.1], "#5a5a5e", "cylinder")],
                       solid=([0.7, 0.9, 0.6], [0, 0.45, 0])))
rooms.append(furniture("Cupboards", [-4.3, G + 1.7, 13.75], [([1.6, 0.8, 0.35], [0, 0.4, 0], "#5a4a36"),
                                                        ([0.02, 0.7, 0.02], [0, 0.4, -0.18], "#2a2016")]))
rooms.append(obj("table45", [-5.8, G, 8.6], children=[
    furniture("KitchenTable", [0, 0, 1.55], table_parts(1.8, 1.0, 0.78, "#6a4a2e"),
              solid=([1.8, 0.78, 1.0], [0, 0.39, 0])),
    furniture("KitchenChair1", [-0.5, 0, 0.85], chair_parts("#5a3a22")),
    furniture("KitchenChair2", [0.5, 0, 2.25], chair_parts("#5a3a22"), yaw=180),
    furniture("KitchenChair3", [1.2, 0, 1.55], chair_parts("#5a3a22"), yaw=-90)]))
rooms.append(obj("KitchenPlate", [-6.0, G + 0.79, 10.1], [mesh([0.25, 0.02, 0.25], "#d8d4c8", shape="cylinder")]))
rooms.append(obj("KitchenCandle", [-5.6, G + 0.86, 10.3], [mesh([0.05, 0.14, 0.05], "#e8dcc0", shape="cylinder")]))
rooms.append({"template": "Props/Cabinet", "name": "CabinetKitchen", "position": [-9.55, G, 8.4], "rotation": [0, 90, 0]})
rooms.append(lamp("LampKitchen", [-5.8, G + 2.3, 10.2], color="#ffe0b0", intensity=1.3, rng=8))

# --- workshop: x 2..10, z 0..7 -----------------------------------------------
rooms.append(furniture("Workbench", [4.5, G, 6.35], [([2.4, 0.08, 0.8], [0, 0.9, 0], "#7a5a36"),
                                                     ([0.1, 0.9, 0.7], [-1.1, 0.45, 0], DARKWOOD),
                                                     ([0.1, 0.9, 0.7], [1.1, 0.45, 0], DARKWOOD),
                                                     ([2.2, 0.05, 0.6], [0, 0.3, 0], DARKWOOD),
                                                     ([2.4, 1.0, 0.04], [0, 1.6, 0.38], "#5a4a36"),
                                                     ([0.3, 0.3, 0.3], [0.8, 1.05, 0.15], "#5a2a1a")],
                       solid=([2.4, 0.95, 0.8], [0, 0.47, 0]), scripts={"warbench": {}}))
rooms.append(sign("SignWorkbench", [4.5, G + 1.75, 6.72], 180, 3, size=0.1, color="#e0d8b0"))
rooms.append(furniture("ToolShelf", [2.35, G, 4.4], [([0.5, 1.8, 1.6], [0, 0.9, 0], "#4a3a28"),
                                                     ([0.46, 0.04, 1.5], [0, 0.6, 0], "#2a1c12"),
                                                     ([0.46, 0.04, 1.5], [0, 1.2, 0], "#2a1c12"),
                                                     ([0.3, 0.2, 0.4], [0, 0.72, 0.4], "#3a5a7a"),
                                                     ([0.3, 0.3, 0.3], [0, 1.35, -0.3], "#7a3a2a")],
                       solid=([0.5, 1.8, 1.6], [0, 0.9, 0])))
rooms.append(furniture("Sawhorse", [5.5, G, 2.6], [([1.4, 0.1, 0.2], [0, 0.7, 0], WOOD),
                                                   ([0.08, 0.7, 0.5], [-0.55, 0.35, 0], DARKWOOD),
                                                   ([0.08, 0.7, 0.5], [0.55, 0.35, 0], DARKWOOD)],
                       solid=([1.4, 0.75, 0.5], [0, 0.37, 0])))
rooms.append(block("OilStain", [4.2, G + 0.01, 1.2], [5.4, G + 0.016, 2.0], "#1c1a18", solid=False))
# barrels and boxes piled at the head of the cellar stairs
rooms.append({"template": "Props/Barrel", "name": "BarrelStairs1", "position": [8.5, G, 6.6]})
rooms.append({"template": "Props/Box", "name": "BoxStairs1", "position": [9.4, G, 6.55]})
rooms.append({"template": "Props/Box", "name": "BoxStairs2", "position": [9.45, G + 0.8, 6.55], "rotation": [0, 20, 0]})
rooms.append({"template": "Props/Barrel", "name": "BarrelWorkshop", "position": [9.4, G, 0.6]})
rooms.append(lamp("LampWorkshop", [5.5, G + 2.3, 3.5], color="#d8e0ff", intensity=1.2, rng=8))

# --- storeroom: x 2..10, z 7..14 (red key) -----------------------------------
rooms.append({"template": "Props/Safe", "name": "Safe", "position": [8.6, G, 13.3], "rotation": [0, 0, 0]})
rooms.append(furniture("StoreShelf1", [2.4, G, 9.5], [([0.6, 2.0, 2.4], [0, 1.0, 0], "#3e3024"),
                                                      ([0.3, 0.25, 0.25], [0, 0.65, 0.6], "#7a5a3a", "cylinder"),
                                                      ([0.3, 0.25, 0.25], [0, 0.65, -0.3], "#8a6a3a", "cylinder"),
                                                      ([0.3, 0.25, 0.25], [0, 1.25, 0.2], "#5a6a3a", "cylinder"),
                                                      ([0.4, 0.3, 0.5], [0, 1.8, -0.6], "#6a5040")],
                       solid=([0.6, 2.0, 2.4], [0, 1.0, 0])))
rooms.append(furniture("StoreCrates", [9.2, G, 8.0], [([1.0, 0.8, 1.0], [0, 0.4, 0], "#5a4630"),
                                                      ([0.7, 0.6, 0.7], [0.1, 1.1, 0.05], "#4a3a28")],
                       solid=([1.0, 1.4, 1.0], [0, 0.7, 0])))
rooms.append(sign("SignQuote2", [6.0, G + 1.7, 13.88], 0, 2, size=0.06))
rooms.append(lamp("LampStore", [6.0, G + 2.3, 10.5], color="#ffb070", intensity=0.9, rng=6.5, lit=False))

# --- upstairs hall -----------------------------------------------------------
rooms.append(lamp("LampHallUp", [0.9, U + 2.3, 7.0], color="#ffc890", intensity=1.1, rng=11))
rooms.append(lamp("LampHall", [0.9, G + 2.3, 3.5], color="#ffc890", intensity=0.9, rng=8, lit=False))
rooms.append({"template": "Props/FloorHole", "name": "FloorHole", "position": [1.2, U, 2.5], "rotation": [0, 90, 0]})
rooms.append({"template": "Props/BoardLaid", "name": "set_wood", "position": [1.2, U, 2.5], "rotation": [0, 90, 0]})
rooms.append({"template": "Props/BoardNailed", "name": "BoardNailed", "position": [2.0, U + 1.0, 2.5],
              "rotation": [0, 90, 0]})
rooms.append({"template": "Props/BoardLoose", "name": "gm_wood", "position": [0.6, U + 0.02, 3.8], "rotation": [0, 20, 0]})
rooms.append(trigger("HelpDiraPolZone", [0.4, U + 1.0, 2.5], [1.2, 2.0, 1.6], scripts={"HelpDiraPol": {}}))

# --- grandparents' bedroom: x -10..-2, z 0..7 --------------------------------
rooms.append(furniture("BedBig", [-7.0, U, 1.2], [([2.0, 0.45, 2.2], [0, 0.22, 0], "#4a3a30"),
                                                  ([1.9, 0.2, 2.1], [0, 0.55, 0.05], "#8a8078"),
                                                  ([2.0, 1.1, 0.1], [0, 0.55, -1.1], DARKWOOD),
                                                  ([0.6, 0.12, 0.4], [-0.5, 0.7, -0.8], "#c0b8a8"),
                                                  ([0.6, 0.12, 0.4], [0.5, 0.7, -0.8], "#c0b8a8")],
                       solid=([2.0, 0.7, 2.2], [0, 0.35, 0])))
rooms.append(obj("sideTable_4", [-5.1, U, 1.6], children=[
    furniture("SideTable", [0, 0, -0.9], table_parts(0.5, 0.5, 0.6, "#5a3a24"), solid=([0.5, 0.6, 0.5], [0, 0.3, 0])),
    obj("SideLamp", [0, 0.6, -0.9], [mesh([0.1, 0.3, 0.1], "#6a5a4a", offset=[0, 0.15, 0], shape="cylinder"),
                                     mesh([0.3, 0.2, 0.3], "#c0a070", offset=[0, 0.35, 0], shape="cylinder",
                                          emissive="#503010")])]))
rooms.append({"template": "Props/Cabinet", "name": "CabinetBedroom", "position": [-9.55, U, 4.5], "rotation": [0, 90, 0]})
rooms.append(furniture("Dresser", [-3.0, U, 6.6], [([1.4, 0.9, 0.5], [0, 0.45, 0], "#4a3020"),
                                                   ([0.6, 0.8, 0.04], [0, 1.4, 0.2], "#7a8088")],
                       solid=([1.4, 0.9, 0.5], [0, 0.45, 0])))
rooms.append(block("BedRug", [-8.4, U, 3.0], [-5.6, U + 0.012, 4.6], "#3a3050", solid=False))
rooms.append(lamp("LampBedroom", [-6.0, U + 2.3, 3.5], color="#ffb080", intensity=0.8, rng=7, lit=False))

# --- child's room: x -10..-2, z 7..14 (green key) ----------------------------
rooms.append(furniture("BedSmall", [-9.0, U, 12.6], [([1.0, 0.4, 1.9], [0, 0.2, 0], "#5a6a7a"),
                                                     ([0.9, 0.15, 1.8], [0, 0.47, 0], "#9aa0b0"),
                                                     ([1.0, 0.8, 0.08], [0, 0.4, 0.95], "#4a5a6a")],
                       solid=([1.0, 0.6, 1.9], [0, 0.3, 0])))
rooms.append(furniture("ToyChest", [-5.0, U, 13.5], [([1.0, 0.5, 0.6], [0, 0.25, 0], "#7a4a2a"),
                                                     ([0.25, 0.25, 0.25], [0.2, 0.62, 0], "#a03030"),
                                                     ([0.2, 0.2, 0.2], [-0.2, 0.6, 0.05], "#3060a0", "sphere")],
                       solid=([1.0, 0.5, 0.6], [0, 0.25, 0])))
rooms.append(obj("Drawing", [-9.88, U + 1.5, 9.5], [mesh([0.02, 0.6, 0.8], "#d8d0c0")]))
rooms.append(sign("SignMomDad", [-9.86, U + 1.55, 9.5], -90, 7, size=0.08, color="#202020"))
rooms.append(obj("Rocker", [-6.5, U, 9.0], [mesh([0.5, 0.5, 0.9], "#8a6a40", offset=[0, 0.35, 0]),
                                            mesh([0.2, 0.3, 0.2], "#8a6a40", offset=[0, 0.7, 0.35], shape="sphere")],
                 rot=[0, 30, 0]))
rooms.append(trigger("HelpSafeZonaZone", [-6.0, U + 1.0, 11.5], [3.0, 2.0, 2.5], scripts={"HelpSafeZona": {}}))
rooms.append(lamp("LampChild", [-6.0, U + 2.3, 10.5], color="#c0d0ff", intensity=0.8, rng=7, lit=False))

# --- study: x 2..10, z 7..14 (code door) -------------------------------------
rooms.append(furniture("Desk", [6.0, U, 13.3], [([1.8, 0.06, 0.8], [0, 0.76, 0], "#4a3020"),
                                                ([0.5, 0.76, 0.7], [-0.6, 0.38, 0], "#3e2818"),
                                                ([0.5, 0.76, 0.7], [0.6, 0.38, 0], "#3e2818"),
                                                ([0.5, 0.3, 0.04], [0.3, 0.95, 0.2], "#e0dcd0")],
                       solid=([1.8, 0.8, 0.8], [0, 0.4, 0])))
rooms.append(furniture("StudyChair", [6.0, U, 12.5], chair_parts("#3a2418"), yaw=180))
rooms.append(furniture("StudyShelf", [9.7, U, 10.0], [([0.5, 2.2, 2.4], [0, 1.1, 0], "#3e2a1c"),
                                                      ([0.4, 0.3, 2.2], [-0.02, 0.8, 0], "#5a3030"),
                                                      ([0.4, 0.3, 2.2], [-0.02, 1.5, 0], "#30405a")],
                       solid=([0.5, 2.2, 2.4], [0, 1.1, 0])))
rooms.append(sign("SignQuote3", [5.0, U + 1.8, 13.88], 0, 6, size=0.1, color="#c04030"))
rooms.append(trigger("HelpSafeZona2Zone", [6.0, U + 1.0, 9.0], [3.0, 2.0, 2.0], scripts={"HelpSafeZona2": {}}))
rooms.append(lamp("LampStudy", [6.0, U + 2.3, 10.5], color="#ffe0a0", intensity=0.8, rng=7, lit=False))

# --- bathroom: x 2..10, z 0..7 (behind the nailed board) ---------------------
rooms.append(furniture("Bathtub", [8.9, U, 2.0], [([1.6, 0.6, 3.0], [0, 0.3, 0], "#c8ccd0"),
                                                  ([1.3, 0.02, 2.7], [0, 0.59, 0], "#4a5a60")],
                       solid=([1.6, 0.6, 3.0], [0, 0.3, 0])))
rooms.append(furniture("Toilet", [5.0, U, 0.5], [([0.4, 0.4, 0.6], [0, 0.2, 0], "#d0d4d8"),
                                                 ([0.45, 0.4, 0.2], [0, 0.6, -0.2], "#c0c4c8")],
                       solid=([0.45, 0.8, 0.6], [0, 0.4, 0])))
rooms.append(furniture("Basin", [3.0, U, 6.65], [([0.6, 0.8, 0.5], [0, 0.4, 0], "#c8ccd0"),
                                                 ([0.5, 0.6, 0.03], [0, 1.5, 0.22], "#8a9098")],
                       solid=([0.6, 0.85, 0.5], [0, 0.42, 0])))
rooms.append(block("BathTiles", [2.1, U, 0.1], [9.9, U + 0.01, 6.9], "#6a7074", solid=False))
rooms.append(lamp("LampBath", [6.0, U + 2.3, 3.5], color="#e0f0ff", intensity=0.8, rng=7, lit=False))

# --- cellar ------------------------------------------------------------------
rooms.append({"template": "Props/WallBreak", "name": "WallBreak", "position": [4.5, C, 4.6], "scale": [1, 0.93, 1]})
rooms.append({"template": "Props/Grate", "name": "Grate", "position": [6.6, C + 0.62, 4.7]})
rooms.append(obj("PumpkinShelf", [5.6, C, 0.45], [mesh([0.6, 1.6, 1.6], "#3a2c20", offset=[0, 0.8, 0])], rot=[0, 90, 0]))
rooms.append(obj("Potatoes", [9.0, C, 5.8], [mesh([1.5, 0.4, 0.8], "#4a3a24", offset=[0, 0.2, 0])]))
rooms.append(furniture("HiddenTable", [3.2, C, 6.2], table_parts(1.2, 0.6, 0.75, "#3a2c20"),
                       solid=([1.2, 0.75, 0.6], [0, 0.37, 0])))
rooms.append(sign("textcode", [2.12, C + 1.6, 4.0], -90, 0, size=0.3, color="#d03020"))
rooms.append(obj("CodeScrawl", [2.11, C + 1.6, 4.0], [mesh([0.02, 0.7, 1.4], "#2a2420")]))
rooms.append(lamp("LampCellar", [6.5, C + 2.3, 3.0], color="#ff9a50", intensity=0.9, rng=7))

# --- yard: the pumpkin patch, the grandfather's post, the garage -------------
rooms.append(obj("pumpkin371", [-6.0, 0.12, 19.0], [
    mesh([0.6, 0.45, 0.6], "#c05a10", shape="sphere", offset=[0, 0.22, 0]),
    mesh([0.06, 0.15, 0.06], "#3a5a20", shape="cylinder", offset=[0, 0.5, 0])]))
for n, (x, z) in enumerate([(-8, 18), (-4.2, 20.3), (-7.3, 20.2)]):
    rooms.append(obj(f"Pumpkin{n}", [x, 0.12, z], [mesh([0.45, 0.35, 0.45], "#b05010", shape="sphere",
                                                        offset=[0, 0.17, 0])]))
rooms.append(furniture("WoodPile", [-13.0, 0, 6.0], [([1.2, 0.8, 2.4], [0, 0.4, 0], "#4a3420")],
                       solid=([1.2, 0.8, 2.4], [0, 0.4, 0])))
rooms.append(furniture("Well", [-14.0, 0, -6.0], [([1.6, 0.8, 1.6], [0, 0.4, 0], "#4a4a48", "cylinder"),
                                                  ([0.1, 1.6, 0.1], [-0.7, 1.2, 0], DARKWOOD),
                                                  ([0.1, 1.6, 0.1], [0.7, 1.2, 0], DARKWOOD),
                                                  ([1.8, 0.5, 1.0], [0, 2.1, 0], "#2a1e14")],
                       solid=([1.6, 0.8, 1.6], [0, 0.4, 0])))
rooms.append(furniture("Mailbox", [2.5, 0, -16.5], [([0.08, 1.1, 0.08], [0, 0.55, 0], DARKWOOD),
                                                    ([0.3, 0.25, 0.45], [0, 1.2, 0], "#4a2a20")]))
rooms.append(sign("SignVillage", [4.0, 1.6, -17.8], 180, 5, size=0.14, color="#d0c8a0"))
rooms.append(obj("SignVillageBoard", [4.0, 0, -17.75], [mesh([1.8, 0.7, 0.06], "#3a2a1a", offset=[0, 1.6, 0]),
                                                       mesh([0.1, 1.3, 0.1], DARKWOOD, offset=[0, 0.65, 0.05])]))
rooms.append(sign("SignFishing", [0.95, 1.55, -0.12], 180, 4, size=0.07, color="#e0d8c0"))
rooms.append(obj("SignFishingBoard", [0.95, 1.5, -0.11], [mesh([0.5, 0.35, 0.02], "#5a4630")]))
rooms.append(sign("SignNotWaiting", [GX0 - 0.12, 2.4, 3.0], -90, 6, size=0.09, color="#c03020"))
rooms.append(lamp("LampPorch", [0, 2.5, -0.6], color="#ffb060", intensity=1.4, rng=9, hanging=False, lit=False))
rooms.append(lamp("LampBackPorch", [0, 2.5, 14.6], color="#ffb060", intensity=1.0, rng=8, hanging=False, lit=False))
rooms.append(obj("YardPole", [11.5, 0, -3.5], [mesh([0.12, 4.0, 0.12], "#2a2a2a", offset=[0, 2.0, 0], shape="cylinder")]))
rooms.append(lamp("LampYard", [11.5, 4.0, -3.3], color="#d0e0ff", intensity=1.5, rng=12, hanging=False))
rooms.append(lamp("LampGarage", [17.0, 2.8, 4.5], color="#e8f0ff", intensity=1.2, rng=8))
rooms.append(obj("Moon", [0, 20, 0], [{"type": "Light", "kind": "directional", "color": "#38486a", "intensity": 0.35}],
                 rot=[40, 30, 0]))
# the security camera over the garage's side door and its zone
rooms.append(obj("SecurityCamera", [GX0 - 0.3, 2.7, 7.6], [mesh([0.18, 0.16, 0.35], "#2a2a2c"),
                                                           mesh([0.06, 0.06, 0.04], "#a01010", offset=[0, 0, -0.19],
                                                                emissive="#ff2020")], rot=[25, -130, 0]))
rooms.append(trigger("Zone1", [10.5, 1.0, 6.2], [4.6, 2.0, 5.0], scripts={"Zone1": {}} if has_script("Zone1") else None))
rooms.append(trigger("Zone2", [17.0, 1.0, 6.8], [5.0, 2.0, 3.4], scripts={"Zone2": {}} if has_script("Zone2") else None))
# the fuse box on the workshop's outer wall, its lid screwed shut over the cable
rooms.append(obj("FuseBox", [10.2, 0, 4.8], [mesh([0.12, 0.8, 0.7], "#3a3c40", offset=[0, 1.2, 0])]))
rooms.append({"template": "Props/PowerCable", "name": "RedCabel", "position": [10.36, 1.2, 4.8], "rotation": [0, 90, 0]})
rooms.append({"template": "Props/ScrewedLid", "name": "Krishka", "position": [10.5, 1.2, 4.8], "rotation": [0, -90, 0]})
# the garage's side door, screwed shut
rooms.append({"template": "Props/ScrewedDoor", "name": "Dver", "position": [GX0, 0.97, 6.05], "rotation": [0, 90, 0]})
rooms.append(trigger("HelpCarZone", [15.0, 1.0, 6.0], [2.0, 2.0, 2.0], scripts={"HelpCar": {}}))
# garage clutter
rooms.append(furniture("GarageShelf", [20.6, 0.05, 4.5], [([0.6, 2.0, 3.0], [0, 1.0, 0], "#3a3836"),
                                                          ([0.5, 0.3, 0.6], [0, 1.3, 0.8], "#7a2a20"),
                                                          ([0.5, 0.4, 0.5], [0, 0.6, -0.7], "#2a4a6a")],
                       solid=([0.6, 2.0, 3.0], [0, 1.0, 0])))
rooms.append(furniture("Tyres", [14.0, 0.05, 1.0], [([0.7, 0.25, 0.7], [0, 0.13, 0], "#141414", "cylinder"),
                                                    ([0.7, 0.25, 0.7], [0, 0.38, 0], "#141414", "cylinder")],
                       solid=([0.7, 0.5, 0.7], [0, 0.25, 0])))

# =============================================================================
# The car, parked nose south inside the garage
# =============================================================================
CAR_BODY = "#5a1a18"
car_parts = [([1.8, 0.6, 4.2], [0, 0.65, 0], CAR_BODY),
             ([1.6, 0.55, 2.0], [0, 1.22, 0.2], shade(CAR_BODY, 0.85)),
             ([1.56, 0.45, 0.04], [0, 1.22, -0.82], "#101820"),
             ([1.56, 0.4, 0.04], [0, 1.22, 1.21], "#101820"),
             ([0.04, 0.4, 1.7], [-0.81, 1.22, 0.2], "#101820"),
             ([0.04, 0.4, 1.7], [0.81, 1.22, 0.2], "#101820"),
             ([1.7, 0.15, 0.1], [0, 0.5, -2.12], "#2a2a2a"),
             ([0.3, 0.14, 0.04], [-0.6, 0.78, -2.11], "#e8e0b0"),
             ([0.3, 0.14, 0.04], [0.6, 0.78, -2.11], "#e8e0b0"),
             ([0.3, 0.12, 0.04], [-0.6, 0.78, 2.11], "#801010"),
             ([0.3, 0.12, 0.04], [0.6, 0.78, 2.11], "#801010")]
wheel = lambda: [mesh([0.62, 0.24, 0.62], "#111111", shape="cylinder", rotation=[0, 0, 90]),
                 mesh([0.34, 0.26, 0.34], "#7a7a7a", shape="cylinder", rotation=[0, 0, 90])]
car = obj("NormalCar1", [17.0, 0.05, 4.6],
          [mesh(p[0], p[2], offset=p[1]) for p in car_parts] +
          [collider([1.8, 1.5, 4.2], center=[0, 0.75, 0], nav="obstacle")],
          children=[obj("NormalCar1_FrontLeftWheel", [-0.92, 0.31, -1.35], wheel()),
                    obj("NormalCar1_FrontRightWheel", [0.92, 0.31, -1.35], wheel()),
                    obj("RearLeftWheel", [-0.92, 0.31, 1.35], wheel()),
                    obj("RearRightWheel", [0.92, 0.31, 1.35], wheel()),
                    # axle stubs where the front wheels belong, seen while they are off
                    obj("AxleLeft", [-0.86, 0.31, -1.35], [mesh([0.1, 0.12, 0.1], "#3a3a3a", shape="cylinder",
                                                                rotation=[0, 0, 90])]),
                    obj("AxleRight", [0.86, 0.31, -1.35], [mesh([0.1, 0.12, 0.1], "#3a3a3a", shape="cylinder",
                                                                rotation=[0, 0, 90])]),
                    obj("CarJack", [0, -0.05, -1.35], [mesh([0.5, 0.2, 0.3], "#8a6a10", offset=[0, 0.1, 0])])])
# ActionCar lands on the car when its script exists; until then the car is
# the named model and its wheels.
if has_script("ActionCar"):
    car["scripts"] = {"ActionCar": {}}

# =============================================================================
# Items, markers, antagonists, the player, the HUD
# =============================================================================
items = []
KEY = lambda col: [([0.05, 0.012, 0.14], [0, 0.006, 0], col), ([0.1, 0.014, 0.08], [0, 0.007, -0.1], col)]
items.append(item("gm_KeyGreen", "KeyGreen", [-3.2, G, 1.2], KEY("#30c040"), ([0.3, 0.1, 0.3], [0, 0.05, 0])))
items.append(item("gm_KeyRed", "KeyRed", [-8.0, G, 10.0], KEY("#d02020"), ([0.3, 0.1, 0.3], [0, 0.05, 0])))
items.append(item("gm_screwdriver", "Screwdriver", [3.5, G, 5.3],
                  [([0.04, 0.04, 0.14], [0, 0.02, 0.07], "#d0a020"), ([0.015, 0.015, 0.16], [0, 0.02, -0.08], "#b0b0b0")],
                  ([0.3, 0.1, 0.35], [0, 0.05, 0])))
items.append(item("gm_kusachki", "Kusachki", [-4.0, U, 2.4],
                  [([0.05, 0.03, 0.2], [-0.03, 0.015, 0], "#c02020"), ([0.05, 0.03, 0.2], [0.03, 0.015, 0], "#c02020"),
                   ([0.06, 0.03, 0.08], [0, 0.015, 0.13], "#808080")], ([0.3, 0.1, 0.4], [0, 0.05, 0])))
WHEEL_ITEM = [([0.62, 0.24, 0.62], [0, 0.31, 0], "#111111", "cylinder", [0, 0, 90]),
              ([0.34, 0.26, 0.34], [0, 0.31, 0], "#7a7a7a", "cylinder", [0, 0, 90])]
items.append(item("gm_wheel1", "wheel1", [8.5, 0, -6.0], WHEEL_ITEM, ([0.3, 0.62, 0.62], [0, 0.31, 0])))
items.append(item("gm_wheel2", "wheel2", [6.0, C, 6.3], WHEEL_ITEM, ([0.3, 0.62, 0.62], [0, 0.31, 0])))
items.append(item("gm_jerrycan", "jerrycan", [8.4, U, 12.8],
                  [([0.35, 0.45, 0.16], [0, 0.22, 0], "#b02010"), ([0.06, 0.08, 0.06], [0.12, 0.48, 0], "#303030")],
                  ([0.4, 0.5, 0.3], [0, 0.25, 0])))
items.append(item("gm_keycar", "keycar", [8.6, G + 0.53, 13.35],
                  [([0.05, 0.015, 0.12], [0, 0.008, 0], "#c0c0c8"), ([0.08, 0.03, 0.06], [0, 0.015, -0.08], "#101010")],
                  ([0.25, 0.1, 0.25], [0, 0.05, 0])))
items.append(item("gm_crowbar", "Crowbar", [-4.5, U, 12.0],
                  [([0.04, 0.04, 0.9], [0, 0.02, 0], "#7a1a1a"), ([0.04, 0.04, 0.12], [0, 0.05, 0.46], "#7a1a1a")],
                  ([0.2, 0.12, 1.0], [0, 0.06, 0]), rot=[0, 35, 0]))
items.append(item("gm_axe", "Axe", [-3.4, G, 12.2],
                  [([0.04, 0.04, 0.7], [0, 0.02, 0], "#6a4a2a"), ([0.04, 0.16, 0.14], [0, 0.06, 0.36], "#8a8a90")],
                  ([0.2, 0.2, 0.8], [0, 0.08, 0]), rot=[0, -60, 0]))
items.append(item("gm_molotok", "Molotok", [4.0, G, 12.6],
                  [([0.04, 0.04, 0.35], [0, 0.02, 0], "#6a4a2a"), ([0.14, 0.06, 0.06], [0, 0.03, 0.18], "#505058")],
                  ([0.25, 0.1, 0.45], [0, 0.05, 0])))
items.append(item("gm_Saw", "Saw", [7.3, C, 6.3],
                  [([0.02, 0.12, 0.5], [0, 0.06, 0], "#b0b4b8"), ([0.04, 0.1, 0.14], [0, 0.06, -0.3], "#6a3a1a")],
                  ([0.2, 0.15, 0.7], [0, 0.07, 0]), rot=[0, 80, 0]))
items.append(item("gm_wrench01", "wrench01", [7.4, U, 8.0],
                  [([0.04, 0.02, 0.3], [0, 0.01, 0], "#9a9aa0"), ([0.1, 0.02, 0.06], [0, 0.01, 0.16], "#9a9aa0")],
                  ([0.25, 0.1, 0.4], [0, 0.05, 0])))
items.append(item("gm_tabcode", "tabcode", [3.2, C + 0.76, 6.2],
                  [([0.2, 0.01, 0.26], [0, 0.005, 0], "#e8e0c8"), ([0.14, 0.012, 0.02], [0, 0.006, 0.05], "#303030")],
                  ([0.3, 0.06, 0.3], [0, 0.03, 0])))
items.append(item("gm_knife", "Knife", [-4.9, G + 0.94, 13.6],
                  [([0.02, 0.01, 0.18], [0, 0.005, 0.05], "#c0c0c8"), ([0.03, 0.02, 0.1], [0, 0.01, -0.09], "#3a2a1a")],
                  ([0.2, 0.06, 0.3], [0, 0.03, 0])))
items.append(item("gm_Pistol", "Pistol", [4.2, G + 0.94, 6.3],
                  [([0.05, 0.1, 0.24], [0, 0.05, 0], "#303438"), ([0.05, 0.12, 0.06], [0, 0.0, -0.1], "#202020"),
                   ([0.02, 0.02, 0.04], [0, 0.08, 0.14], "#40a0ff")],
                  ([0.2, 0.2, 0.35], [0, 0.05, 0])))
PART = [([0.12, 0.06, 0.18], [0, 0.03, 0], "#4a5058"), ([0.04, 0.04, 0.1], [0, 0.07, 0.04], "#3080d0")]
items.append(item("PartPistol1", "PartPistol", [-3.3, U, 5.9], PART, ([0.3, 0.12, 0.3], [0, 0.06, 0])))
items.append(item("PartPistol2", "PartPistol", [3.6, C + 0.76, 6.0], PART, ([0.3, 0.12, 0.3], [0, 0.06, 0])))
AMMO = [([0.2, 0.12, 0.14], [0, 0.06, 0], "#4a6a2a"), ([0.1, 0.02, 0.1], [0, 0.13, 0], "#d0c040")]
items.append(item("Battery1", "Battery", [9.5, G, 2.6], AMMO, ([0.3, 0.2, 0.3], [0, 0.1, 0])))
items.append(item("Battery2", "Battery", [5.0, U, 4.0], AMMO, ([0.3, 0.2, 0.3], [0, 0.1, 0])))
items.append(item("Battery3", "Battery", [19.8, 0.05, 7.8], AMMO, ([0.3, 0.2, 0.3], [0, 0.1, 0])))
CAN = [([0.08, 0.16, 0.08], [0, 0.08, 0], "#20c0e0", "cylinder")]
items.append(item("BankaEnergy1", "BankaEnergy", [-2.6, G + 0.92, 13.55], CAN, ([0.2, 0.2, 0.2], [0, 0.1, 0])))
items.append(item("BankaEnergy2", "BankaEnergy", [3.1, U + 0.86, 6.55], CAN, ([0.2, 0.2, 0.2], [0, 0.1, 0])))
items.append(item("BankaEnergy3", "BankaEnergy", [6.8, C, 1.0], CAN, ([0.2, 0.2, 0.2], [0, 0.1, 0])))
items.append(obj("Radio", [-4.6, G + 0.95, 13.6],
                 [mesh([0.36, 0.22, 0.14], "#5a3a22"), mesh([0.14, 0.14, 0.02], "#1a1a1a", offset=[-0.07, 0, -0.07]),
                  mesh([0.02, 0.3, 0.02], "#909090", offset=[0.14, 0.24, 0]),
                  {"type": "AudioSource", "clip": "Loops/radio", "loop": True, "volume": 0, "playOnCreate": True},
                  collider([0.36, 0.22, 0.14])],
                 scripts={"RadioAchiv": {}}))

# The five random placements: each item above starts at one of its markers.
markers = []
for tag, spots in {
    "GreenKey": [[-3.2, G, 1.2], [6.8, G, 0.6], [-8.6, U, 6.3]],
    "RedKey": [[-8.0, G, 10.0], [-3.0, U, 1.2], [0.8, 0, 13.0 + 2.6]],
    "SpawnScrewdriver": [[3.5, G, 5.3], [-9.4, G, 13.3], [1.1, U, 12.9]],
    "Kusachki": [[-4.0, U, 2.4], [-9.0, G, 1.0], [-12.0, 0, 4.2]],
    "SpawnWheel": [[8.5, 0, -6.0], [-8.6, G, 1.4], [3.2, G, 2.2]],
}.items():
    for n, p in enumerate(spots):
        markers.append(marker(f"{tag}Spot{n + 1}", tag, p))

actors = []
actors.append({"template": "Enemies/GrandMA", "name": "GrandMA", "position": [-4.5, G, 9.0], "rotation": [0, 180, 0]})
actors.append(marker("PosGrandPA", None, [9.0, 0, -2.5]))
actors.append({"template": "Enemies/GrandPA", "name": "GrandPA", "position": [9.0, 0, -2.5], "rotation": [0, -60, 0]})
actors.append(obj("SpawnPoint", [-6.0, G, 4.3], rot=[0, 180, 0]))
actors.append({"template": "Player/FPSController", "position": [-6.0, G + 0.9015, 4.3], "rotation": [0, 160, 0]})
# The opening walk: an unseen walker crosses the living room to the bench.
actors.append(obj("PromoStart", [-8.5, G, 1.8], [{"type": "NavAgent", "speed": 1.6}],
                  scripts={"PromoStart": {}} if has_script("PromoStart") else None))

flow = [obj("Texts", scripts={"VariblesGlobalText": {}}),
        obj("GameLoad", scripts={"GameLoad": {}}),
        {"template": "UI/Canvas", "children": [{"name": "IcoSetup", "template": "UI/IcoSetup"}]}]

scene = {
    "settings": {"clearColor": "#06080c", "ambient": "#2a2a34",
                 "fog": {"color": "#06080c", "start": 8, "end": 40}},
    "objects": flow + [obj("House", children=house), obj("Cellar", children=cellar), obj("Yard", children=yard),
                       obj("Garage", children=garage), obj("Rooms", children=rooms), car,
                       obj("Items", children=items), obj("Markers", children=markers)] + actors,
}

doors = [
    door("DoorFront", "Props/DoorHinged", [-0.62, G, 0.0], 0),
    door("DoorBack", "Props/DoorHinged", [-0.62, G, 14.0], 0, swing=-90),
    door("DoorLiving", "Props/DoorHinged", [-2.0, G, 1.93], -90, swing=-90),
    door("DoorKitchen", "Props/DoorHinged", [-6.47, G, 7.0], 0),
    door("DoorKitchenHall", "Props/DoorHinged", [-2.0, G, 11.43], -90, swing=-90),
    door("DoorWorkshop", "Props/DoorHinged", [2.0, G, 0.93], -90),
    door("DoorStore", "Props/DoorLockedRed", [2.0, G, 10.93], -90),
    door("DoorBedroom", "Props/DoorHinged", [-2.0, U, 2.93], -90, swing=-90),
    door("DoorChild", "Props/DoorLockedGreen", [-2.0, U, 11.43], -90, swing=-90),
    door("DoorStudy", "Props/DoorCode", [2.0, U, 10.93], -90),
]
scene["objects"].insert(7, obj("Doors", children=doors))
scene["objects"].insert(8, {"template": "Props/Keypad", "name": "Keypad", "position": [1.88, U, 10.5], "rotation": [0, 0, 0]})

out = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "scenes", "game.json")
with open(out, "w") as f:
    json.dump(scene, f, indent=1)
    f.write("\n")
print("wrote", os.path.normpath(out))
