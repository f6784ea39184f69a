"""The yard round the house: the ground, paths and porches, the fence with the
locked gate on the road, trees, the vegetable garden and pumpkin patch behind
the house, signs and lamps."""
from game.frame import DARKWOOD, GX0
from kit.furnishing import furniture, lamp, sign
from kit.parts import block, collider, mesh, obj, placed, surface

YX0, YX1, YZ0, YZ1 = -30, 32, -20, 34
FENCE = surface("#2e2418", "wood", wear=0.8)
# night ground that still reads where a lamp or the moon falls on it: lighter
# than it looks, since the light on it is a fraction of a room's
GRASS = surface("#34442a", "grass", world=True)
PATH = surface("#54483a", "earth", world=True)
GRAVEL = surface("#4c4842", "gravel", world=True)
PORCH = surface("#4a4038", "planks", scale=0.6, wear=0.7, world=True)
BARK = surface("#2a1e14", "wood", scale=0.5, wear=0.5)
LEAVES = surface("#14200f", "grass", color2="#0a1208", scale=0.6)
TREES = [(-20, -10), (-22, 8), (-18, 24), (-6, 26), (8, 24), (24, 22), (26, -12), (-12, -14)]


def ground():
    # the ground, split round the cellar's footprint so that nothing overlaps it
    parts = [block(f"Ground{n}", [x0, -0.5, z0], [x1, 0.0, z1], GRASS, nav="walkable")
             for n, (x0, x1, z0, z1) in enumerate([(YX0, YX1, YZ0, 0), (YX0, YX1, 7, YZ1), (YX0, 2, 0, 7),
                                                   (10, YX1, 0, 7)])]
    parts += [
        # paths of packed earth, a hair above the grass
        block("PathFront", [-0.8, 0.0, -12], [0.8, 0.012, 0], PATH, solid=False),
        block("PathGarage", [0.8, 0.0, -3.2], [17, 0.012, -1.8], PATH, solid=False),
        block("Drive", [13, 0.0, -12], [21, 0.012, -1], GRAVEL, solid=False),
        # porch steps in front of both house doors (ground 0 -> floor 0.15)
        block("PorchFront", [-1.5, 0.0, -1.2], [1.5, 0.08, 0], PORCH, nav="walkable"),
        block("PorchBack", [-1.5, 0.0, 14], [1.5, 0.08, 15.2], PORCH, nav="walkable"),
        block("FenceSouthW", [YX0 + 2, 0, -18.1], [-1.5, 1.4, -17.9], FENCE),
        block("FenceSouthE", [1.5, 0, -18.1], [YX1 - 2, 1.4, -17.9], FENCE),
        block("Gate", [-1.5, 0, -18.05], [1.5, 1.6, -17.95], "#3a3a3c"),
        block("FenceNorth", [YX0 + 2, 0, 31.9], [YX1 - 2, 1.4, 32.1], FENCE),
        block("FenceWest", [YX0 + 1.9, 0, -18], [YX0 + 2.1, 1.4, 32], FENCE),
        block("FenceEast", [YX1 - 2.1, 0, -18], [YX1 - 1.9, 1.4, 32], FENCE),
    ]
    # trees: dark trunks and crowns
    parts += [furniture(f"Tree{n}", [x, 0, z], [([0.5, 3.2, 0.5], [0, 1.6, 0], BARK, "cylinder"),
                                                 ([3.2, 3.0, 3.2], [0, 4.2, 0], LEAVES, "sphere")],
                        solid=([0.6, 3.0, 0.6], [0, 1.5, 0]))
              for n, (x, z) in enumerate(TREES)]
    parts.append(block("GardenBed", [-9, 0, 17], [-3, 0.12, 21], surface("#2a1e14", "earth", scale=0.5, world=True), solid=False))
    return parts


