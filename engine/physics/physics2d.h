#pragma once
// Queries against a scene's physics world: rays and overlaps, for the autopilot and the wheel
// sensors. `mask` selects colliders by their filter's category bits. Triggers are skipped
// unless asked for. Chains are one-sided: a ray only hits the air side of the ground.
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/math.h"

namespace rl {

class Scene;
class Collider2D;
class Rigidbody2D;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Rigidbody2D* rigidbody = nullptr;  // null for a static collider
  Vec2 point;
  Vec2 normal;
  float distance = 0;
  float fraction = 0;  // of the cast length
  explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
 public:
  static constexpr uint32_t kAllCategories = 0xFFFF;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // Nearest hit along the ray; a zero direction or a negative distance hits nothing.
  static RaycastHit2D Raycast(Scene& scene, Vec2 origin, Vec2 direction,
                              float distance = kInfinity, uint32_t mask = kAllCategories,
                              bool hitTriggers = false);
  // Every hit along the ray, nearest first.
  static std::vector<RaycastHit2D> RaycastAll(Scene& scene, Vec2 origin, Vec2 direction,
                                              float distance = kInfinity,
                                              uint32_t mask = kAllCategories,
                                              bool hitTriggers = false);
  static Collider2D* OverlapPoint(Scene& scene, Vec2 point, uint32_t mask = kAllCategories,
                                  bool hitTriggers = false);
  static Collider2D* OverlapCircle(Scene& scene, Vec2 center, float radius,
                                   uint32_t mask = kAllCategories, bool hitTriggers = false);
  static std::vector<Collider2D*> OverlapCircleAll(Scene& scene, Vec2 center, float radius,
                                                   uint32_t mask = kAllCategories,
                                                   bool hitTriggers = false);
};

}  // namespace rl
