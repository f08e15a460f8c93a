/*
 * Checks that keyboard keys and gamepad triggers act as fingers held on the run's pedal zones.
 * Each pedal has one virtual finger per device, which goes through the usual phases from Began to
 * Ended. Calls on Input are queued up by the test and take effect in the touch list at the next
 * rt.Frame().
 */
#include <gtest/gtest.h>

#include "engine/app/platform.h"
#include "engine/input/input.h"
#include "engine/testing/test_runtime.h"

namespace rl {
namespace {

// The run's pedal zones: below 80 % of the height; right of the centre column is gas.
bool InGasZone(Vec2 p) {
  return p.y < 0.8f * Platform::ScreenHeight() && p.x > Platform::ScreenWidth() / 2;
}
// The centre column belongs to the brake, so the zones never overlap. On a 1280 by 720 screen they
// meet at x = 640 and end below y = 576.
bool InBrakeZone(Vec2 p) {
  return p.y < 0.8f * Platform::ScreenHeight() && p.x <= Platform::ScreenWidth() / 2;
}

TEST(KeyboardPedals, EachPedalKeyHoldsATouchInItsZone) {
  struct Case {
    KeyCode key;
    bool gas;
  };
  const Case cases[] = {{SDLK_RIGHT, true}, {SDLK_d, true},     {SDLK_UP, true},
                        {SDLK_LEFT, false}, {SDLK_a, false},    {SDLK_DOWN, false}};
  for (const Case& c : cases) {
    // A new runtime for every key keeps one key's touch out of the next case.
    TestRuntime rt;
    rt.NewScene();
    Input::PressKey(c.key);
    rt.Frame();
    ASSERT_EQ(Input::touchCount(), 1) << c.key;
    const Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_EQ(t.source, TouchSource::Keyboard);
    EXPECT_TRUE(c.gas ? InGasZone(t.position) : InBrakeZone(t.position)) << c.key;
    rt.Frames(5);
    ASSERT_EQ(Input::touchCount(), 1) << "held while the key is";
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::ReleaseKey(c.key);
    rt.Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    rt.Frame();
    EXPECT_EQ(Input::touchCount(), 0);
  }
}

TEST(KeyboardPedals, TwoKeysOfOnePedalAreOneFingerAndBothPedalsCanBeHeld) {
  TestRuntime rt;
  rt.NewScene();
  Input::PressKey(SDLK_RIGHT);
  Input::PressKey(SDLK_d);
  Input::PressKey(SDLK_LEFT);
  rt.Frame();
  // Three keys make two touches, because the right arrow and D share the gas finger.
  ASSERT_EQ(Input::touchCount(), 2);
  Input::ReleaseKey(SDLK_RIGHT);
  rt.Frame();
  ASSERT_NE(Input::FindTouch(kKeyboardGasFingerId), nullptr);
  // D still holds the pedal, so letting go of the arrow changes nothing; the finger ends with the
  // last key.
  EXPECT_EQ(Input::FindTouch(kKeyboardGasFingerId)->phase, TouchPhase::Stationary);
  Input::ReleaseKey(SDLK_d);
  rt.Frame();
  EXPECT_EQ(Input::FindTouch(kKeyboardGasFingerId)->phase, TouchPhase::Ended);
  EXPECT_EQ(Input::FindTouch(kKeyboardBrakeFingerId)->phase, TouchPhase::Stationary);
}

TEST(KeyboardPedals, PointsAreTheGamesToChooseWithinTheScreen) {
  TestRuntime rt;
  rt.NewScene();
  // Points are fractions of the screen, gas first and then brake.
  Input::SetPedalPoints({{0.9f, 0.1f}, {0.05f, 0.3f}});
  Input::PressKey(SDLK_RIGHT);
  rt.Frame();
  EXPECT_EQ(Input::GetTouch(0).position, Vec2(0.9f * 1280, 0.1f * 720));
  // 1.5 lies outside the screen. The call is logged and refused, and the earlier gas point stays.
  Input::SetPedalPoints({{1.5f, 0.1f}, {0.05f, 0.3f}});
  EXPECT_TRUE(rt.log().Contains("SetPedalPoints"));
  EXPECT_EQ(Input::pedalPoints().gas, Vec2(0.9f, 0.1f));
  Input::SetPedalPoints({});
}

// The same 0.2 fails to press a resting trigger but keeps a pressed one down. Pressing therefore
// needs more than 0.2, and letting go needs less.
TEST(GamepadPedals, TriggersPressWithHysteresis) {
  TestRuntime rt;
  rt.NewScene();
  Input::SetTrigger(true, 0.2f);  // resting noise
  rt.Frame();
  EXPECT_EQ(Input::touchCount(), 0);
  Input::SetTrigger(true, 0.6f);
  rt.Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).source, TouchSource::Gamepad);
  EXPECT_TRUE(InGasZone(Input::GetTouch(0).position));
  Input::SetTrigger(true, 0.2f);  // eased off, still above the release point
  rt.Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  Input::SetTrigger(true, 0.0f);
  rt.Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);

  Input::SetTrigger(false, 1.0f);
  // Two frames, so that the ended gas touch has left and only the brake is counted.
  rt.Frames(2);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_TRUE(InBrakeZone(Input::GetTouch(0).position));
}

}  // namespace
}  // namespace rl
