"""The upper floor: the hall with the hole in its floor, the grandparents'
bedroom and the child's room to the west, the bathroom and the study to the
east."""
from game.frame import DARKWOOD, G, U
from kit.furnishing import chair_parts, furniture, lamp, safe_way, sign, table_parts, trigger
from kit.parts import block, mesh, obj, placed, surface


def rooms():
    return hall() + bedroom() + child_room() + study() + bathroom()


def hall():
    """The lamps of both halls, and the hole in the upper hall's floor that the
    loose board mends, beside the bathroom's doorway nailed shut."""
    return [
        lamp("LampHallUp", [0.9, U + 2.3, 7.0], color="#ffc890", intensity=1.1, rng=11, flicker=0.35),
        lamp("LampHall", [0.9, G + 2.3, 3.5], color="#ffc890", intensity=0.9, rng=8, lit=False),
        placed("Props/FloorHole", "FloorHole", [1.2, U, 2.5], [0, 90, 0]),
        placed("Props/BoardLaid", "set_wood", [1.2, U, 2.5], [0, 90, 0]),
        placed("Props/BoardNailed", "BoardNailed", [2.0, U + 1.0, 2.5], [0, 90, 0]),
        placed("Props/BoardLoose", "gm_wood", [0.6, U + 0.02, 3.8], [0, 20, 0]),
        trigger("HelpDiraPolZone", [0.4, U + 1.0, 2.5], [1.2, 2.0, 1.6], scripts={"HelpDiraPol": {}}),
    ]


def bedroom():
    """The grandparents' bedroom: x -10..-2, z 0..7."""
    return [
        furniture("BedBig", [-7.0, U, 1.2], [([2.0, 0.45, 2.2], [0, 0.22, 0], surface("#4a3a30", "wood")),
                                             ([1.9, 0.2, 2.1], [0, 0.55, 0.05], surface("#8a8078", "fabric", color2="#5a5048", scale=2.0, wear=0.7)),
                                             ([2.0, 1.1, 0.1], [0, 0.55, -1.1], DARKWOOD),
                                             ([0.6, 0.12, 0.4], [-0.5, 0.7, -0.8], surface("#c0b8a8", "fabric", wear=0.5)),
                                             ([0.6, 0.12, 0.4], [0.5, 0.7, -0.8], surface("#c0b8a8", "fabric", wear=0.5))],
                  solid=([2.0, 0.7, 2.2], [0, 0.35, 0])),
        obj("sideTable_4", [-5.1, U, 1.6], children=[
            furniture("SideTable", [0, 0, -0.9], table_parts(0.5, 0.5, 0.6, surface("#5a3a24", "wood", gloss=0.3)),
                      solid=([0.5, 0.6, 0.5], [0, 0.3, 0])),
            # the room's one light, low and warm: the bed and the wardrobe read
            # from the door, the far corners and the ceiling stay dark
            obj("SideLamp", [0, 0.6, -0.9], [mesh([0.1, 0.3, 0.1], "#6a5a4a", offset=[0, 0.15, 0], shape="cylinder"),
                                             mesh([0.3, 0.2, 0.3], "#c0a070", offset=[0, 0.35, 0], shape="cylinder",
                                                  emissive="#a06428"),
                                             {"type": "Light", "color": "#ffa860", "intensity": 1.6, "range": 8.5}])]),
        placed("Props/Cabinet", "CabinetBedroom", [-9.55, U, 4.5], [0, 90, 0]),
        furniture("Dresser", [-3.0, U, 6.6], [([1.4, 0.9, 0.5], [0, 0.45, 0], surface("#4a3020", "wood", gloss=0.4)),
                                              ([0.6, 0.8, 0.04], [0, 1.4, 0.2], "#7a8088")],
                  solid=([1.4, 0.9, 0.5], [0, 0.45, 0])),
        block("BedRug", [-8.4, U, 3.0], [-5.6, U + 0.012, 4.6], surface("#3a3050", "fabric", color2="#242034", scale=2.5, wear=0.5), solid=False),
        lamp("LampBedroom", [-6.0, U + 2.3, 3.5], color="#ffb080", intensity=0.8, rng=7, lit=False),
    ]


