#include "engine/physics/chain_collider2d.h"

#include <algorithm>

#include "engine/physics/polygon_geometry.h"
#include "engine/physics/shape_builder.h"

namespace rl {

void ChainCollider2D::SetPoints(std::vector<Vec2> pts) {
  points_ = std::move(pts);
  Refresh();
}

void ChainCollider2D::SetLoop(bool l) {
  loop_ = l;
  Refresh();
}

void ChainCollider2D::SetGhostVertices(std::optional<Vec2> prev, std::optional<Vec2> next) {
  prev_ = prev;
  next_ = next;
  Refresh();
}

void ChainCollider2D::BuildShapes(ShapeBuilder& out) const {
  std::vector<Vec2> body;
  body.reserve(points_.size());
  for (Vec2 p : points_) body.push_back(out.ToBody(p));
  if (loop_) {
    // Box2D pushes out of a counter-clockwise loop; ours is listed around the solid.
    if (geom::SignedArea2(body) < 0) std::reverse(body.begin(), body.end());
    out.AddChain(std::move(body), true, {}, {});
    return;
  }
  if (body.size() < 2) {
    out.AddChain(std::move(body), false, {}, {});  // reports the error
    return;
  }
  Vec2 prev = prev_ ? out.ToBody(*prev_) : body[0] * 2.0f - body[1];
  Vec2 next = next_ ? out.ToBody(*next_) : body.back() * 2.0f - body[body.size() - 2];
  // Air on the left of our walk; Box2D keeps things on the right of its walk: hand it the walk
  // backwards (a mirrored transform already turned the sides over).
  if (!out.mirrored()) {
    std::reverse(body.begin(), body.end());
    std::swap(prev, next);
  }
  out.AddChain(std::move(body), false, prev, next);
}

}  // namespace rl
