// A fingerprint of the simulation, taken once per simulated second by a
// recording and by its replay: two runs fed the same input hold the same
// state at the same frame, so their fingerprints match, and where they part
// the part that differs says where to look.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace hh {

class Engine;

namespace replay {

// The parts, in the order a recording lists them.
enum class StatePart : std::size_t {
    Random,       // the random generator's state
    Game,         // the game-state record, the messages, the class-wide fields, the time, the scene
    Player,       // the object tagged "Player" and all below it: transforms and every field
    Antagonists,  // the objects tagged "Bot" and all below them, the same way
    Objects,      // every other object: name, active flag, world position and rotation
    Scripts,      // every field of every component of those other objects
};
inline constexpr std::size_t kStatePartCount = 6;
inline constexpr std::array<std::string_view, kStatePartCount> kStatePartNames = {
    "random", "game", "player", "antagonists", "objects", "scripts"};

struct StateHash {
    std::array<std::uint32_t, kStatePartCount> parts{};
    bool operator==(const StateHash&) const = default;
};

StateHash hashState(Engine& engine);

// The whole second of game time a frame ends in; a fingerprint is due at the
// end of the first frame of each new second.
std::int64_t secondOf(double gameTime);

}  // namespace replay
}  // namespace hh
