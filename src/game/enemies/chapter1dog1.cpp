// The slowest of the grandfather's dogs in his bad ending.
#include "game/enemies/BadEnd.h"

namespace hh::game {

class chapter1dog1 : public BadEndDog {
  public:
    chapter1dog1() : BadEndDog(1.0f) {}
};

HH_SCRIPT(chapter1dog1) {
    describeBadEndDog(t);
}

}  // namespace hh::game
