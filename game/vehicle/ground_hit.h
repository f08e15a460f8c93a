#pragma once
// The last time a part of a car came down on the ground after being clear of it: what the
// hard-landing feel reads, one physics step later, from each wheel and the body.
#include <cstdint>

#include "engine/core/math.h"

namespace rl {

struct GroundHit {
  int64_t count = 0;      // touch-downs so far
  float impactSpeed = 0;  // the last one's closing speed along the contact normal, units/s
  Vec2 point{};           // where it touched, world units
};

struct Collision2D;

// Counts a touch-down from the contact that began it.
void RecordGroundHit(GroundHit& hit, const Collision2D& collision);

}  // namespace rl
