// The third of the grandfather's dogs in his bad ending.
#include "game/enemies/BadEnd.h"

namespace hh::game {

class chapter1dog3 : public BadEndDog {
  public:
    chapter1dog3() : BadEndDog(1.0f) {}
};

HH_SCRIPT(chapter1dog3) {
    describeBadEndDog(t);
}

}  // namespace hh::game
