// Turns the active scene into the frame's draw list: the view of the active
// camera (and the overlay cameras after it), lamps, fog and the UI on top.
//
// Scene settings read here (all optional):
//   "clearColor": colour; "ambient": colour;
//   "fog": {"color": colour, "start": metres, "end": metres}
#pragma once

#include "platform/render/RenderFrame.h"

namespace hh {

class Scene;
class UiSystem;

// Fills `out` (cleared first) for a screen of `screen` pixels.
void buildRenderFrame(const Scene& scene, const UiSystem* ui, Vec2 screen, render::RenderFrame& out);

}  // namespace hh
