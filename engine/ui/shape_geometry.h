#pragma once
// Outlines of the UI's vector shapes and the cuts that make fill gauges, in any local space.
#include <vector>

#include "engine/core/math.h"
#include "engine/render/affine.h"

namespace rl::ui::shapes {

std::vector<Vec2> RectPoints(const Rect& r);
// Corner arcs of `segmentsPerCorner` pieces; the radius is limited to half the shorter side.
std::vector<Vec2> RoundedRectPoints(const Rect& r, float radius, int segmentsPerCorner);
std::vector<Vec2> EllipsePoints(const Rect& r, int segments);
// The part of `poly` on the side of the line through `a` -> `b` to its left.
std::vector<Vec2> ClipLeftOf(const std::vector<Vec2>& poly, Vec2 a, Vec2 b);
// The part of `poly` inside the convex polygon `clip` (counter-clockwise).
std::vector<Vec2> ClipConvex(std::vector<Vec2> poly, const std::vector<Vec2>& clip);
// Grows (or shrinks, negative) a rectangle on every side.
Rect Inflate(const Rect& r, float by);

}  // namespace rl::ui::shapes
