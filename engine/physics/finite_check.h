#pragma once
// One loud check for values handed to Box2D: a NaN or infinity there spreads into every
// position it touches and ends in a broad-phase assert, so setters refuse it and say where.
#include <cmath>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/math.h"

namespace rl {

inline bool IsFinite(float v) { return std::isfinite(v); }
inline bool IsFinite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

template <class T>
bool RequireFinite(const Component& c, const char* what, T value) {
  if (IsFinite(value)) return true;
  Log::Error("Physics: {} on '{}' is not a number; refused", what,
             c.gameObject() ? c.gameObject()->name() : std::string("?"));
  return false;
}

}  // namespace rl
