"""What the code looks up in this level by name: the scene check
(tests/unit/level) and the car autopilot's plan (src/app/autopilot/plans).
Each becomes a constant of assets/scenes/game.names.h; a plain name is looked
up anywhere in the scene, a path ("Rooms/Safe/SafeDoor") from a root object
down, and both may reach into the templates the level places."""

NAMES = [
    # the player rig and the HUD
    "FPSController", "PlayerHead", "CameraFPS", "FirstPersonCharacter", "FPSHand2", "FPSimpulse", "BulletPos",
    "Canvas", "IcoSetup", "IcoTip", "IcoDropDown", "IcoShoot", "IcoBullet", "IcoBulletText", "IcoSkullText",
    "CanvasBlood", "icoDownUp", "IcoUp", "IcoDown",
    # the run's records and level start
    "Texts", "GameLoad", "textcode",
    # the antagonists and the places they walk to, the spawn point
    "GrandMA", "CameraGrandMA", "GrandPA", "CameraGrandPA", "PosGrandPA", "SpawnPoint", "table45",
    "ChairMainRoom", "pumpkin371", "kitchenFridge", "sideTable_4", "Zone1", "Zone2", "RedCabel",
    # the opening
    "PromoStart", "benchCushion782q1", "CameraPromo", "PromoSphere",
    # ground models of the items
    "gm_KeyGreen", "gm_KeyRed", "gm_screwdriver", "gm_kusachki", "gm_wheel1", "gm_wheel2", "gm_jerrycan",
    "gm_keycar", "gm_crowbar", "gm_axe", "gm_molotok", "gm_Saw", "gm_wrench01", "gm_tabcode", "gm_knife",
    "gm_Pistol", "gm_wood",
    # locks, obstacles and repairs
    "DoorStore", "DoorChild", "DoorStudy", "SafeDoor", "Rooms/Safe/SafeDoor", "Grate", "CodeColorRed",
    "CodeColorGreen", "BarrelStairs1", "BoxStairs1", "BoxStairs2", "WallBreak", "BoardNailed", "FloorHole",
    "set_wood", "Krishka", "Dver", "Rooms/RedCabel",
    "Rooms/Krishka/Screw1", "Rooms/Krishka/Screw2", "Rooms/Krishka/Screw3", "Rooms/Krishka/Screw4",
    "Rooms/Dver/Screw1", "Rooms/Dver/Screw2", "Rooms/Dver/Screw3", "Rooms/Dver/Screw4",
    "Keypad/Panel/Button0", "Keypad/Panel/Button1", "Keypad/Panel/Button2", "Keypad/Panel/Button3",
    "Keypad/Panel/Button4", "Keypad/Panel/Button5", "Keypad/Panel/Button6", "Keypad/Panel/Button7",
    "Keypad/Panel/Button8", "Keypad/Panel/Button9",
    # hiding, the stun gun, the radio, the signs and the hints
    "CabinetLiving", "Workbench", "PartPistol1", "PartPistol2", "Battery1", "BankaEnergy1", "Radio",
    "SignWorkbench", "HelpCarZone", "HelpDiraPolZone", "HelpSafeZonaZone", "HelpSafeZona2Zone",
    # the car
    "NormalCar1", "NormalCar1_FrontLeftWheel", "NormalCar1_FrontRightWheel",
]

# The tags of the markers that level start scatters the first five items over.
TAGS = ["GreenKey", "RedKey", "SpawnScrewdriver", "Kusachki", "SpawnWheel"]
