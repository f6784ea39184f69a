"""Where chapter 1's parts stand, and their colours.

The house spans x -10..10, z 0..14; the ground floor's top is at y 0.15, the
upper floor's at 3.15, the cellar's (under the workshop) at -2.85. The garage
stands east of the house, x 13..21, z 0..9.
"""
G = 0.15   # ground floor top
U = 3.15   # upper floor top
C = -2.85  # cellar floor top
H = 2.8    # storey clear height

GX0, GX1, GZ0, GZ1 = 13, 21, 0, 9  # the garage's walls
GH = 3.2                           # and their height

WALL_OUT = "#4a4440"
WALL_LIVING = "#5a4a3c"
WALL_KITCHEN = "#5c5848"
WALL_WORK = "#4a4a46"
WALL_STORE = "#46403a"
WALL_BED = "#4e3e44"
WALL_CHILD = "#44505a"
WALL_STUDY = "#3e4a3c"
WALL_BATH = "#5a6064"
WALL_CELLAR = "#3a3632"
FLOOR_WOOD = "#4a3424"
FLOOR_CONC = "#3c3a38"
WOOD = "#6a4a30"
DARKWOOD = "#3e2a1c"
