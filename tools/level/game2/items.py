"""What lies about the grounds (the items' ground models, "gm_" and their
name), and the markers of level start's five random placements. Each marker
lies where its item can be reached before it is needed: the red key and the
screwdriver in the yard (they open the shed and its safe), the green key
and the wire cutters anywhere before the gate is past."""
from game2.shed import CARCASS, FLOOR
from kit.furnishing import item, marker


def key(color):
    return [([0.05, 0.012, 0.14], [0, 0.006, 0], color), ([0.1, 0.014, 0.08], [0, 0.007, -0.1], color)]


WHEEL = [([0.62, 0.24, 0.62], [0, 0.31, 0], "#111111", "cylinder", [0, 0, 90]),
         ([0.34, 0.26, 0.34], [0, 0.31, 0], "#7a7a7a", "cylinder", [0, 0, 90])]
STUN_GUN_PART = [([0.12, 0.06, 0.18], [0, 0.03, 0], "#4a5058"), ([0.04, 0.04, 0.1], [0, 0.07, 0.04], "#3080d0")]
AMMO = [([0.2, 0.12, 0.14], [0, 0.06, 0], "#4a6a2a"), ([0.1, 0.02, 0.1], [0, 0.13, 0], "#d0c040")]
CAN = [([0.08, 0.16, 0.08], [0, 0.08, 0], "#20c0e0", "cylinder")]
KEY_BOX = ([0.3, 0.1, 0.3], [0, 0.05, 0])

# Level start moves each of these items onto one of its markers (the first
# is where the item lies in the scene file).
PLACEMENTS = {
    "RedKey": [[-116.6, 0, -102.0], [-101.6, 0, -108.6], [-110.5, 0, -121.2]],
    "SpawnScrewdriver": [[-113.8, 0, -102.8], [-92.6, FLOOR, -116.0], [-117.0, 0, -116.3]],
    "GreenKey": [[-93.0, FLOOR, -118.3], [-108.0, 0, -88.5], [-95.0, 0, -104.8]],
    "Kusachki": [[-118.5, 0, -86.0], [-99.8, 0, -73.6], [-111.2, 0, -97.2]],
    "SpawnWheel": [[-99.6, 0, -113.6], [-121.8, 0, -73.5], [-92.6, 0, -92.5]],
}


def at(tag):
    return PLACEMENTS[tag][0]


def items():
    return [
        item("gm_KeyRed", "KeyRed", at("RedKey"), key("#d02020"), KEY_BOX),
        item("gm_KeyGreen", "KeyGreen", at("GreenKey"), key("#30c040"), KEY_BOX),
        item("gm_screwdriver", "Screwdriver", at("SpawnScrewdriver"),
             [([0.04, 0.04, 0.14], [0, 0.02, 0.07], "#d0a020"), ([0.015, 0.015, 0.16], [0, 0.02, -0.08], "#b0b0b0")],
             ([0.3, 0.1, 0.35], [0, 0.05, 0])),
        item("gm_kusachki", "Kusachki", at("Kusachki"),
             [([0.05, 0.03, 0.2], [-0.03, 0.015, 0], "#c02020"), ([0.05, 0.03, 0.2], [0.03, 0.015, 0], "#c02020"),
              ([0.06, 0.03, 0.08], [0, 0.015, 0.13], "#808080")], ([0.3, 0.1, 0.4], [0, 0.05, 0])),
        item("gm_wheel1", "wheel1", at("SpawnWheel"), WHEEL, ([0.3, 0.62, 0.62], [0, 0.31, 0])),
        # the dark key in the shed's safe, the hammer on its workbench
        item("gm_KeyDark", "KeyDark", [-96.2, FLOOR + 0.53, -121.5], key("#303848"), KEY_BOX),
        item("gm_molotok", "Molotok", [-97.45, FLOOR + 0.94, -117.6],
             [([0.04, 0.04, 0.35], [0, 0.02, 0], "#6a4a2a"), ([0.14, 0.06, 0.06], [0, 0.03, 0.18], "#505058")],
             ([0.25, 0.1, 0.45], [0, 0.05, 0])),
        item("gm_Pistol", "Pistol", [-97.45, FLOOR + 0.94, -119.0],
             [([0.05, 0.1, 0.24], [0, 0.05, 0], "#303438"), ([0.05, 0.12, 0.06], [0, 0.0, -0.1], "#202020"),
              ([0.02, 0.02, 0.04], [0, 0.08, 0.14], "#40a0ff")],
             ([0.2, 0.2, 0.35], [0, 0.05, 0])),
        # the knife on the porch table; the meat, inside the carcass until cut
        item("gm_knife", "Knife", [-108.0, 0.76, -120.1],
             [([0.02, 0.01, 0.18], [0, 0.005, 0.05], "#c0c0c8"), ([0.03, 0.02, 0.1], [0, 0.01, -0.09], "#3a2a1a")],
             ([0.2, 0.06, 0.3], [0, 0.03, 0]), rot=[0, 40, 0]),
        item("gm_meat", "meat", CARCASS, [([0.26, 0.1, 0.2], [0, 0.05, 0], "#8a2a22", "sphere"),
                                          ([0.06, 0.06, 0.12], [0.1, 0.04, 0], "#e0d8c8", "cylinder", [0, 0, 90])],
             ([0.3, 0.14, 0.24], [0, 0.07, 0])),
        # the map of the grounds on the grandfather's table
        item("gm_map", "map", [-98.6, 0.76, -103.2],
             [([0.42, 0.01, 0.3], [0, 0.005, 0], "#c8b88a"), ([0.3, 0.012, 0.02], [0, 0.006, 0.05], "#6a4a2a"),
              ([0.02, 0.012, 0.2], [0.08, 0.006, 0], "#3a6a8a")], ([0.45, 0.06, 0.34], [0, 0.03, 0]),
             rot=[0, -15, 0]),
        item("PartPistol1", "PartPistol", [-110.4, 0, -103.2], STUN_GUN_PART, ([0.3, 0.12, 0.3], [0, 0.06, 0])),
        item("PartPistol2", "PartPistol", [-121.6, 0.08, -63.0], STUN_GUN_PART, ([0.3, 0.12, 0.3], [0, 0.06, 0])),
        item("Battery1", "Battery", [-93.2, FLOOR, -120.6], AMMO, ([0.3, 0.2, 0.3], [0, 0.1, 0])),
        item("Battery2", "Battery", [-103.5, 0, -73.0], AMMO, ([0.3, 0.2, 0.3], [0, 0.1, 0])),
        item("BankaEnergy1", "BankaEnergy", [-108.5, 0.76, -119.85], CAN, ([0.2, 0.2, 0.2], [0, 0.1, 0])),
        item("BankaEnergy2", "BankaEnergy", [-119.6, 0.08 + 1.02, -62.35], CAN, ([0.2, 0.2, 0.2], [0, 0.1, 0])),
    ]


def markers():
    return [marker(f"{tag}Spot{n + 1}", tag, p) for tag, spots in PLACEMENTS.items() for n, p in enumerate(spots)]

