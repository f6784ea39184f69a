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

// LoadData: reads the keys in order into the game state, each that is there
// and converts ("Sensitivity" brought into 0.05..3.0, an integer also from a
// whole-valued number such as 3.0). A missing key or a value that does not
// convert keeps its field's value. A complete load is written back at once; a
// document with a missing key is not rewritten until the next save; one with
// a refused value is first copied aside (save.txt.bad, then .bad.1, ...) and
// then written back, or left as it is when the copy fails, so the next save
// never loses what the refused value hid.
void loadProgress(Engine& engine);

}  // namespace hh::game
