/*
 * Builds and inverts 2D affine maps. The pairs (a, b) and (c, d) are the images of the x and y
 * axes, so TRS scales each pair as a whole, which applies scale before rotation.
 */
#include "engine/render/affine.h"

#include <cmath>

#include "engine/core/transform.h"

namespace rl {

Affine2 Affine2::Rotation(float degreesCcw) {
  float r = degreesCcw * kDeg2Rad, c = std::cos(r), s = std::sin(r);
  return {c, s, -s, c, 0, 0};
}

Affine2 Affine2::TRS(Vec2 position, float degreesCcw, Vec2 scale) {
  float r = degreesCcw * kDeg2Rad, c = std::cos(r), s = std::sin(r);
  return {c * scale.x, s * scale.x, -s * scale.y, c * scale.y, position.x, position.y};
}

Affine2 Affine2::FromTransform(const Transform& t) {
  return TRS(t.position().xy(), t.rotation(), t.lossyScale());
}

Affine2 Affine2::Inverse() const {
  float det = Determinant();
  // A collapsed map (zero scale) has no inverse; the identity keeps callers finite.
  if (std::fabs(det) < 1e-12f) return Identity();
  float inv = 1.0f / det;
  // The linear part is inverted first because the new translation is the old one sent through it
  // and negated: scale 2 with tx 6 gives a = 0.5 and tx = -3.
  Affine2 r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  return r;
}

float Affine2::UniformScale() const { return std::sqrt(std::fabs(Determinant())); }

}  // namespace rl
