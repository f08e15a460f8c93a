/*
 * Runs coroutines on a component and steps them frame by frame through TestRuntime. The fixture
 * gives each test a fresh scene with one host object. The routines report progress through
 * pointers to the test's local variables, so those must outlive the last resume. The tests cover
 * scaled and real waits, nested routines, conditions, the ways a routine is ended, and the
 * fixed-step rate.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/testing/test_runtime.h"

namespace rl {
namespace {

struct Host : ComponentT<Host> {};

Routine WaitScaled(int* done, double s) {
  co_await Seconds{s};
  ++*done;
}
Routine WaitReal(int* done, double s) {
  co_await RealSeconds{s};
  ++*done;
}
// Counts before it suspends, so starting it already gives 1 and each resume adds one. It has no
// end of its own: only a stop from outside finishes it.
Routine CountFrames(int* frames) {
  for (;;) {
    ++*frames;
    co_await NextFrame{};
  }
}
Routine WaitFor(std::shared_ptr<int> flag, int* done) {
  // A capture with a destructor, named first: the inline form is refused at compile time.
  auto raised = [flag] { return *flag == 1; };
  co_await Until{raised};
  ++*done;
}
Routine Inner(int* step) {
  *step = 1;
  co_await NextFrame{};
  *step = 2;
}
// The copy is taken after Inner has run to its end, so `after` goes from -1 straight to 2 and
// never shows the intermediate 1.
Routine Outer(int* step, int* after) {
  co_await Inner(step);
  *after = *step;
}

struct RoutineTest : ::testing::Test {
  TestRuntime rt;
  Host* host = nullptr;
  void SetUp() override {
    rt.NewScene();
    host = rt.world().CreateObject("Host")->AddComponent<Host>();
  }
};

TEST_F(RoutineTest, ScaledWaitFreezesWhilePausedRealWaitDoesNot) {
  int scaled = 0, real = 0;
  host->StartRoutine(WaitScaled(&scaled, 3));
  host->StartRoutine(WaitReal(&real, 3));
  Time::SetTimeScale(0);
  rt.Seconds(5);
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(real, 1);
  Time::SetTimeScale(1);
  // The five paused seconds counted for nothing: 2.9 scaled seconds are still short of 3, and the
  // next 0.2 make 3.1. The margins keep the result independent of the exact frame on which the
  // wait ends.
  rt.Seconds(2.9);
  EXPECT_EQ(scaled, 0);
  rt.Seconds(0.2);
  EXPECT_EQ(scaled, 1);
}

TEST_F(RoutineTest, RunsAtOnceThenOncePerFrame) {
  int frames = 0;
  host->StartRoutine(CountFrames(&frames));
  EXPECT_EQ(frames, 1);
  rt.Frames(3);
  EXPECT_EQ(frames, 4);
}

TEST_F(RoutineTest, DeactivationStopsAndHandleStops) {
  int a = 0, b = 0;
  RoutineHandle ha = host->StartRoutine(CountFrames(&a));
  auto* other = rt.world().CreateObject("Other")->AddComponent<Host>();
  RoutineHandle hb = other->StartRoutine(CountFrames(&b));
  // One routine is stopped through its object and the other through its handle. Both had already
  // counted their first pass, hence the 1s below.
  host->gameObject()->SetActive(false);
  hb.Stop();
  rt.Frames(3);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  EXPECT_FALSE(ha.IsRunning());
  host->gameObject()->SetActive(true);
  rt.Frames(2);
  EXPECT_EQ(a, 1) << "a stopped routine never comes back";
  EXPECT_EQ(rt.world().Routines().Count(), 0u);
}

TEST_F(RoutineTest, DestroyedOwnerEndsItsRoutines) {
  int frames = 0;
  host->StartRoutine(CountFrames(&frames));
  Destroy(host->gameObject());
  rt.Frames(3);
  EXPECT_EQ(frames, 2);  // resumed once in the frame of the Destroy call, then gone
  EXPECT_EQ(rt.world().Routines().Count(), 0u);
}

TEST_F(RoutineTest, AwaitingARoutineWaitsForIt) {
  int step = 0, after = -1;
  host->StartRoutine(Outer(&step, &after));
  EXPECT_EQ(step, 1);
  EXPECT_EQ(after, -1);
  rt.Frames(3);
  EXPECT_EQ(after, 2);
}

TEST_F(RoutineTest, UntilIsCheckedEachFrameAndKeepsItsCaptures) {
  auto flag = std::make_shared<int>(0);
  int done = 0;
  host->StartRoutine(WaitFor(flag, &done));
  rt.Frames(3);
  EXPECT_EQ(done, 0);
  *flag = 1;
  rt.Frame();
  EXPECT_EQ(done, 1);
  // Both the parameter and the lambda's capture live in the coroutine frame, so a count of 1 shows
  // that the frame was destroyed.
  EXPECT_EQ(flag.use_count(), 1) << "the routine's copy is released when it ends";
}

TEST_F(RoutineTest, FixedStepsPerScaledSecond) {
  struct Counter : ComponentT<Counter> {
    int steps = 0;
    void FixedUpdate() override { ++steps; }
  };
  auto* c = rt.world().CreateObject("C")->AddComponent<Counter>();
  rt.Seconds(1);
  EXPECT_EQ(c->steps, 60);
  Time::SetTimeScale(0.5f);
  rt.Seconds(1);
  EXPECT_EQ(c->steps, 90);
  Time::SetTimeScale(0);
  rt.Seconds(1);
  EXPECT_EQ(c->steps, 90);
  // A 30 Hz display still steps physics at 60 Hz.
  Time::SetTimeScale(1);
  rt.frameTime = 1.0f / 30;
  rt.Seconds(1);
  // At 30 frames a second each frame has to run two fixed steps: 30 × 2 = 60 on top of the earlier
  // 90.
  EXPECT_EQ(c->steps, 150);
}

}  // namespace
}  // namespace rl
