#include <gtest/gtest.h>

#include "engine/render/render_module.h"
#include "engine/testing/test_runtime.h"
#include "engine/core/world.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/slider.h"
#include "tests/ui/ui_test_util.h"

namespace rl::ui {
namespace {

void ExpectNear(Vec2 a, Vec2 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 0.01f) << what;
  EXPECT_NEAR(a.y, b.y, 0.01f) << what;
}

TEST(CanvasScaling, TheDesignFitsEveryScreenAndGrowsOnTheLongSide) {
  struct Case {
    Vec2 screen;
    float scale;
    Vec2 canvas;
  };
  const Case cases[] = {
      {{1920, 1080}, 1.0f, {1920, 1080}},
      {{1280, 720}, 2.0f / 3.0f, {1920, 1080}},
      {{2400, 1080}, 1.0f, {2400, 1080}},  // wide phone: full-size HUD, wider middle
      {{1024, 768}, 1024.0f / 1920.0f, {1920, 1440}},
      {{3840, 2160}, 2.0f, {1920, 1080}},
  };
  CanvasScaling scaling;
  for (const Case& c : cases) {
    const float s = scaling.ScaleFactor(c.screen);
    EXPECT_NEAR(s, c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y;
    ExpectNear(c.screen / s, c.canvas, "canvas size");
  }
  EXPECT_GT(scaling.ScaleFactor({0, 0}), 0.0f);
  CanvasScaling byWidth;
  byWidth.mode = CanvasScaleMode::MatchWidthOrHeight;
  byWidth.matchWidthOrHeight = 0;
  EXPECT_NEAR(byWidth.ScaleFactor({2400, 1080}), 1.25f, 1e-4f);
}

TEST(CanvasScaling, CornerWidgetsKeepTheirPlaceAndSizeOnRealScreens) {
  // A 200x100 pause button 60 units in from the top-right corner of the design.
  struct Case {
    int w, h;
    Rect pixels;  // y up
  };
  const Case cases[] = {
      {1280, 720, {1280 - 260 * 2 / 3.0f, 720 - 160 * 2 / 3.0f, 200 * 2 / 3.0f, 100 * 2 / 3.0f}},
      {2400, 1080, {2400 - 260, 1080 - 160, 200, 100}},
  };
  for (const Case& c : cases) {
    TestRuntime rt;
    rt.NewScene();
    rt.app().FindModule<RenderModule>()->SetWindowSize(c.w, c.h);
    Canvas& canvas = CreateCanvas("Hud");
    GameObject& pause = CreateUiObject(*canvas.gameObject(), "Pause", {1, 1}, {-60, -60}, {200, 100});
    RectOf(pause).pivot = {1, 1};
    rt.Frame();
    const Rect r = RectOf(pause).screenRect();
    EXPECT_NEAR(r.x, c.pixels.x, 0.05f) << c.w;
    EXPECT_NEAR(r.y, c.pixels.y, 0.05f) << c.w;
    EXPECT_NEAR(r.w, c.pixels.w, 0.05f) << c.w;
    EXPECT_NEAR(r.h, c.pixels.h, 0.05f) << c.w;
    // The transform's world position is the pivot on screen, refreshed by the layout pass.
    ExpectNear(pause.transform().position().xy(), {r.x + r.w, r.y + r.h}, "pivot");
  }
}

TEST(RectTransform, AnchorsPivotInsetsAndRotationMapToTheScreen) {
  TestRuntime rt;
  rt.NewScene();  // 1280x720: 2/3 pixel per unit
  Canvas& canvas = CreateCanvas("Ui");
  GameObject& panel = CreateUiObject(*canvas.gameObject(), "Panel");
  RectOf(panel).SetInsets(60, 60, 30, 90);  // stretched over the canvas, inset
  EXPECT_EQ(RectOf(panel).size(), Vec2(1800, 960));
  EXPECT_EQ(RectOf(panel).offsetMin(), Vec2(60, 90));
  EXPECT_EQ(RectOf(panel).offsetMax(), Vec2(-60, -30));

  GameObject& child = CreateUiObject(panel, "Child", {0, 0}, {30, 30}, {300, 150});
  RectOf(child).pivot = {0, 0};
  auto corners = RectOf(child).GetWorldCorners();
  const float k = 2.0f / 3.0f;
  ExpectNear(corners[0], {(60 + 30) * k, (90 + 30) * k}, "bottom-left");
  ExpectNear(corners[2], {(60 + 330) * k, (90 + 180) * k}, "top-right");

  child.transform().SetLocalRotation(90);  // about its pivot, the bottom-left corner
  corners = RectOf(child).GetWorldCorners();
  ExpectNear(corners[3], {90 * k, (120 + 300) * k}, "bottom-right turned up");
  EXPECT_TRUE(RectOf(child).ContainsScreenPoint({(90 - 75) * k, (120 + 150) * k}));
  EXPECT_FALSE(RectOf(child).ContainsScreenPoint({(90 + 75) * k, (120 + 150) * k}));

  child.transform().SetLocalScale({0, 0, 1});  // a popup at the start of its grow
  EXPECT_FALSE(RectOf(child).ContainsScreenPoint(corners[0]));
}

TEST(RectTransform, AReparentedRectSeesItsNewCanvasAndParent) {
  TestRuntime rt;
  rt.NewScene();
  Canvas& first = CreateCanvas("First");
  Canvas& second = CreateCanvas("Second", 5);
  GameObject& small = test::Panel(*first.gameObject(), "Small", {0, 0}, {200, 100});
  GameObject& large = test::Panel(*second.gameObject(), "Large", {300, 0}, {600, 400});
  GameObject& rect = CreateUiObject(small, "Rect");
  RectOf(rect).StretchToParent();
  EXPECT_EQ(RectOf(rect).canvas(), &first);
  EXPECT_EQ(RectOf(rect).size(), Vec2(200, 100));  // asked once: the answer is remembered

  rect.SetParent(&large, false);
  EXPECT_EQ(RectOf(rect).canvas(), &second);
  EXPECT_EQ(RectOf(rect).parentRect(), &RectOf(large));
  EXPECT_EQ(RectOf(rect).size(), Vec2(600, 400));
  ExpectNear(RectOf(rect).screenCenter(), RectOf(large).screenCenter(), "centre on the new parent");

  // A canvas of its own, added later, makes it a root: it takes the canvas's size.
  Canvas* own = rect.AddComponent<Canvas>();
  EXPECT_EQ(RectOf(rect).size(), own->canvasSize());
}

TEST(HorizontalLayoutGroup, PaddingSpacingAndAlignmentPlaceTheChildren) {
  TestRuntime rt;
  rt.NewScene();
  Canvas& canvas = CreateCanvas("Ui");
  GameObject& row = CreateUiObject(*canvas.gameObject(), "Row", {0.5f, 0.5f}, {0, 0}, {1000, 200});
  auto* group = row.AddComponent<HorizontalLayoutGroup>();
  group->padding = {20, 20, 5, 5};
  group->spacing = 35;
  for (int i = 0; i < 3; ++i) CreateUiObject(row, "Item" + std::to_string(i), {0.5f, 0.5f}, {0, 0}, {100, 50 + 20.0f * i});
  row.GetChild(1)->AddComponent<Image>();
  GameObject& hidden = CreateUiObject(row, "Hidden", {0.5f, 0.5f}, {0, 0}, {100, 50});
  hidden.SetActive(false);  // inactive children take no room

  group->Apply();
  // Left edges in the row's space (origin at the row's centre): -500 + 20, then +100 +35.
  float expectLeft[] = {-480, -345, -210};
  for (int i = 0; i < 3; ++i) {
    const Rect r = RectOf(*row.GetChild(i)).canvasRect();
    EXPECT_NEAR(r.x - 960, expectLeft[i], 0.01f) << i;
    EXPECT_NEAR(r.y + r.h - 540, 100 - 5, 0.01f) << i << " hangs from the top padding";
  }
  EXPECT_EQ(group->preferredSize(), Vec2(20 + 300 + 70 + 20, 90 + 10));

  group->childAlignment = TextAnchor::MiddleCenter;
  group->childControlHeight = group->childForceExpandHeight = true;
  group->Apply();
  const Rect first = RectOf(*row.GetChild(0)).canvasRect();
  EXPECT_NEAR(first.x - 960, -500 + 20 + (960 - 370) / 2.0f, 0.01f);
  EXPECT_NEAR(first.h, 190, 0.01f);

  auto* fitter = row.AddComponent<ContentSizeFitter>();
  fitter->Apply();
  EXPECT_NEAR(RectOf(row).width(), 410, 0.01f);
}

// The frame's layout pass remembers the canvas's tree between frames: widgets added, hidden,
// reordered or destroyed after a pass are laid out on the next as a fresh walk would, and
// every transform sits where its rectangle says.
TEST(CanvasLayout, ThePassFollowsTheTreeAsItChanges) {
  TestRuntime rt;
  rt.NewScene();
  Canvas& canvas = CreateCanvas("Ui");
  GameObject& row = CreateUiObject(*canvas.gameObject(), "Row", {0.5f, 0.5f}, {0, 0}, {10, 100});
  row.AddComponent<HorizontalLayoutGroup>()->spacing = 10;
  row.AddComponent<ContentSizeFitter>();
  auto card = [&](const std::string& name) -> GameObject& {
    return CreateUiObject(row, name, {0.5f, 0.5f}, {0, 0}, {100, 50});
  };
  card("A");
  rt.Frame();
  EXPECT_NEAR(RectOf(row).width(), 100, 0.01f);

  GameObject& b = card("B");
  GameObject& c = card("C");
  rt.Frame();
  EXPECT_NEAR(RectOf(row).width(), 320, 0.01f) << "cards added after a pass";
  EXPECT_NEAR(RectOf(c).canvasRect().x - RectOf(row).canvasRect().x, 220, 0.01f);

  b.SetActive(false);
  rt.Frame();
  EXPECT_NEAR(RectOf(row).width(), 210, 0.01f) << "a hidden card takes no room";
  b.SetActive(true);

  c.SetSiblingIndex(0);
  rt.Frame();
  EXPECT_NEAR(RectOf(c).canvasRect().x, RectOf(row).canvasRect().x, 0.01f) << "C moved first";

  World::Get().Destroy(&b);
  rt.Frame();
  rt.Frame();
  EXPECT_NEAR(RectOf(row).width(), 210, 0.01f) << "a destroyed card is gone from the row";

  // A slider added later: its fill follows the value it was given before it had one.
  GameObject& bar = CreateUiObject(*canvas.gameObject(), "Bar", {0.5f, 0.2f}, {0, 0}, {400, 40});
  auto* slider = bar.AddComponent<Slider>();
  slider->SetValueWithoutNotify(0.25f);
  GameObject& fill = CreateUiObject(bar, "Fill");
  RectOf(fill).StretchToParent();
  slider->fillRect = &RectOf(fill);
  rt.Frame();
  EXPECT_FLOAT_EQ(RectOf(fill).anchorMax.x, 0.25f);

  // Every transform at its rectangle's pivot, as computed up the parent chain.
  for (GameObject* go : {&row, &c, &bar, &fill, row.Find("A")}) {
    const Vec2 p = RectOf(*go).localPivotPosition();
    EXPECT_NEAR(go->transform().localPosition().x, p.x, 1e-3f) << go->name();
    EXPECT_NEAR(go->transform().localPosition().y, p.y, 1e-3f) << go->name();
  }
}

}  // namespace
}  // namespace rl::ui
