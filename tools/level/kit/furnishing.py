"""Furniture, lamps, signs, trigger zones, markers, items and doors."""
from kit.parts import collider, mesh, obj, placed, r3, shade

LEG = "#3a2818"


def parts_meshes(parts):
    """Meshes from (size, offset, color[, shape[, rotation]]) in the object's frame."""
    return [mesh(p[0], p[2], offset=p[1], shape=p[3] if len(p) > 3 else "box", rotation=p[4] if len(p) > 4 else None)
            for p in parts]


def furniture(name, pos, parts, solid=None, yaw=0, nav="obstacle", **kw):
    """`parts` as parts_meshes takes them; `solid`: (size, centre) of one
    collider for the whole piece."""
    comps = parts_meshes(parts)
    if solid:
        comps.append(collider(solid[0], center=solid[1], nav=nav))
    return obj(name, pos, comps, rot=[0, yaw, 0] if yaw else None, **kw)


def table_parts(w, d, h, color):
    parts = [([w, 0.05, d], [0, h - 0.025, 0], color)]
    for sx in (-1, 1):
        for sz in (-1, 1):
            parts.append(([0.06, h - 0.05, 0.06], [sx * (w / 2 - 0.06), (h - 0.05) / 2, sz * (d / 2 - 0.06)], LEG))
    return parts


def chair_parts(color):
    parts = [([0.44, 0.05, 0.44], [0, 0.45, 0], color)]
    for sx in (-1, 1):
        for sz in (-1, 1):
            parts.append(([0.04, 0.45, 0.04], [sx * 0.19, 0.225, sz * 0.19], shade(color, 0.8)))
    parts.append(([0.44, 0.5, 0.04], [0, 0.72, -0.2], color))
    return parts


def lamp(name, pos, color="#ffc88a", intensity=1.3, rng=8.0, hanging=True, lit=True, flicker=0):
    """A bulb; `lit` ones cast light and glow, the others hang dark (a glowing
    bulb in an unlit room reads as a light that lights nothing). Each draw is
    shaded with the lamps that reach it, so a lamp costs where it shines."""
    if lit:
        comps = [mesh([0.14, 0.16, 0.14], "#ffe8c0", shape="sphere", emissive="#c08a40")]
    else:
        comps = [mesh([0.14, 0.16, 0.14], "#4a4640", shape="sphere")]
    if lit:
        light = {"type": "Light", "color": color, "intensity": intensity, "range": rng}
        if flicker:
            light["flicker"] = flicker  # a failing bulb: its light and glow drop now and then
        comps.append(light)
    if hanging:
        comps.append(mesh([0.02, 0.5, 0.02], "#111111", offset=[0, 0.33, 0]))
        comps.append(mesh([0.36, 0.12, 0.36], "#2a2520", shape="cylinder", offset=[0, 0.1, 0]))
    return obj(name, pos, comps)


def sign(name, pos, yaw, number, size=0.12, color="#d8d0c0"):
    """A 3D text that the Pictures script fills with picture text `number`.
    Its text reads from the side its local -z points to: on a wall whose
    face looks along d, the yaw turns local +z into the wall (against d)."""
    comps = [{"type": "Text3D", "text": "", "characterSize": size, "color": color, "align": "center"}]
    return obj(name, pos, comps, rot=[0, yaw, 0], scripts={"Pictures": {"Number": number}})


def trigger(name, centre, size, scripts=None):
    """A trigger zone. Its green box is for looking at the level; the zone
    scripts switch their own mesh off."""
    return obj(name, centre, [mesh(size, "#40ff40"), collider(size, trigger=True)], scripts=scripts)


def safe_way(name, centre, size):
    """The way into a safe zone: an invisible volume across its doorway that
    the antagonists' navigation takes for a wall. The player walks through it
    (it is a trigger), and no sight ray stops at it."""
    return obj(name, centre, [collider(size, trigger=True, nav="obstacle")])


def marker(name, tag, pos):
    """A place found by tag (random placements) or by name (landmarks)."""
    return obj(name, pos, tag=tag)


def item(name, script, pos, parts, box, rot=None):
    """A pick-up's ground model: its meshes, the collider a tap reaches, and
    the item's script."""
    comps = parts_meshes(parts) + [collider(box[0], center=box[1])]
    return obj(name, pos, comps, rot=rot, scripts={script: {}})


# The leaves are made for 0.9 m; the doorways are 1.3 m so that the
# antagonists' agents fit through them.
DOOR_SCALE = [1.44, 1, 1]


def door(name, template, hinge, yaw, swing=None):
    """A door placed at its hinge. `swing` (degrees, the template's is 90)
    turns the open leaf into a room or outdoors, never across the hall."""
    scripts = {"Door": {"Angle": swing}} if swing is not None else None
    return placed(template, name, r3(hinge), [0, yaw, 0], DOOR_SCALE, scripts=scripts)
