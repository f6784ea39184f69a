"""The yard behind the house: the house's back with its porch, the fence with
the dark-key gate to the riverbank, the campfire, the stumps, the clothesline
and the well, the kennel and the grandfather's post by it, the woodpile."""
from game2.frame import (DARKWOOD, EARTH, GRASS, GRASS_DARK, WOOD, YX0, YX1, YZ0, YZ1, CLIFF_X, RX0)
from kit.building import window
from kit.furnishing import door, furniture, lamp, table_parts
from kit.outdoors import fence, ground, rock, stump, tree
from kit.parts import block, collider, mesh, obj, placed, shade

HOUSE = "#3a3430"
GATE_X = -106.3  # the dark-key gate's hinge, in the north fence
PORCH_X0, PORCH_X1 = -106.0, -100.0


def grounds():
    return [
        ground("YardGround", YX0, YX1, YZ0, YZ1, GRASS),
        # the reeds between the yard's west fence and the river: seen, never reached
        block("MarshGround", [RX0 - 2, -0.5, -130], [YX0, -0.05, -96], GRASS_DARK, solid=False),
        block("YardPath", [-104.0, 0, -119.0], [-102.0, 0.012, -97.0], EARTH, solid=False),
        block("YardPathShed", [-102.0, 0, -113.2], [-95.0, 0.012, -111.8], EARTH, solid=False),
    ] + fences() + house()


def fences():
    return (fence("FenceNorth", "x", YZ1, YX0, CLIFF_X, height=2.2, openings=[(GATE_X - 0.05, GATE_X + 1.35)]) +
            fence("FenceWest", "z", YX0, YZ0, YZ1, height=2.2) + [
                # the gate's posts, a little taller than the fence
                block("GatePostW", [GATE_X - 0.2, 0, YZ1 - 0.12], [GATE_X - 0.05, 2.5, YZ1 + 0.12], DARKWOOD),
                block("GatePostE", [GATE_X + 1.35, 0, YZ1 - 0.12], [GATE_X + 1.5, 2.5, YZ1 + 0.12], DARKWOOD),
                block("GateLintel", [GATE_X - 0.2, 2.3, YZ1 - 0.1], [GATE_X + 1.5, 2.5, YZ1 + 0.1], DARKWOOD,
                      solid=False),
                door("doorKeyDark", "Props/DoorLockedDark", [GATE_X, 0, YZ1], 0),
            ])


def house():
    """The back of the house: a dark wall of two storeys, one window still
    lit, the back door under the porch roof and its lamp."""
    z = YZ0
    parts = [
        block("HouseBack", [YX0, 0, z - 10], [-98.0, 6.4, z], HOUSE, nav=None),
        obj("HouseRoof", [-108.0, 7.4, z - 5], [
            mesh([21.0, 0.15, 6.2], "#221a18", offset=[0, 0, -2.6], rotation=[-20, 0, 0]),
            mesh([21.0, 0.15, 6.2], "#221a18", offset=[0, 0, 2.6], rotation=[20, 0, 0])]),
        obj("Chimney", [-112.0, 8.2, z - 4], [mesh([0.8, 2.2, 0.8], "#3a2a24")]),
        # the back door, shut
        obj("BackDoor", [-103.0, 0.3, z + 0.02], [mesh([1.1, 2.1, 0.06], "#3a2616", offset=[0, 1.05, 0]),
                                                 mesh([0.06, 0.06, 0.08], "#b8923a", offset=[0.4, 1.0, 0.04])]),
        # the porch: boards a step above the grass, and the steps, the
        # grandmother's landmark
        block("Porch", [PORCH_X0, 0, z], [PORCH_X1, 0.3, z + 1.8], "#4a3a2a", nav="walkable"),
        obj("Stairs758", [-103.0, 0, z + 2.4], [mesh([2.0, 0.15, 0.6], "#5a4632", offset=[0, 0.075, -0.3]),
                                                 collider([2.0, 0.15, 0.6], center=[0, 0.075, -0.3], nav="walkable")]),
        obj("PorchRoof", [-103.0, 2.7, z + 1.1], [mesh([6.4, 0.1, 2.4], "#2a201a"),
                                                  mesh([0.12, 2.4, 0.12], DARKWOOD, offset=[-2.9, -1.2, 0.9]),
                                                  mesh([0.12, 2.4, 0.12], DARKWOOD, offset=[2.9, -1.2, 0.9])]),
        lamp("LampPorch", [-103.0, 2.5, z + 0.4], color="#ffb060", intensity=1.3, rng=9, hanging=False),
    ]
    # windows: the kitchen's still lit, the rest dark
    for n, (x, y, lit) in enumerate([(-114.0, 1.5, True), (-109.0, 1.5, False), (-114.0, 4.5, False),
                                     (-109.0, 4.5, False), (-101.0, 4.5, False)]):
        w = window(f"HouseWindow{n}", "x", z + 0.03, x, y, 1.4, 1.2)
        if lit:
            w["components"][0]["emissive"] = "#7a5020"
        else:  # a dark pane needs no mullions: every mesh is a draw
            w["components"] = [w["components"][0], w["components"][-1]]
        parts.append(w)
    return parts


