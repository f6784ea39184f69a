// The names that code looks up in the level "game", one constant each:
// a name the level loses leaves this file, and code using it no longer
// compiles. Written with the scene by tools/level/make_level.py; do not edit.
#pragma once

namespace hh::level::game {

inline constexpr char BankaEnergy1[] = "BankaEnergy1";
inline constexpr char BarrelStairs1[] = "BarrelStairs1";
inline constexpr char Battery1[] = "Battery1";
inline constexpr char BoardNailed[] = "BoardNailed";
inline constexpr char BoxStairs1[] = "BoxStairs1";
inline constexpr char BoxStairs2[] = "BoxStairs2";
inline constexpr char BulletPos[] = "BulletPos";
inline constexpr char CabinetLiving[] = "CabinetLiving";
inline constexpr char CameraFPS[] = "CameraFPS";
inline constexpr char CameraGrandMA[] = "CameraGrandMA";
inline constexpr char CameraGrandPA[] = "CameraGrandPA";
inline constexpr char CameraPromo[] = "CameraPromo";
inline constexpr char Canvas[] = "Canvas";
inline constexpr char CanvasBlood[] = "CanvasBlood";
inline constexpr char ChairMainRoom[] = "ChairMainRoom";
inline constexpr char CodeColorGreen[] = "CodeColorGreen";
inline constexpr char CodeColorRed[] = "CodeColorRed";
inline constexpr char DoorChild[] = "DoorChild";
inline constexpr char DoorStore[] = "DoorStore";
inline constexpr char DoorStudy[] = "DoorStudy";
inline constexpr char Dver[] = "Dver";
inline constexpr char FPSController[] = "FPSController";
inline constexpr char FPSHand2[] = "FPSHand2";
inline constexpr char FPSimpulse[] = "FPSimpulse";
inline constexpr char FirstPersonCharacter[] = "FirstPersonCharacter";
inline constexpr char FloorHole[] = "FloorHole";
inline constexpr char GameLoad[] = "GameLoad";
inline constexpr char GrandMA[] = "GrandMA";
inline constexpr char GrandPA[] = "GrandPA";
inline constexpr char Grate[] = "Grate";
inline constexpr char HelpCarZone[] = "HelpCarZone";
inline constexpr char HelpDiraPolZone[] = "HelpDiraPolZone";
inline constexpr char HelpSafeZona2Zone[] = "HelpSafeZona2Zone";
inline constexpr char HelpSafeZonaZone[] = "HelpSafeZonaZone";
inline constexpr char IcoBullet[] = "IcoBullet";
inline constexpr char IcoBulletText[] = "IcoBulletText";
inline constexpr char IcoDown[] = "IcoDown";
inline constexpr char IcoDropDown[] = "IcoDropDown";
inline constexpr char IcoSetup[] = "IcoSetup";
inline constexpr char IcoShoot[] = "IcoShoot";
inline constexpr char IcoSkullText[] = "IcoSkullText";
inline constexpr char IcoTip[] = "IcoTip";
inline constexpr char IcoUp[] = "IcoUp";
inline constexpr char Keypad_Panel_Button0[] = "Keypad/Panel/Button0";
inline constexpr char Keypad_Panel_Button1[] = "Keypad/Panel/Button1";
inline constexpr char Keypad_Panel_Button2[] = "Keypad/Panel/Button2";
inline constexpr char Keypad_Panel_Button3[] = "Keypad/Panel/Button3";
inline constexpr char Keypad_Panel_Button4[] = "Keypad/Panel/Button4";
inline constexpr char Keypad_Panel_Button5[] = "Keypad/Panel/Button5";
inline constexpr char Keypad_Panel_Button6[] = "Keypad/Panel/Button6";
inline constexpr char Keypad_Panel_Button7[] = "Keypad/Panel/Button7";
inline constexpr char Keypad_Panel_Button8[] = "Keypad/Panel/Button8";
inline constexpr char Keypad_Panel_Button9[] = "Keypad/Panel/Button9";
inline constexpr char Krishka[] = "Krishka";
inline constexpr char NormalCar1[] = "NormalCar1";
inline constexpr char NormalCar1_FrontLeftWheel[] = "NormalCar1_FrontLeftWheel";
inline constexpr char NormalCar1_FrontRightWheel[] = "NormalCar1_FrontRightWheel";
inline constexpr char PartPistol1[] = "PartPistol1";
inline constexpr char PartPistol2[] = "PartPistol2";
inline constexpr char PlayerHead[] = "PlayerHead";
inline constexpr char PosGrandPA[] = "PosGrandPA";
inline constexpr char PromoSphere[] = "PromoSphere";
inline constexpr char PromoStart[] = "PromoStart";
inline constexpr char Radio[] = "Radio";
inline constexpr char RedCabel[] = "RedCabel";
inline constexpr char Rooms_Dver_Screw1[] = "Rooms/Dver/Screw1";
inline constexpr char Rooms_Dver_Screw2[] = "Rooms/Dver/Screw2";
inline constexpr char Rooms_Dver_Screw3[] = "Rooms/Dver/Screw3";
inline constexpr char Rooms_Dver_Screw4[] = "Rooms/Dver/Screw4";
inline constexpr char Rooms_Krishka_Screw1[] = "Rooms/Krishka/Screw1";
inline constexpr char Rooms_Krishka_Screw2[] = "Rooms/Krishka/Screw2";
inline constexpr char Rooms_Krishka_Screw3[] = "Rooms/Krishka/Screw3";
inline constexpr char Rooms_Krishka_Screw4[] = "Rooms/Krishka/Screw4";
inline constexpr char Rooms_RedCabel[] = "Rooms/RedCabel";
inline constexpr char Rooms_Safe_SafeDoor[] = "Rooms/Safe/SafeDoor";
inline constexpr char SafeDoor[] = "SafeDoor";
inline constexpr char SignWorkbench[] = "SignWorkbench";
inline constexpr char SpawnPoint[] = "SpawnPoint";
inline constexpr char Texts[] = "Texts";
inline constexpr char WallBreak[] = "WallBreak";
inline constexpr char Workbench[] = "Workbench";
inline constexpr char Zone1[] = "Zone1";
inline constexpr char Zone2[] = "Zone2";
inline constexpr char benchCushion782q1[] = "benchCushion782q1";
inline constexpr char gm_KeyGreen[] = "gm_KeyGreen";
inline constexpr char gm_KeyRed[] = "gm_KeyRed";
inline constexpr char gm_Pistol[] = "gm_Pistol";
inline constexpr char gm_Saw[] = "gm_Saw";
inline constexpr char gm_axe[] = "gm_axe";
inline constexpr char gm_crowbar[] = "gm_crowbar";
inline constexpr char gm_jerrycan[] = "gm_jerrycan";
inline constexpr char gm_keycar[] = "gm_keycar";
inline constexpr char gm_knife[] = "gm_knife";
inline constexpr char gm_kusachki[] = "gm_kusachki";
inline constexpr char gm_molotok[] = "gm_molotok";
inline constexpr char gm_screwdriver[] = "gm_screwdriver";
inline constexpr char gm_tabcode[] = "gm_tabcode";
inline constexpr char gm_wheel1[] = "gm_wheel1";
inline constexpr char gm_wheel2[] = "gm_wheel2";
inline constexpr char gm_wood[] = "gm_wood";
inline constexpr char gm_wrench01[] = "gm_wrench01";
inline constexpr char icoDownUp[] = "icoDownUp";
inline constexpr char kitchenFridge[] = "kitchenFridge";
inline constexpr char pumpkin371[] = "pumpkin371";
inline constexpr char set_wood[] = "set_wood";
inline constexpr char sideTable_4[] = "sideTable_4";
inline constexpr char table45[] = "table45";
inline constexpr char textcode[] = "textcode";

namespace tags {

inline constexpr char GreenKey[] = "GreenKey";
inline constexpr char Kusachki[] = "Kusachki";
inline constexpr char RedKey[] = "RedKey";
inline constexpr char SpawnScrewdriver[] = "SpawnScrewdriver";
inline constexpr char SpawnWheel[] = "SpawnWheel";

}  // namespace tags

}  // namespace hh::level::game
