"""The rock east of the yard and the riverbank: the ledge up the ladder, the
wall across it with the electrified door, the ravine and the broken bridge
over it to the far bank, where the road leads to town."""
from game2.frame import (BRIDGE_X, CLIFF_X, DARKWOOD, EARTH, FAR_Z1, LADDER_X, LADDER_Z, LEDGE, LEDGE_Z0, PLANK,
                         RAVINE_FLOOR, RAVINE_X0, RAVINE_X1, RAVINE_Z0, RAVINE_Z1, ROCK_X1, ROCKFACE, ROCKTOP)
from kit.building import wall
from kit.furnishing import door, lamp, sign, trigger
from kit.outdoors import pole, rock, tree, water, wire
from kit.parts import block, collider, mesh, obj, placed, shade

STONE = "#4a4640"
DOOR_Z = -95.3   # the electrified door's hinge in the wall across the ledge
WALL_X = -79.0
BRIDGE_Z0 = RAVINE_Z0 - 1.2  # where the planks start, on the ledge
BRIDGE_Z1 = RAVINE_Z1 - 1.0  # where the bridge's last section (the template) takes over
DECK_W = 2.2
# planks broken off on the east side: the way narrows to their west part
BROKEN = {5, 6, 7, 8, 9}
PLANK_PITCH = 0.68  # two boards a mesh


def rock_mass():
    """The ledge, the ravine between its spurs, the far bank, and the higher
    rock that closes them in."""
    bottom = RAVINE_FLOOR - 0.5
    # The masses that only close the walkable ground in are left out of the
    # navigation bake: that ground ends at them anyway, and each box baked
    # costs the chapter's load.
    return [
        block("RockSouth", [CLIFF_X, -1.0, -127.0], [ROCK_X1, 7.5, LEDGE_Z0], ROCKFACE, nav=None),
        block("RockEast", [ROCK_X1, -1.0, -127.0], [ROCK_X1 + 6.0, 8.0, FAR_Z1 + 4.0], ROCKFACE, nav=None),
        block("Ledge", [CLIFF_X, bottom, LEDGE_Z0], [ROCK_X1, LEDGE, RAVINE_Z0], ROCKFACE, nav="walkable"),
        block("LedgeGrass", [CLIFF_X, LEDGE, LEDGE_Z0], [ROCK_X1, LEDGE + 0.01, RAVINE_Z0], ROCKTOP, solid=False),
        block("SpurWest", [CLIFF_X, bottom, RAVINE_Z0], [RAVINE_X0, 6.0, RAVINE_Z1], shade(ROCKFACE, 0.9), nav=None),
        block("SpurEast", [RAVINE_X1, bottom, RAVINE_Z0], [ROCK_X1, 6.0, RAVINE_Z1], shade(ROCKFACE, 0.9), nav=None),
        rock("SpurWestTop", [(CLIFF_X + RAVINE_X0) / 2, 6.0, -76.0], [3.6, 1.4, 6.0], yaw=8, nav=None),
        rock("SpurEastTop", [(RAVINE_X1 + ROCK_X1) / 2, 6.0, -75.0], [3.2, 1.8, 7.0], yaw=-12, nav=None),
        block("FarBank", [CLIFF_X, bottom, RAVINE_Z1], [ROCK_X1, LEDGE, FAR_Z1], ROCKFACE, nav="walkable"),
        block("FarBankGrass", [CLIFF_X, LEDGE, RAVINE_Z1], [ROCK_X1, LEDGE + 0.01, FAR_Z1], ROCKTOP, solid=False),
        # the ravine's floor with its stream; a fall ends at the start again
        block("RavineFloor", [RAVINE_X0, RAVINE_FLOOR - 1.0, RAVINE_Z0], [RAVINE_X1, RAVINE_FLOOR, RAVINE_Z1],
              "#1e1c1a", nav=None),
        water("RavineStream", RAVINE_X0, RAVINE_X1, -77.5, -75.0, RAVINE_FLOOR + 0.05, color="#0c1820"),
        trigger("BridgeFall", [(RAVINE_X0 + RAVINE_X1) / 2, RAVINE_FLOOR + 2.5, (RAVINE_Z0 + RAVINE_Z1) / 2],
                [RAVINE_X1 - RAVINE_X0, 5.0, RAVINE_Z1 - RAVINE_Z0], scripts={"game2MostDeathTtrigger": {}}),
        rock("RavineRock0", [-78.0, RAVINE_FLOOR, -78.5], [2.0, 1.4, 1.6], yaw=30, nav=None),
        rock("RavineRock1", [-69.0, RAVINE_FLOOR, -73.0], [1.6, 1.0, 1.4], yaw=-20, nav=None),
        # the rock's face: a few ledges of darker stone, so it reads as a cliff
        obj("CliffStrata", [CLIFF_X - 0.05, 0, -100.0], [
            mesh([0.12, 0.3, 28.0], shade(ROCKFACE, 0.75), offset=[0, 1.1, 0]),
            mesh([0.16, 0.25, 22.0], shade(ROCKFACE, 0.8), offset=[-0.02, 2.6, 4.0]),
            mesh([0.1, 0.4, 16.0], shade(ROCKFACE, 1.2), offset=[0, 3.7, -3.0])]),
        obj("RavineStrata", [(RAVINE_X0 + RAVINE_X1) / 2, 0, RAVINE_Z0 + 0.05], [
            mesh([RAVINE_X1 - RAVINE_X0, 0.3, 0.12], shade(ROCKFACE, 0.7), offset=[0, -2.0, 0]),
            mesh([RAVINE_X1 - RAVINE_X0, 0.3, 0.12], shade(ROCKFACE, 0.75), offset=[0, 1.5, 0]),
            mesh([RAVINE_X1 - RAVINE_X0, 0.3, 0.12], shade(ROCKFACE, 0.7), offset=[0, -2.0, RAVINE_Z1 - RAVINE_Z0 - 0.1]),
            mesh([RAVINE_X1 - RAVINE_X0, 0.3, 0.12], shade(ROCKFACE, 0.75), offset=[0, 1.5, RAVINE_Z1 - RAVINE_Z0 - 0.1])]),
        # the far bank's edge: a bank of earth and brush one cannot get over
        obj("FarBankEdge", [(CLIFF_X + ROCK_X1) / 2, LEDGE, FAR_Z1], [
            mesh([ROCK_X1 - CLIFF_X, 1.2, 1.0], "#1a2212", offset=[0, 0.6, 0]),
            collider([ROCK_X1 - CLIFF_X, 3.0, 1.0], center=[0, 1.5, 0], nav="obstacle")]),
        rock("LedgeRock0", [-84.5, LEDGE, -108.5], [2.2, 1.6, 1.8], yaw=15),
        rock("LedgeRock1", [-66.0, LEDGE, -104.0], [2.6, 1.8, 2.2], yaw=-30),
        tree("LedgeTree0", [-65.5, LEDGE, -88.0], height=6.0, crown=3.6, pine=True),
        tree("LedgeTree1", [-85.0, LEDGE, -62.5], height=6.5, crown=3.8, pine=True),
        tree("LedgeTree2", [-65.0, LEDGE, -60.0], height=5.5, crown=3.6),
    ]


