"""Chapter 1's sound bed: a tone for each part of the house (the ground floor
and the garage, the upper floor under the roof, the cellar) and the night
outside wherever the player is not indoors; the living room's clock."""
from game.frame import G, U, C, H
from kit.sound import room_tone, wall_clock

# The house spans x -10..10, z 0..14; the garage x 13..21, z 0..9.
HOUSE_X, HOUSE_Z = 0.0, 7.0


def bed():
    ground_mid = G + (U - G) / 2
    return [
        room_tone("ToneGround", "Loops/houseTone", [HOUSE_X, ground_mid, HOUSE_Z], [20.4, U - G, 14.4]),
        room_tone("ToneGarage", "Loops/houseTone", [17.0, ground_mid, 4.5], [8.4, U - G, 9.4]),
        room_tone("ToneUpstairs", "Loops/upstairsTone", [HOUSE_X, U + H / 2 + 0.2, HOUSE_Z], [20.4, H + 0.4, 14.4]),
        # under the whole house and a little beyond, below the ground floor
        room_tone("ToneCellar", "Loops/cellarTone", [HOUSE_X, (C - 1.0 + G) / 2, HOUSE_Z],
                  [24.0, G - (C - 1.0), 18.0], volume=0.35),
        room_tone("ToneOutside", "Loops/yardTone", [0, 0, 0], volume=0.35),
        # over the bench where the opening walk ends
        wall_clock("WallClock", [-8.6, G + 1.95, 6.87], 180),
    ]
