"""The house's shell: both floors, the roof, the outer walls, the partitions
and the stairs up. The hallway x -2..2 runs south to north between the rooms."""
from game.frame import (DARKWOOD, FLOOR_CONC, FLOOR_WOOD, WALL_BATH, WALL_BED, WALL_CHILD, WALL_KITCHEN,
                        WALL_LIVING, WALL_OUT, WALL_STORE, WALL_STUDY, WALL_WORK, G, H, U)
from kit.building import WALL, slab, stairs, wall
from kit.parts import block, mesh, obj, surface

CELLAR_HOLE = (8.0, 9.9, 0.9, 6.4)  # in the workshop's floor, over the cellar stairs
STAIR_HOLE = (-2.0, -0.2, 5.6, 10.4)
DOORWAY = (-0.65, 0.65, 2.1)  # the front and the back door's


def shell():
    return floors() + outer_walls() + partitions() + stairs_up()


def floors():
    return (slab("FloorGround", -10, 10, 0, 14, G, FLOOR_WOOD, holes=[CELLAR_HOLE]) + [
        # kitchen tiles and workshop concrete laid over the boards (thin, no collider)
        block("KitchenTiles", [-9.9, G, 7.1], [-2.1, G + 0.01, 13.9], surface("#6a665e", "tiles", color2="#2e2c28", scale=1.2, gloss=0.6, wear=0.5, world=True), solid=False),
        block("WorkshopConcrete", [2.1, G, 0.1], [7.95, G + 0.01, 6.9], FLOOR_CONC, solid=False),
    ] + slab("FloorUpper", -10, 10, 0, 14, U, FLOOR_WOOD, holes=[STAIR_HOLE]) + [
        # ceilings are the slabs above; the roof closes the upper floor
        block("Roof", [-10.4, U + H, -0.4], [10.4, U + H + 0.25, 14.4], "#2a2624", nav=None),
        # a gable of dark shingles over the roof slab
        obj("RoofRidge", [0, U + H + 1.2, 7], [
            mesh([21.2, 0.12, 8.4], "#2a1e1c", offset=[0, 0, -3.6], rotation=[-18, 0, 0]),
            mesh([21.2, 0.12, 8.4], "#2a1e1c", offset=[0, 0, 3.6], rotation=[18, 0, 0])]),
    ])


def outer_walls():
    """Both storeys; the ground floor's have the front and the back door."""
    walls = []
    for y0, storey, doorways in ((G, "G", [DOORWAY]), (U, "U", [])):
        walls += wall(f"WallSouth{storey}", "x", 0, -10.1, 10.1, y0, H, WALL_OUT, openings=doorways,
                      windows=[(-7.5, -5.5, 0.9, 2.1), (4.5, 6.5, 0.9, 2.1)])
        walls += wall(f"WallNorth{storey}", "x", 14, -10.1, 10.1, y0, H, WALL_OUT, openings=doorways,
                      windows=[(-7.5, -5.5, 0.9, 2.1), (5.0, 6.5, 0.9, 2.1)])
        walls += wall(f"WallWest{storey}", "z", -10, 0.1, 13.9, y0, H, WALL_OUT,
                      windows=[(2.5, 4.5, 0.9, 2.1), (9.5, 11.5, 0.9, 2.1)])
        walls += wall(f"WallEast{storey}", "z", 10, 0.1, 13.9, y0, H, WALL_OUT,
                      windows=[(2.5, 4.0, 1.0, 2.0), (10.0, 11.5, 1.0, 2.0)])
    return walls


# name, axis, at, from, to, floor top, colour, doorways
PARTITIONS = [
    ("WallLivingHall", "z", -2, 0.1, 7.0, G, WALL_LIVING, [(1.9, 3.2, 2.1)]),
    ("WallKitchenHall", "z", -2, 7.0, 13.9, G, WALL_KITCHEN, [(11.4, 12.7, 2.1)]),
    ("WallLivingKitchen", "x", 7.0, -9.9, -2.1, G, WALL_KITCHEN, [(-6.5, -5.2, 2.1)]),
    ("WallWorkshopHall", "z", 2, 0.1, 7.0, G, WALL_WORK, [(0.9, 2.2, 2.1)]),
    ("WallStoreHall", "z", 2, 7.0, 13.9, G, WALL_STORE, [(10.9, 12.2, 2.1)]),
    ("WallWorkshopStore", "x", 7.0, 2.1, 9.9, G, WALL_STORE, []),
    ("WallBedHall", "z", -2, 0.1, 7.0, U, WALL_BED, [(2.9, 4.2, 2.1)]),
    ("WallChildHall", "z", -2, 7.0, 13.9, U, WALL_CHILD, [(11.4, 12.7, 2.1)]),
    ("WallBedChild", "x", 7.0, -9.9, -2.1, U, WALL_CHILD, []),
    ("WallBathHall", "z", 2, 0.1, 7.0, U, WALL_BATH, [(1.9, 3.2, 2.1)]),
    ("WallStudyHall", "z", 2, 7.0, 13.9, U, WALL_STUDY, [(10.9, 12.2, 2.1)]),
    ("WallBathStudy", "x", 7.0, 2.1, 9.9, U, WALL_STUDY, []),
]


def partitions():
    return [piece for name, axis, at, a0, a1, y0, color, doorways in PARTITIONS
            for piece in wall(name, axis, at, a0, a1, y0, H, color, openings=doorways)] + linings()


def linings():
    """A partition is one surface on both its faces; where that would show a
    room the next room's walls, a thin lining on its side gives it its own
    (drawn only, nothing collides with it): the bathroom's tiles over the
    study's damask."""
    return [block("LiningBathStudy", [2.1, U, 7.0 - WALL / 2 - 0.008], [9.9, U + H, 7.0 - WALL / 2 - 0.002], WALL_BATH,
                  solid=False)]


def stairs_up():
    """In the hallway's west half, climbing north, with the rail round the
    hole they come up through."""
    return stairs("StairsUp", -1.95, -0.25, 5.4, 10.4, G, U, "#5a3c26") + [
        block("StairRailPost", [-0.25, U, 5.6], [-0.15, U + 1.0, 5.7], DARKWOOD),
        block("StairRail", [-0.25, U + 0.9, 5.6], [-0.15, U + 1.0, 10.4], DARKWOOD),
        block("StairRailLow", [-0.25, U, 5.6], [-0.15, U + 0.9, 10.4], DARKWOOD),
        block("StairRailEnd", [-2.0, U, 5.55], [-0.15, U + 1.0, 5.65], DARKWOOD),
        block("StairStringer", [-0.25, G, 5.4], [-0.2, U - 0.2, 10.4], DARKWOOD, solid=False),
    ]
