#pragma once
// Plane geometry the colliders need before Box2D sees a point: merging points that Box2D
// would assert on, convex hulls, and splitting a simple polygon into convex pieces.
//
// Convex split: ear clipping gives triangles (O(n²), outlines here are small), then
// Hertel–Mehlhorn merging joins neighbours across a shared diagonal while the union stays
// convex and within the vertex limit. The result has at most 4× the optimal piece count and in
// practice is close to optimal for the car and rock outlines of this game.
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace rl::geom {

// Box2D refuses vertices this close (b2_linearSlop) on chains and welds them on polygons.
constexpr float kMinPointSpacing = 0.005f;
// We merge with a hair of margin so that float noise never lands exactly on Box2D's limit.
constexpr float kMergeSpacing = kMinPointSpacing * 1.01f;

// Drops every point closer than kMergeSpacing to the previously kept one (and, for a loop,
// the last one when it is that close to the first). Returns how many were dropped.
int MergeClosePoints(std::vector<Vec2>& pts, bool loop);

// Twice the signed area: positive for a counter-clockwise outline.
float SignedArea2(const std::vector<Vec2>& pts);

// Convex hull, counter-clockwise, collinear points removed.
std::vector<Vec2> ConvexHull(std::vector<Vec2> pts);

// Whether the outline (closed) crosses itself.
bool SelfIntersects(const std::vector<Vec2>& outline);

// Splits a simple outline (either winding) into convex counter-clockwise pieces of at most
// `maxVertices` vertices, each a valid Box2D polygon. Returns false with `error` set when the
// outline cannot be split (self-intersecting, degenerate).
bool DecomposeConvex(const std::vector<Vec2>& outline, int maxVertices,
                     std::vector<std::vector<Vec2>>& pieces, std::string& error);

// A polygon Box2D accepts: 3 to 8 points, pairwise apart, convex hull of non-trivial area.
bool IsValidBox2DPolygon(const std::vector<Vec2>& convex);

}  // namespace rl::geom
