/*
 * Stores a closed outline and, when the shapes are built, splits it into convex pieces for Box2D.
 */
#include "engine/physics/polygon_collider2d.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/physics/polygon_geometry.h"
#include "engine/physics/shape_builder.h"

namespace rl {

void PolygonCollider2D::SetPoints(std::vector<Vec2> pts) {
  points_ = std::move(pts);
  Refresh();
}

void PolygonCollider2D::BuildShapes(ShapeBuilder& out) const {
  pieces_->clear();
  std::vector<Vec2> body;
  body.reserve(points_.size());
  // The split runs on body-space points, so its distance and area limits are measured in the units
  // Box2D will use.
  for (Vec2 p : points_) body.push_back(out.ToBody(p));
  std::string error;
  if (!geom::DecomposeConvex(body, 8, *pieces_, error)) {
    Log::Error("Physics: polygon collider on '{}' refused: {}; no shape", out.owner(), error);
    pieces_->clear();
    return;
  }
  for (auto& piece : *pieces_) out.AddConvex(piece);
}

}  // namespace rl
