"""Who is about at the start: the grandmother by the campfire (her landmarks
are the campfire, the two stumps and the porch steps), the grandfather at
his post by the kennel, the dog at the kennel with its four patrol points
(two in the yard, two past the gate: the jetty, where it runs when the
paddle is carried, and the foot of the ladder), the player in the yard's
corner by the house, behind the privy, and the camera of the opening flight."""
from kit.furnishing import marker, trigger
from kit.outdoors import rig
from kit.parts import obj, placed

SPAWN = [-116.3, 0, -119.8]
POST = [-96.5, 0, -102.5]

DOG_POINTS = {
    "DogPos0": [-113.0, 0, -112.0],   # by the clothesline
    "DogPos1": [-103.0, 0, -103.5],   # the yard's middle, by the gate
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
