/*
 * Feeds hand-built SDL events to the input module of a test runtime and reads the outcome through
 * the static Input calls. Touches, keys and wheel turns are checked after the next rt.Frame(),
 * while pause callbacks, window events and the quit request are checked as soon as HandleEvent
 * returns. Mouse and finger events end up as the same kind of touch, in pixels with y growing
 * upwards, on a screen of 1280 by 720.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/input/input_module.h"
#include "engine/testing/test_runtime.h"

namespace rl {
namespace {

// The coordinates are SDL's, with y counted from the top. The default device id stands for a real
// mouse; SDL_TOUCH_MOUSEID marks an event that SDL made out of a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// The state is a mask of the buttons held during the motion, so zero means the pointer is only
// hovering.
SDL_Event MouseMotion(int x, int y, Uint32 state) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.state = state;
  return e;
}

// Uses EXPECT because gtest's ASSERT macros return without a value and so do not compile in a
// function that returns a reference.
InputModule& Module(TestRuntime& rt) {
  auto* m = rt.app().FindModule<InputModule>();
  EXPECT_NE(m, nullptr);
  return *m;
}

TEST(InputModule, MouseIsOneFingerWithYFromTheBottom) {
  TestRuntime rt;
  rt.NewScene();
  InputModule& in = Module(rt);
  in.HandleEvent(rt.app(), MouseMotion(5, 5, 0));  // hovering is not touching
  rt.Frame();
  EXPECT_EQ(Input::touchCount(), 0);

  in.HandleEvent(rt.app(), MouseButton(SDL_MOUSEBUTTONDOWN, 200, 700));
  rt.Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, kMouseFingerId);
  EXPECT_EQ(Input::GetTouch(0).source, TouchSource::Mouse);
  EXPECT_EQ(Input::GetTouch(0).position, Vec2(200, 20));  // 720 - 700

  in.HandleEvent(rt.app(), MouseMotion(260, 690, SDL_BUTTON_LMASK));
  rt.Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // Going from 700 to 690 is upwards on screen, so the y delta is +10 once the axis is turned
  // over.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(60, 10));

  in.HandleEvent(rt.app(), MouseButton(SDL_MOUSEBUTTONUP, 260, 690));
  rt.Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  // Ended lasts a single frame, and then the touch leaves the list.
  rt.Frame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST(InputModule, MouseCopiesOfTouchesAreIgnoredAndFingersAreScaledToPixels) {
  TestRuntime rt;
  rt.NewScene();
  InputModule& in = Module(rt);
  // SDL can report one touch both as a finger and as a mouse press. If this copy were let through,
  // the count below would be three.
  in.HandleEvent(rt.app(), MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID));
  SDL_Event f{};
  f.type = SDL_FINGERDOWN;
  f.tfinger.fingerId = 777;
  f.tfinger.x = 0.75f;
  f.tfinger.y = 0.25f;
  in.HandleEvent(rt.app(), f);
  // The copy keeps y and the event type; only the id and x differ.
  SDL_Event g = f;
  g.tfinger.fingerId = 778;
  g.tfinger.x = 0.1f;
  in.HandleEvent(rt.app(), g);
  rt.Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  // SDL's id 777 becomes 0 and 778 becomes 1, small numbers given in order of arrival.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  // Finger positions are fractions from the top left: 0.75 * 1280 = 960 and (1 - 0.25) * 720 =
  // 540.
  EXPECT_EQ(Input::GetTouch(0).position, Vec2(960, 540));
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  f.type = SDL_FINGERUP;
  in.HandleEvent(rt.app(), f);
  // The first frame shows finger 0 as Ended and the second drops it.
  rt.Frames(2);
  ASSERT_EQ(Input::touchCount(), 1);
  // The remaining finger moves to index 0 but keeps its id, so a finger must be followed by id and
  // not by index.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
}

// Keeps every notification in order, so a repeated pause shows up as an extra entry.
class PauseProbe : public ComponentT<PauseProbe> {
 public:
  std::vector<bool> calls;
  void OnApplicationPause(bool p) override { calls.push_back(p); }
};

TEST(InputModule, BackgroundPausesOnceAndLetsGoOfEveryFinger) {
  TestRuntime rt;
  rt.NewScene();
  auto* probe = rt.world().CreateObject("Probe")->AddComponent<PauseProbe>();
  InputModule& in = Module(rt);
  // The right arrow holds a keyboard touch, which gives the background event both a key and a
  // finger to let go.
  Input::PressKey(SDLK_RIGHT);
  rt.Frame();
  ASSERT_EQ(Input::touchCount(), 1);

  SDL_Event bg{};
  bg.type = SDL_APP_WILLENTERBACKGROUND;
  in.HandleEvent(rt.app(), bg);
  SDL_Event min{};
  min.type = SDL_WINDOWEVENT;
  min.window.event = SDL_WINDOWEVENT_MINIMIZED;
  in.HandleEvent(rt.app(), min);  // the same absence: no second notification
  rt.Frame();
  // Canceled, not Ended, so the game can tell an interrupted press from a finished one.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_FALSE(Input::GetKey(SDLK_RIGHT));

  SDL_Event fg{};
  fg.type = SDL_APP_DIDENTERFOREGROUND;
  in.HandleEvent(rt.app(), fg);
  // Two ways of leaving and one return make exactly one pair of calls.
  EXPECT_EQ(probe->calls, (std::vector<bool>{true, false}));

  // A desktop window losing the focus is away too, and back with it.
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  in.HandleEvent(rt.app(), focus);
  focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  in.HandleEvent(rt.app(), focus);
  EXPECT_EQ(probe->calls, (std::vector<bool>{true, false, true, false}));
}

TEST(InputModule, QuitAndWindowEventsGoWhereTheyBelong) {
  TestRuntime rt;
  rt.NewScene();
  InputModule& in = Module(rt);
  int windowEvents = 0;
  // The handler is called inside HandleEvent, so the count is right without running a frame.
  in.SetWindowEventHandler([&](const SDL_Event&) { ++windowEvents; });
  SDL_Event w{};
  w.type = SDL_WINDOWEVENT;
  w.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  in.HandleEvent(rt.app(), w);
  EXPECT_EQ(windowEvents, 1);
  SDL_Event q{};
  q.type = SDL_QUIT;
  in.HandleEvent(rt.app(), q);
  EXPECT_TRUE(rt.app().quitRequested());
}

// The wheel's turns reach the game for exactly the frame after them, added up, in the
// direction the player turned (a "natural scrolling" device reports them flipped).
TEST(InputModule, WheelTurnsLastOneFrame) {
  TestRuntime rt;
  rt.NewScene();
  InputModule& in = Module(rt);
  auto wheel = [](float x, float y, bool flipped) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseX = x;
    e.wheel.preciseY = y;
    e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    return e;
  };
  in.HandleEvent(rt.app(), wheel(0, -1, false));
  in.HandleEvent(rt.app(), wheel(0, -1, false));
  rt.Frame();
  // Both turns came before the frame, so they are added: -1 + -1 = -2.
  EXPECT_EQ(Input::mouseWheel(), Vec2(0, -2));
  rt.Frame();
  EXPECT_EQ(Input::mouseWheel(), Vec2(0, 0));
  in.HandleEvent(rt.app(), wheel(1, 0.5f, true));
  rt.Frame();
  // A flipped device has both axes negated: (1, 0.5) becomes (-1, -0.5).
  EXPECT_EQ(Input::mouseWheel(), Vec2(-1, -0.5f));
}

}  // namespace
}  // namespace rl
