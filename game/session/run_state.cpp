/*
 * Turns a run's result into fixed text; a value outside the enum falls past the switch.
 */
#include "game/session/run_state.h"

namespace rl {

const char* GameResultName(GameResult result) {
  switch (result) {
    case GameResult::OutOfFuel: return "OutOfFuel";
    case GameResult::LevelComplete: return "LevelComplete";
    case GameResult::UpsideDown: return "UpsideDown";
  }
  return "";
}

}  // namespace rl
