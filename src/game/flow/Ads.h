// What the menus and panels ask of the advertising service and the store
// page, both owned by the run object.
//
// "Asks for an interstitial" is a request made 1.0 s of game time later that
// nobody waits for. It belongs to the run, not to the panel that asked: a
// panel that closes itself, or a menu that loads the next scene, in the same
// breath still gets its request made.
#pragma once

#include <functional>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"

namespace hh::game {

class GameRun;

inline constexpr float kInterstitialDelay = 1.0f;  // seconds

// Queues the interstitial request; returns at once.
void askForInterstitial(Engine& engine);
// Asks for a rewarded video; `onReward` runs once, on the main thread, if the
// service grants the reward (possibly after the scene that asked has gone).
void askForRewardedVideo(Engine& engine, std::function<void()> onReward);
// Hands the address to the store page; refused addresses are logged.
void openStorePage(Engine& engine, std::string_view address);

// Adds the engine system that makes due interstitial requests, advances what
// the service shows by the frame time and keeps the rewarded stand-in's
// panel on screen while it plays. Once per engine.
void installAdSystem(Engine& engine);

// Read-only counts for scenarios: "AdInterstitials" and "AdRewardedVideos"
// (requests the service has had) and "StorePageOpened" (the last address
// handed over, "" for none).
RecordFields serviceFields(GameRun& run);

}  // namespace hh::game
