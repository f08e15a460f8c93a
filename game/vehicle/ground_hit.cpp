#include "game/vehicle/ground_hit.h"

#include <cmath>

#include "engine/physics/collision2d.h"

namespace rl {

void RecordGroundHit(GroundHit& hit, const Collision2D& collision) {
  ++hit.count;
  // Only the closing speed hurts: sliding along the ground as it touches is no impact.
  hit.impactSpeed = std::fabs(Vec2::Dot(collision.relativeVelocity, collision.normal));
  hit.point = collision.contactCount > 0 ? collision.contacts[0].point : Vec2{};
}

}  // namespace rl
