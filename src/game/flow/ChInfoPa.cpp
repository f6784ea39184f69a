// The grandfather on the character screen: walks on the spot, silently, and turns.
#include "game/flow/ChInfoModel.h"

namespace hh::game {

class ChInfoPa : public ChInfoModel {
  public:
    ChInfoPa() : ChInfoModel("CameraGrandPA", "walk", {"die", "search", "idle", "attack", "walk"}, true) {}
};

HH_SCRIPT(ChInfoPa) {
    describeChInfo(t);
}

}  // namespace hh::game
