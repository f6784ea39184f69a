"""Who is in the house at the start: the grandmother in the kitchen, the
grandfather at his post by the garage, the player in the living room, and
the unseen walker of the opening. A catch puts the player back at the spawn
point, in the living room's corner by the hall door: out of sight of her
home through the kitchen doorway and of his post, and a few steps from the
living room's cabinet."""
from game.frame import G, U
from kit.furnishing import marker
from kit.parts import obj, placed

# The body's centre over its feet.
EYE_ABOVE_FEET = 0.9015


def people():
    return [
        placed("Enemies/GrandMA", "GrandMA", [-4.5, G, 9.0], [0, 180, 0]),
        marker("PosGrandPA", None, [9.0, 0, -2.5]),
        placed("Enemies/GrandPA", "GrandPA", [9.0, 0, -2.5], [0, -60, 0]),
        obj("SpawnPoint", [-0.6, U, 3.4], rot=[0, -90, 0]),
        placed("Player/FPSController", pos=[-6.0, G + EYE_ABOVE_FEET, 4.3], rot=[0, 160, 0]),
        # The opening walk: an unseen walker crosses the living room to the bench.
        obj("PromoStart", [-8.5, G, 1.8], [{"type": "NavAgent", "speed": 1.6}], scripts={"PromoStart": {}}),
    ]
