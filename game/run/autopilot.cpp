#include "game/run/autopilot.h"

#include "engine/app/platform.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody2d.h"
#include "game/run/gameplay_controller.h"
#include "game/vehicle/car_controller.h"

namespace rl {

AutopilotPedal AutopilotPolicy::Decide(float pitch, bool inTheAir, float pitchRate) const {
  if (inTheAir) {
    // Gas turns the body nose-up in the air, the brake nose-down.
    const float ahead = pitch + pitchRate * airLead;
    if (ahead > airLevelPitch) return AutopilotPedal::Brake;
    if (ahead < -airLevelPitch) return AutopilotPedal::Gas;
    return AutopilotPedal::None;
  }
  // A rising nose first loses the gas; one that keeps rising gets the brake, whose pull on
  // the wheels tips the body forward again.
  const float ahead = pitch + pitchRate * groundLead;
  if (ahead > easeOffPitch + brakeMargin) return AutopilotPedal::Brake;
  return ahead > easeOffPitch ? AutopilotPedal::None : AutopilotPedal::Gas;
}

void Autopilot::Hold(AutopilotPedal pedal) {
  if (pedal == _pedal) return;
  _pedal = pedal;
  if (pedal == AutopilotPedal::None) {
    Input::TouchUp(kFingerId);
    return;
  }
  // Where a thumb would rest: low on the screen, well inside the pedal's half.
  const float w = static_cast<float>(Platform::ScreenWidth());
  const float h = static_cast<float>(Platform::ScreenHeight());
  const Vec2 at = pedal == AutopilotPedal::Gas ? Vec2{w * 0.85f, h * 0.15f} : Vec2{w * 0.15f, h * 0.15f};
  Input::TouchDown(kFingerId, at);
}

void Autopilot::Update() {
  if (!controller) controller = World::Get().FindObjectOfType<GameplayController>();
  CarController* car = controller ? controller->car() : nullptr;
  if (!car || GameplayController::State != GameplayState::Play) {
    Hold(AutopilotPedal::None);
    return;
  }
  const float pitch = mathf::DeltaAngle(0, car->transform().rotation());
  const Rigidbody2D* body = car->GetComponent<Rigidbody2D>();
  const float rate = body ? body->angularVelocity() : 0.0f;
  Hold(policy.Decide(pitch, car->IsInTheAir(), rate));
}

void Autopilot::OnDisable() { Hold(AutopilotPedal::None); }

void Autopilot::RemapRefs(const RefRemapper& r) { r(controller); }

}  // namespace rl
