/*
 * Smooths two times separately, frames in Update and physics steps in FixedUpdate, and shows both
 * as rates.
 */
#include "game/shell/frames_per_second.h"

#include <fmt/format.h>

#include "engine/core/time.h"
#include "game/shell/frame_meter.h"

namespace rl {

namespace {
constexpr Color kDarkBlue{0, 0, 0.5f, 1};
}

FramesPerSecond::FramesPerSecond() {
  space = DrawSpace::Screen;
  layer = 1 << 20;  // above every canvas
}

void FramesPerSecond::Update() {
  deltaTime = frame_meter::Smooth(deltaTime, Time::unscaledDeltaTime());
}

void FramesPerSecond::FixedUpdate() {
  fixedDeltaTime = frame_meter::Smooth(fixedDeltaTime, Time::fixedDeltaTime());
}

std::string FramesPerSecond::Text() const {
  using namespace frame_meter;
  // After one 20 ms frame deltaTime is 0.002, so it reads 2.0 ms and 500 FPS; the fixed rate reads
  // ∞ until a physics step has run.
  return fmt::format("{} ms ({} FPS, {} Fixed FPS)", OneDecimal(deltaTime * 1000.0),
                     Whole(1.0 / deltaTime), Whole(1.0 / fixedDeltaTime));
}

void FramesPerSecond::Draw(DrawList& list) { frame_meter::DrawLine(list, *text_, Text(), kDarkBlue); }

}  // namespace rl
