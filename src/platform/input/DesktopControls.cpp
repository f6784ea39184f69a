/*
 * Turns key and drag events into state that the caller polls: take records them, stick reads the
 * held keys without changing them, and takeLookDrag hands over the drag sum and resets it to zero.
 */
#include "platform/input/DesktopControls.h"

#include <utility>

namespace hh::input {

bool DesktopControls::take(const InputEvent& event) {
    if (auto* d = std::get_if<KeyDown>(&event)) {
        // Key repeats come through here too and just set the flag again.
        held_[index(d->key)] = true;
        return true;
    }
    if (auto* u = std::get_if<KeyUp>(&event)) {
        held_[index(u->key)] = false;
        return true;
    }
    if (auto* l = std::get_if<LookDrag>(&event)) {
        lookDrag_ = lookDrag_ + l->delta;
        return true;
    }
    return false;
}

bool DesktopControls::isBack(const InputEvent& event) {
    auto* d = std::get_if<KeyDown>(&event);
    return d && !d->repeat && (d->key == Key::Back || d->key == Key::Escape);
}

Vec2 DesktopControls::stick() const {
    auto axis = [this](Key plusA, Key plusB, Key minusA, Key minusB) {
        return (held(plusA, plusB) ? 1.0f : 0.0f) - (held(minusA, minusB) ? 1.0f : 0.0f);
    };
    // With D and Left both held x is 1 - 1 = 0; D and Right together still give 1, not 2.
    return {axis(Key::D, Key::Right, Key::A, Key::Left), axis(Key::W, Key::Up, Key::S, Key::Down)};
}

Vec2 DesktopControls::takeLookDrag() {
    return std::exchange(lookDrag_, Vec2{});
}

}  // namespace hh::input
