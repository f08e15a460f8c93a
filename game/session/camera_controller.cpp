#include "game/session/camera_controller.h"

#include <algorithm>

#include "engine/app/platform.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "game/session/terrain_streaming.h"

namespace rl {

namespace {
float ScreenAspect() {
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
  startZ = transform().position().z;
  if (!_camera) _camera = GetComponent<Camera>();
  const float size = _camera ? _camera->orthographicSize : _minSize;
  _delta = size * ScreenAspect() * 0.5f;
  _targetSize = size;
}

float CameraController::TargetSize(float velocity) const {
  if (velocity <= _minVelocity) return _minSize;
  return _minSize +
         std::min((velocity - _minVelocity) / _maxVelocity, 1.0f) * (_maxSize - _minSize);
}

void CameraController::SetSettings(Vec3 position, float velocity) {
  const Vec3 cameraPosition{position.x + _delta, position.y, startZ};
  transform().SetPosition(cameraPosition);
  if (_background) _background->transform().SetPosition({position.x + _delta, position.y, 0});

  _targetSize = TargetSize(velocity);
  float size = _targetSize;
  if (_camera) {
    const float k = std::min(_zoomSpeed * Time::deltaTime(), 1.0f);
    _camera->orthographicSize += (_targetSize - _camera->orthographicSize) * k;
    size = _camera->orthographicSize;
  }
  if (_background) {
    const float s = size / _maxSize;
    _background->transform().SetLocalScale({s, s, 1});
  }
  if (_terrain) _terrain->ProcessTerrain(cameraPosition);
}

void CameraController::FollowThePosition(Vec3 position) {
  const Vec3 here = transform().position();
  const Vec2 to = Vec2{position.x, position.y} - Vec2{here.x, here.y};
  const float step = FollowSpeed * Time::deltaTime();
  const float len = to.Length();
  const Vec2 next = len <= step ? Vec2{position.x, position.y} : Vec2{here.x, here.y} + to * (step / len);
  transform().SetPosition({next.x, next.y, startZ});
}

void BgController::Start() {
  const float pictureRatio = _pictureSize.y > 0 ? _pictureSize.x / _pictureSize.y : 1.0f;
  const float screenRatio = ScreenAspect();
  GameObject* sprite = _sprite ? _sprite.get() : gameObject();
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
  rect->SetOffsetMax({-_borderRightAndroid, rect->offsetMax().y});
}

void BgAspectRationFitter::Start() {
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
