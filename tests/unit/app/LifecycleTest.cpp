// The lifecycle's notices: handled on whatever thread sends them, never in
// the middle of a frame, each saved or silenced once, and handed on in order.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "app/Lifecycle.h"

namespace hh {
namespace {

using namespace input;

struct Seen {
    std::atomic<int> saves{0};
    std::vector<bool> silences;  // main thread only
    int drops = 0;
};

Lifecycle::Hooks hooksFor(Seen& seen) {
    return {[&seen] { ++seen.saves; }, [&seen](bool s) { seen.silences.push_back(s); },
            [&seen] { ++seen.drops; }};
}

TEST(Lifecycle, TheNoticeWaitsForTheFrameUnderWayAndSavesBeforeItReturns) {
    Seen seen;
    Lifecycle life(hooksFor(seen));
    std::atomic<bool> returned{false};
    std::thread system;
    {
        auto frame = life.frameLock();  // a frame under way on the main thread
        system = std::thread([&] {
            life.handle(WillEnterBackground{});
            returned = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        EXPECT_FALSE(returned.load()) << "the notice ran in the middle of a frame";
        EXPECT_EQ(seen.saves.load(), 0);
    }
    system.join();
    EXPECT_EQ(seen.saves.load(), 1);
    EXPECT_TRUE(life.background());
}

TEST(Lifecycle, EachNoticeDoesItsPartAndIsHandedOnInOrder) {
    Seen seen;
    Lifecycle life(hooksFor(seen));
    life.handle(FingerDown{});  // not a lifecycle event: ignored
    life.handle(WillEnterBackground{});
    life.setFocused(false);  // the window loses the focus too: still one silence
    life.handle(LowMemory{});
    life.handle(Terminating{});
    EXPECT_FALSE(life.takeResumed());
    life.handle(DidEnterForeground{});
    EXPECT_EQ(seen.saves.load(), 2) << "the notice and the end each save";
    EXPECT_EQ(seen.drops, 1);
    EXPECT_EQ(seen.silences, std::vector<bool>{true}) << "out of focus, the return keeps the sound off";
    life.setFocused(true);
    EXPECT_EQ(seen.silences, (std::vector<bool>{true, false}));
    EXPECT_TRUE(life.takeResumed());
    EXPECT_FALSE(life.takeResumed());
    std::vector<InputEvent> handed;
    life.take(handed);
    ASSERT_EQ(handed.size(), 4u);
    EXPECT_TRUE(std::holds_alternative<WillEnterBackground>(handed[0]));
    EXPECT_TRUE(std::holds_alternative<LowMemory>(handed[1]));
    EXPECT_TRUE(std::holds_alternative<Terminating>(handed[2]));
    EXPECT_TRUE(std::holds_alternative<DidEnterForeground>(handed[3]));
    handed.clear();
    life.take(handed);
    EXPECT_TRUE(handed.empty());
}

}  // namespace
}  // namespace hh
