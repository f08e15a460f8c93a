/*
 * Stores a polyline and turns each pair of neighbouring points into a separate two-sided edge
 * whenever the shapes are built.
 */
#include "engine/physics/edge_collider2d.h"

#include "engine/core/log.h"
#include "engine/physics/polygon_geometry.h"
#include "engine/physics/shape_builder.h"

namespace rl {

void EdgeCollider2D::SetPoints(std::vector<Vec2> pts) {
  points_ = std::move(pts);
  Refresh();
}

void EdgeCollider2D::BuildShapes(ShapeBuilder& out) const {
  std::vector<Vec2> body;
  // Converted before merging, so spacing is judged after scaling: points 0.01 apart at scale 0.1
  // end up 0.001 apart and merge.
  for (Vec2 p : points_) body.push_back(out.ToBody(p));
  int dropped = geom::MergeClosePoints(body, false);
  if (dropped > 0)
    Log::Error("Physics: edge collider on '{}' had {} point(s) closer than {} m; merged",
               out.owner(), dropped, geom::kMinPointSpacing);
  if (body.size() < 2) {
    Log::Error("Physics: edge collider on '{}' needs at least 2 distinct points; no shape",
               out.owner());
    return;
  }
  for (size_t i = 0; i + 1 < body.size(); ++i) out.AddTwoSidedEdge(body[i], body[i + 1]);
}

}  // namespace rl
