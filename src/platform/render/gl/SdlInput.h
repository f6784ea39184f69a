// SDL events turned into the engine's input events.
#pragma once

#include <SDL2/SDL.h>

#include <optional>
#include <vector>

#include "platform/input/InputEvents.h"

namespace hh::render::gl {

class SdlInput {
  public:
    // Mouse events come in window coordinates and fingers as fractions of the
    // window; both are reported in drawable pixels, which differ on HiDPI.
    void setSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);

    // Appends what `e` means to the game: nothing for events it ignores, two
    // events for a mouse move with both buttons held. Lifecycle events are
    // left to lifecycle().
    void translate(const SDL_Event& e, std::vector<input::InputEvent>& out) const;

    // The lifecycle event `e` stands for, if it is one.
    static std::optional<input::InputEvent> lifecycle(const SDL_Event& e);

  private:
    Vec2 mousePixels(float x, float y) const;
    Vec2 fingerPixels(float x, float y) const;

    float mouseScaleX_ = 1, mouseScaleY_ = 1;
    float drawableWidth_ = 1280, drawableHeight_ = 720;
};

}  // namespace hh::render::gl
