// The game state: one record of named fields shared by every script of a run.
//
// It lives in the run object (GameRun.h), takes the initial values below when
// the application starts and survives every scene load. Fields come in three
// lives: run (kept for the whole run), level (cleared by each level start) and
// saved (also kept between runs by SaveLoadG).
#pragma once

#include <string>

#include "platform/core/Math.h"
#include "platform/core/Reflect.h"

namespace hh::game {

struct VariblesGlobal {
    // Settings, progress and choices.
    float Sensitivity = 0.4f;    // saved
    int Level = 0;               // saved: highest chapter finished, never decreases
    int Achievement1 = 0;        // saved: car escape
    int Achievement2 = 0;        // saved: bridge escape
    int Achievement3 = 0;        // saved: boat escape
    int Achievement4 = 0;        // saved: radio
    int GameMode = 1;            // 0 Ghost, 1 Classic, 2 Hard, 3 Easy
    std::string SelectLanguage;  // "" follows the device
    float SpeedKick = 350;
    bool MouseLookControll = true;

    // Held item.
    std::string SelectObject;     // level
    std::string SelectObjectOld;  // level
    int ActionDropDown = 0;       // 1 asks for a put-down, 2 the held item changed

    // Counters and player status.
    int Ammo = 0;  // level
    int PartPistol = 0;
    int BankaEnergy = 0;  // level
    float BankaEnergyTime = 0;
    float EnergySpeed = 0;  // level
    bool PositionUP = false;
    int PlayerHide = 0;  // level
    int Death = 0;       // level
    int tCanvasBlood = 0;
    int tCanvasUpDown = 0;
    bool PauseGame = false;  // level
    std::string infoboxText;

    // Puzzle state.
    std::string CODEnumberGenerate;  // level: drawn anew by each level start
    std::string CODEnumber;
    std::string CODEnumberGenerateOpen = "CLOSE";  // "CLOSE" or "OPEN"
    int Wrench = 0;                                // level
    int Wrench2 = 0;                               // level
    int Wrench3 = 0;                               // level
    int Wrench4 = 0;                               // level
    int carKoleso = 0;                             // level
    int carBenzin = 0;                             // level
    int game2_Gvozdi = 0;                          // level
    int game2_OpenDoor = 0;                        // level
    int Camera01 = 0;
    int game2_PosGrandPA = 0;  // level
    Vec3 game2_meatCoor;

    // Antagonist awareness and endings.
    int MaSee = 0;
    int PaSee = 0;
    int DogSee = 0;
    int BadEndNumber = 0;
    int BadEndDog1 = 0;
    int game2_Final = 0;
};

// Every field by its own name, for scene data, the scenario runner and tools.
void describeFields(TypeBuilder<VariblesGlobal>& t);

// Returns the level fields to their initial values; run and saved fields keep
// theirs. CODEnumberGenerate is left to the level start, which draws a new code.
void clearLevelFields(VariblesGlobal& v);

}  // namespace hh::game
