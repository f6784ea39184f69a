"""Who is in the house at the start: the grandmother in the kitchen, the
grandfather at his post by the garage, the player in the living room, and
the unseen walker of the opening. A catch puts the player back at the spawn
point, in the upper hall: out of sight of her home in the kitchen and of his
post (a catch brings the catcher home), and a short run from a cabinet."""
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
        # A catch puts the body's centre here: over the floor, or it sinks
        # through to the hall below.
        obj("SpawnPoint", [-0.6, U + EYE_ABOVE_FEET, 3.4], rot=[0, -90, 0]),
        # Where the opening leaves the player: in the living room's east
        # end, between the TV and the wall by the cabinet, looking at the
        # kitchen's doorway as the opening's view did, but out of the
        # grandmother's sight from her home and the kitchen table she goes
        # to first (the lines through that doorway fall west of here). A
        # step from the cabinet, outside its hint's zone: the hint comes
        # when he walks by it.
        placed("Player/FPSController", pos=[-2.55, G + EYE_ABOVE_FEET, 5.35], rot=[0, -63, 0]),
    ] + opening()


def opening():
    """The opening: an unseen walker crosses the living room from its
    south-east corner to the bench, slowly, as someone who has just come to;
    its camera rises from the floor and keeps the kitchen's doorway in view
    (CameraFilm on "PromoSphere") while the curtain opens and the title
    comes. The player then stands at the room's other end, by the cabinet."""
    return [
        obj("PromoStart", [-3.3, G, 1.4], [{"type": "NavAgent", "speed": 0.45}], scripts={"PromoStart": {}},
            children=[obj("CameraPromo", [0, 0.5, 0], [{"type": "Camera", "fieldOfView": 60, "near": 0.05,
                                                            "far": 120, "depth": 5}],
                          scripts={"CameraFilm": {"Timer1": 8}})]),
        obj("PromoSphere", [-5.85, G + 1.3, 7.0]),
    ]
