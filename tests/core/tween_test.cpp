/*
 * Drives tweens on a float through TestRuntime's clock and checks the value they write, their
 * completion calls and how they end. The fixture's object is the target of the tweens, so
 * destroying it must end them too. Easing curves are also evaluated directly, without a tween.
 */
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/testing/test_runtime.h"

namespace rl {
namespace {

struct TweenTest : ::testing::Test {
  TestRuntime rt;
  GameObject* go = nullptr;
  float value = 0;
  void SetUp() override {
    rt.NewScene();
    go = rt.world().CreateObject("T");
  }
  TweenHandle Linear(float end, float duration) {
    return Tweens::To(
               go, [this] { return value; }, [this](float v) { value = v; }, end, duration)
        .SetEase(Ease::Linear);
  }
};

TEST_F(TweenTest, ReachesEndValueAndCompletesOnce) {
  int done = 0;
  Linear(10, 0.5f).OnComplete([&] { ++done; });
  rt.Seconds(0.25);
  // Halfway through 0.5 s, a linear tween from 0 to 10 stands at 5; the tolerance allows for frame
  // rounding.
  EXPECT_NEAR(value, 5, 0.01);
  rt.Seconds(0.5);
  EXPECT_FLOAT_EQ(value, 10);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, DelayAndScaledTimeFreezeUnderPauseRealTimeRuns) {
  float real = 0;
  Linear(1, 1).SetDelay(0.5f);
  Tweens::To(go, [&] { return real; }, [&](float v) { real = v; }, 1.0f, 1).SetUpdate(true);
  Time::SetTimeScale(0);
  rt.Seconds(1.1);
  EXPECT_FLOAT_EQ(value, 0);
  EXPECT_FLOAT_EQ(real, 1);
  Time::SetTimeScale(1);
  rt.Seconds(1.0);
  // The pause used up none of the delay: of this one scaled second, 0.5 s goes to the delay and
  // 0.5 s to the tween.
  EXPECT_NEAR(value, 0.5, 0.02);
}

TEST_F(TweenTest, OutBackOvershootsThenSettles) {
  EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f);
  EXPECT_FLOAT_EQ(Evaluate(Ease::OutBack, 1.0f), 1.0f);
  EXPECT_FLOAT_EQ(Evaluate(Ease::Linear, 0.3f), 0.3f);
  for (Ease e : {Ease::InQuad, Ease::OutQuad, Ease::InOutCubic, Ease::OutBounce, Ease::InOutSine}) {
    EXPECT_NEAR(Evaluate(e, 0), 0, 1e-5);
    EXPECT_NEAR(Evaluate(e, 1), 1, 1e-5);
  }
}

TEST_F(TweenTest, KillAndDestroyedTargetEndSilently) {
  int done = 0;
  auto h = Linear(10, 1).OnComplete([&] { ++done; });
  rt.Seconds(0.5);
  h.Kill();
  float at_kill = value;
  rt.Seconds(1);
  EXPECT_FLOAT_EQ(value, at_kill);
  Linear(20, 1).OnComplete([&] { ++done; });
  Destroy(go);
  rt.Seconds(2);
  // Covers both endings: neither the killed tween nor the one whose target was destroyed may
  // report completion.
  EXPECT_EQ(done, 0);
  EXPECT_EQ(rt.world().Tweens().Count(), 0u);
}

TEST_F(TweenTest, YoyoLoopsAndDelayedCall) {
  Linear(1, 0.5f).SetLoops(2, LoopType::Yoyo);
  rt.Seconds(0.5);
  // At 60 frames a second one frame moves this tween by about 0.033, so the tolerance forgives
  // being a single frame off the turning point.
  EXPECT_NEAR(value, 1, 0.04);
  rt.Seconds(0.55);
  EXPECT_FLOAT_EQ(value, 0);
  int fired = 0;
  Tweens::DelayedCall(go, 2, [&] { ++fired; });
  rt.Seconds(1.9);
  EXPECT_EQ(fired, 0);
  rt.Seconds(0.2);
  EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace rl
