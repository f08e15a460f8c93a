#include "game/hud/ui_pause_window_controller.h"

#include "game/run/gameplay_controller.h"

namespace rl {

void UIPauseWindowController::Continue() {
  Hide();
  if (GameplayController) GameplayController->Continue();
}

void UIPauseWindowController::Restart() {
  if (GameplayController) GameplayController->Restart();
}

void UIPauseWindowController::Exit() {
  if (GameplayController) GameplayController->Exit();
}

}  // namespace rl
