// Scene-level notices: heard by the subscribers of their own type only, in
// the order they subscribed, until they unsubscribe.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/SceneEvents.h"

namespace hh {
namespace {

// Two event types with the same layout, so only the type can steer a notice to its handlers. The
// test subscribes two owners to one SceneEvents, raises both types, drops one owner, raises again
// and compares a single shared log.
struct Opened {
    int door;
};
struct Closed {
    int door;
};

TEST(SceneEvents, EachTypeReachesItsSubscribersInOrderUntilTheyLeave) {
    SceneEvents events;
    std::vector<std::string> heard;
    // Only the addresses of these two matter: they are the keys that tie handlers to an owner.
    int first = 0, second = 0;
    events.subscribe<Opened>(
        &first, [&](const Opened& e) { heard.push_back("first opened " + std::to_string(e.door)); });
    events.subscribe<Closed>(
        &first, [&](const Closed& e) { heard.push_back("first closed " + std::to_string(e.door)); });
    events.subscribe<Opened>(
        &second, [&](const Opened& e) { heard.push_back("second opened " + std::to_string(e.door)); });

    events.raise(Opened{1});
    events.raise(Closed{2});
    // One call drops both handlers of this owner, so Closed{4} reaches nobody while Opened{3}
    // still reaches the second.
    events.unsubscribe(&first);
    events.raise(Opened{3});
    events.raise(Closed{4});

    const std::vector<std::string> expected = {"first opened 1", "second opened 1", "first closed 2",
                                               "second opened 3"};
    EXPECT_EQ(heard, expected);
}

}  // namespace
}  // namespace hh
