"""The garage east of the house, where the car stands: its walls with the
shutter and the side door's doorway, what guards it (the security camera
with its zone, the zone round the car), the ways in, and its clutter."""
from game.frame import GH, GX0, GX1, GZ0, GZ1
from kit.building import wall
from kit.furnishing import furniture, trigger
from kit.parts import block, mesh, obj, placed, surface

WALLS = surface("#3e3a36", "concrete", wear=0.8, world=True)


def shell():
    parts = [block("GarageFloor", [GX0, -0.05, GZ0], [GX1, 0.05, GZ1], surface("#34322e", "concrete", wear=0.7, world=True), nav="walkable")]
    parts += wall("GarageSouth", "x", GZ0, GX0 - 0.1, GX1 + 0.1, 0.05, GH, WALLS)
    parts.append(block("GarageShutter", [14.5, 0.05, GZ0 - 0.16], [19.5, 2.6, GZ0 - 0.1], surface("#5a5e62", "metal", wear=0.7), solid=False))
    parts += [block(f"ShutterRib{i}", [14.5, 0.3 + i * 0.3, GZ0 - 0.19], [19.5, 0.34 + i * 0.3, GZ0 - 0.16],
                    "#44484c", solid=False) for i in range(8)]
    parts += wall("GarageNorth", "x", GZ1, GX0 - 0.1, GX1 + 0.1, 0.05, GH, WALLS)
    parts += wall("GarageWest", "z", GX0, GZ0 + 0.1, GZ1 - 0.1, 0.05, GH, WALLS, openings=[(5.5, 6.8, 2.1)],
                  windows=[(2.0, 3.5, 1.2, 2.0)])
    parts += wall("GarageEast", "z", GX1, GZ0 + 0.1, GZ1 - 0.1, 0.05, GH, WALLS)
    parts.append(block("GarageRoof", [GX0 - 0.3, GH + 0.05, GZ0 - 0.3], [GX1 + 0.3, GH + 0.3, GZ1 + 0.3], "#262422",
                       nav=None))
    return parts


def guarded():
    """The security camera over the side door and its zone, which goes dark
    when the cable in the fuse box on the workshop's outer wall is cut (the
    box's lid is screwed shut over it); the zone round the car; the side door,
    screwed shut; the hint inside."""
    return [
        obj("SecurityCamera", [GX0 - 0.3, 2.7, 7.6], [mesh([0.18, 0.16, 0.35], "#2a2a2c"),
                                                      mesh([0.06, 0.06, 0.04], "#a01010", offset=[0, 0, -0.19],
                                                           emissive="#ff2020")], rot=[25, -130, 0]),
        # outside only, in the gap between the workshop and the garage: not
        # over the workshop's floor by the cellar stairs inside the wall
        trigger("Zone1", [11.55, 1.0, 6.2], [2.7, 2.0, 5.0], scripts={"Zone1": {}}),
        trigger("Zone2", [17.0, 1.0, 6.8], [5.0, 2.0, 3.4], scripts={"Zone2": {}}),
        obj("FuseBox", [10.2, 0, 4.8], [mesh([0.12, 0.8, 0.7], "#3a3c40", offset=[0, 1.2, 0])]),
        placed("Props/PowerCable", "RedCabel", [10.36, 1.2, 4.8], [0, 90, 0]),
        placed("Props/ScrewedLid", "Krishka", [10.5, 1.2, 4.8], [0, -90, 0]),
        placed("Props/ScrewedDoor", "Dver", [GX0, 0.97, 6.05], [0, 90, 0]),
        trigger("HelpCarZone", [15.0, 1.0, 6.0], [2.0, 2.0, 2.0], scripts={"HelpCar": {}}),
        # out of the grandfather's sight from his post: one by the side door
        # inside, one against the garage's wall outside, inside Zone1 (hidden
        # there, the player stays in the zone and does not raise the alarm
        # again when he comes out)
        placed("Props/Cabinet", "CabinetGarage", [13.45, 0.05, 8.3], [0, 90, 0]),
        placed("Props/Cabinet", "CabinetYard", [12.55, 0, 7.7], [0, -90, 0]),
    ]


def clutter():
    return [
        furniture("GarageShelf", [20.6, 0.05, 4.5], [([0.6, 2.0, 3.0], [0, 1.0, 0], surface("#3a3836", "metal", wear=0.8)),
                                                     ([0.5, 0.3, 0.6], [0, 1.3, 0.8], "#7a2a20"),
                                                     ([0.5, 0.4, 0.5], [0, 0.6, -0.7], "#2a4a6a")],
                  solid=([0.6, 2.0, 3.0], [0, 1.0, 0])),
        furniture("Tyres", [14.0, 0.05, 1.0], [([0.7, 0.25, 0.7], [0, 0.13, 0], "#141414", "cylinder"),
                                               ([0.7, 0.25, 0.7], [0, 0.38, 0], "#141414", "cylinder")],
                  solid=([0.7, 0.5, 0.7], [0, 0.25, 0])),
    ]
