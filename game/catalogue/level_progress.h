#pragma once
#include <cstdint>
#include <string>

#include "game/catalogue/inventory_states.h"

namespace rl {

struct LevelInfo;

// The saved state of one level: owned or not, and the best distance driven on it.
class LevelProgress {
 public:
  // A new entry: owned when the level is priced 0 or less, no distance yet.
  explicit LevelProgress(const LevelInfo& levelInfo);

  std::string Id;
  LevelState State = LevelState::Closed;
  int32_t ReachedDistance = 0;  // whole metres; raised by the run, never lowered

 private:
  friend class InventoryJson;
  LevelProgress() = default;  // for the save reader
};

}  // namespace rl
