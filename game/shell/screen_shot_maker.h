#pragma once
// Developer screenshots: while P is held, one PNG every 3 seconds of game time into the data
// folder as "screen<number>.png", the number drawn at random from 0 to 9,999,999 (a number
// drawn twice overwrites the older file). The pause runs on scaled time, so a paused game
// takes one picture and no more until time runs again. Lives across scene loads.
#include <functional>
#include <optional>
#include <random>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace rl {

class ScreenShotMaker : public ComponentT<ScreenShotMaker> {
 public:
  static constexpr double kTimeout = 3.0;
  static constexpr int kMaxNumber = 9'999'999;

  bool _isScreenshotTimeout = false;
  // Draws the file number; tests replace it to see repeats.
  std::function<int()> pickNumber;

  void Awake() override;
  void Update() override;

  // "<data folder>/screen<number>.png".
  static std::string FileFor(int number);

 private:
  Routine Capture();
  // Seeded at the first picture: the system's random device costs more to open than most
  // runs spend on anything else of this component, and most runs never take a picture.
  Transient<std::optional<std::mt19937>> rng_;
};

}  // namespace rl
