#pragma once
// Asks the engine to hold the game's frame rate; lives in the boot scene.
#include "engine/core/component.h"

namespace rl {

class StartGameController : public ComponentT<StartGameController> {
 public:
  void Awake() override;

  int TargetFps = 60;
};

}  // namespace rl
