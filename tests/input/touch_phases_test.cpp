/*
 * Drives Input directly and checks which phase a finger or key shows in each frame. Calls made
 * between frames wait in a queue, and rt.Frame() moves every finger or key on by at most one
 * change of state, so a fast tap is spread over several frames instead of being lost. Ended and
 * Canceled touches stay for one frame and then leave the list.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/testing/test_runtime.h"

namespace rl {
namespace {

// A missing finger fails the test here and still returns a phase, so the caller carries on without
// a null dereference.
TouchPhase PhaseOf(int finger) {
  const Touch* t = Input::FindTouch(finger);
  EXPECT_NE(t, nullptr) << "finger " << finger << " missing";
  return t ? t->phase : TouchPhase::Canceled;
}

TEST(TouchPhases, FingerGoesThroughEveryPhaseAndLeaves) {
  TestRuntime rt;
  rt.NewScene();
  Input::TouchDown(3, {100, 50});
  rt.Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  EXPECT_EQ(PhaseOf(3), TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(0, 0));

  rt.Frame();
  EXPECT_EQ(PhaseOf(3), TouchPhase::Stationary);

  Input::TouchMove(3, {130, 70});
  rt.Frame();
  EXPECT_EQ(PhaseOf(3), TouchPhase::Moved);
  // The delta is measured from the previous frame, (130 - 100, 70 - 50), while the press position
  // stays where the finger first landed.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(30, 20));
  EXPECT_EQ(Input::GetTouch(0).pressPosition, Vec2(100, 50));

  Input::TouchUp(3);
  rt.Frame();
  EXPECT_EQ(PhaseOf(3), TouchPhase::Ended);
  // Lifting without a position keeps the last known one.
  EXPECT_EQ(Input::GetTouch(0).position, Vec2(130, 70));
  rt.Frame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST(TouchPhases, TapBetweenTwoFramesIsSeenAsBeganThenEnded) {
  TestRuntime rt;
  rt.NewScene();
  Input::TouchDown(0, {10, 10});
  // Both calls arrive before a frame. The lift waits for the second frame and brings its own
  // position, x = 12, along with it.
  Input::TouchUp(0, {12, 10});
  rt.Frame();
  EXPECT_EQ(PhaseOf(0), TouchPhase::Began);
  rt.Frame();
  EXPECT_EQ(PhaseOf(0), TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).position, Vec2(12, 10));
  rt.Frame();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::pendingEvents(), 0u);
}

TEST(TouchPhases, SeveralFingersAtOnceKeepTheirOwnPhases) {
  TestRuntime rt;
  rt.NewScene();
  Input::TouchDown(0, {100, 100});
  rt.Frame();
  Input::TouchDown(1, {900, 100});
  // Different fingers do not wait for each other: one moves and the other lands in the same frame.
  Input::TouchMove(0, {110, 100});
  rt.Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(PhaseOf(0), TouchPhase::Moved);
  EXPECT_EQ(PhaseOf(1), TouchPhase::Began);
  Input::TouchCancel(0);
  rt.Frame();
  EXPECT_EQ(PhaseOf(0), TouchPhase::Canceled);
  EXPECT_EQ(PhaseOf(1), TouchPhase::Stationary);
  rt.Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
}

TEST(TouchPhases, BadCallsAreHarmless) {
  TestRuntime rt;
  rt.NewScene();
  // Lifting or moving a finger that never went down must not create a touch.
  Input::TouchUp(42);
  Input::TouchMove(43, {1, 1});
  rt.Frame();
  EXPECT_EQ(Input::touchCount(), 0);
  // An index past the end gives a placeholder with finger id -1 and a log line.
  const Touch none = Input::GetTouch(5);
  EXPECT_EQ(none.fingerId, -1);
  EXPECT_TRUE(rt.log().Contains("out of range"));
}

TEST(Keys, DownOnlyInTheFramePressedAndHeldUntilReleased) {
  TestRuntime rt;
  rt.NewScene();
  Input::PressKey(SDLK_F3);
  rt.Frame();
  EXPECT_TRUE(Input::GetKeyDown(SDLK_F3));
  EXPECT_TRUE(Input::GetKey(SDLK_F3));
  rt.Frame();
  EXPECT_FALSE(Input::GetKeyDown(SDLK_F3));
  EXPECT_TRUE(Input::GetKey(SDLK_F3));
  Input::ReleaseKey(SDLK_F3);
  rt.Frame();
  EXPECT_TRUE(Input::GetKeyUp(SDLK_F3));
  // In the frame of the release the key already counts as up.
  EXPECT_FALSE(Input::GetKey(SDLK_F3));
}

TEST(Keys, QuickPressesBetweenTwoFramesAreKeptInOrder) {
  TestRuntime rt;
  rt.NewScene();
  Input::PressKey(SDLK_SPACE);
  Input::ReleaseKey(SDLK_SPACE);
  // Three queued changes take three frames: down, up, down. Merging them would lose the first tap.
  Input::PressKey(SDLK_SPACE);  // tapped twice, the second time held
  rt.Frame();
  EXPECT_TRUE(Input::GetKeyDown(SDLK_SPACE));
  rt.Frame();
  EXPECT_TRUE(Input::GetKeyUp(SDLK_SPACE));
  rt.Frame();
  EXPECT_TRUE(Input::GetKeyDown(SDLK_SPACE));
  // Two more frames show that the second press is really held and the queue is empty.
  rt.Frames(2);
  EXPECT_TRUE(Input::GetKey(SDLK_SPACE));
  EXPECT_EQ(Input::pendingEvents(), 0u);
}

TEST(Keys, BackIsEscapeOrAndroidBackForOneFrame) {
  TestRuntime rt;
  rt.NewScene();
  for (KeyCode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
    Input::PressKey(key);
    Input::ReleaseKey(key);  // press and release between frames still counts once
    rt.Frame();
    EXPECT_TRUE(Input::BackPressed()) << key;
    rt.Frame();
    EXPECT_FALSE(Input::BackPressed()) << key;
    // One more frame, so the release shown in the previous one is over before the next key is
    // tried.
    rt.Frame();
  }
}

}  // namespace
}  // namespace rl
