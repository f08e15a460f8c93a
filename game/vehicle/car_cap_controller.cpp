#include "game/vehicle/car_cap_controller.h"

#include "engine/core/game_object.h"
#include "game/vehicle/car_controller.h"

namespace rl {

void CarCapController::RemapRefs(const RefRemapper& r) { r(_carController); }

void CarCapController::Start() { _carController = GetComponentInParent<CarController>(); }

void CarCapController::OnTriggerEnter2D(Collider2D&) {
  _timeOutCoroutine->Stop();
  *_timeOutCoroutine = StartRoutine(TimeOut());
}

void CarCapController::OnTriggerExit2D(Collider2D&) { _timeOutCoroutine->Stop(); }

Routine CarCapController::TimeOut() {
  co_await Seconds{kTimeOut};
  if (!_carController) _carController = GetComponentInParent<CarController>();
  if (_carController) _carController->SetUpsideDown();
}

}  // namespace rl
