"""The ground floor's rooms either side of the hallway: the living room and
the kitchen to the west, the workshop and the storeroom to the east."""
from game.frame import DARKWOOD, WOOD, G
from kit.furnishing import chair_parts, furniture, lamp, sign, table_parts, trigger
from kit.parts import block, mesh, obj, placed, surface

KITCHEN_CHAIR = surface("#5a3a22", "wood", gloss=0.3)


def rooms():
    return living_room() + kitchen() + workshop() + storeroom()


def living_room():
    """x -10..-2, z 0..7, where the player wakes; the opening walk crosses it
    to the bench."""
    return [
        block("LivingRug", [-8.2, G, 1.4], [-4.2, G + 0.012, 5.0], surface("#5a2420", "fabric", color2="#3a1410", scale=2.5, wear=0.6), solid=False),
        furniture("Sofa", [-6.2, G, 0.75], [([2.4, 0.45, 0.9], [0, 0.22, 0], surface("#3a2a30", "fabric", scale=1.5, wear=0.5)),
                                            ([2.4, 0.5, 0.2], [0, 0.65, -0.35], surface("#3a2a30", "fabric", scale=1.5, wear=0.5)),
                                            ([0.2, 0.3, 0.9], [-1.1, 0.55, 0], surface("#30222a", "fabric", scale=1.5, wear=0.5)),
                                            ([0.2, 0.3, 0.9], [1.1, 0.55, 0], surface("#30222a", "fabric", scale=1.5, wear=0.5))],
                  solid=([2.4, 0.9, 0.9], [0, 0.45, 0])),
        # the armchair the grandmother comes back to: its landmark point is where she stands in front of it
        obj("ChairMainRoom", [-7.8, G, 3.4], children=[
            furniture("ArmChair", [-1.3, 0, 0], [([0.8, 0.45, 0.8], [0, 0.22, 0], surface("#4a2a22", "fabric", scale=1.3, wear=0.6)),
                                                 ([0.8, 0.6, 0.18], [-0.0, 0.75, 0], surface("#4a2a22", "fabric", scale=1.3, wear=0.6)),
                                                 ([0.15, 0.25, 0.8], [0.0, 0.55, 0], surface("#3e221c", "fabric", scale=1.3, wear=0.6))],
                      solid=([0.8, 1.05, 0.8], [0, 0.52, 0]), yaw=90)]),
        furniture("CoffeeTable", [-6.2, G, 2.6], table_parts(1.2, 0.6, 0.42, surface("#5a3a24", "wood", gloss=0.4)),
                  solid=([1.2, 0.42, 0.6], [0, 0.21, 0])),
        furniture("Fireplace", [-9.7, G, 5.6], [([0.5, 1.1, 1.6], [0, 0.55, 0], surface("#5a5048", "brick", color2="#2a2420", scale=0.7, wear=0.8)),
                                                ([0.52, 0.6, 0.9], [0.02, 0.35, 0], "#0c0806"),
                                                ([0.7, 0.1, 1.9], [0.1, 1.15, 0], "#3e2a1c")],
                  solid=([0.6, 1.2, 1.9], [0, 0.6, 0])),
        furniture("Bookshelf", [-3.0, G, 0.3], [([1.6, 2.0, 0.4], [0, 1.0, 0], DARKWOOD),
                                                ([1.5, 0.04, 0.36], [0, 0.5, 0.0], "#2a1c12"),
                                                ([1.5, 0.04, 0.36], [0, 1.0, 0.0], "#2a1c12"),
                                                ([1.5, 0.04, 0.36], [0, 1.5, 0.0], "#2a1c12"),
                                                ([1.2, 0.3, 0.3], [0, 1.2, 0.02], "#6a3a2a"),
                                                ([1.0, 0.3, 0.3], [0.1, 0.7, 0.02], "#2a4a3a")],
                  solid=([1.6, 2.0, 0.4], [0, 1.0, 0])),
        # the bench whose cushion the opening walk ends at
        furniture("Bench", [-8.6, G, 6.45], [([1.8, 0.08, 0.5], [0, 0.45, 0], WOOD),
                                              ([0.08, 0.45, 0.45], [-0.8, 0.22, 0], DARKWOOD),
                                              ([0.08, 0.45, 0.45], [0.8, 0.22, 0], DARKWOOD)],
                  solid=([1.8, 0.5, 0.5], [0, 0.25, 0])),
        obj("benchCushion782q1", [-8.6, G + 0.52, 6.45], [mesh([1.6, 0.1, 0.42], surface("#6a3040", "fabric", scale=1.5))]),
        furniture("TV", [-3.6, G, 5.6], [([1.0, 0.5, 0.5], [0, 0.25, 0], surface("#2a1c12", "wood", gloss=0.3)),
                                         ([0.8, 0.6, 0.5], [0, 0.8, 0], "#1a1a1c"),
                                         ([0.66, 0.48, 0.02], [0, 0.8, -0.26], "#1c2430")],
                  solid=([1.0, 1.1, 0.5], [0, 0.55, 0])),
        placed("Props/Cabinet", "CabinetLiving", [-2.7, G, 3.9], [0, -90, 0]),
        # in front of it, the hint that a cabinet hides the one inside
        trigger("HelpShkaffZone", [-3.8, G + 1.0, 3.9], [1.6, 2.0, 2.0], scripts={"HelpShkaff": {}}),
        obj("QuoteFrame", [-9.89, G + 1.6, 1.4], [mesh([0.02, 0.9, 1.7], "#2a1c12"), mesh([0.03, 0.8, 1.6], "#c8c0a8")]),
        sign("SignQuote1", [-9.86, G + 1.75, 1.4], -90, 1, size=0.09, color="#201810"),
        lamp("LampLiving", [-6.0, G + 2.3, 3.2], intensity=1.2, rng=7.5),
    ]


