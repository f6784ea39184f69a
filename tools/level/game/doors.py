"""The house's doors, each placed at its hinge, and the study's keypad. Three
are locked: the storeroom's (red key), the child's room's (green key) and the
study's (the code)."""
from game.frame import G, U
from kit.furnishing import DOOR_SCALE, door
from kit.parts import placed

HINGED = "Props/DoorHinged"


def doors():
    return [
        door("DoorFront", HINGED, [-0.62, G, 0.0], 0),
        door("DoorBack", HINGED, [-0.62, G, 14.0], 0, swing=-90),
        door("DoorLiving", HINGED, [-2.0, G, 1.93], -90, swing=-90),
        door("DoorKitchen", HINGED, [-6.47, G, 7.0], 0),
        door("DoorKitchenHall", HINGED, [-2.0, G, 11.43], -90, swing=-90),
        door("DoorWorkshop", HINGED, [2.0, G, 0.93], -90),
        door("DoorStore", "Props/DoorLockedRed", [2.0, G, 10.93], -90),
        door("DoorBedroom", HINGED, [-2.0, U, 2.93], -90, swing=-90),
        door("DoorChild", "Props/DoorLockedGreen", [-2.0, U, 11.43], -90, swing=-90),
        # Hinged at the north jamb: open, its leaf lies along the study's
        # north wall, where nothing stands, instead of cutting the cabinet's
        # corner off from the doorway.
        placed("Props/DoorCode", "DoorStudy", [2.0, U, 12.17], [0, 90, 0], DOOR_SCALE,
               scripts={"DoorCode": {"Angle": -90}}),
    ]


def keypad():
    return placed("Props/Keypad", "Keypad", [1.88, U, 10.5], [0, 0, 0])
