#include "game/hud/ui_pause_window_controller.h"

#include "game/run/gameplay_controller.h"

namespace rl {

void UIPauseWindowController::Continue() {
  Hide();
  if (GameplayController) GameplayController->Continue();
}

// Leaving through this window credits the run's coins. A run that has already ended was
// settled by its result window, so leaving it from here would pay the coins a second time.
static bool RunAlreadySettled(rl::GameplayController* run) { return run && run->result(); }

void UIPauseWindowController::Restart() {
  if (!GameplayController || RunAlreadySettled(GameplayController)) return;
  GameplayController->Restart();
}

void UIPauseWindowController::Exit() {
  if (!GameplayController || RunAlreadySettled(GameplayController)) return;
  GameplayController->Exit();
}

}  // namespace rl
