"""The level's sound bed: quiet loops heard in a part of the level, and sounds
that belong to a thing in it."""
from kit.parts import mesh, obj


def room_tone(name, clip, pos, size=None, volume=0.3):
    """A loop heard while the player is inside the box `size` about `pos`,
    faded in and out as they pass; without a box, wherever no other tone of
    the level is (the grounds outside)."""
    script = {"Volume": volume}
    if size is not None:
        script["Size"] = [round(float(v), 4) for v in size]
    return obj(name, pos, [{"type": "AudioSource", "clip": clip, "loop": True, "spatial": False, "volume": 0,
                            "playOnCreate": True}], scripts={"RoomTone": script})


def sounding(name, pos, clip, volume, comps=None, rot=None):
    """Something that sounds where it stands, looped: a clock on a wall."""
    return obj(name, pos, (comps or []) + [{"type": "AudioSource", "clip": clip, "loop": True, "volume": volume,
                                             "playOnCreate": True}], rot=rot)


def wall_clock(name, pos, yaw, clip="Loops/clock", volume=0.45):
    """A round clock hanging on a wall, its face turned by `yaw` towards the
    room, ticking."""
    return sounding(name, pos, clip, volume, rot=[0, yaw, 0], comps=[
        mesh([0.42, 0.05, 0.42], "#3e2a1c", shape="cylinder", rotation=[90, 0, 0]),
        mesh([0.36, 0.02, 0.36], "#c8c0a8", offset=[0, 0, 0.02], shape="cylinder", rotation=[90, 0, 0]),
        mesh([0.02, 0.13, 0.01], "#1a1410", offset=[0, 0.05, 0.035]),
        mesh([0.09, 0.02, 0.01], "#1a1410", offset=[0.035, 0, 0.035]),
    ])
