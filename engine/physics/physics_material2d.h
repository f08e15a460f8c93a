#pragma once
// Surface of a collider: how much it grips and how much it bounces. Colliders share one
// material through a shared_ptr, so a wheel set can hand the same material to every wheel and
// a template clone keeps pointing at it. Changing a material's values after handing it out does
// not reach live fixtures: hand it out again (SetSharedMaterial) to apply the change.
#include <memory>
#include <string>

namespace rl {

struct PhysicsMaterial2D {
  std::string name;
  float friction = 0.4f;
  float bounciness = 0.0f;

  static std::shared_ptr<PhysicsMaterial2D> Create(std::string name, float friction,
                                                   float bounciness) {
    auto m = std::make_shared<PhysicsMaterial2D>();
    m->name = std::move(name);
    m->friction = friction;
    m->bounciness = bounciness;
    return m;
  }
};

}  // namespace rl
