#pragma once
// Ownership states as the save stores them (JSON integers). Installed is never written by the
// game but an old save may hold it; it counts as owned.
#include <cstdint>

namespace rl {

enum class CarState : int32_t { Closed = 0, Opened = 1 };
enum class LevelState : int32_t { Closed = 0, Opened = 1 };
enum class UpgradeState : int32_t { Closed = 0, Opened = 1, Installed = 2 };

}  // namespace rl
