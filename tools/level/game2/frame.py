"""Where chapter 2's parts stand, and their colours.

Behind the house at night. The yard (x -118..-88.6, z -122..-96) lies north
of the house's back wall; its north fence, with the dark-key gate, parts it
from the riverbank (z -96..-60), whose west edge is the river's shore at x
-126. East of both rises the rock: a ledge 4 m high (x -88.6..-62, z
-112..-82) reached by the ladder on its west face, the ravine north of it
(z -82..-70, floor at -7) and the far bank beyond (z -70..-56), joined by the
bridge. The ladder stands where the climbing view starts (the ladder script
fixes that point: -89.54, 2.2, -90.31, looking east).
"""
from kit.parts import surface

# the yard
YX0, YX1, YZ0, YZ1 = -118.0, -88.6, -122.0, -96.0
# the riverbank
RX0, RZ1 = -126.0, -60.0
CLIFF_X = -88.6      # the rock's west face
LEDGE = 4.0          # the top of the ledge, the bridge and the far bank
RAVINE_Z0, RAVINE_Z1 = -82.0, -70.0
RAVINE_X0, RAVINE_X1 = -84.0, -66.0
RAVINE_FLOOR = -7.0
ROCK_X1 = -62.0      # the rock's east end
FAR_Z1 = -54.0
LEDGE_Z0 = -112.0    # the ledge's back wall of higher rock
WATER = -0.45        # the river's surface

# the ladder: the climbing view's fixed start, and the top it leads to
LADDER_Z = -90.31
LADDER_X = CLIFF_X - 0.2

# the bridge over the ravine
BRIDGE_X = -72.0

# Surfaces: a colour and the pattern it is laid in (kit.parts.Surface).
GRASS = surface("#22301a", "grass", world=True)
GRASS_DARK = surface("#1e2a16", "grass", scale=1.3, world=True)
EARTH = surface("#3a3024", "earth", world=True)
ROCKFACE = surface("#4a4842", "concrete", scale=2.0, wear=0.6, world=True)
ROCKTOP = surface("#2e3424", "grass", scale=0.8, world=True)
WOOD = surface("#6a4a30", "wood", gloss=0.3)
DARKWOOD = surface("#3e2a1c", "wood", gloss=0.3)
PLANK = surface("#5e4630", "planks", scale=0.6, wear=0.6)
CONCRETE = surface("#4a4a46", "concrete", wear=0.7, world=True)
METAL = surface("#4a4e54", "metal", gloss=0.6, wear=0.6)
