#pragma once
// The lit platform the garage shows its car on. It frames the camera so the car stands where
// the screen's layout leaves room for it, stands each newly shown car with its lowest wheel
// on the floor, brings it up out of the dark over a short fade instead of popping it in, and
// dims it while the lock is shown over a car the player does not own.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace rl {

class Camera;
class CarController;

class ShowcaseStage : public ComponentT<ShowcaseStage> {
 public:
  // A car just became the shown one: fade it in and stand it on the floor.
  void Present(CarController* car);
  // Stands the car with its lowest wheel on the floor, at rest.
  void Settle(CarController* car);

  // 0 just after a change of car, 1 once the fade is over.
  float fadeProgress() const { return _fade; }
  // The colour the shown car is drawn with now.
  Color carTint() const { return _appliedTint; }

  void LateUpdate() override;
  void RemapRefs(const RefRemapper& r) override;

  // Set in the scene.
  Ref<Camera> _camera;
  Ref<GameObject> _locker;
  float _floorY = 0;              // world height of the platform's top
  float _carScreenX = 0.32f;      // where the car stands, as a fraction of the screen width
  float _floorScreenY = 0.31f;    // where the floor is, as a fraction of the screen height
  float _fadeTime = 0.3f;         // seconds, real time
  float _fadeStart = 0.12f;       // brightness the car fades up from
  Color _lockedTint{0.42f, 0.45f, 0.55f, 1};

 private:
  void Frame();
  void ApplyTint(Color tint);

  Ref<CarController> _car;
  bool _settlePending = false;
  float _fade = 1;
  Color _appliedTint = Color::White();
  bool _tintDirty = true;
};

}  // namespace rl
