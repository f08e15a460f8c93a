#pragma once
// A constant spin in the screen plane, on scaled time so it rests while a run is paused.
#include "engine/core/component.h"

namespace rl {

class UIRotationTween : public ComponentT<UIRotationTween> {
 public:
  void Update() override;

  float _rotationSpeed = 50.0f;  // degrees per second, counter-clockwise
};

}  // namespace rl
