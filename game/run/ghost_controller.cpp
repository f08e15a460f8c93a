#include "game/run/ghost_controller.h"

#include <cmath>

#include "engine/assets/asset_error.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/catalogue/cars_settings.h"
#include "game/hud/ui_trip_controller.h"
#include "game/run/gameplay_controller.h"
#include "game/run/ghost_car.h"
#include "game/run/ghost_store.h"
#include "game/session/run_settings.h"
#include "game/vehicle/car_controller.h"
#include "game/vehicle/car_template.h"

namespace rl {

void GhostController::RemapRefs(const RefRemapper& r) {
  r(_run);
  r(_ghostCar);
}

void GhostController::Start() {
  if (!_run) _run = GetComponent<GameplayController>();
  GameplayController* run = _run;
  if (!run) {
    Log::Error("Ghost: no run to record");
    return;
  }
  const std::string& levelId = run->levelInfo().Id;
  _bestAtStart = run->levelInfo().ReachedDistance();
  _recording.carId = run->carInfo().Id;
  *_settledToken = run->OnRunSettled.Subscribe([this](int32_t distance) { OnRunSettled(distance); });

  if (levelId.empty() || !run_settings::ShowGhost()) return;
  _ghost = ghost_store::Load(levelId);
  if (!_ghost) return;
  // A ghost of a car the catalogue no longer has cannot be drawn; it is still the best run.
  try {
    if (!CarsSettings::Instance().GetCarInfoById(_ghost->carId))
      throw AssetError("the catalogue has no car \"" + _ghost->carId + "\"");
    _ghostCar = GhostCar::Build(LoadCarTemplate(_ghost->carId), _ghost->looks, gameObject()->scene());
  } catch (const AssetError& e) {
    Log::Warn("Ghost: the best run of level \"{}\" is not shown: {}", levelId, e.what());
    _ghost.reset();
    return;
  }
  Log::Info("Ghost: the best run of level \"{}\" ({} m, {:.1f} s, {}) rides along", levelId,
            _ghost->distance, _ghost->duration(), _ghost->carId);
}

bool GhostController::Recording() const {
  const GameplayController* run = _run;
  const CarController* car = run ? run->car() : nullptr;
  // Only once the car is set up: before that it has no wheels to record. From there on a run
  // driven the same way steps the same way, so two runs' samples line up.
  return car && car->rigidbody() && !car->wheelsControllers().empty() && !_settled &&
         GameplayController::State == GameplayState::Play && !run->result();
}

void GhostController::FixedUpdate() {
  if (!Recording()) return;
  // The run puts the car at the start by moving its object; the bodies follow at the next
  // physics step. Until that step has run they still stand where they were made.
  if (!_carStepped) {
    _carStepped = true;
    return;
  }
  const double dt = Time::deltaTime();
  // The step nearest each twentieth of a second takes the sample: every third one at 60 Hz.
  const double due = static_cast<double>(_recording.poses.size()) * GhostRecording::kSampleInterval;
  if (_recording.poses.empty()) _recording.looks = GhostLooks::Of(*_run->car());
  if (_recording.poses.size() < GhostRecording::kMaxSamples && _clock + dt * 0.5 >= due)
    _recording.poses.push_back(GhostPose::Of(*_run->car()));
  _clock += dt;
}

void GhostController::Update() {
  GhostCar* ghostCar = _ghostCar;
  if (!_ghost || !ghostCar || _clock <= 0) return;
  // The car shows the pose between its last two steps; the ghost the pose of the same moment.
  const double shown =
      std::max(0.0, _clock - Time::fixedDeltaTime() * (1.0 - Time::fixedInterpolation()));
  const GhostPose pose = _ghost->PoseAt(static_cast<float>(shown));
  ghostCar->SetPose(pose);
  if (GameplayController* run = _run)
    if (UITripController* trip = run->_uiTripController; trip && run->car()) {
      const double metres = std::floor(pose.position.x - run->car()->startPosition());
      trip->SetGhostDistance(static_cast<int32_t>(std::clamp(metres, 0.0, 1e9)));
    }
}

void GhostController::OnRunSettled(int32_t distance) {
  if (_settled) return;
  _settled = true;
  _settledToken->Unsubscribe();
  const GameplayController* run = _run;
  if (!run || distance <= _bestAtStart || _recording.poses.empty()) return;
  _recording.distance = distance;
  const std::string& levelId = run->levelInfo().Id;
  if (ghost_store::SaveIfFurther(levelId, _recording))
    Log::Info("Ghost: the run of {} m is level \"{}\"'s ghost now ({} samples)", distance, levelId,
              _recording.poses.size());
}

}  // namespace rl
