#pragma once
// Drives a run the way a player would: by holding the on-screen pedals, through the same
// synthetic touches a test or the keyboard gives. Full gas on the ground, easing off when the
// nose rises too far (a wheelie that would end on the roof), and in the air braking or giving
// gas to swing the body level for the landing. Like a careful player it judges the pitch a
// moment ahead, from how fast the body is turning, so it lets go before a swing overshoots
// rather than after. Used by the attract mode, balance checks and benchmarks.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace rl {

class GameplayController;

enum class AutopilotPedal { None, Gas, Brake };

struct AutopilotPolicy {
  float easeOffPitch = 38;   // degrees nose-up on the ground at which the gas is released
  float brakeMargin = 15;    // degrees beyond that at which it brakes
  float airLevelPitch = 12;  // degrees off level in the air worth correcting
  float groundLead = 0.15f;  // seconds ahead the pitch is judged on the ground
  float airLead = 0.3f;      // and in the air, where nothing but the pedals stops a spin
  // The decision alone: pitch in degrees (nose up positive), airborne or not, and how fast the
  // pitch is changing in degrees per second.
  AutopilotPedal Decide(float pitch, bool inTheAir, float pitchRate = 0) const;
};

class Autopilot : public ComponentT<Autopilot> {
 public:
  // Finger id the autopilot holds its pedal with (clear of real fingers and stand-ins).
  static constexpr int kFingerId = 90;

  void Update() override;
  void OnDisable() override;
  void RemapRefs(const RefRemapper& r) override;

  AutopilotPolicy policy;
  Ref<GameplayController> controller;  // the run to drive; found in the scene when unset

  AutopilotPedal pedal() const { return _pedal; }

 private:
  void Hold(AutopilotPedal pedal);
  AutopilotPedal _pedal = AutopilotPedal::None;
};

}  // namespace rl
