#pragma once
// An open polyline that collides on both sides (ramps, planks, walls). Each segment is its own
// two-sided edge, so a wheel may catch where two segments meet at a sharp angle: use
// ChainCollider2D for ground that is driven over.
#include <vector>

#include "engine/physics/collider2d.h"

namespace rl {

class EdgeCollider2D : public ComponentT<EdgeCollider2D, Collider2D> {
 public:
  const std::vector<Vec2>& points() const { return points_; }
  void SetPoints(std::vector<Vec2> pts);

 protected:
  void BuildShapes(ShapeBuilder& out) const override;

 private:
  std::vector<Vec2> points_;
};

}  // namespace rl
