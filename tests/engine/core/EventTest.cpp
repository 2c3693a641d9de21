/*
 * Checks how an Event and its Connections live and die together. A Connection unsubscribes when it
 * is destroyed or disconnected, handlers may change the listener list or destroy the event in the
 * middle of a raise, and a Connection may outlive its event.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Event.h"

namespace engine {
namespace {

TEST(EventTest, ConnectionsUnsubscribeWhenDestroyed) {
    Event<int> e;
    int sum = 0;
    {
        Connection c = e.Subscribe([&](int v) { sum += v; });
        e(2);
    }
    // c has left its scope by now, so sum stays at 2 instead of reaching 7.
    e(5);
    EXPECT_EQ(sum, 2);
    EXPECT_EQ(e.ListenerCount(), 0u);
}

TEST(EventTest, MutationWhileRaising) {
    Event<> e;
    std::vector<std::string> log;
    Connection a, b, late;
    a = e.Subscribe([&] {
        log.push_back("a");
        b.Disconnect();  // b must not run, even later in this raise
        // A handler added during a raise waits for the next one, hence "late" is missing from the
        // first log.
        late = e.Subscribe([&] { log.push_back("late"); });
    });
    b = e.Subscribe([&] { log.push_back("b"); });
    e();
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    log.clear();
    a.Disconnect();
    e();
    EXPECT_EQ(log, (std::vector<std::string>{"late"}));
}

TEST(EventTest, HandlerMayDestroyTheEventOwner) {
    auto owner = std::make_unique<Event<>>();
    int calls = 0;
    Connection first = owner->Subscribe([&] {
        ++calls;
        owner.reset();
    });
    Connection second = owner->Subscribe([&] { ++calls; });
    (*owner)();
    EXPECT_EQ(calls, 2);  // the raise finishes safely on the kept state
    first.Disconnect();   // disconnecting from a dead event is harmless
}

TEST(EventTest, ConnectionOutlivingEventIsHarmless) {
    Connection c;
    {
        Event<> e;
        c = e.Subscribe([] {});
    }
    EXPECT_FALSE(c.IsConnected());
}

}  // namespace
}  // namespace engine