def kitchen():
    """x -10..-2, z 7..14."""
    return [
        obj("kitchenFridge", [-8.2, G, 11.8], children=[
            furniture("Fridge", [-1.25, 0, 0], [([0.75, 1.9, 0.7], [0, 0.95, 0], surface("#c8c8c0", "metal", color2="#8a8478", gloss=0.6, wear=0.5)),
                                                ([0.03, 0.5, 0.05], [0.38, 1.3, 0.25], "#8a8a88"),
                                                ([0.76, 0.02, 0.71], [0, 1.3, 0], "#9a9a94")],
                      solid=([0.75, 1.9, 0.7], [0, 0.95, 0]), yaw=90)]),
        furniture("Counter", [-6.0, G, 13.6], [([5.0, 0.9, 0.6], [0, 0.45, 0], surface("#6a5a44", "wood", wear=0.6)),
                                               ([5.04, 0.05, 0.64], [0, 0.92, 0], surface("#8a8478", "concrete", scale=0.4, gloss=0.5)),
                                               ([0.5, 0.02, 0.4], [1.0, 0.95, 0], "#3a3c40"),
                                               ([0.6, 0.04, 0.5], [-1.4, 0.96, 0], "#222226")],
                  solid=([5.0, 0.95, 0.6], [0, 0.47, 0])),
        furniture("Stove", [-3.0, G, 13.6], [([0.7, 0.9, 0.6], [0, 0.45, 0], surface("#3a3a3c", "metal", gloss=0.5, wear=0.7)),
                                             ([0.2, 0.02, 0.2], [-0.15, 0.91, 0.1], "#111111"),
                                             ([0.2, 0.02, 0.2], [0.15, 0.91, -0.1], "#111111"),
                                             ([0.3, 0.2, 0.3], [0.15, 1.0, 0.1], "#5a5a5e", "cylinder")],
                  solid=([0.7, 0.9, 0.6], [0, 0.45, 0])),
        furniture("Cupboards", [-4.3, G + 1.7, 13.75], [([1.6, 0.8, 0.35], [0, 0.4, 0], surface("#5a4a36", "wood")),
                                                        ([0.02, 0.7, 0.02], [0, 0.4, -0.18], "#2a2016")]),
        # the kitchen table and its chairs, a landmark the antagonists walk to
        obj("table45", [-5.8, G, 8.6], children=[
            furniture("KitchenTable", [0, 0, 1.55], table_parts(1.8, 1.0, 0.78, surface("#6a4a2e", "wood", gloss=0.3, wear=0.3)),
                      solid=([1.8, 0.78, 1.0], [0, 0.39, 0])),
            furniture("KitchenChair1", [-0.5, 0, 0.85], chair_parts(KITCHEN_CHAIR)),
            furniture("KitchenChair2", [0.5, 0, 2.25], chair_parts(KITCHEN_CHAIR), yaw=180),
            furniture("KitchenChair3", [1.2, 0, 1.55], chair_parts(KITCHEN_CHAIR), yaw=-90)]),
        obj("KitchenPlate", [-6.0, G + 0.79, 10.1], [mesh([0.25, 0.02, 0.25], "#d8d4c8", shape="cylinder")]),
        obj("KitchenCandle", [-5.6, G + 0.86, 10.3], [mesh([0.05, 0.14, 0.05], "#e8dcc0", shape="cylinder")]),
        placed("Props/Cabinet", "CabinetKitchen", [-9.55, G, 8.4], [0, 90, 0]),
        lamp("LampKitchen", [-5.8, G + 2.3, 10.2], color="#ffe0b0", intensity=1.3, rng=8),
    ]


