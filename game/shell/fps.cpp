/*
 * Smooths the real frame time in Update and formats it anew for each Draw.
 */
#include "game/shell/fps.h"

#include <fmt/format.h>

#include "engine/core/time.h"
#include "game/shell/frame_meter.h"

namespace rl {

FPS::FPS() {
  space = DrawSpace::Screen;
  layer = 1 << 20;  // above every canvas
}

void FPS::Update() { deltaTime = frame_meter::Smooth(deltaTime, Time::unscaledDeltaTime()); }

std::string FPS::Text() const {
  using namespace frame_meter;
  // Before the first Update deltaTime is 0, which reads "0.0 ms (∞ fps)".
  return fmt::format("{} ms ({} fps)", OneDecimal(deltaTime * 1000.0), Whole(1.0 / deltaTime));
}

void FPS::Draw(DrawList& list) { frame_meter::DrawLine(list, *text_, Text(), Color::White()); }

}  // namespace rl
