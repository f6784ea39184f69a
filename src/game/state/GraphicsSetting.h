// The graphics setting, kept in the platform's persistent settings under the
// key "Graphics": "Low" for weak phones (no shadows, no full-screen pass),
// anything else, "Full" when the settings panel wrote it, the full look.
#pragma once

namespace hh {
class Engine;
}

namespace hh::game {

// Whether the stored setting is "Low"; false when there are no settings.
// Read from the store once, then held: the presenter asks every frame.
bool lowGraphics(Engine& engine);
// Stores "Low" or "Full" and writes it through to disk; a failed write is
// logged, and the choice holds for this run.
void setLowGraphics(Engine& engine, bool low);

}  // namespace hh::game
