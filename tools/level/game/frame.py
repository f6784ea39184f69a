"""Where chapter 1's parts stand, and their colours.

The house spans x -10..10, z 0..14; the ground floor's top is at y 0.15, the
upper floor's at 3.15, the cellar's (under the workshop) at -2.85. The garage
stands east of the house, x 13..21, z 0..9.
"""
from kit.parts import surface

G = 0.15   # ground floor top
U = 3.15   # upper floor top
C = -2.85  # cellar floor top
H = 2.8    # storey clear height

GX0, GX1, GZ0, GZ1 = 13, 21, 0, 9  # the garage's walls
GH = 3.2                           # and their height

# Surfaces: a colour and the pattern it is laid in (kit.parts.Surface). The
# outer walls are one rendered plaster inside and out; each room's partition
# walls tell it apart.
WALL_OUT = surface("#4a4440", "plaster", wear=0.7, world=True)
WALL_LIVING = surface("#5a4a3c", "damask", color2="#2e2218", wear=0.6, gloss=0.2, world=True)
WALL_KITCHEN = surface("#5c5848", "wallpaper", color2="#4a4a3a", scale=0.6, wear=0.7, world=True)
WALL_WORK = surface("#4a4a46", "brick", color2="#2e2c28", wear=0.6, world=True)
WALL_STORE = surface("#46403a", "plaster", wear=0.9, world=True)
WALL_BED = surface("#4e3e44", "wallpaper", color2="#3a2c34", wear=0.5, world=True)
WALL_CHILD = surface("#44505a", "wallpaper", color2="#5a5a48", scale=0.5, wear=0.5, world=True)
# a dark ground with the motif lighter: in the study's dim light a dark motif is lost
WALL_STUDY = surface("#323e30", "damask", color2="#6a7650", scale=1.3, wear=0.5, gloss=0.2, world=True)
# pale glazed tiles: they catch what little the bulb gives the walls
WALL_BATH = surface("#7a8284", "tiles", color2="#3a3e40", wear=0.6, gloss=0.8, world=True)
WALL_CELLAR = surface("#3a3632", "brick", wear=0.9, world=True)
FLOOR_WOOD = surface("#4a3424", "planks", gloss=0.3, world=True)
FLOOR_CONC = surface("#3c3a38", "concrete", wear=0.6, world=True)
WOOD = surface("#6a4a30", "wood", gloss=0.3)
DARKWOOD = surface("#3e2a1c", "wood", gloss=0.3)