def workshop():
    """x 2..10, z 0..7, with the stairs down to the cellar in its north-east
    corner."""
    return [
        furniture("Workbench", [4.5, G, 6.35], [([2.4, 0.08, 0.8], [0, 0.9, 0], surface("#7a5a36", "wood", wear=0.8)),
                                                ([0.1, 0.9, 0.7], [-1.1, 0.45, 0], DARKWOOD),
                                                ([0.1, 0.9, 0.7], [1.1, 0.45, 0], DARKWOOD),
                                                ([2.2, 0.05, 0.6], [0, 0.3, 0], DARKWOOD),
                                                ([2.4, 1.0, 0.04], [0, 1.6, 0.38], surface("#5a4a36", "wood", scale=0.5)),
                                                ([0.3, 0.3, 0.3], [0.8, 1.05, 0.15], "#5a2a1a")],
                  solid=([2.4, 0.95, 0.8], [0, 0.47, 0]), scripts={"warbench": {}}),
        # on the pegboard over the bench (its face is at 6.71)
        sign("SignWorkbench", [4.5, G + 1.75, 6.69], 0, 3, size=0.1, color="#e0d8b0"),
        furniture("ToolShelf", [2.35, G, 4.4], [([0.5, 1.8, 1.6], [0, 0.9, 0], surface("#4a3a28", "wood", wear=0.6)),
                                                ([0.46, 0.04, 1.5], [0, 0.6, 0], "#2a1c12"),
                                                ([0.46, 0.04, 1.5], [0, 1.2, 0], "#2a1c12"),
                                                ([0.3, 0.2, 0.4], [0, 0.72, 0.4], "#3a5a7a"),
                                                ([0.3, 0.3, 0.3], [0, 1.35, -0.3], "#7a3a2a")],
                  solid=([0.5, 1.8, 1.6], [0, 0.9, 0])),
        furniture("Sawhorse", [5.5, G, 2.6], [([1.4, 0.1, 0.2], [0, 0.7, 0], WOOD),
                                              ([0.08, 0.7, 0.5], [-0.55, 0.35, 0], DARKWOOD),
                                              ([0.08, 0.7, 0.5], [0.55, 0.35, 0], DARKWOOD)],
                  solid=([1.4, 0.75, 0.5], [0, 0.37, 0])),
        block("OilStain", [4.2, G + 0.01, 1.2], [5.4, G + 0.016, 2.0], "#1c1a18", solid=False),
        # barrels and boxes piled at the head of the cellar stairs
        placed("Props/Barrel", "BarrelStairs1", [8.5, G, 6.6]),
        placed("Props/Box", "BoxStairs1", [9.4, G, 6.55]),
        placed("Props/Box", "BoxStairs2", [9.45, G + 0.8, 6.55], [0, 20, 0]),
        placed("Props/Barrel", "BarrelWorkshop", [9.4, G, 0.6]),
        # against the south wall: a room with one door needs a hiding place of its own
        placed("Props/Cabinet", "CabinetWorkshop", [5.5, G, 0.45], [0, 0, 0]),
        lamp("LampWorkshop", [5.5, G + 2.3, 3.5], color="#d8e0ff", intensity=1.2, rng=8),
    ]


def storeroom():
    """x 2..10, z 7..14, behind the red key's door."""
    return [
        placed("Props/Safe", "Safe", [8.6, G, 13.3], [0, 0, 0]),
        furniture("StoreShelf1", [2.4, G, 9.5], [([0.6, 2.0, 2.4], [0, 1.0, 0], surface("#3e3024", "wood", wear=0.7)),
                                                 ([0.3, 0.25, 0.25], [0, 0.65, 0.6], "#7a5a3a", "cylinder"),
                                                 ([0.3, 0.25, 0.25], [0, 0.65, -0.3], "#8a6a3a", "cylinder"),
                                                 ([0.3, 0.25, 0.25], [0, 1.25, 0.2], "#5a6a3a", "cylinder"),
                                                 ([0.4, 0.3, 0.5], [0, 1.8, -0.6], "#6a5040")],
                  solid=([0.6, 2.0, 2.4], [0, 1.0, 0])),
        furniture("StoreCrates", [9.2, G, 8.0], [([1.0, 0.8, 1.0], [0, 0.4, 0], surface("#5a4630", "planks", scale=0.4, wear=0.5)),
                                                 ([0.7, 0.6, 0.7], [0.1, 1.1, 0.05], surface("#4a3a28", "planks", scale=0.4, wear=0.5))],
                  solid=([1.0, 1.4, 1.0], [0, 0.7, 0])),
        # on the wall west of the window, not across its glass
        sign("SignQuote2", [3.85, G + 1.7, 13.88], 0, 2, size=0.06),
        placed("Props/Cabinet", "CabinetStore", [9.55, G, 10.8], [0, -90, 0]),
        lamp("LampStore", [6.0, G + 2.3, 10.5], color="#ffb070", intensity=0.9, rng=6.5, lit=False),
    ]
