"""Outdoor pieces: ground, board fences, trees, stumps and rocks, water with
the mist over it, poles with a wire between them, and the player's rig with
the HUD that every chapter opens with."""
import math

from kit.parts import block, collider, mesh, obj, placed, r3, shade, surface

FENCE = surface("#2e2418", "wood", wear=0.8)
BARK = surface("#2a1e14", "wood", scale=0.5, wear=0.5)
LEAVES = surface("#142010", "grass", color2="#0a1208", scale=0.6)
ROCK = surface("#3a3a3c", "concrete", scale=0.6, wear=0.8)

# The body's centre over its feet: where the rig stands for feet on `y`.
EYE_ABOVE_FEET = 0.9015


def ground(name, x0, x1, z0, z1, color, top=0.0, nav="walkable"):
    """A slab of ground whose top is at `top`."""
    return block(name, [x0, top - 0.5, z0], [x1, top, z1], color, nav=nav)


def fence(name, axis, at, a0, a1, height=2.0, color=FENCE, openings=(), y0=0.0):
    """A fence of boards along `axis` ("x": at z = `at`; "z": at x = `at`)
    from a0 to a1, with gaps (b0, b1) for gates: one collider per stretch,
    a post every 5 m and a rail along the top (every mesh is a draw: a fence
    seen across a yard is drawn whole)."""
    cuts = sorted(openings)
    stretches, cur = [], a0
    for b0, b1 in cuts:
        stretches.append((cur, b0))
        cur = b1
    stretches.append((cur, a1))
    out = []
    for n, (s0, s1) in enumerate(stretches):
        length = s1 - s0
        if length < 0.05:
            continue
        mid = (s0 + s1) / 2
        size = [length, height, 0.1] if axis == "x" else [0.1, height, length]
        pos = [mid, y0, at] if axis == "x" else [at, y0, mid]
        comps = [mesh(size, color, offset=[0, height / 2, 0])]
        rail = [length, 0.08, 0.06] if axis == "x" else [0.06, 0.08, length]
        off = [0, height - 0.35, 0.08] if axis == "x" else [0.08, height - 0.35, 0]
        comps.append(mesh(rail, shade(color, 1.3), offset=off))
        posts = max(1, int(length / 5.0))
        for i in range(posts + 1):
            t = -length / 2 + i * length / posts
            off = [t, (height + 0.1) / 2, 0] if axis == "x" else [0, (height + 0.1) / 2, t]
            comps.append(mesh([0.14, height + 0.1, 0.14], shade(color, 0.8), offset=off))
        comps.append(collider(size, center=[0, height / 2, 0], nav="obstacle"))
        out.append(obj(f"{name}{n}", pos, comps))
    return out


def tree(name, pos, height=4.5, crown=3.2, pine=False):
    """A trunk and its crown: round, or a pine's stacked tiers."""
    x, y, z = pos
    parts = [mesh([0.45, height * 0.7, 0.45], BARK, shape="cylinder", offset=[0, height * 0.35, 0])]
    if pine:
        for i, f in enumerate((1.0, 0.6)):
            parts.append(mesh([crown * f, height * 0.36, crown * f], shade(LEAVES, 0.9 + 0.15 * i), shape="cylinder",
                              offset=[0, height * (0.5 + 0.3 * i), 0]))
    else:
        parts.append(mesh([crown, crown * 1.1, crown], LEAVES, shape="sphere", offset=[0, height * 0.82, 0]))
    parts.append(collider([0.55, height * 0.7, 0.55], center=[0, height * 0.35, 0], nav="obstacle"))
    return obj(name, [x, y, z], parts)


def stump(name, pos, height=0.5, width=0.7, nav="obstacle"):
    """A tree stump with its rings on top and a root or two."""
    return obj(name, pos, [
        mesh([width, height, width], BARK, shape="cylinder", offset=[0, height / 2, 0]),
        mesh([width * 0.9, 0.02, width * 0.9], "#7a5a38", shape="cylinder", offset=[0, height + 0.005, 0]),
        mesh([0.5, 0.12, 0.16], BARK, offset=[width * 0.45, 0.06, 0.1], rotation=[0, 30, 0]),
        mesh([0.4, 0.1, 0.14], BARK, offset=[-width * 0.4, 0.05, -0.15], rotation=[0, -40, 0]),
        collider([width, height, width], center=[0, height / 2, 0], nav=nav),
    ])


