#pragma once
// Shared pieces of the run tests: a guard that puts the program-wide run state back, and a
// small level with marks close to the start so a test can pass them by hand.
#include <string>

#include "engine/testing/test_runtime.h"
#include "game/catalogue/car_info.h"
#include "game/catalogue/level_info.h"

namespace rl::run_test {

// Run state, throttle, time scale, the gameplay context and the coin event, before and after.
struct RunStateGuard {
  RunStateGuard();
  ~RunStateGuard();
};

// The catalogue's first level ("meadow", so the save knows it) with marks 10 / 20 / 30 m and
// rewards 100 / 250 / 600.
LevelInfo ShortLevel();
const CarInfo& StarterCar();

// Sets the saved best distance of a level.
void SetBestDistance(const std::string& levelId, int32_t distance);

}  // namespace rl::run_test