def ladder():
    """The broken ladder against the ledge's face; once mended with the
    hammer and the nails it is climbed to the top, "tp_ladder"."""
    lean = [10, 90, 0]  # its top against the rock
    foot = [LADDER_X - 0.55, 0, LADDER_Z]
    return [
        placed("Props/LadderBroken", "ladderBroken", foot, lean),
        placed("Props/LadderMended", "ladderLong811u82", foot, lean),
        obj("tp_ladder", [CLIFF_X + 1.3, LEDGE + 0.95, LADDER_Z]),
        obj("LadderPlanks", [LADDER_X - 1.2, 0, LADDER_Z + 1.2], [
            mesh([0.5, 0.04, 0.08], "#7a5230", rotation=[0, 30, 0], offset=[0, 0.02, 0]),
            mesh([0.3, 0.04, 0.08], "#7a5230", rotation=[0, -60, 0], offset=[0.3, 0.02, 0.4])]),
    ]


def door_wall():
    """A wall of stones across the ledge, from the higher rock to the
    ravine's edge; its steel door has power in it until the cable in the pump
    house is cut, and the wire from there comes up the rock to it."""
    opening = (DOOR_Z, DOOR_Z + 1.3, 2.1)
    parts = wall("DoorWall", "z", WALL_X, LEDGE_Z0, RAVINE_Z0 + 0.5, LEDGE, 3.2, STONE, openings=[opening])
    parts += [
        door("DoorElectric", "Props/DoorElectric", [WALL_X, LEDGE, DOOR_Z], -90),
        placed("Props/CodeDoorGreen", "CodeDoorGreen", [WALL_X - 0.16, LEDGE + 1.95, DOOR_Z - 0.4], [0, 90, 0]),
        obj("JunctionBox", [WALL_X - 0.16, LEDGE, DOOR_Z - 0.9], [
            mesh([0.14, 0.5, 0.4], "#3a3c40", offset=[0, 1.5, 0]),
            mesh([0.02, 0.22, 0.22], "#d8b21c", offset=[-0.08, 1.55, 0]),
            mesh([0.02, 0.1, 0.04], "#111111", offset=[-0.09, 1.55, 0], rotation=[25, 0, 0]),
            mesh([0.04, 1.1, 0.04], "#c0201a", offset=[0, 2.3, 0.1]),
            mesh([0.04, 0.04, 0.6], "#c0201a", offset=[0, 1.1, 0.5], rotation=[0, 0, 0]),
            mesh([0.05, 0.05, 0.05], "#fff0a0", shape="sphere", offset=[-0.06, 1.22, 0.78], emissive="#e0c040")]),
        lamp("LampDoor", [WALL_X - 0.25, LEDGE + 2.6, DOOR_Z + 0.65], color="#ffa070", intensity=1.2, rng=8,
             hanging=False),
        pole("PowerPost", [CLIFF_X + 0.6, LEDGE, -86.0], height=3.4),
        wire("Wire3", [CLIFF_X + 0.6, LEDGE + 3.1, -86.0], [WALL_X - 0.16, LEDGE + 2.85, DOOR_Z - 0.8], sag=0.4),
        block("LedgePath", [CLIFF_X + 0.4, LEDGE + 0.01, LADDER_Z - 0.8], [WALL_X - 0.3, LEDGE + 0.02,
                                                                            LADDER_Z + 0.8], EARTH, solid=False),
    ]
    return parts


