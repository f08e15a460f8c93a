#pragma once
// The run state shared by the car, the input and the pickups. The rest of the run controller
// (start-up, cups, endings, pause window) lives with the run; this file keeps only the part
// the car needs so that a car can be driven headless without a whole level around it.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace rl {

enum class GameplayState : int32_t { Menu = 0, Play = 1, Paused = 2, Finised = 3 };

enum class GameResult : int32_t { OutOfFuel = 0, LevelComplete = 1, UpsideDown = 2 };

class GameplayController : public ComponentT<GameplayController> {
 public:
  // One per program: the garage runs in Menu, a level scene sets Play on its first frame.
  static inline GameplayState State = GameplayState::Menu;
  // true on pause, false on continue; emptied whenever a level's run controller is created.
  static inline Event<bool> OnGamePaused;
};

}  // namespace rl
