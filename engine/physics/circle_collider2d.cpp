/*
 * Gives ShapeBuilder one circle at the collider's origin, and rebuilds it when the radius changes.
 */
#include "engine/physics/circle_collider2d.h"

#include "engine/physics/shape_builder.h"

namespace rl {

void CircleCollider2D::SetRadius(float r) {
  radius_ = r;
  Refresh();
}

void CircleCollider2D::BuildShapes(ShapeBuilder& out) const {
  out.AddCircle(out.ToBody({0, 0}), out.ScaleLength(radius_));
}

}  // namespace rl
