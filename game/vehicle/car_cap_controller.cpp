/*
 * Keeps a list of the colliders inside the trigger and one running wait. An enter adds an entry
 * and restarts the wait; an exit removes one, and the wait stops once the list is empty or the
 * component is disabled. If it runs out, the car is told.
 */
#include "game/vehicle/car_cap_controller.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "game/vehicle/car_controller.h"

namespace rl {

void CarCapController::RemapRefs(const RefRemapper& r) { r(_carController); }

void CarCapController::Start() { _carController = GetComponentInParent<CarController>(); }

void CarCapController::OnDisable() {
  // A switched-off trigger hears no exits for its own leaving: start from nothing again.
  touching_->clear();
  _timeOutCoroutine->Stop();
}

int CarCapController::contacts() const {
  return static_cast<int>(
      std::count_if(touching_->begin(), touching_->end(), [](const Ref<Collider2D>& c) { return bool(c); }));
}

void CarCapController::DropGone() {
  std::erase_if(*touching_, [](const Ref<Collider2D>& c) { return !c; });
}

void CarCapController::OnTriggerEnter2D(Collider2D& other) {
  DropGone();
  touching_->emplace_back(&other);
  _timeOutCoroutine->Stop();
  *_timeOutCoroutine = StartRoutine(TimeOut());
}

void CarCapController::OnTriggerExit2D(Collider2D& other) {
  // One entry goes per exit, so a collider listed twice stays until its second exit.
  auto it = std::find_if(touching_->begin(), touching_->end(),
                         [&](const Ref<Collider2D>& c) { return c.get() == &other; });
  if (it != touching_->end()) touching_->erase(it);
  // Must precede the empty test: an entry whose collider is gone would otherwise keep the wait
  // running.
  DropGone();
  if (touching_->empty()) _timeOutCoroutine->Stop();
}

Routine CarCapController::TimeOut() {
  co_await Seconds{kTimeOut};
  if (!_carController) _carController = GetComponentInParent<CarController>();
  if (_carController) _carController->SetUpsideDown();
}

}  // namespace rl
