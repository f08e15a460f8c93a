/*
 * Passes TargetFps to the engine when the component awakes.
 */
#include "game/shell/start_game_controller.h"

#include "engine/core/time.h"

namespace rl {

void StartGameController::Awake() { Time::SetTargetFrameRate(TargetFps); }

}  // namespace rl