def contents():
    return campfire() + clothesline() + kennel() + post() + [
        # the grandmother's landmarks: she stops 2 m short, so the mesh runs on under them
        stump("treeStump1", [-100.5, 0, -110.5], nav=None),
        # the axe left in the chopping block
        obj("StumpAxe", [-100.5, 0.5, -110.5], [mesh([0.05, 0.05, 0.6], "#6a4a2a", rotation=[-50, 30, 0],
                                                      offset=[0.05, 0.2, 0.1]),
                                                 mesh([0.04, 0.18, 0.16], "#8a8a90", offset=[0, 0.02, -0.05])]),
        stump("treeStump2", [-109.5, 0, -99.5], height=0.45, width=0.8, nav=None),
        furniture("PorchTable", [-108.2, 0, -120.0], table_parts(1.2, 0.7, 0.75, WOOD),
                  solid=([1.2, 0.75, 0.7], [0, 0.375, 0])),
        furniture("Well", [-114.5, 0, -100.5], [([1.5, 0.8, 1.5], [0, 0.4, 0], "#4a4a48", "cylinder"),
                                                ([0.1, 1.6, 0.1], [-0.65, 1.2, 0], DARKWOOD),
                                                ([0.1, 1.6, 0.1], [0.65, 1.2, 0], DARKWOOD),
                                                ([1.7, 0.5, 1.0], [0, 2.1, 0], "#2a1e14"),
                                                ([0.2, 0.25, 0.2], [0, 1.0, 0], "#5a5a5a", "cylinder")],
                  solid=([1.5, 0.8, 1.5], [0, 0.4, 0])),
        furniture("Woodpile", [-89.4, 0, -119.0], [([1.4, 1.4, 6.0], [0, 0.7, 0], "#4a3420"),
                                                    ([1.2, 0.3, 5.6], [0, 1.55, 0], "#3a2818")],
                  solid=([1.6, 1.8, 6.0], [0, 0.9, 0])),
        furniture("Wheelbarrow", [-99.0, 0, -106.5], [([0.7, 0.35, 1.0], [0, 0.55, 0], "#3c4a3c"),
                                                      ([0.3, 0.3, 0.1], [0, 0.2, 0.55], "#111111", "cylinder",
                                                       [0, 0, 90]),
                                                      ([0.05, 0.05, 0.9], [0.3, 0.45, -0.7], DARKWOOD),
                                                      ([0.05, 0.05, 0.9], [-0.3, 0.45, -0.7], DARKWOOD)],
                  solid=([0.8, 0.8, 1.4], [0, 0.4, -0.1]), yaw=30),
        furniture("GardenBed", [-108.0, 0, -111.0], [([4.0, 0.15, 2.2], [0, 0.075, 0], "#2a1e14"),
                                                     ([0.3, 0.35, 0.3], [-1.2, 0.3, 0.4], "#2a4a1a", "sphere"),
                                                     ([0.3, 0.35, 0.3], [0.0, 0.3, -0.4], "#2a4a1a", "sphere"),
                                                     ([0.3, 0.35, 0.3], [1.2, 0.3, 0.4], "#2a4a1a", "sphere")]),
        # the privy in the corner, and the firewood stacked by the porch: the
        # corner where the player comes to is out of the old people's sight
        obj("Privy", [-114.3, 0, -118.0], [
            mesh([1.5, 2.3, 1.5], "#4a3826", offset=[0, 1.15, 0]),
            mesh([1.8, 0.1, 1.8], "#2a201a", offset=[0, 2.35, 0], rotation=[8, 0, 0]),
            mesh([0.9, 1.9, 0.04], "#3a2a1c", offset=[0, 0.95, 0.76]),
            mesh([0.16, 0.16, 0.02], "#0a0806", shape="sphere", offset=[0, 1.7, 0.79]),
            collider([1.5, 2.4, 1.5], center=[0, 1.2, 0], nav="obstacle")]),
        furniture("Firewood", [-111.9, 0, -120.1], [([2.2, 1.9, 0.9], [0, 0.95, 0], "#4a3420"),
                                                    ([2.0, 0.2, 0.8], [0, 2.0, 0], "#3a2818")],
                  solid=([2.2, 2.1, 0.9], [0, 1.05, 0])),
        # the rest of it stacked against the privy: the porch steps' and the
        # yard's lines to the corner end on it
        furniture("FirewoodPrivy", [-113.1, 0, -119.2], [([1.0, 2.0, 1.0], [0, 1.0, 0], "#4a3420"),
                                                        ([0.9, 0.2, 0.9], [0, 2.1, 0], "#3a2818")],
                  solid=([1.0, 2.2, 1.0], [0, 1.1, 0])),
        # hedges round the post and the kennel, open towards the gate: the
        # grandfather guards the gate; the rest of the yard is out of his sight
        # (and of his dog's, while it keeps to him)
        hedge("HedgePostS", [-94.3, 0, -108.0], 11.4, 0),
        hedge("HedgePostW", [-100.5, 0, -104.5], 7.0, 90),
        # a hedge between the corner by the house and the clothesline
        furniture("Hedge", [-115.2, 0, -114.2], [([5.6, 2.1, 1.0], [0, 1.05, 0], "#1a2a12"),
                                                 ([1.4, 0.5, 1.1], [-1.8, 2.2, 0], "#1e3014", "sphere"),
                                                 ([1.6, 0.5, 1.1], [1.2, 2.15, 0.05], "#1e3014", "sphere")],
                  solid=([5.6, 2.2, 1.0], [0, 1.1, 0])),
        tree("YardTree0", [-116.2, 0, -97.6], height=5.5, crown=3.6),
        # an old wardrobe put out by the fence: somewhere to hide in the yard
        placed("Props/Cabinet", "CabinetYard", [-117.45, 0, -104.6], [0, 90, 0]),
        tree("YardTree1", [-91.0, 0, -109.0], height=5.0, crown=3.0, pine=True),
        rock("YardRock0", [-90.2, 0, -104.0], [1.4, 0.9, 1.2], yaw=20),
    ]


