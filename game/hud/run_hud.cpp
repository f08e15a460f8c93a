#include "game/hud/run_hud.h"

#include "engine/ui/canvas.h"
#include "engine/ui/ui_builder.h"
#include "game/run/gameplay_controller.h"
#include "game/run/input_controller.h"

namespace rl {

RunHud BuildRunHud(Scene& scene, GameplayController& controller, InputController* input) {
  (void)controller;
  (void)input;
  RunHud hud;
  hud.canvas = &ui::CreateCanvas("RunHud", 10, &scene);
  return hud;
}

}  // namespace rl
