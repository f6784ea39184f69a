// The dog on the character screen: walks on the spot and turns.
#include "game/flow/ChInfoModel.h"

namespace hh::game {

class ChInfoDog : public ChInfoModel {
  public:
    ChInfoDog()
        : ChInfoModel("CameraDogPA", "isWalking2",
                      {"isIdle", "isWalking", "isWalking2", "isAttacking", "isEat"}, false) {}
};

HH_SCRIPT(ChInfoDog) {
    describeChInfo(t);
}

}  // namespace hh::game
