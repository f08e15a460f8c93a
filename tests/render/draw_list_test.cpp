// Geometry the draw list produces, measured by covered area and batch structure rather than by
// restating vertex positions.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

namespace rl {
namespace {

// Sums half the absolute cross product of two edges for each triangle, in the pixel space of the
// stored vertices. Winding does not matter, but overlapping triangles count twice, so a shape that
// folds over itself shows up as too much area.
float CoveredArea(const DrawList& list) {
  float sum = 0;
  auto v = list.vertices();
  auto idx = list.indices();
  for (const auto& b : list.batches()) {
    for (int t = 0; t + 2 < b.indexCount; t += 3) {
      // Indices are relative to their batch, so firstVertex has to be added to reach the shared
      // vertex array.
      const SDL_FPoint& a = v[b.firstVertex + idx[b.firstIndex + t]].position;
      const SDL_FPoint& p = v[b.firstVertex + idx[b.firstIndex + t + 1]].position;
      const SDL_FPoint& c = v[b.firstVertex + idx[b.firstIndex + t + 2]].position;
      sum += 0.5f * std::fabs((p.x - a.x) * (c.y - a.y) - (p.y - a.y) * (c.x - a.x));
    }
  }
  return sum;
}

TEST(DrawList, ShapesCoverTheirAreaUnderTheTransform) {
  struct Case {
    const char* name;
    void (*add)(DrawList&);
    float area;  // in pixels, after the 10x scale below
    float tolerance;
  };
  const Case cases[] = {
      {"rect", [](DrawList& l) { l.AddRect({0, 0, 3, 2}, Color::White()); }, 600, 0.01f},
      {"concave polygon",
       [](DrawList& l) {
         // An L made of a 3x1 foot and a 1x2 arm: 5 square units, or 500 pixels once both axes are
         // scaled by 10. Filling in the notch would give more.
         std::vector<Vec2> L{{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};
         l.AddPolygon(L, Color::White());
       },
       500, 0.01f},
      {"circle", [](DrawList& l) { l.AddCircle({0, 0}, 5, Color::White()); }, kPi * 2500, 0.01f},
      {"ring", [](DrawList& l) { l.AddRing({0, 0}, 3, 5, Color::White()); }, kPi * (2500 - 900), 0.01f},
      {"rounded rect",
       [](DrawList& l) { l.AddRoundedRect({0, 0, 10, 4}, 1, Color::White()); },
       (10 * 4 - (4 - kPi) * 1) * 100, 0.01f},
      // A rounded rect with an absurd radius is a stadium, not a bow tie.
      {"rounded rect, radius clamped",
       [](DrawList& l) { l.AddRoundedRect({0, 0, 10, 4}, 50, Color::White()); },
       (6 * 4 + kPi * 4) * 100, 0.01f},
      // Straight strip: length x thickness (thickness in pixels, length scaled).
      {"line strip pixels",
       [](DrawList& l) {
         // The 10 unit length becomes 100 pixels, while the default thickness of 4 is already in
         // pixels and stays unscaled: 400.
         std::vector<Vec2> pts{{0, 0}, {10, 0}};
         l.AddLineStrip(pts, 4, Color::White());
       },
       100 * 4, 0.01f},
      {"line strip local units",
       [](DrawList& l) {
         // With local units the thickness scales too, so 0.5 becomes 5 pixels and the area is 500.
         std::vector<Vec2> pts{{0, 0}, {10, 0}};
         l.AddLineStrip(pts, 0.5f, Color::White(), false, LineUnits::Local);
       },
       100 * 5, 0.01f},
      // A closed square outline, 2 px thick, mitred corners: outer minus inner square.
      {"outline",
       [](DrawList& l) {
         // The square is 100 pixels wide and the stroke is centred on its edge, one pixel to each
         // side. That leaves 102 squared minus 98 squared, 800 pixels.
         std::vector<Vec2> sq{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
         l.AddOutline(sq, 2, Color::White());
       },
       102 * 102 - 98 * 98, 0.01f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DrawList list;
    list.SetTransform(Affine2::Scale({10, 10}));
    c.add(list);
    // The tolerance is a fraction of the expected area, 1% here, which leaves room for circles
    // being built from straight segments.
    EXPECT_NEAR(CoveredArea(list), c.area, c.area * c.tolerance);
  }
}

TEST(DrawList, LineStripSharpTurnsAndRepeatsStayBounded) {
  DrawList list;
  // A hairpin and duplicated points: the bevel fallback must not throw spikes across the screen.
  std::vector<Vec2> pts{{0, 0}, {100, 0}, {100, 0}, {0, 1}, {0, 1}};
  // No transform is set, so these coordinates are pixels. The half thickness is 3, and the limits
  // below leave room for modest joins around x 0 to 100 but not for a long mitre at the hairpin.
  list.AddLineStrip(pts, 6, Color::White());
  for (const SDL_Vertex& v : list.vertices()) {
    EXPECT_GT(v.position.x, -20);
    EXPECT_LT(v.position.x, 120);
    EXPECT_LT(std::fabs(v.position.y), 20);
  }
  // Input too small to form a shape, a single point or a negative radius, must add no triangles at
  // all.
  DrawList empty;
  std::vector<Vec2> one{{1, 1}};
  empty.AddLineStrip(one, 3, Color::White());
  empty.AddPolygon(one, Color::White());
  empty.AddCircle({0, 0}, -1, Color::White());
  EXPECT_EQ(empty.triangleCount(), 0u);
}

TEST(DrawList, BatchesBreakOnlyOnTextureChanges) {
  std::vector<uint8_t> px(4 * 4 * 4, 255);
  auto texA = Texture::FromPixels(4, 4, px.data());
  auto texB = Texture::FromPixels(4, 4, px.data());
  DrawList list;
  // The rect and the circle both have no texture and share the first batch. The later plain rect
  // cannot rejoin it without changing the drawing order, so the sequence is none, A, none, B: four
  // batches.
  list.AddRect({0, 0, 1, 1}, Color::White());
  list.AddCircle({5, 5}, 2, Color::Black());
  list.AddTexture(texA.get(), {0, 0, 4, 4});
  list.AddTexture(texA.get(), {4, 0, 4, 4});
  list.AddRect({0, 0, 1, 1}, Color::White());
  list.AddTexture(texB.get(), {0, 0, 4, 4});
  list.AddTexture(texB.get(), {0, 0, 4, 4});
  ASSERT_EQ(list.batches().size(), 4u);
  EXPECT_EQ(list.batches()[0].texture, nullptr);
  EXPECT_EQ(list.batches()[1].texture, texA.get());
  // Two textured quads merged into one batch, with six indices each.
  EXPECT_EQ(list.batches()[1].indexCount, 12);
  EXPECT_EQ(list.batches()[3].texture, texB.get());
  // Every index stays inside its batch.
  for (const auto& b : list.batches())
    for (int i = 0; i < b.indexCount; ++i) {
      int k = list.indices()[b.firstIndex + i];
      EXPECT_TRUE(k >= 0 && k < b.vertexCount);
    }
  list.Clear();
  EXPECT_EQ(list.triangleCount(), 0u);
  EXPECT_TRUE(list.batches().empty());
}

TEST(DrawList, GradientRunsTopToBottomOnScreen) {
  DrawList list;
  // World-style transform (y flipped): the local top is the screen top.
  list.SetTransform({10, 0, 0, -10, 0, 100});
  std::vector<Vec2> quad{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  list.AddPolygonGradient(quad, Color(1, 0, 0), Color(0, 0, 1));
  for (const SDL_Vertex& v : list.vertices()) {
    if (v.position.y < 95) EXPECT_EQ(v.color.r, 255);  // screen top: the top colour
    else EXPECT_EQ(v.color.b, 255);
  }
}

TEST(DrawList, ClipRectsNestAndSplitBatches) {
  DrawList list;
  list.AddRect({0, 0, 10, 10}, Color::White());
  list.PushClipRect({0, 0, 100, 100});
  list.PushClipRect({50, 50, 100, 100});
  list.AddRect({0, 0, 10, 10}, Color::White());
  list.PopClipRect();
  list.PopClipRect();
  list.PopClipRect();  // unbalanced: logged, ignored
  // Both rects are untextured, so the clip change alone causes the split. Fatal on mismatch
  // because the second batch is indexed next.
  ASSERT_EQ(list.batches().size(), 2u);
  const auto& clipped = list.batches()[1];
  EXPECT_TRUE(clipped.clipped);
  EXPECT_EQ(clipped.clip.x, 50);
  // The inner clip is cut to the outer one: 50 to 150 meets 0 to 100, leaving 50 to 100, a width
  // of 50.
  EXPECT_EQ(clipped.clip.w, 50);
}

TEST(DrawList, CircleSegmentsFollowScreenSize) {
  DrawList list;
  // The radius is in local units: one pixel under the identity transform here, 200 pixels after
  // the scale below. The count must grow with the size on screen, yet stay between 8 and 160.
  int small = list.CircleSegments(1);
  list.SetTransform(Affine2::Scale({200, 200}));
  int big = list.CircleSegments(1);
  EXPECT_GE(small, 8);
  EXPECT_GT(big, small * 3);
  EXPECT_LE(big, 160);
}

}  // namespace
}  // namespace rl
