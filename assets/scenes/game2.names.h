// The names that code looks up in the level "game2", one constant each:
// a name the level loses leaves this file, and code using it no longer
// compiles. Written with the scene by tools/level/make_level.py; do not edit.
#pragma once

namespace hh::level::game2 {

inline constexpr char AlarmZone[] = "AlarmZone";
inline constexpr char BankaEnergy1[] = "BankaEnergy1";
inline constexpr char Battery1[] = "Battery1";
inline constexpr char BridgeEnd[] = "BridgeEnd";
inline constexpr char BridgeFall[] = "BridgeFall";
inline constexpr char BulletPos[] = "BulletPos";
inline constexpr char CabinetBoathouse[] = "CabinetBoathouse";
inline constexpr char CabinetShed[] = "CabinetShed";
inline constexpr char CabinetYard[] = "CabinetYard";
inline constexpr char CameraDogPA[] = "CameraDogPA";
inline constexpr char CameraFPS[] = "CameraFPS";
inline constexpr char CameraGrandMA[] = "CameraGrandMA";
inline constexpr char CameraGrandPA[] = "CameraGrandPA";
inline constexpr char Canoe[] = "Canoe";
inline constexpr char Canvas[] = "Canvas";
inline constexpr char CanvasBlood[] = "CanvasBlood";
inline constexpr char Canvas_PanelBlock[] = "Canvas/PanelBlock";
inline constexpr char Carcass[] = "Carcass";
inline constexpr char CodeDoorGreen[] = "CodeDoorGreen";
inline constexpr char DogGrandPa[] = "DogGrandPa";
inline constexpr char DogPos0[] = "DogPos0";
inline constexpr char DogPos1[] = "DogPos1";
inline constexpr char DogPos2[] = "DogPos2";
inline constexpr char DogPos3[] = "DogPos3";
inline constexpr char DogSwitch[] = "DogSwitch";
inline constexpr char DoorBoathouse[] = "DoorBoathouse";
inline constexpr char DoorElectric[] = "DoorElectric";
inline constexpr char DoorShed[] = "DoorShed";
inline constexpr char FPSController[] = "FPSController";
inline constexpr char FPSHand2[] = "FPSHand2";
inline constexpr char FPSimpulse[] = "FPSimpulse";
inline constexpr char FirstPersonCharacter[] = "FirstPersonCharacter";
inline constexpr char GameLoad[] = "GameLoad";
inline constexpr char GrandMA[] = "GrandMA";
inline constexpr char GrandPA[] = "GrandPA";
inline constexpr char Gvozdi[] = "Gvozdi";
inline constexpr char HelpSafeZona2Zone[] = "HelpSafeZona2Zone";
inline constexpr char HelpSafeZonaZone[] = "HelpSafeZonaZone";
inline constexpr char HelpShkaffZone[] = "HelpShkaffZone";
inline constexpr char IcoBullet[] = "IcoBullet";
inline constexpr char IcoBulletText[] = "IcoBulletText";
inline constexpr char IcoDown[] = "IcoDown";
inline constexpr char IcoDropDown[] = "IcoDropDown";
inline constexpr char IcoSetup[] = "IcoSetup";
inline constexpr char IcoShoot[] = "IcoShoot";
inline constexpr char IcoSkullText[] = "IcoSkullText";
inline constexpr char IcoTip[] = "IcoTip";
inline constexpr char IcoUp[] = "IcoUp";
inline constexpr char PartPistol1[] = "PartPistol1";
inline constexpr char PartPistol2[] = "PartPistol2";
inline constexpr char PlayerHead[] = "PlayerHead";
inline constexpr char PosGrandPA[] = "PosGrandPA";
inline constexpr char PromoCamera[] = "PromoCamera";
inline constexpr char PromoSphere[] = "PromoSphere";
inline constexpr char RedCabel[] = "RedCabel";
inline constexpr char RiverFall[] = "RiverFall";
inline constexpr char Rock_BridgeEnd_FinishMost[] = "Rock/BridgeEnd/FinishMost";
inline constexpr char Shaft[] = "Shaft";
inline constexpr char Shed_ShedSafe_SafeDoor[] = "Shed/ShedSafe/SafeDoor";
inline constexpr char SignVillage[] = "SignVillage";
inline constexpr char SignWorkbench[] = "SignWorkbench";
inline constexpr char SpawnPoint[] = "SpawnPoint";
inline constexpr char Stairs758[] = "Stairs758";
inline constexpr char Texts[] = "Texts";
inline constexpr char Workbench[] = "Workbench";
inline constexpr char campfireStones[] = "campfireStones";
inline constexpr char doorKeyDark[] = "doorKeyDark";
inline constexpr char gm_KeyDark[] = "gm_KeyDark";
inline constexpr char gm_KeyGreen[] = "gm_KeyGreen";
inline constexpr char gm_KeyRed[] = "gm_KeyRed";
inline constexpr char gm_Pistol[] = "gm_Pistol";
inline constexpr char gm_canoe_paddle[] = "gm_canoe_paddle";
inline constexpr char gm_knife[] = "gm_knife";
inline constexpr char gm_kusachki[] = "gm_kusachki";
inline constexpr char gm_map[] = "gm_map";
inline constexpr char gm_meat[] = "gm_meat";
inline constexpr char gm_molotok[] = "gm_molotok";
inline constexpr char gm_screwdriver[] = "gm_screwdriver";
inline constexpr char gm_wheel1[] = "gm_wheel1";
inline constexpr char icoDownUp[] = "icoDownUp";
inline constexpr char ladderBroken[] = "ladderBroken";
inline constexpr char ladderLong811u82[] = "ladderLong811u82";
inline constexpr char textcode[] = "textcode";
inline constexpr char tp_ladder[] = "tp_ladder";
inline constexpr char treeStump1[] = "treeStump1";
inline constexpr char treeStump2[] = "treeStump2";

namespace tags {

inline constexpr char GreenKey[] = "GreenKey";
inline constexpr char Kusachki[] = "Kusachki";
inline constexpr char RedKey[] = "RedKey";
inline constexpr char SpawnScrewdriver[] = "SpawnScrewdriver";
inline constexpr char SpawnWheel[] = "SpawnWheel";

}  // namespace tags

}  // namespace hh::level::game2