def bridge():
    """Planks on two beams from the ledge over the ravine, some broken off on
    one side where the handrail is gone too; the last section (the template,
    with the finish past its end) reaches the far bank."""
    x0, x1 = BRIDGE_X - DECK_W / 2, BRIDGE_X + DECK_W / 2
    length = BRIDGE_Z1 - BRIDGE_Z0
    mid = (BRIDGE_Z0 + BRIDGE_Z1) / 2
    n = round(length / PLANK_PITCH)
    pitch = length / n
    # the broken stretch, from the deck's middle
    broken_a, broken_b = -length / 2 + min(BROKEN) * pitch, -length / 2 + (max(BROKEN) + 1) * pitch
    planks = []
    for i in range(n):
        z = -length / 2 + (i + 0.5) * pitch
        color = PLANK if i % 2 else shade(PLANK, 0.88)
        if i in BROKEN:
            w = 1.2 + 0.06 * (i % 3)
            planks.append(mesh([w, 0.06, 0.62], color, offset=[-DECK_W / 2 + w / 2, -0.03, z],
                               rotation=[0, (i % 2) * 4 - 2, 0]))
        else:
            planks.append(mesh([DECK_W, 0.06, 0.62], color, offset=[0, -0.03, z]))
    deck = obj("BridgeDeck", [BRIDGE_X, LEDGE, mid], planks + [
        mesh([0.16, 0.22, length], DARKWOOD, offset=[-DECK_W / 2 + 0.1, -0.17, 0]),
        # the east beam snapped under the broken planks, its ends hanging
        mesh([0.16, 0.22, broken_a + length / 2], DARKWOOD, offset=[DECK_W / 2 - 0.1, -0.17, (broken_a - length / 2) / 2]),
        mesh([0.16, 0.22, length / 2 - broken_b], DARKWOOD, offset=[DECK_W / 2 - 0.1, -0.17, (broken_b + length / 2) / 2]),
        mesh([0.16, 0.22, 0.9], DARKWOOD, offset=[DECK_W / 2 - 0.1, -0.45, broken_a + 0.3], rotation=[35, 0, 0])])
    # what one walks on: the whole width, narrowing where the planks broke
    walk = []
    run = None
    for i in range(n + 1):
        narrow = i in BROKEN
        if run is None:
            run = [i, narrow]
        elif narrow != run[1] or i == n:
            a, b = run[0], i
            za, zb = BRIDGE_Z0 + a * pitch, BRIDGE_Z0 + b * pitch
            xb = x0 + 1.2 if run[1] else x1
            walk.append(block(f"BridgeWalk{len(walk)}", [x0, LEDGE - 0.1, za], [xb, LEDGE, zb], PLANK,
                              nav="walkable"))
            walk[-1]["components"] = walk[-1]["components"][1:]  # the planks show it
            run = [i, narrow]
    broken_z0 = BRIDGE_Z0 + min(BROKEN) * pitch
    broken_z1 = BRIDGE_Z0 + (max(BROKEN) + 1) * pitch
    rails = [
        block("BridgeRailW", [x0 - 0.14, LEDGE, BRIDGE_Z0], [x0 - 0.06, LEDGE + 1.1, BRIDGE_Z1], "#4a3828"),
        block("BridgeRailE0", [x1 + 0.06, LEDGE, BRIDGE_Z0], [x1 + 0.14, LEDGE + 1.1, broken_z0 - 0.6], "#4a3828"),
        block("BridgeRailE1", [x1 + 0.06, LEDGE, broken_z1 + 0.6], [x1 + 0.14, LEDGE + 1.1, BRIDGE_Z1], "#4a3828"),
    ]
    for r in rails:  # a handrail on posts, not a fence: the collider stays, the look is thinner
        c = r["components"][0]
        sx, sy, sz = c["size"]
        posts = int(sz / 3.0)
        r["components"] = [mesh([sx, 0.08, sz], "#4a3828", offset=[0, sy / 2 - 0.04, 0]),
                           mesh([sx * 0.7, 0.05, sz], "#3a2a1c", offset=[0, 0, 0])] + [
            mesh([0.14, sy, 0.14], DARKWOOD, offset=[0, 0, -sz / 2 + k * sz / max(1, posts)]) for k in range(posts + 1)
        ] + [r["components"][1]]
    return [deck] + walk + rails + [
        # the broken handrail's end, hanging
        obj("BridgeRailBroken", [x1 + 0.1, LEDGE + 1.0, broken_z0 - 0.6], [
            mesh([0.06, 0.06, 1.2], "#4a3828", offset=[0, -0.4, 0.45], rotation=[40, 0, 0])]),
        obj("BridgePlankFalling", [x1 - 0.2, LEDGE - 0.6, broken_z0 + 1.0], [
            mesh([0.9, 0.05, 0.26], PLANK, rotation=[0, 20, 70])]),
        # the head posts on the ledge, and the lantern on one of them
        obj("BridgeHead", [BRIDGE_X, LEDGE, BRIDGE_Z0 - 0.1], [
            mesh([0.3, 1.6, 0.3], DARKWOOD, offset=[-DECK_W / 2 - 0.2, 0.8, 0]),
            mesh([0.3, 1.6, 0.3], DARKWOOD, offset=[DECK_W / 2 + 0.2, 0.8, 0]),
            collider([0.3, 1.6, 0.3], center=[-DECK_W / 2 - 0.2, 0.8, 0], nav="obstacle")]),
        obj("BridgeHeadE", [BRIDGE_X + DECK_W / 2 + 0.2, LEDGE, BRIDGE_Z0 - 0.1],
            [collider([0.3, 1.6, 0.3], center=[0, 0.8, 0], nav="obstacle")]),
        lamp("LampBridge", [BRIDGE_X - DECK_W / 2 - 0.2, LEDGE + 1.75, BRIDGE_Z0 - 0.1], color="#ffb868",
             intensity=1.4, rng=10, hanging=False),
        placed("Endings/BridgeEnd", "BridgeEnd", [BRIDGE_X, LEDGE - 0.04, BRIDGE_Z1 + 3.0]),
    ]


