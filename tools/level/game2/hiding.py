"""Cabinets about the yard to hide in: one in the corner where the player
comes to after a catch, one a short run from there and from the porch
steps, one by the north fence for the campfire and the stump by the well,
one against the shed's west wall for the chopping block. The shed's own is
behind the red key."""
from kit.parts import placed


def cabinets():
    return [
        # in the corner where the player comes to, against the west fence by the
        # house: out of the grandmother's sight from her home, as the porch's is not
        placed("Props/Cabinet", "CabinetCorner", [-117.45, 0, -121.25], [0, 90, 0]),
        # against the house's back wall, between the firewood and the porch, facing the yard
        placed("Props/Cabinet", "CabinetPorch", [-108.6, 0, -121.55], [0, 0, 0]),
        # against the north fence, west of the gate, facing the yard
        placed("Props/Cabinet", "CabinetFence", [-112.5, 0, -96.45], [0, 180, 0]),
        # against the shed's west wall, north of its window, facing the yard
        placed("Props/Cabinet", "CabinetShedWall", [-98.45, 0, -116.3], [0, -90, 0]),
    ]
