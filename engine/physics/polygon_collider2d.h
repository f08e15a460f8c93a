#pragma once
// A closed outline of any shape (car bodies, rocks). Box2D only takes convex polygons of at
// most 8 vertices, so a concave or long outline is split into convex pieces first. Winding may
// be either way; points closer than 0.005 m are merged; a self-intersecting or degenerate
// outline is rejected with a logged error and gives no shape.
#include <vector>

#include "engine/physics/collider2d.h"

namespace rl {

class PolygonCollider2D : public ComponentT<PolygonCollider2D, Collider2D> {
 public:
  const std::vector<Vec2>& points() const { return points_; }
  void SetPoints(std::vector<Vec2> pts);
  // Number of convex pieces Box2D holds for the outline (0 before enabling or when rejected).
  int pieceCount() const { return static_cast<int>(pieces_->size()); }

 protected:
  void BuildShapes(ShapeBuilder& out) const override;

 private:
  std::vector<Vec2> points_;
  mutable Transient<std::vector<std::vector<Vec2>>> pieces_;  // cache of the last decomposition
};

}  // namespace rl
