"""Who is about at the start: the grandmother by the campfire (her landmarks
are the campfire, the two stumps and the porch steps), the grandfather at
his post by the kennel, the dog at the kennel with its four patrol points
(two behind the hedges round the post, two past the gate: the jetty, where
it runs when the paddle is carried, and the foot of the ladder), the player
in the yard's corner by the house, behind the privy, and the camera of the
opening flight."""
from kit.furnishing import marker, trigger
from kit.outdoors import rig
from kit.parts import obj, placed

SPAWN = [-116.3, 0, -119.8]
POST = [-96.5, 0, -102.5]

# While the gate is locked the dog keeps to the first two, and a bite starts
# the chapter again: they lie behind the hedges round the grandfather's post,
# whose gap to the north opens on the fence by the gate only, so that the
# dog sees out of them neither the corner the player comes to nor the way
# from it by the red key to the shed.
DOG_POINTS = {
    "DogPos0": [-97.0, 0, -105.8],    # by the grandfather's table, behind the west hedge
    "DogPos1": [-91.8, 0, -106.0],    # by the rock, behind the south hedge
    "DogPos2": [-122.0, 0, -81.5],    # the jetty's foot: where the paddle draws it
    "DogPos3": [-93.5, 0, -87.5],     # the foot of the ladder
}


def people():
    return [
        placed("Enemies/GrandMA", "GrandMA", [-113.5, 0, -102.5], [0, 150, 0]),
        marker("PosGrandPA", None, POST),
        placed("Enemies/GrandPA", "GrandPA", POST, [0, -130, 0]),
        placed("Enemies/DogGrandPa", "DogGrandPa", [-93.6, 0, -100.5], [0, -90, 0]),
        *[marker(name, None, p) for name, p in DOG_POINTS.items()],
        obj("SpawnPoint", SPAWN, rot=[0, 45, 0]),
        rig(SPAWN, 45),
    ]


def zones():
    """Where the antagonists are staged: whoever passes in front of the gate
    first (the grandmother on her way to the stump there, the grandfather
    called out) lets the dog off to patrol; walking up to the kennel calls
    the grandfather."""
    return [
        trigger("DogSwitch", [-106.0, 1.0, -100.5], [8.0, 2.0, 5.0], scripts={"game2PaTrigger": {}}),
        trigger("AlarmZone", [-94.5, 1.0, -104.5], [6.0, 2.0, 5.0], scripts={"game2PaTrigger2": {}}),
    ]


def opening():
    """The flight of the opening: from over the river across the yard, its
    eyes on a point by the bridge that rises into the sky at the end."""
    return [
        obj("PromoSphere", [-72.0, 2.0, -76.0]),
        obj("PromoCamera", [-150.0, 5.0, -106.0], [
            {"type": "Camera", "depth": 5, "fieldOfView": 60, "far": 160},
            {"type": "AudioSource", "clip": "Loops/wind", "loop": True, "playOnCreate": True}],
            scripts={"PromoGame2": {}}),
    ]
