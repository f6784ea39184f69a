// The antagonists' class-wide fields: one set per kind of antagonist for the
// whole run, kept in the run object so that they survive scene loads the way
// the scripts expect, and so a fresh run starts them afresh.
//
// Other scripts meet the antagonists here: noises write the grandmother's
// PositionGo, the camera zones read the grandfather's CameraPosition and
// raise his State2.
#pragma once

#include "platform/core/Math.h"

namespace hh::game {

// Where one kind of antagonist is going and where it stood a frame ago.
struct AntagonistRecord {
    Vec3 PositionGo;   // a landmark, the player, a noise (the grandmother's)
    Vec3 PositionOld;  // its position at the end of the previous frame
};

struct HumanPaRecord : AntagonistRecord {
    bool CameraPosition = true;  // he stands at his post
    int State2 = 0;              // 1: an alarm sends him to where the player is now
};

// The actors of the bad ending: their cameras cue them through these.
struct BadEndActors {
    int mabbieAction = 0;   // chapter1mabbie1mabbie::Action: 1 she attacks
    int grandpaAction = 0;  // chapter1grandpa1grandpa::Action: 0 waits, 1 walks away, 2 searches, 3 stands
};

struct EnemyRecords {
    AntagonistRecord humanMa;
    HumanPaRecord humanPa;
    AntagonistRecord dogGrandpa;
    BadEndActors badEnd;
};

}  // namespace hh::game
