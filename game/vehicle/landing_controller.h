#pragma once
// The feel of a hard landing, on the body of a car in a run: each physics step it reads the
// touch-downs of the wheels and the body (ground_hit.h), asks the landing judge what they are
// worth (landing_feel.h) and plays it: a thud at a volume scaled by the impact, a burst of dust
// in the level's dust colour where a wheel touched, and a short shake of the follow camera
// (which the player may turn off in the settings).
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/vehicle/landing_feel.h"

namespace rl {

class CameraController;
class CarController;
class ParticleEmitter;

class LandingController : public ComponentT<LandingController> {
 public:
  void Setup(CarController* car, CameraController* camera, LandingSettings settings);

  // Every landing and merged touch-down of the run so far, in order.
  const std::vector<Landing>& landings() const { return _landings; }
  ParticleEmitter* dust() const { return _dust; }

  void FixedUpdate() override;
  void RemapRefs(const RefRemapper& r) override;

 private:
  void Play(const Landing& landing, Vec2 point);

  Ref<CarController> _car;
  Ref<CameraController> _camera;
  Ref<ParticleEmitter> _dust;
  LandingJudge _judge;
  std::vector<int64_t> _seenWheelHits;
  int64_t _seenBodyHits = 0;
  std::vector<Landing> _landings;
};

}  // namespace rl
