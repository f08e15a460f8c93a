// The hill silhouettes the menus and the house ad draw their backdrops with.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/testing/test_runtime.h"
#include "engine/ui/ridge_builder.h"
#include "tests/ui/ui_test_util.h"

namespace rl::ui {
namespace {

// The outline runs from the bottom-right corner right to left along the line and closes
// through the bottom-left corner; the line follows the two waves and stays within its limits,
// touching them where the waves would leave.
TEST(RidgeBuilder, TheOutlineFollowsTheWavesWithinItsLimits) {
  TestRuntime rt;
  rt.NewScene();
  Canvas& canvas = CreateCanvas("Backdrop");
  struct Case {
    const char* what;
    RidgeShape shape;
    float seed;
    bool touchesLimits;
  };
  const Case cases[] = {
      {"gentle, unclamped", {.steps = 32, .base = 0.5f, .amplitude = 0.2f, .frequency = 6, .detail = 0.05f}, 1.0f, false},
      {"clamped both ways", {.steps = 64, .base = 0.5f, .amplitude = 0.6f, .frequency = 9, .detail = 0.1f,
                             .detailFrequency = 20, .detailSeedScale = 2, .low = 0.2f, .high = 0.9f}, 0.3f, true},
      {"one step", {.steps = 1}, 0.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject& go = CreateUiObject(*canvas.gameObject(), c.what);
    const Image& img = AddRidge(go, c.shape, c.seed, Color::White(), Color::Black());
    ASSERT_EQ(img.polygon.size(), static_cast<size_t>(c.shape.steps) + 3);
    EXPECT_EQ(img.polygon.front(), Vec2(1, 0));
    EXPECT_EQ(img.polygon.back(), Vec2(0, 0));
    EXPECT_FALSE(img.raycastTarget) << "a backdrop must not take the touches of what is in front";
    bool atLimit = false;
    for (int i = 0; i <= c.shape.steps; ++i) {
      const Vec2 p = img.polygon[static_cast<size_t>(i) + 1];
      const float x = 1 - static_cast<float>(i) / c.shape.steps;
      const float wave = c.shape.base + c.shape.amplitude * std::sin(x * c.shape.frequency + c.seed) +
                         c.shape.detail * std::sin(x * c.shape.detailFrequency + c.seed * c.shape.detailSeedScale);
      EXPECT_FLOAT_EQ(p.x, x);
      EXPECT_GE(p.y, c.shape.low);
      EXPECT_LE(p.y, c.shape.high);
      if (wave >= c.shape.low && wave <= c.shape.high) {
        EXPECT_NEAR(p.y, wave, 1e-5f) << "at x " << x;
      }
      atLimit = atLimit || p.y == c.shape.low || p.y == c.shape.high;
    }
    EXPECT_EQ(atLimit, c.touchesLimits);
  }
}

// A bottom range spans its parent's whole width, sits on its bottom edge and is as tall as asked.
TEST(RidgeBuilder, ABottomRangeSpansTheWidthOfItsParent) {
  TestRuntime rt;
  rt.NewScene();
  Canvas& canvas = CreateCanvas("Backdrop");
  GameObject& parent = test::Panel(*canvas.gameObject(), "Sky", {0, 0}, {1000, 600});
  Image& img = CreateBottomRidge(parent, "Hills", 240, RidgeShape{}, 0, Color::White(), Color::Black());
  Canvas::ForceUpdateCanvases();
  const auto outer = RectOf(parent).GetWorldCorners();
  const auto inner = RectOf(*img.gameObject()).GetWorldCorners();
  const float unit = (outer[2].x - outer[0].x) / 1000;  // world units per reference unit
  EXPECT_NEAR(inner[0].x, outer[0].x, 0.01f);
  EXPECT_NEAR(inner[2].x, outer[2].x, 0.01f);
  EXPECT_NEAR(inner[0].y, outer[0].y, 0.01f);
  EXPECT_NEAR(inner[2].y - inner[0].y, 240 * unit, 0.01f);
}

}  // namespace
}  // namespace rl::ui
