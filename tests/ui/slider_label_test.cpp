#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/input.h"
#include "engine/render/render_module.h"
#include "engine/testing/test_runtime.h"
#include "engine/testing/ui_driver.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "tests/ui/ui_test_util.h"

namespace rl::ui {
namespace {

// A 600-unit slider: track (the fill's parent), fill and handle, centred on screen.
Slider& MakeSlider(GameObject& parent) {
  GameObject& go = test::Panel(parent, "Volume", {0, 0}, {600, 60}, {0.2f, 0.2f, 0.3f, 1});
  GameObject& fill = CreateUiObject(go, "Fill");
  RectOf(fill).SetInsets(0, 0, 0, 0);
  fill.AddComponent<Image>();
  GameObject& handle = CreateUiObject(go, "Handle", {0, 0.5f}, {0, 0}, {60, 90});
  RectOf(handle).pivot = {0.5f, 0.5f};  // centred on the value
  handle.AddComponent<Image>();
  auto* s = go.AddComponent<Slider>();
  s->fillRect = &RectOf(fill);
  s->handleRect = &RectOf(handle);
  return *s;
}

TEST(Slider, DraggingMovesTheValueAndRaisesOneEventPerChange) {
  TestRuntime rt;
  rt.NewScene();
  Canvas& canvas = CreateCanvas("Ui");
  Slider& s = MakeSlider(*canvas.gameObject());
  std::vector<float> events;
  s.onValueChanged.Subscribe([&](float v) { events.push_back(v); });
  rt.Frame();

  // Track from x = 640 - 200 to 640 + 200 pixels (600 units at 2/3).
  Input::TouchDown(0, {540, 360});  // a quarter in: the value jumps there
  rt.Frame();
  EXPECT_NEAR(s.value(), 0.25f, 1e-4f);
  ASSERT_EQ(events.size(), 1u);
  Input::TouchMove(0, {740, 360});
  rt.Frame();
  EXPECT_NEAR(s.value(), 0.75f, 1e-4f);
  Input::TouchMove(0, {740, 380});  // sideways only: same value, no event
  rt.Frame();
  Input::TouchMove(0, {2000, 360});  // past the end: clamped
  rt.Frame();
  Input::TouchUp(0);
  rt.Frame();
  EXPECT_EQ(s.value(), 1.0f);
  EXPECT_EQ(events.size(), 3u);
  EXPECT_EQ(events.back(), 1.0f);

  // The handle and fill follow the value.
  rt.Frame();
  EXPECT_NEAR(RectOf(*FindWidget("Handle")).screenCenter().x, 840, 0.01f);
  EXPECT_NEAR(RectOf(*FindWidget("Fill")).screenRect().w, 400, 0.01f);
}

TEST(Slider, SettingTheValueClampsRoundsAndStaysQuietWhenNothingChanges) {
  TestRuntime rt;
  rt.NewScene();
  Canvas& canvas = CreateCanvas("Ui");
  Slider& s = MakeSlider(*canvas.gameObject());
  int events = 0;
  s.onValueChanged.Subscribe([&](float) { ++events; });
  struct Step {
    float set;
    float expect;
    int events;
  };
  s.SetMaxValue(40);  // a fuel bar of a 40-litre tank
  const Step steps[] = {{12.5f, 12.5f, 1}, {12.5f, 12.5f, 1}, {-3, 0, 2},
                        {99, 40, 3},       {std::nanf(""), 0, 4}, {0, 0, 4}};
  for (const Step& st : steps) {
    s.SetValue(st.set);
    EXPECT_EQ(s.value(), st.expect) << st.set;
    EXPECT_EQ(events, st.events) << st.set;
  }
  s.wholeNumbers = true;
  s.SetValue(7.6f);
  EXPECT_EQ(s.value(), 8);
  s.SetValueWithoutNotify(20);
  EXPECT_EQ(events, 5);
  s.SetMaxValue(10);  // shrinking the range pulls the value in, and says so
  EXPECT_EQ(s.value(), 10);
  EXPECT_EQ(events, 6);
  EXPECT_NEAR(s.normalizedValue(), 1, 1e-6f);
}

TEST(Slider, NotInteractableIgnoresTheFinger) {
  TestRuntime rt;
  rt.NewScene();
  Canvas& canvas = CreateCanvas("Ui");
  Slider& s = MakeSlider(*canvas.gameObject());
  s.interactable = false;
  rt.Frame();
  DragScreen(rt, {540, 360}, {800, 360}, 3);
  EXPECT_EQ(s.value(), 0);
}

TEST(Label, RasterisesOnlyWhenWhatItShowsChanges) {
  TestRuntime rt;
  RenderModule::Current()->SetRasterizeEveryFrame(true);  // counts rasterisations per frame
  rt.NewScene();
  Canvas& canvas = CreateCanvas("Ui");
  GameObject& go = CreateUiObject(*canvas.gameObject(), "Coins", {0.5f, 0.5f}, {0, 0}, {400, 80});
  auto* label = go.AddComponent<Label>();
  label->text = "1250";
  label->bold = true;
  rt.Frame();
  ASSERT_EQ(label->rasterizations(), 1) << "drawn once";
  for (int i = 0; i < 5; ++i) {
    label->text = "1250";  // a HUD writing the same number every frame
    rt.Frame();
  }
  EXPECT_EQ(label->rasterizations(), 1);

  label->color = {1, 0, 0, 1};  // the balance flash: tinted, not redrawn
  rt.Frames(2);
  EXPECT_EQ(label->rasterizations(), 1);

  label->text = "1300";
  rt.Frames(2);
  EXPECT_EQ(label->rasterizations(), 2);
  label->fontSize = 48;
  rt.Frames(2);
  EXPECT_EQ(label->rasterizations(), 3);
  label->text = "Привет, İstanbul, Łódź";  // UTF-8 beyond Latin-1
  rt.Frame();
  EXPECT_EQ(label->rasterizations(), 4);
  EXPECT_GT(label->preferredSize().x, 100);
}

}  // namespace
}  // namespace rl::ui