def hedge(name, pos, length, yaw):
    """A clipped hedge, a little taller than a man's eyes."""
    bumps = [([1.5, 0.5, 1.1], [t, 2.2, 0.03 * (k % 2)], "#1e3014", "sphere")
             for k, t in enumerate([-length / 2 + 1.0 + i * 1.9 for i in range(int(length / 1.9))])]
    return furniture(name, pos, [([length, 2.1, 1.0], [0, 1.05, 0], "#1a2a12")] + bumps,
                     solid=([length, 2.2, 1.0], [0, 1.1, 0]), yaw=yaw)


def campfire():
    """The grandmother's campfire: a ring of stones round the ashes, two logs
    to sit on."""
    stones = [mesh([0.32, 0.22, 0.3], "#55524c", offset=[0.9 * c, 0.11, 0.9 * s], rotation=[0, a * 40, 0])
              for a, (c, s) in enumerate([(1, 0), (0, 1), (-1, 0), (0, -1)])]
    return [
        obj("campfireStones", [-112.0, 0, -105.0], stones + [
            mesh([2.0, 0.12, 2.0], "#3a3834", shape="cylinder", offset=[0, 0.06, 0]),
            mesh([1.3, 0.14, 1.3], "#1a1410", shape="cylinder", offset=[0, 0.07, 0]),
            mesh([0.3, 0.05, 0.3], "#3a1608", shape="sphere", offset=[0, 0.06, 0], emissive="#501804"),
            # low enough to step over: the grandmother walks to it, the mesh runs on under it
            collider([2.1, 0.3, 2.1], center=[0, 0.15, 0])]),
        furniture("CampfireLog1", [-112.0, 0, -107.4], [([1.8, 0.4, 0.4], [0, 0.2, 0], "#3a2818", "cylinder",
                                                           [0, 0, 90])],
                  solid=([1.8, 0.4, 0.4], [0, 0.2, 0])),
        furniture("CampfireLog2", [-114.4, 0, -104.6], [([1.6, 0.4, 0.4], [0, 0.2, 0], "#3a2818", "cylinder",
                                                           [0, 0, 90])],
                  solid=([1.6, 0.4, 0.4], [0, 0.2, 0]), yaw=80),
    ]


