/*
 * Pins how an event treats its subscribers: they run in the order they subscribed, a token removes
 * its own handler, and subscribing or unsubscribing inside a handler leaves the running dispatch
 * intact.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/event.h"

namespace rl {
namespace {

TEST(EventTest, CallsInSubscriptionOrderAndTokensUnsubscribe) {
  Event<int> e;
  std::vector<int> seen;
  auto t1 = e.Subscribe([&](int v) { seen.push_back(v * 1); });
  // Dropping the returned token leaves the handler subscribed.
  e.Subscribe([&](int v) { seen.push_back(v * 10); });
  e.Invoke(2);
  t1.Unsubscribe();
  e.Invoke(3);
  EXPECT_EQ(seen, (std::vector<int>{2, 20, 30}));
}

TEST(EventTest, ChangesDuringDispatchAreSafe) {
  Event<> e;
  std::vector<char> seen;
  EventToken b;
  e.Subscribe([&] {
    seen.push_back('a');
    b.Unsubscribe();                               // removed before its turn: not called
    e.Subscribe([&] { seen.push_back('n'); });     // added: first called next time
  });
  b = e.Subscribe([&] { seen.push_back('b'); });
  EventToken self;
  self = e.Subscribe([&] { seen.push_back('s'); self.Unsubscribe(); });
  // The first pass records a and s, the second a and n: s removed itself, and the n added by the
  // second pass is still waiting.
  e.Invoke();
  e.Invoke();
  EXPECT_EQ(seen, (std::vector<char>{'a', 's', 'a', 'n'}));
}

TEST(EventTest, CopyDoesNotCarrySubscribers) {
  Event<> e;
  int calls = 0;
  e.Subscribe([&] { ++calls; });
  Event<> copy(e);
  copy.Invoke();
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(copy.Count(), 0u);
}

TEST(EventTest, TokenOutlivingEventIsHarmless) {
  EventToken t;
  {
    Event<> e;
    t = e.Subscribe([] {});
  }
  EXPECT_FALSE(t.Valid());
  t.Unsubscribe();
}

}  // namespace
}  // namespace rl
