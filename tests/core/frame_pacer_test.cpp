#include "engine/app/frame_pacer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace rl {
namespace {

// Frames run in `seconds` of callbacks at `hz`, each off its slot by up to `jitterMs` (a fixed
// pattern, early and late), from `startMs` on.
int FramesRun(FramePacer& pacer, double hz, double jitterMs, int targetFps, double seconds,
              double startMs = 0) {
  int frames = 0;
  const int callbacks = static_cast<int>(std::lround(hz * seconds));
  for (int i = 0; i < callbacks; ++i) {
    const double jitter = jitterMs * std::sin(i * 2.399);  // spread over [-jitter, +jitter]
    if (pacer.Due(startMs + i * 1000.0 / hz + jitter, targetFps)) ++frames;
  }
  return frames;
}

// Whatever the display's rate, the game runs at its own, or at the display's when that is
// slower; jitter of the callbacks costs no frames.
TEST(FramePacerTest, RunsAtTheGamesRateOnAnyDisplay) {
  struct Case {
    double hz;
    double jitterMs;
    int target;
    int expected;  // frames in 10 s
  };
  const Case cases[] = {
      {60, 0, 60, 600},     {60, 1.5, 60, 600},   {59.94, 1.5, 60, 599}, {90, 1, 60, 600},
      {120, 1, 60, 600},    {144, 1, 60, 600},    {165, 1, 60, 600},     {240, 0.5, 60, 600},
      {30, 1.5, 60, 300},   {50, 1, 60, 500},     {144, 1, 30, 300},     {120, 1, 0, 1200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hz << " Hz, jitter " << c.jitterMs << " ms, target " << c.target);
    FramePacer pacer;
    const int frames = FramesRun(pacer, c.hz, c.jitterMs, c.target, 10);
    EXPECT_NEAR(frames, c.expected, 1);
  }
}

// After a stall (a hidden tab, a long load) the frames go on at the game's rate: no burst of
// every refresh to catch up on the time lost.
TEST(FramePacerTest, AStallIsNotMadeUpForByABurst) {
  FramePacer pacer;
  FramesRun(pacer, 144, 0, 60, 1);
  // Half a second without callbacks, then a second more at 144 Hz.
  const int after = FramesRun(pacer, 144, 0, 60, 1, 1500);
  EXPECT_NEAR(after, 60, 1);
  // Nor in its first tenth of a second.
  FramePacer again;
  FramesRun(again, 144, 0, 60, 1);
  EXPECT_LE(FramesRun(again, 144, 0, 60, 0.1, 1500), 7);
}

}  // namespace
}  // namespace rl
