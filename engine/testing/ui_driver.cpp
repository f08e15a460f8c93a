#include "engine/testing/ui_driver.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/testing/test_runtime.h"
#include "engine/ui/canvas.h"

namespace rl {

void TapScreen(TestRuntime& rt, Vec2 p, int fingerId) {
  Input::TouchDown(fingerId, p);
  rt.Frame();
  Input::TouchUp(fingerId, p);
  rt.Frame();
}

void DragScreen(TestRuntime& rt, Vec2 from, Vec2 to, int steps, int holdFrames, int fingerId) {
  Input::TouchDown(fingerId, from);
  rt.Frame();
  steps = steps < 1 ? 1 : steps;
  for (int i = 1; i <= steps; ++i) {
    Input::TouchMove(fingerId, Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
    rt.Frame();
  }
  rt.Frames(holdFrames);
  Input::TouchUp(fingerId, to);
  rt.Frame();
}

bool ClickWidget(TestRuntime& rt, const std::string& name, int fingerId) {
  ui::Canvas::ForceUpdateCanvases();
  Vec2 c;
  if (!WidgetCenter(name, c)) {
    Log::Error("ClickWidget: no active UI object named \"{}\"", name);
    return false;
  }
  TapScreen(rt, c, fingerId);
  return true;
}

}  // namespace rl
