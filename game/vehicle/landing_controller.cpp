#include "game/vehicle/landing_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/particle_emitter.h"
#include "game/session/camera_controller.h"
#include "game/shell/sound_manager.h"
#include "game/soundbank/soundbank.h"
#include "game/vehicle/car_controller.h"
#include "game/vehicle/wheel_controller.h"

namespace rl {

void LandingController::RemapRefs(const RefRemapper& r) {
  r(_car);
  r(_camera);
  r(_dust);
}

void LandingController::Setup(CarController* car, CameraController* camera, LandingSettings settings) {
  _car = car;
  _camera = camera;
  _judge = LandingJudge(settings);
  _landings.clear();
  // Made now if the soundbank was not warmed (a scene built on its own): not on the frame of
  // the first landing.
  soundbank::Thud();
  // What happened before (the car set down at the start) is no landing of this run.
  _seenWheelHits.clear();
  if (car) {
    for (const auto& wheel : car->wheelsControllers()) _seenWheelHits.push_back(wheel ? wheel->groundHit().count : 0);
    _seenBodyHits = car->bodyHit().count;
  }
  if (!_dust) {
    // An emitter of its own, put at each wheel that lands and turned upright: the wheels' own
    // dust is aimed by their spin, a landing's goes up and out on both sides. It rides on the
    // car (its particles stay where they were born) rather than standing as one more object
    // at the top of the scene for every frame's walks over the scene to visit.
    GameObject* go = gameObject()->CreateChild("LandingDust");
    auto* dust = go->AddComponent<ParticleEmitter>();
    dust->emissionEnabled = false;
    dust->playOnAwake = false;
    dust->rateOverTime = 0;
    // Big slow puffs that billow out low and hang a moment: a cloud, not a spray.
    dust->startSpeed = {0.8f, 2.8f};
    dust->startSize = {0.28f, 0.6f};
    dust->startLifetime = {0.5f, 1.0f};
    dust->gravityModifier = 0.15f;
    dust->direction = 90;
    dust->spread = 160;
    dust->endSizeFactor = 2.2f;
    dust->maxParticles = 160;
    if (car && !car->_wheelsParticles.empty() && car->_wheelsParticles.front()) {
      const ParticleEmitter& wheelDust = *car->_wheelsParticles.front();
      dust->layer = wheelDust.layer;
      dust->order = wheelDust.order;
    }
    _dust = dust;
  }
}

void LandingController::FixedUpdate() {
  CarController* car = _car;
  if (!car) return;
  const double now = Time::fixedTime();
  const auto& wheels = car->wheelsControllers();
  _seenWheelHits.resize(wheels.size(), 0);
  for (size_t i = 0; i < wheels.size(); ++i) {
    if (!wheels[i]) continue;
    const GroundHit& hit = wheels[i]->groundHit();
    if (hit.count == _seenWheelHits[i]) continue;
    _seenWheelHits[i] = hit.count;
    if (auto landing = _judge.TouchDown(static_cast<int>(i), hit.impactSpeed, now)) Play(*landing, hit.point);
  }
  const GroundHit& body = car->bodyHit();
  if (body.count != _seenBodyHits) {
    _seenBodyHits = body.count;
    if (auto landing = _judge.TouchDown(LandingJudge::kBody, body.impactSpeed, now)) Play(*landing, body.point);
  }
}

void LandingController::Play(const Landing& landing, Vec2 point) {
  _landings.push_back(landing);
  if (ParticleEmitter* dust = _dust; dust && landing.dust > 0) {
    // The level's dust colour, as the run gave it to the wheels.
    const auto& wheelDust = _car->_wheelsParticles;
    const size_t i = static_cast<size_t>(landing.part);
    if (i < wheelDust.size() && wheelDust[i]) dust->startColor = wheelDust[i]->startColor;
    dust->transform().SetPosition({point.x, point.y, 0});
    dust->transform().SetRotation(0);
    dust->Emit(landing.dust);
  }
  if (!landing.starts) return;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(soundbank::Thud(), landing.thudVolume);
  if (CameraController* camera = _camera)
    camera->Shake(landing.shakeAmplitude, landing.shakeSeconds, _judge.settings().ShakeFrequency);
}

}  // namespace rl
