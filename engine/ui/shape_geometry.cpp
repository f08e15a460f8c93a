/*
 * Builds outline point lists for UI shapes and cuts polygons by lines. The outlines run from +x
 * towards +y, the winding ClipConvex needs of its clip polygon. ClipConvex calls ClipLeftOf for
 * one clip edge after another, each cut working on the result of the last.
 */
#include "engine/ui/shape_geometry.h"

#include <algorithm>
#include <cmath>

namespace rl::ui::shapes {

std::vector<Vec2> RectPoints(const Rect& r) {
  return {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
}

std::vector<Vec2> RoundedRectPoints(const Rect& r, float radius, int segs) {
  radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
  // Segs below 1 would divide by zero in the angle step below.
  if (radius <= 0 || segs < 1) return RectPoints(r);
  std::vector<Vec2> out;
  const Vec2 centers[4] = {{r.x + r.w - radius, r.y + radius},
                           {r.x + r.w - radius, r.y + r.h - radius},
                           {r.x + radius, r.y + r.h - radius},
                           {r.x + radius, r.y + radius}};
  for (int c = 0; c < 4; ++c) {
    const float start = -90.0f + 90.0f * static_cast<float>(c);
    // Both arc ends are included, so a corner gives segs + 1 points: 8 segments make 36 points in
    // all.
    for (int i = 0; i <= segs; ++i) {
      const float a = (start + 90.0f * static_cast<float>(i) / static_cast<float>(segs)) * kDeg2Rad;
      out.push_back({centers[c].x + std::cos(a) * radius, centers[c].y + std::sin(a) * radius});
    }
  }
  return out;
}

std::vector<Vec2> EllipsePoints(const Rect& r, int segments) {
  segments = std::max(segments, 8);
  std::vector<Vec2> out;
  const Vec2 c = r.center();
  for (int i = 0; i < segments; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    out.push_back({c.x + std::cos(a) * r.w * 0.5f, c.y + std::sin(a) * r.h * 0.5f});
  }
  return out;
}

std::vector<Vec2> ClipLeftOf(const std::vector<Vec2>& poly, Vec2 a, Vec2 b) {
  std::vector<Vec2> out;
  const Vec2 d = b - a;
  auto side = [&](Vec2 p) { return Vec2::Cross(d, p - a); };
  for (size_t i = 0; i < poly.size(); ++i) {
    const Vec2 p = poly[i], q = poly[(i + 1) % poly.size()];
    const float sp = side(p), sq = side(q);
    if (sp >= 0) out.push_back(p);
    // An edge that changes sides adds its crossing point: sp = 3 and sq = -1 give 3/4 of the way
    // from p to q. Since the sides differ, the divisor is not zero.
    if ((sp >= 0) != (sq >= 0)) out.push_back(p + (q - p) * (sp / (sp - sq)));
  }
  return out;
}

std::vector<Vec2> ClipConvex(std::vector<Vec2> poly, const std::vector<Vec2>& clip) {
  for (size_t i = 0; i < clip.size() && poly.size() >= 3; ++i)
    poly = ClipLeftOf(poly, clip[i], clip[(i + 1) % clip.size()]);
  // Callers get at least three points or none.
  if (poly.size() < 3) poly.clear();
  return poly;
}

Rect Inflate(const Rect& r, float by) { return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by}; }

}  // namespace rl::ui::shapes
