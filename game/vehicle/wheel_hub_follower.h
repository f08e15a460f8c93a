#pragma once
// Keeps a part at one wheel's hub: the brake discs belong to the brake level, not to the wheel
// set, yet must sit behind whichever wheels are installed and turn with them.
#include <cstddef>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace rl {

class CarController;

class WheelHubFollower : public ComponentT<WheelHubFollower> {
 public:
  void LateUpdate() override;
  void RemapRefs(const RefRemapper& r) override;

  Ref<CarController> car;
  size_t wheelIndex = 0;
};

}  // namespace rl
