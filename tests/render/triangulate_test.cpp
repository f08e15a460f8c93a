// Triangulation is judged by what the player would see: the triangles must cover the polygon
// exactly (area sum equals the polygon's area, none flipped), whatever the winding and however
// sloppy the authored points are.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/render/triangulate.h"

namespace rl {
namespace {

struct Case {
  std::string name;
  std::vector<Vec2> points;
  float area;  // expected covered area
};

std::vector<Vec2> Reversed(std::vector<Vec2> v) { return {v.rbegin(), v.rend()}; }

float Covered(const std::vector<Vec2>& pts, const std::vector<int>& idx, bool* allCcw) {
  float sum = 0;
  *allCcw = true;
  for (size_t t = 0; t + 2 < idx.size(); t += 3) {
    Vec2 a = pts[idx[t]], b = pts[idx[t + 1]], c = pts[idx[t + 2]];
    float cross = Vec2::Cross(b - a, c - a);
    if (cross < -1e-5f) *allCcw = false;
    sum += 0.5f * std::fabs(cross);
  }
  return sum;
}

std::vector<Case> Cases() {
  std::vector<Case> c;
  c.push_back({"square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 4});
  c.push_back({"concave_L", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}, 5});
  // A "U" has two reflex vertices and ears that would cut across the notch.
  c.push_back({"concave_U", {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}, 7});
  c.push_back({"collinear_runs", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {0, 2}, {0, 1}}, 6});
  c.push_back({"duplicates", {{0, 0}, {0, 0}, {4, 0}, {4, 0}, {4, 1}, {0, 1}, {0, 0}}, 4});
  // Terrain-like: a long wavy top over a flat bottom, the typical ground chunk.
  std::vector<Vec2> ground;
  for (int i = 0; i <= 40; ++i) ground.push_back({static_cast<float>(i), 5 + std::sin(i * 0.7f)});
  ground.push_back({40, 0});
  ground.push_back({0, 0});
  float a = 0;
  for (size_t i = 0; i < ground.size(); ++i)
    a += Vec2::Cross(ground[i], ground[(i + 1) % ground.size()]);
  c.push_back({"wavy_ground_clockwise", ground, std::fabs(a) * 0.5f});
  return c;
}

TEST(Triangulate, CoversPolygonExactlyInBothWindings) {
  for (const Case& tc : Cases()) {
    for (bool reverse : {false, true}) {
      std::vector<Vec2> pts = reverse ? Reversed(tc.points) : tc.points;
      std::vector<int> idx = Triangulate(pts);
      SCOPED_TRACE(tc.name + (reverse ? " reversed" : ""));
      ASSERT_EQ(idx.size() % 3, 0u);
      for (int i : idx) ASSERT_TRUE(i >= 0 && i < static_cast<int>(pts.size()));
      bool ccw = false;
      EXPECT_NEAR(Covered(pts, idx, &ccw), tc.area, 1e-3f * std::max(1.0f, tc.area));
      EXPECT_TRUE(ccw) << "a triangle came out clockwise";
      EXPECT_NEAR(std::fabs(SignedArea(pts)), tc.area, 1e-3f * std::max(1.0f, tc.area));
    }
  }
}

TEST(Triangulate, DegenerateInputGivesNothingAndNeverCrashes) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<std::vector<Vec2>> bad = {
      {},
      {{1, 1}},
      {{0, 0}, {1, 1}},
      {{0, 0}, {1, 1}, {2, 2}, {3, 3}},  // all on one line
      {{5, 5}, {5, 5}, {5, 5}},          // one point, repeated
      {{0, 0}, {nan, 1}, {1, 1}},
  };
  for (size_t i = 0; i < bad.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(Triangulate(bad[i]).empty());
  }
}

TEST(Triangulate, SelfIntersectingOutlineStillTerminates) {
  // A bow tie: no valid triangulation exists; we only require triangles that stay in range.
  std::vector<Vec2> bow{{0, 0}, {2, 2}, {2, 0}, {0, 2}};
  std::vector<int> idx = Triangulate(bow);
  EXPECT_EQ(idx.size() % 3, 0u);
  for (int i : idx) EXPECT_TRUE(i >= 0 && i < 4);
}

}  // namespace
}  // namespace rl
