/*
 * Hands a box to ShapeBuilder as four corners around the collider's origin, and rebuilds it when
 * the size changes.
 */
#include "engine/physics/box_collider2d.h"

#include <algorithm>

#include "engine/physics/shape_builder.h"

namespace rl {

void BoxCollider2D::SetSize(Vec2 s) {
  size_ = s;
  Refresh();
}

void BoxCollider2D::BuildShapes(ShapeBuilder& out) const {
  Vec2 h = size_ * 0.5f;
  std::vector<Vec2> corners{out.ToBody({-h.x, -h.y}), out.ToBody({h.x, -h.y}),
                            out.ToBody({h.x, h.y}), out.ToBody({-h.x, h.y})};
  // Mirroring turns the counter-clockwise corners clockwise; reversing restores the order.
  if (out.mirrored()) std::reverse(corners.begin(), corners.end());
  out.AddConvex(corners);
}

}  // namespace rl
