/*
 * Drives touches, mouse and keys through a running test scene and checks which widget hears them
 * and in what order. Each test builds canvases and panels, runs a frame so that they are laid out,
 * then sends input through the driver helpers or straight through Input. Recorder components keep
 * the callbacks as strings, and the assertions read those lists or a button's click count. Where
 * raw Input is used, a frame must run after each press or release before its effect is checked.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/testing/test_runtime.h"
#include "engine/testing/ui_driver.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "tests/ui/ui_test_util.h"

namespace rl::ui {
namespace {

using test::DragRecorder;
using test::Panel;
using test::Recorder;

TEST(EventRouting, TheTopmostTargetGetsTheClickAndHidesWhatIsBeneath) {
  TestRuntime rt;
  rt.NewScene();
  Canvas& screen = CreateCanvas("Screen");
  // Under spans -200 to 200 units across and Over -100 to 300, so Over's centre at 100 lies on
  // both, and Over wins as the later sibling.
  auto* under = Panel(*screen.gameObject(), "Under", {0, 0}, {400, 400}).AddComponent<Recorder>();
  auto* over = Panel(*screen.gameObject(), "Over", {100, 0}, {400, 400}).AddComponent<Recorder>();
  rt.Frame();

  ASSERT_TRUE(ClickWidget(rt, "Over"));  // the overlap, nearer Over's centre
  EXPECT_EQ(over->events, (std::vector<std::string>{"down", "up", "click"}));
  EXPECT_TRUE(under->events.empty());

  Vec2 c;
  ASSERT_TRUE(WidgetCenter("Under", c));
  // On the 1280x720 screen a unit is 2/3 pixel, so 120 pixels are 180 units: x = -180 is inside
  // Under's left edge at -200 but outside Over's at -100.
  TapScreen(rt, c - Vec2{120, 0});  // only Under reaches there
  EXPECT_EQ(under->Count("click"), 1);
  EXPECT_EQ(over->Count("click"), 1);

  // A later canvas with a higher sorting order is on top even over later siblings below it.
  Canvas& popup = CreateCanvas("Popup", 10);
  GameObject& backdrop = Panel(*popup.gameObject(), "Backdrop", {0, 0}, {1920, 1080}, {0, 0, 0, 0.5f});
  rt.Frame();
  // A true result means only that the tap was made at Over's centre, not that Over received it;
  // the unchanged count below shows who did.
  ASSERT_TRUE(ClickWidget(rt, "Over"));
  EXPECT_EQ(over->Count("click"), 1) << "the backdrop blocks the screen beneath";
  EXPECT_EQ(EventSystem::Current().ObjectUnder(c), &backdrop);

  // With the popup's backdrop still active, it would go on taking the taps meant for Over.
  backdrop.SetActive(false);
  // Created last but sorted below: it must not take the screen's touches.
  Canvas& behind = CreateCanvas("Behind", -1);
  auto* wall = Panel(*behind.gameObject(), "Wall", {0, 0}, {1920, 1080}).AddComponent<Recorder>();
  rt.Frame();
  ASSERT_TRUE(ClickWidget(rt, "Over"));
  EXPECT_EQ(over->Count("click"), 2);
  EXPECT_TRUE(wall->events.empty());
}

TEST(EventRouting, NonTargetsAndGroupsThatDoNotBlockLetTouchesThrough) {
  TestRuntime rt;
  rt.NewScene();
  Canvas& screen = CreateCanvas("Screen");
  auto* base = Panel(*screen.gameObject(), "Base", {0, 0}, {600, 600}).AddComponent<Recorder>();
  // Caption, Glass and Fading are later siblings of Base and cover its centre. None is its child,
  // so a touch stopped by one of them could not bubble to Base and the count would stay 0.
  GameObject& caption = CreateUiObject(*screen.gameObject(), "Caption", {0.5f, 0.5f}, {0, 0}, {600, 100});
  caption.AddComponent<Label>()->text = "Over the button";
  GameObject& glass = Panel(*screen.gameObject(), "Glass", {0, 0}, {600, 600});
  glass.GetComponent<Image>()->raycastTarget = false;
  GameObject& fading = Panel(*screen.gameObject(), "Fading", {0, 0}, {600, 600});
  fading.AddComponent<CanvasGroup>()->blocksRaycasts = false;
  rt.Frame();
  ASSERT_TRUE(ClickWidget(rt, "Base"));
  EXPECT_EQ(base->Count("click"), 1);
}

TEST(EventRouting, ClicksBubbleToTheNearestParentThatTakesThem) {
  TestRuntime rt;
  rt.NewScene();
  Canvas& screen = CreateCanvas("Screen");
  GameObject& card = Panel(*screen.gameObject(), "Card", {0, 0}, {400, 500});
  auto* rec = card.AddComponent<Recorder>();
  Panel(card, "Picture", {0, 50}, {300, 300});
  rt.Frame();
  ASSERT_TRUE(ClickWidget(rt, "Picture"));
  EXPECT_EQ(rec->Count("click"), 1);
}

TEST(EventRouting, ASmallMoveIsAClickALargerOneADrag) {
  struct Case {
    float move;  // pixels
    bool drag;
  };
  // The switch from click to drag lies above 10 and at or below 14 pixels of movement.
  const Case cases[] = {{0, false}, {6, false}, {10, false}, {14, true}, {200, true}};
  for (const Case& c : cases) {
    TestRuntime rt;
    rt.NewScene();
    Canvas& screen = CreateCanvas("Screen");
    // Area is 800 pixels wide on screen, from x = 240 to 1040, so even the 200 pixel move ends at
    // 840, still inside. The missing click is then due to the drag, not to a release elsewhere.
    GameObject& area = Panel(*screen.gameObject(), "Area", {0, 0}, {1200, 800});
    auto* clicks = area.AddComponent<Recorder>();
    auto* drags = area.AddComponent<DragRecorder>();
    rt.Frame();
    DragScreen(rt, {640, 360}, {640 + c.move, 360}, 4);
    EXPECT_EQ(clicks->Count("click"), c.drag ? 0 : 1) << c.move;
    if (c.drag) {
      // At least one event must come between begin and end.
      ASSERT_GE(drags->events.size(), 3u) << c.move;
      EXPECT_EQ(drags->events.front(), "begin");
      EXPECT_EQ(drags->events.back(), "end");
    } else {
      EXPECT_TRUE(drags->events.empty()) << c.move;
    }
  }
}

TEST(EventRouting, AReleaseAwayFromThePressedWidgetIsNoClick) {
  TestRuntime rt;
  rt.NewScene();
  Canvas& screen = CreateCanvas("Screen");
  auto* a = Panel(*screen.gameObject(), "A", {-300, 0}, {200, 200}).AddComponent<Recorder>();
  auto* b = Panel(*screen.gameObject(), "B", {300, 0}, {200, 200}).AddComponent<Recorder>();
  rt.Frame();
  Vec2 pa, pb;
  ASSERT_TRUE(WidgetCenter("A", pa));
  ASSERT_TRUE(WidgetCenter("B", pb));
  DragScreen(rt, pa, pb, 5);
  // The up goes to the widget that was pressed, not to the one under the release point, which is
  // why B hears nothing.
  EXPECT_EQ(a->events, (std::vector<std::string>{"down", "up"}));
  EXPECT_TRUE(b->events.empty());
}

TEST(EventRouting, FingersAndTheMouseAreSeparatePointers) {
  TestRuntime rt;
  rt.NewScene();
  Canvas& screen = CreateCanvas("Screen");
  auto* left = Panel(*screen.gameObject(), "Left", {-400, 0}, {300, 300}).AddComponent<Recorder>();
  auto* right = Panel(*screen.gameObject(), "Right", {400, 0}, {300, 300}).AddComponent<Recorder>();
  rt.Frame();
  Vec2 pl, pr;
  ASSERT_TRUE(WidgetCenter("Left", pl));
  ASSERT_TRUE(WidgetCenter("Right", pr));
  Input::TouchDown(0, pl);
  Input::TouchDown(kMouseFingerId, pr, TouchSource::Mouse);
  rt.Frame();
  Input::TouchUp(kMouseFingerId);  // the mouse lets go first; the finger still holds Left
  rt.Frame();
  EXPECT_EQ(right->events, (std::vector<std::string>{"down", "up", "click"}));
  EXPECT_EQ(left->events, (std::vector<std::string>{"down"}));
  EXPECT_TRUE(EventSystem::Current().IsPointerDown(0));
  Input::TouchUp(0);
  rt.Frame();
  EXPECT_EQ(left->Count("click"), 1);
}

TEST(EventRouting, PedalStandInsAreNotPointers) {
  TestRuntime rt;
  rt.NewScene();
  Canvas& screen = CreateCanvas("Screen");
  GameObject& full = Panel(*screen.gameObject(), "Full", {0, 0}, {1920, 1080});
  // The panel fills the canvas, so a key or trigger treated as a pointer would be recorded
  // wherever it landed.
  auto* rec = full.AddComponent<Recorder>();
  rt.Frame();
  Input::PressKey(SDLK_RIGHT);
  Input::SetTrigger(false, 1);
  rt.Frames(2);
  Input::ReleaseKey(SDLK_RIGHT);
  Input::SetTrigger(false, 0);
  rt.Frames(2);
  EXPECT_TRUE(rec->events.empty());
}

TEST(Button, ClicksOnlyWhileInteractableAndTintsItsGraphic) {
  TestRuntime rt;
  rt.NewScene();
  Canvas& screen = CreateCanvas("Screen");
  GameObject& go = Panel(*screen.gameObject(), "Play", {0, 0}, {300, 120}, Color{1, 0.54f, 0.12f, 1});
  auto* button = go.AddComponent<Button>();
  int clicks = 0;
  button->onClick.Subscribe([&] { ++clicks; });
  rt.Frame();

  Vec2 c;
  ASSERT_TRUE(WidgetCenter("Play", c));
  Input::TouchDown(0, c);
  rt.Frame();
  EXPECT_TRUE(button->pressed());
  EXPECT_EQ(go.GetComponent<Image>()->tint, button->pressedTint);
  EXPECT_EQ(go.GetComponent<Image>()->color, (Color{1, 0.54f, 0.12f, 1})) << "colour stays the game's";
  Input::TouchUp(0);
  rt.Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button->pressed());

  button->interactable = false;
  // The tap still lands on the button, but the count stays at 1 and the tint shows the disabled
  // state.
  ASSERT_TRUE(ClickWidget(rt, "Play"));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(go.GetComponent<Image>()->tint, button->disabledTint);

  button->interactable = true;
  // The button's own flag is on again, so only the group on the same object can hold back this
  // click.
  go.AddComponent<CanvasGroup>()->interactable = false;
  ASSERT_TRUE(ClickWidget(rt, "Play"));
  EXPECT_EQ(clicks, 1);
}

// Deactivates its own object, without destroying it, in the middle of the press being delivered.
class SelfDestroyer : public ComponentT<SelfDestroyer>, public IPointerDownHandler {
 public:
  void OnPointerDown(const PointerEventData&) override { gameObject()->SetActive(false); }
};

TEST(EventRouting, AWidgetGoneBeforeTheReleaseHearsNothingMore) {
  TestRuntime rt;
  rt.NewScene();
  Canvas& screen = CreateCanvas("Screen");
  GameObject& go = Panel(*screen.gameObject(), "Vanishing", {0, 0}, {300, 300});
  // Added ahead of the Recorder, which is expected to miss even the down because the object is
  // already inactive.
  go.AddComponent<SelfDestroyer>();
  auto* rec = go.AddComponent<Recorder>();
  rt.Frame();
  ASSERT_TRUE(ClickWidget(rt, "Vanishing"));
  EXPECT_TRUE(rec->events.empty());
  // The first tap left the widget inactive, so this lookup finds nothing to tap, returns false and
  // logs the reason.
  EXPECT_FALSE(ClickWidget(rt, "Vanishing"));
  EXPECT_TRUE(rt.log().Contains("no active UI object"));
}

}  // namespace
}  // namespace rl::ui
