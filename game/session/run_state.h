#pragma once
// The program-wide state of a run, shared by the car, the pedals, the pickups, the HUD and the
// menus. It lives apart from the run controller so that a car can be driven (in the garage,
// in a test) without a level around it. The run controller inherits it, so level code keeps
// reading `GameplayController::State` and `GameplayController::OnGamePaused`; code below the
// run reads the same two through `RunState`.
#include <cstdint>

#include "engine/core/event.h"

namespace rl {

enum class GameplayState : int32_t { Menu = 0, Play = 1, Paused = 2, Finised = 3 };

enum class GameResult : int32_t { OutOfFuel = 0, LevelComplete = 1, UpsideDown = 2 };

// "OutOfFuel", "LevelComplete", "UpsideDown" ("" for other values).
const char* GameResultName(GameResult result);

struct RunState {
  // One per program: the garage runs in Menu, a level scene sets Play on its first frame.
  static inline GameplayState State = GameplayState::Menu;
  // true on pause, false on continue; emptied whenever a level's run controller is created.
  static inline Event<bool> OnGamePaused;
};

}  // namespace rl
