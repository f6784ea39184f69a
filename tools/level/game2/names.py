"""What the code looks up in this level by name: the scene check
(tests/unit/level) and the boat's and the bridge's plans
(src/app/autopilot/plans). Each becomes a constant of
assets/scenes/game2.names.h; a plain name is looked up anywhere in the
scene, a path ("Shed/ShedSafe/SafeDoor") from a root object down, and both may
reach into the templates the level places."""

NAMES = [
    # the player rig and the HUD
    "FPSController", "PlayerHead", "CameraFPS", "FirstPersonCharacter", "FPSHand2", "FPSimpulse", "BulletPos",
    "Canvas", "IcoSetup", "IcoTip", "IcoDropDown", "IcoShoot", "IcoBullet", "IcoBulletText", "IcoSkullText",
    "CanvasBlood", "icoDownUp", "IcoUp", "IcoDown", "Canvas/PanelBlock",
    # the run's records and level start
    "Texts", "GameLoad", "textcode",
    # the antagonists, the places they walk to, the zones that stage them, the spawn point
    "GrandMA", "CameraGrandMA", "GrandPA", "CameraGrandPA", "PosGrandPA", "DogGrandPa", "CameraDogPA",
    "DogPos0", "DogPos1", "DogPos2", "DogPos3", "SpawnPoint", "campfireStones", "treeStump1", "Stairs758",
    "treeStump2", "DogSwitch", "AlarmZone", "BridgeFall", "RiverFall", "Shaft",
    # the opening
    "PromoCamera", "PromoSphere",
    # ground models of the items, the nails and the carcass
    "gm_KeyGreen", "gm_KeyRed", "gm_screwdriver", "gm_kusachki", "gm_wheel1", "gm_KeyDark", "gm_molotok",
    "gm_knife", "gm_meat", "gm_map", "gm_canoe_paddle", "gm_Pistol", "Gvozdi", "Carcass",
    # locks, obstacles and repairs
    "DoorShed", "Shed/ShedSafe/SafeDoor", "doorKeyDark", "DoorBoathouse", "DoorElectric", "CodeDoorGreen", "RedCabel",
    "ladderBroken", "ladderLong811u82", "tp_ladder",
    # hiding, the stun gun, the signs and the hints
    "CabinetYard", "CabinetShed", "CabinetBoathouse", "Workbench", "PartPistol1", "PartPistol2", "Battery1", "BankaEnergy1",
    "SignWorkbench", "SignVillage", "HelpShkaffZone", "HelpSafeZonaZone", "HelpSafeZona2Zone",
    # the ways out
    "Canoe", "BridgeEnd", "Rock/BridgeEnd/FinishMost",
]

# The tags of the markers that level start scatters the first five items over.
TAGS = ["GreenKey", "RedKey", "SpawnScrewdriver", "Kusachki", "SpawnWheel"]
