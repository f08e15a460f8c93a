/*
 * Checks which part of an Image its fill settings leave visible by measuring outlines, without
 * drawing. Area and Bounds turn the point lists from ShapePoints and FilledParts into a share of
 * the whole shape and an enclosing box. A second test probes a circle's touch area through
 * Raycast, in screen pixels.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/testing/test_runtime.h"
#include "tests/ui/ui_test_util.h"

namespace rl::ui {
namespace {

// Shoelace sum: cross products of neighbouring corners add up to twice the signed area, and abs
// makes the winding irrelevant. The modulo closes the outline.
float Area(const std::vector<Vec2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) a += Vec2::Cross(p[i], p[(i + 1) % p.size()]);
  return std::abs(a) * 0.5f;
}

// The corner is the smallest x and y, so with y up the top edge is y + h. Without points the
// result is a negative size.
Rect Bounds(const std::vector<std::vector<Vec2>>& parts) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (auto& part : parts)
    for (Vec2 p : part) {
      x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
      x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
  return {x0, y0, x1 - x0, y1 - y0};
}

TEST(ImageFill, GaugesShowTheFilledShareFromTheirOrigin) {
  TestRuntime rt;
  rt.NewScene();
  Canvas& canvas = CreateCanvas("Hud");
  auto* img = test::Panel(*canvas.gameObject(), "Gauge", {0, 0}, {400, 200}).GetComponent<Image>();
  struct Case {
    ImageShape shape;
    FillMethod method;
    FillOrigin origin;
    float amount;
    float share;      // of the whole shape's area
    float boundsX;    // left edge of what is shown (rect space, centre origin)
    float boundsTop;  // top edge
  };
  // The rect runs from -200 to 200 and -100 to 100. Horizontal from the End at 0.3 keeps 120
  // units, so its left edge is 200 - 120 = 80. Vertical from the Start at 0.25 keeps 50, so its
  // top is -50.
  const Case cases[] = {
      {ImageShape::Rect, FillMethod::Horizontal, FillOrigin::Start, 0.3f, 0.3f, -200, 100},
      {ImageShape::Rect, FillMethod::Horizontal, FillOrigin::End, 0.3f, 0.3f, 80, 100},
      {ImageShape::Rect, FillMethod::Vertical, FillOrigin::Start, 0.25f, 0.25f, -200, -50},
      {ImageShape::Rect, FillMethod::Radial360, FillOrigin::Start, 0.25f, 0.25f, -200, 100},
      {ImageShape::Circle, FillMethod::Radial360, FillOrigin::Start, 0.75f, 0.75f, -200, 100},
      {ImageShape::Rect, FillMethod::None, FillOrigin::Start, 0.1f, 1.0f, -200, 100},
      {ImageShape::Rect, FillMethod::Horizontal, FillOrigin::Start, 7.0f, 1.0f, -200, 100},
  };
  for (const Case& c : cases) {
    img->shape = c.shape;
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    img->fillAmount = c.amount;
    img->fillClockwise = false;
    const float whole = Area(img->ShapePoints());
    float shown = 0;
    const auto parts = img->FilledParts();
    for (auto& p : parts) shown += Area(p);
    const int row = static_cast<int>(&c - cases);
    EXPECT_NEAR(shown / whole, c.share, 0.01f) << "case " << row;
    const Rect b = Bounds(parts);
    EXPECT_NEAR(b.x, c.boundsX, 1.0f) << "case " << row;
    EXPECT_NEAR(b.y + b.h, c.boundsTop, 1.0f) << "case " << row;
  }
  // Counter-clockwise from the top, a quarter covers the upper-left; clockwise the upper-right.
  img->shape = ImageShape::Rect;
  // Origin Start and counter-clockwise carry over from the last table row.
  img->fillMethod = FillMethod::Radial360;
  img->fillAmount = 0.25f;
  EXPECT_LT(Bounds(img->FilledParts()).x + Bounds(img->FilledParts()).w, 1.0f);
  img->fillClockwise = true;
  EXPECT_GT(Bounds(img->FilledParts()).x, -1.0f);
  img->fillAmount = 0;
  EXPECT_TRUE(img->FilledParts().empty());
}

TEST(ImageFill, CirclesCatchTouchesOnlyInsideTheirRound) {
  TestRuntime rt;
  rt.NewScene();
  Canvas& canvas = CreateCanvas("Hud");
  auto* img = test::Panel(*canvas.gameObject(), "Dial", {0, 0}, {300, 300}).GetComponent<Image>();
  img->shape = ImageShape::Circle;
  const float k = 2.0f / 3.0f;  // pixels per unit at 1280x720
  EXPECT_TRUE(img->Raycast({640, 360}));
  EXPECT_TRUE(img->Raycast({640 + 140 * k, 360}));
  // 140 units along both axes is about 198 from the centre, past the radius of 150 but still
  // inside the square.
  EXPECT_FALSE(img->Raycast({640 + 140 * k, 360 + 140 * k})) << "the rectangle's corner";
}

}  // namespace
}  // namespace rl::ui
