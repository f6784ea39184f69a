"""The shed in the yard's south-east corner, locked with the red key: the
carcass on its hook over the butcher's table (the meat is cut from it with
the knife), the workbench with the hammer, the safe that keeps the dark key,
a cabinet to hide in."""
from game2.frame import DARKWOOD, WOOD
from kit.building import wall
from kit.furnishing import door, furniture, lamp, sign, table_parts, trigger
from kit.parts import block, collider, mesh, obj, placed

SX0, SX1, SZ0, SZ1 = -98.0, -90.0, -122.0, -115.0  # its walls
FLOOR = 0.08
H = 2.6
BOARDS = "#4a3626"
DOOR_X = -95.65  # the door's hinge in the north wall

# The carcass hangs over the table; a cut drops the meat 1.0 below it, onto
# the table's top.
CARCASS = [-91.0, FLOOR + 1.7, -121.2]


def shell():
    parts = [block("ShedFloor", [SX0, 0, SZ0], [SX1, FLOOR, SZ1], "#3a3026", nav="walkable")]
    parts += wall("ShedNorth", "x", SZ1, SX0 - 0.1, SX1 + 0.1, FLOOR, H, BOARDS, openings=[(DOOR_X, DOOR_X + 1.3, 2.1)])
    parts += wall("ShedSouth", "x", SZ0, SX0 - 0.1, SX1 + 0.1, FLOOR, H, BOARDS)
    parts += wall("ShedWest", "z", SX0, SZ0 + 0.1, SZ1 - 0.1, FLOOR, H, BOARDS, windows=[(-119.3, -118.3, 1.2, 1.9)])
    parts += wall("ShedEast", "z", SX1, SZ0 + 0.1, SZ1 - 0.1, FLOOR, H, BOARDS)
    parts += [
        obj("ShedRoof", [(SX0 + SX1) / 2, FLOOR + H + 0.06, (SZ0 + SZ1) / 2],
            [mesh([SX1 - SX0 + 0.8, 0.12, SZ1 - SZ0 + 0.8], "#2a2220"),
             mesh([SX1 - SX0 + 0.9, 0.3, 0.14], "#3a2a20", offset=[0, 0.02, (SZ1 - SZ0) / 2 + 0.4]),
             collider([SX1 - SX0 + 0.8, 0.12, SZ1 - SZ0 + 0.8])]),
        door("DoorShed", "Props/DoorLockedRed", [DOOR_X, FLOOR, SZ1], 0, swing=-90),
        sign("SignNotWaiting", [DOOR_X + 2.3, 1.9, SZ1 + 0.13], 0, 6, size=0.08, color="#c03020"),
        obj("SignNotWaitingBoard", [DOOR_X + 2.3, 1.85, SZ1 + 0.11], [mesh([0.9, 0.3, 0.02], "#d8d0b8")]),
    ]
    return parts


def contents():
    x0, z0 = SX0 + 0.1, SZ0 + 0.1
    return [
        # the carcass: with the knife, a tap cuts the meat from it
        obj("Carcass", CARCASS, [
            # a pig's half, hung by its hind legs: pale fat, red cut side with its ribs
            mesh([0.5, 0.95, 0.36], "#b07a6a", shape="capsule"),
            mesh([0.4, 0.8, 0.06], "#8a2a22", offset=[0, -0.02, 0.16]),
            *[mesh([0.34, 0.025, 0.02], "#e0d0c0", offset=[0, -0.25 + 0.12 * k, 0.2]) for k in range(5)],
            mesh([0.09, 0.28, 0.09], "#a87060", shape="capsule", offset=[-0.1, 0.58, 0], rotation=[0, 0, 12]),
            mesh([0.09, 0.28, 0.09], "#a87060", shape="capsule", offset=[0.1, 0.58, 0], rotation=[0, 0, -12]),
            mesh([0.04, 0.3, 0.04], "#5a5a5a", offset=[0, 0.82, 0]),
            mesh([0.2, 0.03, 0.03], "#5a5a5a", offset=[0, 0.7, 0]),
            collider([0.6, 1.1, 0.46])], scripts={"meatbig": {}}),
        obj("CarcassBeam", [CARCASS[0], FLOOR + H - 0.15, (SZ0 + SZ1) / 2],
            [mesh([0.14, 0.14, SZ1 - SZ0], DARKWOOD)]),
        furniture("ButcherTable", [CARCASS[0], FLOOR, CARCASS[2]], table_parts(0.9, 0.7, 0.7, "#5a4a3a"),
                  solid=([0.9, 0.7, 0.7], [0, 0.35, 0])),
        furniture("Workbench", [x0 + 0.45, FLOOR, -118.3], [
            ([0.8, 0.08, 2.4], [0, 0.9, 0], "#7a5a36"),
            ([0.06, 0.9, 0.06], [0.34, 0.45, 1.1], DARKWOOD), ([0.06, 0.9, 0.06], [-0.34, 0.45, 1.1], DARKWOOD),
            ([0.06, 0.9, 0.06], [0.34, 0.45, -1.1], DARKWOOD), ([0.06, 0.9, 0.06], [-0.34, 0.45, -1.1], DARKWOOD),
            ([0.7, 0.04, 2.2], [0, 0.3, 0], DARKWOOD),
            ([0.04, 1.0, 2.2], [-0.42, 1.4, 0], "#4a3626")],
                  solid=([0.8, 0.95, 2.4], [0, 0.47, 0]), scripts={"warbench": {}}),
        sign("SignWorkbench", [x0 + 0.06, FLOOR + 1.7, -118.3], 90, 3, size=0.1, color="#e0d8b0"),
        placed("Props/Safe", "ShedSafe", [-96.2, FLOOR, z0 + 0.45], [0, 180, 0]),
        placed("Props/Cabinet", "CabinetShed", [SX1 - 0.45, FLOOR, -116.6], [0, -90, 0]),
        trigger("HelpShkaffZone", [SX1 - 1.8, FLOOR + 1.0, -116.6], [1.4, 2.0, 1.6], scripts={"HelpShkaff": {}}),
        furniture("ShedShelf", [-94.0, FLOOR, z0 + 0.25], [([1.6, 0.04, 0.4], [0, 1.2, 0], WOOD),
                                                          ([1.6, 0.04, 0.4], [0, 0.6, 0], WOOD),
                                                          ([0.3, 0.3, 0.3], [-0.5, 1.37, 0], "#3a4a5a"),
                                                          ([0.2, 0.25, 0.2], [0.4, 0.75, 0], "#6a5a2a", "cylinder"),
                                                          ([0.04, 1.3, 0.4], [-0.8, 0.65, 0], DARKWOOD),
                                                          ([0.04, 1.3, 0.4], [0.8, 0.65, 0], DARKWOOD)],
                  solid=([1.6, 1.3, 0.4], [0, 0.65, 0])),
        lamp("LampShed", [-94.0, FLOOR + 2.2, -118.5], color="#ffd090", intensity=1.0, rng=6.5),
    ]
