#pragma once
// The run's orthographic follow camera. It keeps the car a quarter of the view left of the
// centre so the player sees what is coming, and zooms out as the car gets faster:
//
//   target = minSize                                                     v <= minVelocity
//          = minSize + min((v - minVelocity) / maxVelocity, 1) * (maxSize - minSize)   else
//
// (the divisor is maxVelocity itself; at 9 units/s the view is at its widest). The size eases
// toward the target by zoomSpeed * dt per frame, and the background scales with it.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace rl {

class Camera;
class Transform;
class BgController;
class TerrainStreaming;

class CameraController : public ComponentT<CameraController> {
 public:
  static inline Ref<CameraController> MainCamera;

  // Called by the car every frame of a run with its position and speed.
  void SetSettings(Vec3 position, float velocity);
  // Eases toward a point at FollowSpeed (a plain follow, unused by the run).
  void FollowThePosition(Vec3 position);
  void SetBackground(BgController* background);
  void SetTerrain(TerrainStreaming* terrain);

  // The zoom law alone.
  float TargetSize(float velocity) const;

  // A short shake of the view (a hard landing): up to `amplitude` world units, easing out to
  // nothing over `seconds`, `frequency` swings a second. Ignored while the player has the
  // shake turned off (run_settings.h); a shake already running keeps the larger of the two.
  void Shake(float amplitude, float seconds, float frequency = 20);
  // How far the shake moves the view this frame (zero when there is none, or it is off).
  Vec2 shakeOffset() const { return _shakeOffset; }

  void Awake() override;
  void RemapRefs(const RefRemapper& r) override;

  Transient<Transform*> _transform;
  float startZ = 0;
  float _targetSize = 0;
  float _delta = 0;
  Ref<BgController> _background;
  Ref<TerrainStreaming> _terrain;
  float FollowSpeed = 10;
  Ref<Camera> _camera;
  float _minSize = 3.8f;
  float _maxSize = 7.5f;
  float _minVelocity = 1;
  float _maxVelocity = 8;
  float _zoomSpeed = 1;
  // Whether landings shake the view: a run nobody watches has no view to shake, and asking the
  // player's setting at every landing reads the store.
  bool _viewShakes = true;

 private:
  void AdvanceShake(float dt);

  float _shakeAmplitude = 0, _shakeSeconds = 0, _shakeFrequency = 20, _shakeElapsed = 0;
  Vec2 _shakeOffset{};
};

// Fits the background picture to wide screens, then hands itself to the main camera, which
// moves and scales it with the view.
class BgController : public ComponentT<BgController> {
 public:
  void Start() override;
  void RemapRefs(const RefRemapper& r) override;

  Ref<GameObject> _sprite;  // the picture, a child so the camera's scale stays separate
  Vec2 _pictureSize{16, 9};  // the picture's width and height as authored
};

// Side decorations that only make sense beyond 16:9.
class BgAspectRationFitter : public ComponentT<BgAspectRationFitter> {
 public:
  void Start() override;
  void RemapRefs(const RefRemapper& r) override;

  Ref<GameObject> _left;
  Ref<GameObject> _right;
};

// Keeps UI clear of the notches and rounded corners of very wide phones: on a screen at least
// as wide as the target aspect, the rectangle's left and right insets become the borders.
class WideScreenFitter : public ComponentT<WideScreenFitter> {
 public:
  void Awake() override;

  float _targetAspectAndroid = 2.0f;
  float _borderLeftAndroid = 60;
  float _borderRightAndroid = 60;
};

}  // namespace rl
