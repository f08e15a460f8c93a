/*
 * Turns collider geometry into Box2D shapes in the frame of the body that will carry them. The Add
 * methods do no mapping, so callers first pass points through ToBody and lengths through
 * ScaleLength. Accepted shapes collect in one list, and a refused one leaves the earlier ones in
 * place.
 */
#include "engine/physics/shape_builder.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/polygon_geometry.h"

namespace rl {

namespace {
b2Vec2 B2(Vec2 v) { return {v.x, v.y}; }
bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
}  // namespace

// Two negative scale factors amount to a half turn and keep the winding, so only a negative
// product counts as mirrored. The transform is held by reference and must outlive the builder.
ShapeBuilder::ShapeBuilder(const Transform& collider, Vec2 offset, Vec2 bodyPos, float bodyDeg,
                           std::string owner)
    : collider_(collider),
      offset_(offset),
      body_pos_(bodyPos),
      body_deg_(bodyDeg),
      scale_(collider.lossyScale()),
      mirrored_(scale_.x * scale_.y < 0),
      owner_(std::move(owner)) {}

// The offset is added before the transform, so it scales and turns with the collider. With the
// body at (10, 0) turned 90°, world point (10, 2) becomes (0, 2) and then (2, 0).
Vec2 ShapeBuilder::ToBody(Vec2 local) const {
  Vec2 world = collider_.TransformPoint(local + offset_);
  return (world - body_pos_).Rotated(-body_deg_);
}

// Signs are ignored: a scale of (2, -3) turns 0.5 into 1.5.
float ShapeBuilder::ScaleLength(float r) const {
  return r * std::max(std::fabs(scale_.x), std::fabs(scale_.y));
}

void ShapeBuilder::AddCircle(Vec2 center, float radius) {
  // Written as a negated comparison so that a NaN radius is refused too.
  if (!(radius > geom::kMinPointSpacing) || !std::isfinite(radius) || !Finite(center)) {
    Log::Error("Physics: circle collider on '{}' has radius {} (must be above {} m); no shape",
               owner_, radius, geom::kMinPointSpacing);
    return;
  }
  auto s = std::make_unique<b2CircleShape>();
  s->m_p = B2(center);
  s->m_radius = radius;
  shapes_.push_back(std::move(s));
}

void ShapeBuilder::AddConvex(const std::vector<Vec2>& pts) {
  for (Vec2 p : pts)
    if (!Finite(p)) {
      Log::Error("Physics: collider on '{}' has a point that is not a number; no shape", owner_);
      return;
    }
  if (!geom::IsValidBox2DPolygon(pts)) {
    Log::Error("Physics: collider on '{}' gives a degenerate polygon ({} points); no shape",
               owner_, pts.size());
    return;
  }
  std::vector<b2Vec2> v;
  for (Vec2 p : pts) v.push_back(B2(p));
  auto s = std::make_unique<b2PolygonShape>();
  s->Set(v.data(), static_cast<int32>(v.size()));
  shapes_.push_back(std::move(s));
}

void ShapeBuilder::AddTwoSidedEdge(Vec2 a, Vec2 b) {
  // Edges too short or not finite are dropped without a log line.
  if (!Finite(a) || !Finite(b) || Vec2::Distance(a, b) <= geom::kMergeSpacing) return;
  auto s = std::make_unique<b2EdgeShape>();
  s->SetTwoSided(B2(a), B2(b));
  shapes_.push_back(std::move(s));
}

void ShapeBuilder::AddChain(std::vector<Vec2> pts, bool loop, Vec2 prevGhost, Vec2 nextGhost) {
  for (Vec2 p : pts)
    if (!Finite(p)) {
      Log::Error("Physics: chain collider on '{}' has a point that is not a number; no shape",
                 owner_);
      return;
    }
  // Merging comes before the count because it can leave too few points: an open chain whose two
  // points merge has one left and is refused. The points were taken by value, so the caller's list
  // is untouched.
  int dropped = geom::MergeClosePoints(pts, loop);
  if (dropped > 0)
    Log::Error("Physics: chain collider on '{}' had {} point(s) closer than {} m; merged",
               owner_, dropped, geom::kMinPointSpacing);
  size_t need = loop ? 3 : 2;
  if (pts.size() < need) {
    Log::Error("Physics: chain collider on '{}' needs at least {} distinct points, has {}; no "
               "shape", owner_, need, pts.size());
    return;
  }
  std::vector<b2Vec2> v;
  v.reserve(pts.size());
  for (Vec2 p : pts) v.push_back(B2(p));
  auto s = std::make_unique<b2ChainShape>();
  // A loop takes its neighbours from its own points, so the ghosts are used for open chains only.
  if (loop)
    s->CreateLoop(v.data(), static_cast<int32>(v.size()));
  else
    s->CreateChain(v.data(), static_cast<int32>(v.size()), B2(prevGhost), B2(nextGhost));
  shapes_.push_back(std::move(s));
}

}  // namespace rl
