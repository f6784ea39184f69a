"""Walls with doorways and windows, floor slabs with holes, and stairs."""
import math

from kit.parts import block, collider, mesh, obj, shade, unworn

WALL = 0.2  # wall thickness
GLASS, GLASS_GLOW, MULLION = "#0b1420", "#101c30", "#2a2016"


def wall(name, axis, at, a0, a1, y0, h, color, openings=(), windows=()):
    """A wall along `axis` ("x" runs along x at z = at; "z" along z at x = at)
    from a0 to a1, `h` high from y0, with doorways (b0, b1, top) and windows
    (b0, b1, sill, top) cut out of it: its pieces, numbered along the wall."""
    cuts = sorted([(b0, b1, 0.0, top) for b0, b1, top in openings] + [(b0, b1, s, t) for b0, b1, s, t in windows])
    pieces = []

    def piece(n, b0, b1, ya, yb):
        if b1 - b0 < 1e-3 or yb - ya < 1e-3:
            return
        if axis == "x":
            lo, hi = [b0, y0 + ya, at - WALL / 2], [b1, y0 + yb, at + WALL / 2]
        else:
            lo, hi = [at - WALL / 2, y0 + ya, b0], [at + WALL / 2, y0 + yb, b1]
        pieces.append(block(n, lo, hi, color if ya == 0 else unworn(color)))

    cur = a0
    for i, (b0, b1, sill, top) in enumerate(cuts):
        piece(f"{name}_{i}", cur, b0, 0, h)
        piece(f"{name}_{i}top", b0, b1, top, h)
        piece(f"{name}_{i}sill", b0, b1, 0, sill)
        if sill > 0:
            pieces.append(window(f"{name}_{i}glass", axis, at, (b0 + b1) / 2, y0 + (sill + top) / 2, b1 - b0,
                                 top - sill))
        cur = b1
    piece(f"{name}_end", cur, a1, 0, h)
    return pieces


def window(name, axis, at, mid, y, width, height):
    """A dark pane with a cross of mullions, in a wall along `axis`."""
    if axis == "x":
        return obj(name, [mid, y, at], [
            mesh([width, height, 0.04], GLASS, emissive=GLASS_GLOW),
            mesh([0.06, height, 0.08], MULLION), mesh([width, 0.06, 0.08], MULLION),
            collider([width, height, 0.04])])
    return obj(name, [at, y, mid], [
        mesh([0.04, height, width], GLASS, emissive=GLASS_GLOW),
        mesh([0.08, height, 0.06], MULLION), mesh([0.08, 0.06, width], MULLION),
        collider([0.04, height, width])])


def slab(name, x0, x1, z0, z1, top, color, holes=(), thick=0.2, nav="walkable"):
    """A floor slab with rectangular holes (x0, x1, z0, z1), cut into strips
    along x."""
    xs = sorted({x0, x1, *[h[0] for h in holes], *[h[1] for h in holes]})
    strips = []
    for xa, xb in zip(xs, xs[1:]):
        zs = [(z0, z1)]
        for hx0, hx1, hz0, hz1 in holes:
            if hx0 <= xa and xb <= hx1:
                zs = [part for za, zb in zs for part in outside(za, zb, hz0, hz1)]
        for za, zb in zs:
            strips.append(block(f"{name}{len(strips)}", [xa, top - thick, za], [xb, top, zb], color, nav=nav))
    return strips


def outside(za, zb, hz0, hz1):
    """What is left of the span za..zb with hz0..hz1 cut out of it."""
    if hz1 <= za or hz0 >= zb:
        return [(za, zb)]
    return ([(za, hz0)] if hz0 > za else []) + ([(hz1, zb)] if hz1 < zb else [])


def stairs(name, x0, x1, z_start, z_end, y_start, y_end, color, steps=15):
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
    ramp = obj(name + "Ramp", centre, [collider([x1 - x0, thick, length], nav="walkable")], rot=[pitch, yaw, 0])
    rise, run = dy / steps, dz / steps
    parts = []
    for i in range(steps):
        za, zb = z_start + i * run, z_start + (i + 1) * run
        top = y_start + (i + 0.5) * rise + abs(rise) / 2
        # steps up stand on the floor below; steps down hang under the ramp
        bottom = max(y_start - 0.05, top - 0.6) if dy > 0 else top - 0.25
        lo, hi = [x0, bottom, min(za, zb)], [x1, top, max(za, zb)]
        size = [hi[k] - lo[k] for k in range(3)]
        c = [(hi[k] + lo[k]) / 2 for k in range(3)]
        parts.append(mesh(size, color if i % 2 == 0 else shade(color, 0.9), offset=[c[0] - centre[0], c[1], c[2]]))
    return [ramp, obj(name + "Steps", [centre[0], 0, 0], parts)]