def child_room():
    """x -10..-2, z 7..14, behind the green key's door: the safe zone, where
    the antagonists do not come even when the door stands open."""
    return [
        safe_way("SafeZoneWay", [-2.25, U + 1.0, 12.05], [0.4, 2.0, 1.5]),
        furniture("BedSmall", [-9.0, U, 12.6], [([1.0, 0.4, 1.9], [0, 0.2, 0], surface("#5a6a7a", "wood")),
                                                ([0.9, 0.15, 1.8], [0, 0.47, 0], surface("#9aa0b0", "fabric", color2="#6a7088", scale=2.0)),
                                                ([1.0, 0.8, 0.08], [0, 0.4, 0.95], "#4a5a6a")],
                  solid=([1.0, 0.6, 1.9], [0, 0.3, 0])),
        furniture("ToyChest", [-5.0, U, 13.5], [([1.0, 0.5, 0.6], [0, 0.25, 0], surface("#7a4a2a", "wood")),
                                                ([0.25, 0.25, 0.25], [0.2, 0.62, 0], "#a03030"),
                                                ([0.2, 0.2, 0.2], [-0.2, 0.6, 0.05], "#3060a0", "sphere")],
                  solid=([1.0, 0.5, 0.6], [0, 0.25, 0])),
        # the child's drawing hangs beside the window, not across it
        obj("Drawing", [-9.88, U + 1.5, 8.3], [mesh([0.02, 0.6, 0.8], "#d8d0c0")]),
        sign("SignMomDad", [-9.86, U + 1.55, 8.3], -90, 7, size=0.08, color="#202020"),
        obj("Rocker", [-6.5, U, 9.0], [mesh([0.5, 0.5, 0.9], "#8a6a40", offset=[0, 0.35, 0]),
                                       mesh([0.2, 0.3, 0.2], "#8a6a40", offset=[0, 0.7, 0.35], shape="sphere")],
            rot=[0, 30, 0]),
        trigger("HelpSafeZonaZone", [-6.0, U + 1.0, 11.5], [3.0, 2.0, 2.5], scripts={"HelpSafeZona": {}}),
        lamp("LampChild", [-6.0, U + 2.3, 10.5], color="#c0d0ff", intensity=0.8, rng=7, lit=False),
    ]


def study():
    """x 2..10, z 7..14, behind the code door."""
    return [
        furniture("Desk", [6.0, U, 13.3], [([1.8, 0.06, 0.8], [0, 0.76, 0], surface("#4a3020", "wood", gloss=0.4)),
                                           ([0.5, 0.76, 0.7], [-0.6, 0.38, 0], surface("#3e2818", "wood")),
                                           ([0.5, 0.76, 0.7], [0.6, 0.38, 0], surface("#3e2818", "wood")),
                                           ([0.5, 0.3, 0.04], [0.3, 0.95, 0.2], "#e0dcd0")],
                  solid=([1.8, 0.8, 0.8], [0, 0.4, 0])),
        furniture("StudyChair", [6.0, U, 12.5], chair_parts("#3a2418"), yaw=180),
        furniture("StudyShelf", [9.7, U, 10.0], [([0.5, 2.2, 2.4], [0, 1.1, 0], DARKWOOD),
                                                 ([0.4, 0.3, 2.2], [-0.02, 0.8, 0], "#5a3030"),
                                                 ([0.4, 0.3, 2.2], [-0.02, 1.5, 0], "#30405a")],
                  solid=([0.5, 2.2, 2.4], [0, 1.1, 0])),
        sign("SignQuote3", [3.5, U + 1.8, 13.88], 0, 6, size=0.1, color="#c04030"),
        placed("Props/Cabinet", "CabinetStudy", [2.45, U, 8.1], [0, 90, 0]),
        trigger("HelpSafeZona2Zone", [6.0, U + 1.0, 9.0], [3.0, 2.0, 2.0], scripts={"HelpSafeZona2": {}}),
        # dim, so that the room behind the code door reads as a study and still looks unwelcoming
        lamp("LampStudy", [6.0, U + 2.3, 10.5], color="#ffd890", intensity=1.1, rng=8),
    ]


def bathroom():
    """x 2..10, z 0..7, behind the nailed board."""
    return [
        furniture("Bathtub", [8.9, U, 2.0], [([1.6, 0.6, 3.0], [0, 0.3, 0], surface("#c8ccd0", "metal", color2="#7a6a50", gloss=0.8, wear=0.7)),
                                             ([1.3, 0.02, 2.7], [0, 0.59, 0], "#4a5a60")],
                  solid=([1.6, 0.6, 3.0], [0, 0.3, 0])),
        furniture("Toilet", [5.0, U, 0.5], [([0.4, 0.4, 0.6], [0, 0.2, 0], surface("#d0d4d8", "metal", color2="#8a7a5a", gloss=0.8, wear=0.8)),
                                            ([0.45, 0.4, 0.2], [0, 0.6, -0.2], "#c0c4c8")],
                  solid=([0.45, 0.8, 0.6], [0, 0.4, 0])),
        furniture("Basin", [3.0, U, 6.65], [([0.6, 0.8, 0.5], [0, 0.4, 0], surface("#c8ccd0", "metal", color2="#7a6a50", gloss=0.8, wear=0.7)),
                                            ([0.5, 0.6, 0.03], [0, 1.5, 0.22], "#8a9098")],
                  solid=([0.6, 0.85, 0.5], [0, 0.42, 0])),
        block("BathTiles", [2.1, U, 0.1], [9.9, U + 0.01, 6.9], surface("#6a7074", "tiles", color2="#2a2e30", scale=0.8, gloss=0.7, wear=0.6, world=True), solid=False),
        # a cold bulb: the tiles, the tub and the basin read, the glaze catches it
        lamp("LampBath", [6.0, U + 2.3, 3.5], color="#d8e8ff", intensity=1.2, rng=9),
    ]
