#pragma once
// An axis-aligned box in the collider's frame, centred on the offset.
#include "engine/physics/collider2d.h"

namespace rl {

class BoxCollider2D : public ComponentT<BoxCollider2D, Collider2D> {
 public:
  Vec2 size() const { return size_; }
  void SetSize(Vec2 s);

 protected:
  void BuildShapes(ShapeBuilder& out) const override;

 private:
  Vec2 size_{1, 1};
};

}  // namespace rl