def outdoors():
    """The pumpkin patch (the grandmother's landmark is one pumpkin) with the
    garden cabinet against the house's back wall to hide in, the woodpile and
    the well, the signs, and the lamps and the moon."""
    return [
        placed("Props/Cabinet", "CabinetGarden", [-6.0, 0, 14.5], [0, 0, 0]),
        obj("pumpkin371", [-6.0, 0.12, 19.0], [
            mesh([0.6, 0.45, 0.6], "#c05a10", shape="sphere", offset=[0, 0.22, 0]),
            mesh([0.06, 0.15, 0.06], "#3a5a20", shape="cylinder", offset=[0, 0.5, 0])]),
    ] + [
        obj(f"Pumpkin{n}", [x, 0.12, z], [mesh([0.45, 0.35, 0.45], "#b05010", shape="sphere", offset=[0, 0.17, 0])])
        for n, (x, z) in enumerate([(-8, 18), (-4.2, 20.3), (-7.3, 20.2)])
    ] + [
        furniture("WoodPile", [-13.0, 0, 6.0], [([1.2, 0.8, 2.4], [0, 0.4, 0], surface("#4a3420", "wood", scale=0.4, wear=0.6))],
                  solid=([1.2, 0.8, 2.4], [0, 0.4, 0])),
        furniture("Well", [-14.0, 0, -6.0], [([1.6, 0.8, 1.6], [0, 0.4, 0], surface("#4a4a48", "brick", scale=0.6, wear=0.9), "cylinder"),
                                             ([0.1, 1.6, 0.1], [-0.7, 1.2, 0], DARKWOOD),
                                             ([0.1, 1.6, 0.1], [0.7, 1.2, 0], DARKWOOD),
                                             ([1.8, 0.5, 1.0], [0, 2.1, 0], "#2a1e14")],
                  solid=([1.6, 0.8, 1.6], [0, 0.4, 0])),
        furniture("Mailbox", [2.5, 0, -16.5], [([0.08, 1.1, 0.08], [0, 0.55, 0], DARKWOOD),
                                               ([0.3, 0.25, 0.45], [0, 1.2, 0], "#4a2a20")]),
        # on the board's side towards the house
        sign("SignVillage", [4.0, 1.6, -17.7], 180, 5, size=0.14, color="#d0c8a0"),
        obj("SignVillageBoard", [4.0, 0, -17.75], [mesh([1.8, 0.7, 0.06], "#3a2a1a", offset=[0, 1.6, 0]),
                                                  mesh([0.1, 1.3, 0.1], DARKWOOD, offset=[0, 0.65, 0.05]),
                                                  collider([1.8, 0.7, 0.06], center=[0, 1.6, 0]),
                                                  collider([0.1, 1.3, 0.1], center=[0, 0.65, 0.05], nav="obstacle")]),
        sign("SignFishing", [0.95, 1.55, -0.13], 0, 4, size=0.07, color="#e0d8c0"),
        obj("SignFishingBoard", [0.95, 1.5, -0.11], [mesh([0.5, 0.35, 0.02], "#5a4630")]),
        sign("SignNotWaiting", [GX0 - 0.12, 2.4, 3.0], 90, 6, size=0.09, color="#c03020"),
        # the doors' lights, left on: the yard before and behind the house reads, its edges stay black
        lamp("LampPorch", [0, 2.5, -0.6], color="#ffb060", intensity=1.4, rng=11, hanging=False),
        lamp("LampBackPorch", [0, 2.5, 14.6], color="#ffb060", intensity=1.3, rng=11, hanging=False),
        # the lamp hangs from an arm off the post, so that the post's own
        # shadow is a thin line behind it, not half the yard
        obj("YardPole", [11.5, 0, -3.5], [mesh([0.12, 4.1, 0.12], "#2a2a2a", offset=[0, 2.05, 0], shape="cylinder"),
                                          mesh([0.06, 0.06, 0.7], "#2a2a2a", offset=[0, 4.1, 0.35])]),
        # the post's pool of light over the drive and the garage's shutter
        lamp("LampYard", [11.5, 3.95, -2.85], color="#d0e0ff", intensity=2.2, rng=16, hanging=False),
        # over the car: its body, its wheels and the floor round it read from the doorway
        lamp("LampGarage", [17.0, 2.8, 4.5], color="#e8f0ff", intensity=1.6, rng=10),
        obj("Moon", [0, 20, 0], [{"type": "Light", "kind": "directional", "color": "#4a5a80", "intensity": 0.45}],
            rot=[40, 30, 0]),
    ]
