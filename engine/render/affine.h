#pragma once
// A 2D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty). The draw list keeps one as its
// current transform so callers hand it local coordinates; the world pass starts from the
// camera's world->pixel map, the screen pass from the identity.
#include "engine/core/math.h"

namespace rl {

class Transform;

struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static constexpr Affine2 Identity() { return {}; }
  static constexpr Affine2 Translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static constexpr Affine2 Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
  static Affine2 Rotation(float degreesCcw);
  // translate * rotate * scale: how an object's local space maps into its parent's.
  static Affine2 TRS(Vec2 position, float degreesCcw, Vec2 scale);
  // The world matrix of a scene transform (position, rotation, lossy scale).
  static Affine2 FromTransform(const Transform& t);

  constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  // this * o: apply o first, then this.
  constexpr Affine2 operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Affine2 Inverse() const;
  // How much a unit length grows on average (square root of |det|): picks circle segment
  // counts and converts local thicknesses to pixels.
  float UniformScale() const;
  constexpr float Determinant() const { return a * d - b * c; }
};

// Axis-aligned rectangle: x, y is the corner with the smallest coordinates.
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
  constexpr Vec2 min() const { return {x, y}; }
  constexpr Vec2 max() const { return {x + w, y + h}; }
  constexpr Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

}  // namespace rl
