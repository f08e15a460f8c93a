/*
 * Tracks the enabled cameras and converts between world units and screen positions. The main
 * camera is the first in the list, so it changes when that one is disabled or destroyed.
 * WorldToScreenPoint and ScreenToWorldPoint have y growing upward, while the WorldToPixel pair has
 * it growing downward; the camera's rotation plays no part.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/app/platform.h"
#include "engine/core/transform.h"

namespace rl {
namespace {

std::vector<Camera*>& Enabled() {
  static std::vector<Camera*> cams;
  return cams;
}

void Remove(Camera* c) {
  auto& v = Enabled();
  v.erase(std::remove(v.begin(), v.end(), c), v.end());
}

// At least one pixel, so aspect() never divides by zero.
float ScreenW() { return static_cast<float>(std::max(Platform::ScreenWidth(), 1)); }
float ScreenH() { return static_cast<float>(std::max(Platform::ScreenHeight(), 1)); }

}  // namespace

Camera* Camera::main() { return Enabled().empty() ? nullptr : Enabled().front(); }
// This is the live list: enabling or disabling a camera while iterating over it invalidates the
// iterators.
const std::vector<Camera*>& Camera::allCameras() { return Enabled(); }

void Camera::OnEnable() {
  // Removing first prevents a duplicate entry.
  Remove(this);
  Enabled().push_back(this);
}
void Camera::OnDisable() { Remove(this); }
Camera::~Camera() { Remove(this); }

float Camera::aspect() const { return ScreenW() / ScreenH(); }

float Camera::pixelsPerUnit() const {
  // A zero or negative size would put the world at infinity; keep a sliver of view instead.
  float size = std::max(orthographicSize, 1e-4f);
  // The size is half the view's height: 5 units on a 1000-pixel screen gives 100 pixels per unit.
  return ScreenH() / (2.0f * size);
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec2 cam = transform().position().xy();
  return (world.xy() - cam) * pixelsPerUnit() + Vec2{ScreenW() * 0.5f, ScreenH() * 0.5f};
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
  Vec2 cam = transform().position().xy();
  Vec2 w = (screen - Vec2{ScreenW() * 0.5f, ScreenH() * 0.5f}) / pixelsPerUnit() + cam;
  return {w.x, w.y, 0};
}

Vec2 Camera::WorldToPixel(Vec2 world) const { return WorldToPixelTransform().Apply(world); }

Affine2 Camera::WorldToPixelTransform() const {
  Vec2 cam = transform().position().xy();
  float ppu = pixelsPerUnit();
  // Negative y scale flips the axis. At 1000 pixels high, 100 per unit and camera y 2, world y 3
  // lands at 500 + 200 - 300 = 400, above the centre.
  return {ppu, 0, 0, -ppu, ScreenW() * 0.5f - cam.x * ppu, ScreenH() * 0.5f + cam.y * ppu};
}

Rect Camera::ViewRect() const {
  Vec2 cam = transform().position().xy();
  // Clamped as in pixelsPerUnit, so the rectangle matches what is drawn.
  float hh = std::max(orthographicSize, 1e-4f), hw = hh * aspect();
  return {cam.x - hw, cam.y - hh, 2 * hw, 2 * hh};
}

}  // namespace rl
