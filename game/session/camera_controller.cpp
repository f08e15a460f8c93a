/*
 * Places and zooms the run's camera, moves the background with it, and fits pictures and panels to
 * the screen's shape. SetSettings does the main work: from a position and a speed it sets the
 * camera, shake, background and zoom, then passes the position without shake to the terrain. It
 * advances the shake and the zoom by the frame time, so it should run once a frame. Awake must
 * come first, since it sets the lead, the depth and MainCamera, through which the background
 * registers itself.
 */
#include "game/session/camera_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/app/platform.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "game/session/run_settings.h"
#include "game/session/terrain_streaming.h"

namespace rl {

namespace {
float ScreenAspect() {
  // A screen height of zero gives a square aspect instead of a division by zero.
  const int h = Platform::ScreenHeight();
  return h > 0 ? static_cast<float>(Platform::ScreenWidth()) / static_cast<float>(h) : 1.0f;
}
}  // namespace

void CameraController::SetBackground(BgController* background) { _background = background; }
void CameraController::SetTerrain(TerrainStreaming* terrain) { _terrain = terrain; }

void CameraController::RemapRefs(const RefRemapper& r) {
  r(_background);
  r(_terrain);
  r(_camera);
}

void BgController::RemapRefs(const RefRemapper& r) { r(_sprite); }

void BgAspectRationFitter::RemapRefs(const RefRemapper& r) {
  r(_left);
  r(_right);
}

void CameraController::Awake() {
  MainCamera = this;
  *_transform = &transform();
  // The depth set in the scene is kept, and later moves write it back unchanged.
  startZ = transform().position().z;
  if (!_camera) _camera = GetComponent<Camera>();
  const float size = _camera ? _camera->orthographicSize : _minSize;
  // The lead ahead of the followed position is fixed here and does not change with the zoom: size
  // 5 on a 2:1 screen gives 5 * 2 * 0.5 = 5 units.
  _delta = size * ScreenAspect() * 0.5f;
  _targetSize = size;
}

float CameraController::TargetSize(float velocity) const {
  if (velocity <= _minVelocity) return _minSize;
  // With velocities 5 and 20, a speed of 15 gives (15 - 5) / 20 = 0.5, halfway between the sizes;
  // from 25 on the size stays at _maxSize.
  return _minSize +
         std::min((velocity - _minVelocity) / _maxVelocity, 1.0f) * (_maxSize - _minSize);
}

void CameraController::Shake(float amplitude, float seconds, float frequency) {
  // The negated comparisons also turn away NaN.
  if (!_viewShakes || !(amplitude > 0) || !(seconds > 0) || !run_settings::CameraShake()) return;
  // The larger of what is left of the running shake and the new one.
  const float left = _shakeSeconds > 0 ? _shakeAmplitude * (1 - std::min(_shakeElapsed / _shakeSeconds, 1.0f)) : 0;
  // A shake of 1 at half its time has 0.5 left, so a new one of 0.4 is dropped and one of 0.6
  // replaces it and restarts the clock.
  if (amplitude < left) return;
  _shakeAmplitude = amplitude;
  _shakeSeconds = seconds;
  _shakeFrequency = frequency;
  _shakeElapsed = 0;
}

void CameraController::AdvanceShake(float dt) {
  // Cleared first, so a shake that has just ended leaves no offset behind.
  _shakeOffset = {};
  if (_shakeSeconds <= 0) return;
  _shakeElapsed += dt;
  if (_shakeElapsed >= _shakeSeconds) {
    _shakeSeconds = 0;
    return;
  }
  // Two unrelated swings, the vertical one larger (the car came down), fading out squared.
  const float fade = 1 - _shakeElapsed / _shakeSeconds;
  // Halfway through, fade is 0.5 and the swing is down to a quarter of its amplitude.
  const float a = _shakeAmplitude * fade * fade, w = 6.2831853f * _shakeFrequency * _shakeElapsed;
  _shakeOffset = {a * 0.6f * std::sin(w * 1.37f + 1.1f), a * std::sin(w)};
}

void CameraController::SetSettings(Vec3 position, float velocity) {
  const Vec3 cameraPosition{position.x + _delta, position.y, startZ};
  AdvanceShake(Time::deltaTime());
  // The shake moves the view only: the terrain streams from where the camera really is.
  transform().SetPosition({cameraPosition.x + _shakeOffset.x, cameraPosition.y + _shakeOffset.y, startZ});
  if (_background) _background->transform().SetPosition({position.x + _delta, position.y, 0});

  _targetSize = TargetSize(velocity);
  float size = _targetSize;
  if (_camera) {
    // The share of the gap closed this frame: speed 2 at 0.1 s closes 20% of it. The cap at 1
    // keeps a long frame from overshooting the target.
    const float k = std::min(_zoomSpeed * Time::deltaTime(), 1.0f);
    _camera->orthographicSize += (_targetSize - _camera->orthographicSize) * k;
    size = _camera->orthographicSize;
  }
  if (_background) {
    // The background is at full scale when the view is at its widest, and shrinks with the view.
    const float s = size / _maxSize;
    _background->transform().SetLocalScale({s, s, 1});
  }
  if (_terrain) _terrain->ProcessTerrain(cameraPosition);
}

// Moves straight towards the point at FollowSpeed, with no lead, zoom, shake or terrain update.
void CameraController::FollowThePosition(Vec3 position) {
  const Vec3 here = transform().position();
  const Vec2 to = Vec2{position.x, position.y} - Vec2{here.x, here.y};
  const float step = FollowSpeed * Time::deltaTime();
  const float len = to.Length();
  // Landing on the target when it is within one step prevents overshoot, and also avoids dividing
  // by a zero length.
  const Vec2 next = len <= step ? Vec2{position.x, position.y} : Vec2{here.x, here.y} + to * (step / len);
  transform().SetPosition({next.x, next.y, startZ});
}

void BgController::Start() {
  const float pictureRatio = _pictureSize.y > 0 ? _pictureSize.x / _pictureSize.y : 1.0f;
  const float screenRatio = ScreenAspect();
  GameObject* sprite = _sprite ? _sprite.get() : gameObject();
  // Only a screen wider than the picture needs scaling; a ratio of 2 against 1.6 gives 1.25 on
  // both axes, which keeps the proportions.
  if (screenRatio > pictureRatio) {
    const float k = screenRatio / pictureRatio;
    sprite->transform().SetLocalScale({k, k, 1});
  }
  if (CameraController::MainCamera) CameraController::MainCamera->SetBackground(this);
}

void WideScreenFitter::Awake() {
  if (ScreenAspect() < _targetAspectAndroid) return;
  auto* rect = GetComponent<ui::RectTransform>();
  if (!rect) return;
  rect->SetOffsetMin({_borderLeftAndroid, rect->offsetMin().y});
  // The right border is negated because the offset runs inwards from the right edge; the vertical
  // offsets stay as they were.
  rect->SetOffsetMax({-_borderRightAndroid, rect->offsetMax().y});
}

void BgAspectRationFitter::Start() {
  // The threshold is 16:9 and the test is strict, so a screen of exactly that shape loses its side
  // pictures.
  const bool wide = ScreenAspect() > 1.7777778f;
  for (GameObject* side : {_left.get(), _right.get()}) {
    if (!side) continue;
    if (wide) {
      side->SetActive(true);
    } else {
      side->SetActive(false);
      Destroy(side);
    }
  }
}

}  // namespace rl