def rock(name, pos, size, yaw=0, color=ROCK, nav="obstacle"):
    """A boulder: a box turned about y with a smaller one on its shoulder."""
    w, h, d = size
    return obj(name, pos, [
        mesh([w, h, d], color, offset=[0, h / 2, 0]),
        mesh([w * 0.6, h * 0.5, d * 0.7], shade(color, 1.15), offset=[w * 0.15, h * 0.9, -d * 0.1],
             rotation=[8, 20, 5]),
        collider([w, h, d], center=[0, h / 2, 0], nav=nav),
    ], rot=[0, yaw, 0])


def water(name, x0, x1, z0, z1, y, color="#0e1c2a", shine="#0a1624"):
    """Still water: a surface only, nothing to stand on."""
    return obj(name, [(x0 + x1) / 2, y, (z0 + z1) / 2],
               [mesh([x1 - x0, 0.05, z1 - z0], surface(color, "water", gloss=0.9, world=True), emissive=shine)])


def mist(name, x0, x1, z0, z1, y, layers=3, color=(0.72, 0.78, 0.88), alpha=0.16):
    """Fog lying on the water: a few see-through sheets, one above the other,
    each a little smaller, so the far bank fades into them."""
    comps = []
    for i in range(layers):
        shrink = 1.5 * i
        comps.append(mesh([x1 - x0 - shrink, 0.02, z1 - z0 - shrink], [*color, alpha], offset=[0, 0.3 * i, 0]))
    return obj(name, [(x0 + x1) / 2, y, (z0 + z1) / 2], comps)


def pole(name, pos, height=5.0, color="#3a2c1e"):
    """A wooden pole with a cross-arm, for a wire."""
    return obj(name, pos, [
        mesh([0.18, height, 0.18], color, shape="cylinder", offset=[0, height / 2, 0]),
        mesh([1.0, 0.08, 0.1], color, offset=[0, height - 0.3, 0]),
        collider([0.25, height, 0.25], center=[0, height / 2, 0], nav="obstacle"),
    ])


def wire(name, a, b, sag=0.4, color="#141414", thick=0.035, pieces=4):
    """A cable hanging from `a` to `b` in straight pieces (meshes only)."""
    comps = []
    pts = []
    for i in range(pieces + 1):
        t = i / pieces
        p = [a[k] + (b[k] - a[k]) * t for k in range(3)]
        p[1] -= sag * 4 * t * (1 - t)
        pts.append(p)
    origin = pts[0]
    for p, q in zip(pts, pts[1:]):
        d = [q[k] - p[k] for k in range(3)]
        length = math.sqrt(sum(c * c for c in d))
        yaw = math.degrees(math.atan2(d[0], d[2]))
        pitch = -math.degrees(math.atan2(d[1], math.hypot(d[0], d[2])))
        mid = [(p[k] + q[k]) / 2 - origin[k] for k in range(3)]
        comps.append(mesh([thick, thick, length], color, offset=mid, rotation=[pitch, yaw, 0]))
    return obj(name, r3(origin), comps)


def rig(pos, yaw):
    """The player's rig standing with its feet at `pos`."""
    return placed("Player/FPSController", pos=r3([pos[0], pos[1] + EYE_ABOVE_FEET, pos[2]]), rot=[0, yaw, 0])


def hud(canvas_children=()):
    """The chapter's run-wide objects: the message table's holder, level
    start, and the HUD canvas with its settings button and `canvas_children`."""
    return [obj("Texts", scripts={"VariblesGlobalText": {}}),
            obj("GameLoad", scripts={"GameLoad": {}}),
            placed("UI/Canvas", children=[{"name": "IcoSetup", "template": "UI/IcoSetup"}, *canvas_children])]
