#pragma once
// The trigger at the driver's head. When something has touched it for three seconds of game
// time, the car is on its roof and reports itself upside down. The wait runs on scaled time,
// so a paused run never ends this way. Any enter restarts the wait; an exit stops it only
// when it was the head's last contact. A car sliding on its roof over a terrain seam touches
// the next chunk before it leaves the last one, and a coin may cross the head while it lies
// on the ground: neither lifts the head, so neither may call the roof ending off.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace rl {

class CarController;
class Collider2D;

class CarCapController : public ComponentT<CarCapController> {
 public:
  static constexpr double kTimeOut = 3.0;

  bool waiting() const { return _timeOutCoroutine->IsRunning(); }
  // Colliders touching the head now.
  int contacts() const;

  void Start() override;
  void OnDisable() override;
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;
  void RemapRefs(const RefRemapper& r) override;

  Ref<CarController> _carController;
  Transient<RoutineHandle> _timeOutCoroutine;

 private:
  Routine TimeOut();
  // Drops the entries whose collider is gone, so a stale entry never outlives its collider.
  void DropGone();

  Transient<std::vector<Ref<Collider2D>>> touching_;
};

}  // namespace rl
