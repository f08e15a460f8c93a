#pragma once
// Orthographic side-view camera. `orthographicSize` is half the visible height in world
// units; the width follows the screen's aspect. The camera looks at its transform's position
// (rotation is not used: the horizon stays level).
//
// Screen points are the game's touch convention: pixels, origin at the BOTTOM-left, y up.
// The renderer itself draws with y down from the top; pixel row = screenHeight - screen.y.
//   WorldToScreenPoint: screen = ((w - cam) * ppu) + half screen, ppu = screenHeight / (2 size)
//   ScreenToWorldPoint: the inverse, with z = 0 (the plane the 2D world lives in).
//
// Camera::main() is the first enabled camera (in the order they were enabled), or null.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/affine.h"

namespace rl {

class Camera : public ComponentT<Camera> {
 public:
  float orthographicSize = 5.0f;
  Color backgroundColor = Color(0.19f, 0.30f, 0.47f, 1.0f);

  static Camera* main();
  static const std::vector<Camera*>& allCameras();

  // Screen aspect (width / height) from Platform::ScreenWidth/Height.
  float aspect() const;
  // Pixels per world unit at the current size and screen.
  float pixelsPerUnit() const;

  Vec2 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec2 screen) const;
  // World point to renderer pixels (y down from the top): what the draw list uses.
  Vec2 WorldToPixel(Vec2 world) const;
  // The affine map behind WorldToPixel, for the world pass.
  Affine2 WorldToPixelTransform() const;
  // Visible world rectangle (x, y = bottom-left).
  Rect ViewRect() const;

  void OnEnable() override;
  void OnDisable() override;
  ~Camera() override;
};

}  // namespace rl
