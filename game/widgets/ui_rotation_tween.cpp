#include "game/widgets/ui_rotation_tween.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace rl {

void UIRotationTween::Update() {
  // Kept within one turn so a spinner left running for hours keeps its float precision.
  float angle = std::fmod(transform().localRotation() + _rotationSpeed * Time::deltaTime(), 360.0f);
  transform().SetLocalRotation(angle);
}

}  // namespace rl
