#pragma once
// Ear-clipping triangulation of a simple polygon, either winding. Shapes come from hand-written
// data, so the input is cleaned first: repeated points and collinear runs are dropped, and a
// polygon that collapses to nothing gives no triangles instead of failing. A self-intersecting
// outline still yields triangles (the clipper falls back to the least-bad ear) but they may
// overlap.
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace rl {

// Indices into `points`, three per triangle, every triangle counter-clockwise.
std::vector<int> Triangulate(std::span<const Vec2> points);
// Same, appending to `out` (no allocation once `out` has grown).
void Triangulate(std::span<const Vec2> points, std::vector<int>& out);

// Signed area: positive for counter-clockwise (y up).
float SignedArea(std::span<const Vec2> points);

}  // namespace rl
