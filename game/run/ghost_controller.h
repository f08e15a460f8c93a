#pragma once
// The ghost of a run, beside its run controller: it records the car's pose twenty times a
// second of play, keeps the recording when the run goes further than the level's best did
// when the run began, and drives the level's kept ghost (unless the player turned it off)
// along with the player, with its mark on the trip bar.
//
// Both clocks count physics steps of play, so pauses stop them alike and a run driven the
// same way twice meets its ghost pose for pose. The ghost is drawn at the time the car is
// drawn at: between the last two steps, as the physics interpolates the bodies.
#include <cstdint>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/run/ghost_recording.h"

namespace rl {

class GameplayController;
class GhostCar;

class GhostController : public ComponentT<GhostController> {
 public:
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void RemapRefs(const RefRemapper& r) override;

  // This run so far.
  const GhostRecording& recording() const { return _recording; }
  // The ghost being driven beside it; none when the level has none or it is turned off.
  const std::optional<GhostRecording>& ghost() const { return _ghost; }
  GhostCar* ghostCar() const { return _ghostCar; }
  // Seconds of play recorded (physics steps times their length).
  double clock() const { return _clock; }

  Ref<GameplayController> _run;  // the run controller on the same object when unset

 private:
  bool Recording() const;
  void OnRunSettled(int32_t distance);

  GhostRecording _recording;
  std::optional<GhostRecording> _ghost;
  Ref<GhostCar> _ghostCar;
  int32_t _bestAtStart = 0;
  double _clock = 0;
  bool _settled = false;
  bool _carStepped = false;
  Transient<EventToken> _settledToken;
};

}  // namespace rl
