/*
 * Plain values without shared state: operators work part by part and return new values, and only
 * Vec2's compound assignments change their object. Equality is exact, so computed floats are
 * better compared with mathf::Approximately. The Lerp of the vectors and of Color follows t beyond
 * 0 to 1, while mathf::Lerp clamps it.
 */
#pragma once
// Small value types shared by every layer: 2D/3D vectors, colours and the scalar helpers the
// game's algorithms are written in (move-towards, clamps, lerps). Angles are in degrees,
// counterclockwise positive, unless a name says otherwise.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace rl {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
  // Spares the square root when only comparing: (3, 4) gives 25, to be held against a squared
  // distance.
  constexpr float LengthSquared() const { return x * x + y * y; }
  // A vector too short to have a usable direction becomes zero instead of being divided by almost
  // nothing.
  Vec2 Normalized() const { float l = Length(); return l > 1e-9f ? Vec2{x / l, y / l} : Vec2{}; }
  static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  // Positive when b lies counterclockwise of a: (1, 0) with (0, 1) gives 1, swapped it gives -1.
  static constexpr float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
  static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
  // Turning (1, 0) by 90 gives about (0, 1). For many vectors and one angle, compute the cosine
  // and sine once and call RotatedBy.
  Vec2 Rotated(float degrees) const {
    float r = degrees * kDeg2Rad;
    return RotatedBy(std::cos(r), std::sin(r));
  }
  // Turned by the angle whose cosine and sine are given.
  Vec2 RotatedBy(float c, float s) const { return {x * c - y * s, x * s + y * c}; }
};
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Sets z to 0, so a Vec3 that passes through a Vec2 loses its depth.
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: mirrors the implicit 2D/3D use
  constexpr Vec2 xy() const { return {x, y}; }
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr bool operator==(const Vec3&) const = default;
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
  static constexpr Vec3 One() { return {1, 1, 1}; }
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  static constexpr Color Lerp(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
  }
  // Leaves alpha alone and does not clamp: 0.8 scaled by 2 is 1.6.
  constexpr Color Scaled(float k) const { return {r * k, g * k, b * k, a}; }
  // "#RRGGBB" or "#RRGGBBAA"; returns false and leaves `out` untouched on anything else.
  static bool FromHex(const char* text, Color& out);
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  // Its colour parts are black as well, so halfway from Clear to White is a half-transparent grey.
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

namespace mathf {
// If lo is above hi, the result is hi, because the upper bound is applied last.
inline float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Equal ends give 0 rather than a division by zero. The ends may run downwards: from 10 to 0, the
// value 4 gives 0.6.
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
// Moves `current` toward `target` by at most `maxDelta`, never overshooting.
inline float MoveTowards(float current, float target, float maxDelta) {
  // Returns the target itself, so callers can test for arrival with ==: from 0 to 1 by 0.4 goes
  // 0.4, 0.8, 1. A negative maxDelta moves away from the target.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
// Zero counts as positive, so the result is never 0.
inline float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
// The tolerance grows with the larger magnitude above 1, about 0.001 at 1000, and stays at 1e-6
// below that.
inline bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}
// Angle difference in degrees wrapped to (-180, 180].
inline float DeltaAngle(float from, float to) {
  // fmod keeps the sign and leaves less than a full turn, so one correction is enough: from 350 to
  // 10 gives -340, then 20.
  float d = std::fmod(to - from, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}
}  // namespace mathf

}  // namespace rl
