#pragma once
// A circle: wheels, coins, the driver's head. The radius is scaled by the larger of the
// object's two scale factors.
#include "engine/physics/collider2d.h"

namespace rl {

class CircleCollider2D : public ComponentT<CircleCollider2D, Collider2D> {
 public:
  float radius() const { return radius_; }
  void SetRadius(float r);

 protected:
  void BuildShapes(ShapeBuilder& out) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace rl