def far_bank():
    """The road from the bridge towards town, its signpost, and the town's
    few lights beyond the brush."""
    return [
        block("Road", [BRIDGE_X - 1.6, LEDGE + 0.01, BRIDGE_Z1 + 6.0], [BRIDGE_X + 1.6, LEDGE + 0.025, FAR_Z1],
              EARTH, solid=False),
        obj("RoadBeyond", [BRIDGE_X + 1.0, LEDGE + 0.4, FAR_Z1 - 14.0], [
            mesh([3.6, 0.02, 26.0], EARTH, rotation=[-2, 8, 0])]),
        obj("Signpost", [BRIDGE_X - 2.6, LEDGE, -60.5], [
            mesh([0.1, 2.0, 0.1], DARKWOOD, offset=[0, 1.0, 0]),
            mesh([1.6, 0.45, 0.05], "#4a3a26", offset=[0.6, 1.7, 0]),
            collider([0.2, 2.0, 0.2], center=[0, 1.0, 0], nav="obstacle")]),
        sign("SignVillage", [BRIDGE_X - 2.0, LEDGE + 1.7, -60.53], 180, 5, size=0.09, color="#d0c8a0"),
        obj("TownLights", [-66.0, 7.0, -30.0], [
            mesh([0.3, 0.25, 0.05], "#000000", offset=[x, y, 0], emissive="#d09040", unlit=True)
            for x, y in [(-8, 0), (-5.5, 0.6), (-2, -0.3), (1.5, 0.4), (4, 0.9), (7, 0.1)]]),
        obj("TownHill", [-70.0, 0, -28.0], [mesh([60.0, 9.0, 6.0], "#0e140c", offset=[0, 2.5, 0])]),
    ]


def contents():
    return rock_mass() + ladder() + door_wall() + bridge() + far_bank()