def clothesline():
    """Two posts by the west fence and the sheets left out overnight."""
    x = -116.0
    parts = [([0.1, 2.2, 0.1], [0, 1.1, -3.0], DARKWOOD), ([0.1, 2.2, 0.1], [0, 1.1, 3.0], DARKWOOD),
             ([0.6, 0.06, 0.06], [0, 2.1, -3.0], DARKWOOD), ([0.6, 0.06, 0.06], [0, 2.1, 3.0], DARKWOOD),
             ([0.02, 0.02, 6.0], [0.25, 2.08, 0], "#8a8a80"), ([0.02, 0.02, 6.0], [-0.25, 2.08, 0], "#8a8a80")]
    for n, (z, w, h, c) in enumerate([(-2.0, 1.3, 1.2, "#b8b4a8"), (-0.4, 1.1, 1.0, "#9aa4b0"),
                                      (1.2, 1.4, 1.3, "#c0b8a8"), (2.3, 0.6, 0.7, "#8a3a30")]):
        side = 0.25 if n % 2 == 0 else -0.25
        parts.append(([0.02, h, w], [side, 2.08 - h / 2, z], c))
    # Solid to the body and so cut out of the mesh too: a way behind it along
    # the fence that the mesh showed and the body could not take led a run
    # for cover into the sheets.
    return [furniture("Clothesline", [x, 0, -109.0], parts, solid=([0.6, 2.2, 6.2], [0, 1.1, 0]))]


def kennel():
    """The dog's kennel, its doorway to the west, its bowl and its chain."""
    return [
        obj("Kennel", [-92.0, 0, -100.5], [
            mesh([1.2, 0.9, 1.5], "#5a3e26", offset=[0, 0.45, 0]),
            mesh([1.0, 0.62, 0.02], "#120c08", offset=[-0.61, 0.36, 0], rotation=[0, 90, 0]),
            mesh([1.5, 0.08, 1.7], "#3a2618", offset=[0.35, 1.12, 0], rotation=[0, 0, 40]),
            mesh([1.5, 0.08, 1.7], "#3a2618", offset=[-0.35, 1.12, 0], rotation=[0, 0, -40]),
            mesh([0.12, 0.08, 0.5], "#d8d0b0", offset=[-0.61, 0.95, 0], rotation=[0, 90, 0]),
            collider([1.3, 1.3, 1.6], center=[0, 0.65, 0], nav="obstacle")]),
        obj("DogBowl", [-93.2, 0, -101.6], [mesh([0.3, 0.1, 0.3], "#7a2a20", shape="cylinder", offset=[0, 0.05, 0])]),
        obj("DogChain", [-93.0, 0, -99.6], [mesh([0.06, 0.4, 0.06], "#5a5a5a", offset=[0, 0.2, 0]),
                                            mesh([0.03, 0.03, 1.2], "#6a6a6a", offset=[-0.2, 0.02, -0.5],
                                                 rotation=[0, 20, 0])]),
    ]


def post():
    """The grandfather's post by the kennel: his chair, a table with the map
    of the grounds, and the lamp that lights the way to the gate."""
    return [
        furniture("GrandpaChair", [-95.8, 0, -101.4], [([0.5, 0.06, 0.5], [0, 0.45, 0], DARKWOOD),
                                                        ([0.5, 0.6, 0.06], [0, 0.75, 0.22], DARKWOOD),
                                                        ([0.05, 0.45, 0.05], [0.2, 0.22, 0.2], DARKWOOD),
                                                        ([0.05, 0.45, 0.05], [-0.2, 0.22, 0.2], DARKWOOD),
                                                        ([0.05, 0.45, 0.05], [0.2, 0.22, -0.2], DARKWOOD),
                                                        ([0.05, 0.45, 0.05], [-0.2, 0.22, -0.2], DARKWOOD)],
                  solid=([0.55, 1.0, 0.55], [0, 0.5, 0]), yaw=30),
        furniture("PostTable", [-98.6, 0, -103.2], table_parts(0.9, 0.6, 0.75, shade(WOOD, 0.8)),
                  solid=([0.9, 0.75, 0.6], [0, 0.375, 0])),
        obj("PostLampPole", [-98.0, 0, -100.6], [mesh([0.12, 3.3, 0.12], "#2a2a2a", shape="cylinder",
                                                      offset=[0, 1.65, 0]),
                                                 mesh([0.6, 0.06, 0.06], "#2a2a2a", offset=[0.3, 3.25, 0]),
                                                 collider([0.2, 3.3, 0.2], center=[0, 1.65, 0], nav="obstacle")]),
        lamp("LampPost", [-97.45, 3.05, -100.6], color="#ffc070", intensity=1.5, rng=11),
    ]
