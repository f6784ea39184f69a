"""The cellar under the workshop: its walls and stairs, the hidden room behind
the brick wall at its west end, and the cage behind the grate against the
north wall beside the stairs (they come down at the south end, into the open
cellar)."""
from game.frame import DARKWOOD, FLOOR_CONC, WALL_CELLAR, C, G
from kit.building import slab, stairs, wall
from kit.furnishing import furniture, lamp, sign, table_parts
from kit.parts import block, mesh, obj, placed

HEIGHT = 2.8


def shell():
    parts = slab("FloorCellar", 2, 10, 0, 7, C, FLOOR_CONC)
    for n, (axis, at, a0, a1) in enumerate([("x", 0, 1.9, 10.1), ("x", 7, 1.9, 10.1), ("z", 2, 0.1, 6.9),
                                            ("z", 10, 0.1, 6.9)]):
        parts += wall(f"WallCellar{n}", axis, at, a0, a1, C, HEIGHT, WALL_CELLAR)
    parts += stairs("StairsCellar", 8.0, 9.85, 6.3, 1.3, G, C, "#4a4038")
    # the rail stops short of the north wall: the way onto the stairs is round its end
    parts.append(block("CellarRail", [7.9, G, 1.0], [8.0, G + 1.0, 5.5], DARKWOOD))
    parts += wall("WallHidden", "z", 4.5, 0.1, 6.9, C, HEIGHT, WALL_CELLAR, openings=[(3.6, 5.6, 2.8)])
    parts += wall("WallCage", "x", 4.7, 5.4, 7.9, C, HEIGHT, WALL_CELLAR, openings=[(6.1, 7.1, 1.3)])
    parts += wall("WallCageWest", "z", 5.4, 4.8, 6.9, C, HEIGHT, WALL_CELLAR)
    parts += wall("WallCageSide", "z", 7.9, 4.8, 6.9, C, HEIGHT, WALL_CELLAR)
    return parts


def contents():
    """The brick wall the hammer breaks, the grate the crowbar opens, and the
    code written on the hidden room's wall."""
    return [
        placed("Props/WallBreak", "WallBreak", [4.5, C, 4.6], scale=[1, 0.93, 1]),
        placed("Props/Grate", "Grate", [6.6, C + 0.62, 4.7]),
        obj("PumpkinShelf", [5.6, C, 0.45], [mesh([0.6, 1.6, 1.6], "#3a2c20", offset=[0, 0.8, 0])], rot=[0, 90, 0]),
        obj("Potatoes", [9.0, C, 5.8], [mesh([1.5, 0.4, 0.8], "#4a3a24", offset=[0, 0.2, 0])]),
        placed("Props/Cabinet", "CabinetCellar", [4.95, C, 2.0], [0, 90, 0]),
        furniture("HiddenTable", [3.2, C, 6.2], table_parts(1.2, 0.6, 0.75, "#3a2c20"),
                  solid=([1.2, 0.75, 0.6], [0, 0.37, 0])),
        sign("textcode", [2.12, C + 1.6, 4.0], -90, 0, size=0.3, color="#d03020"),
        obj("CodeScrawl", [2.11, C + 1.6, 4.0], [mesh([0.02, 0.7, 1.4], "#2a2420")]),
        lamp("LampCellar", [6.5, C + 2.3, 3.0], color="#ff9a50", intensity=1.1, rng=8, flicker=0.6),
    ]
