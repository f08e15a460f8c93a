#pragma once
// The trigger at the driver's head. When something has touched it for three seconds of game
// time without letting go, the car is on its roof and reports itself upside down. The wait
// runs on scaled time, so a paused run never ends this way. Any enter restarts the wait and
// any exit stops it, even if another contact still touches: a head that grazes the ground
// while rolling over must not end the run.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace rl {

class CarController;

class CarCapController : public ComponentT<CarCapController> {
 public:
  static constexpr double kTimeOut = 3.0;

  bool waiting() const { return _timeOutCoroutine->IsRunning(); }

  void Start() override;
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;
  void RemapRefs(const RefRemapper& r) override;

  Ref<CarController> _carController;
  Transient<RoutineHandle> _timeOutCoroutine;

 private:
  Routine TimeOut();
};

}  // namespace rl
