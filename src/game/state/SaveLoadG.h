// Saved progress: the six saved fields of the game state in the save store's
// document "save.txt", in this order:
//
//   "Sensitivity" (float), "Level", "Achievement1" .. "Achievement4" (ints)
//
// SaveLoadG sits in the main menu and loads them when the menu opens; every
// script that changes one of them calls saveProgress at once. Faults never
// reach the game: what cannot be written or read is logged and dropped.
#pragma once

namespace hh {
class Engine;
}

namespace hh::game {

inline constexpr const char* kSaveRoot = "save.txt";

// SaveData: writes the six fields from the game state and commits the
// document. A failed commit leaves the file as it was.
void saveProgress(Engine& engine);

// LoadData: reads the keys in order into the game state. A missing key or a
// value that does not convert stops there: the fields before it are loaded,
// it and those after keep their values, and nothing is written. A complete
// load is written back at once.
void loadProgress(Engine& engine);

}  // namespace hh::game
