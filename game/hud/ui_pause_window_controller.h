#pragma once
// The pause window of a run: its three buttons continue, restart or leave the run through the
// run controller that opened it.
#include "game/hud/ui_gameplay_window_controller.h"

namespace rl {

class UIPauseWindowController
    : public ComponentT<UIPauseWindowController, UIGameplayWindowController> {
 public:
  void Continue();
  void Restart();
  void Exit();
};

}  // namespace rl
