// The grandmother on the character screen: walks on the spot, silently, and turns.
#include "game/flow/ChInfoModel.h"

namespace hh::game {

class ChInfoMa : public ChInfoModel {
  public:
    ChInfoMa() : ChInfoModel("CameraGrandMA", "walk", {"die", "search", "idle", "attack", "walk"}, true) {}
};

HH_SCRIPT(ChInfoMa) {
    describeChInfo(t);
}

}  // namespace hh::game
