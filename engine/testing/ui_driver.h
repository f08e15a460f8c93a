#pragma once
// Fingers for tests: taps, drags and clicks on named widgets, through the real input queue
// and event system (nothing is called directly), one frame per step.
//
//   rt.NewScene(); build a screen ...
//   ASSERT_TRUE(ClickWidget(rt, "BuyButton"));
//   DragScreen(rt, {900, 400}, {300, 400});
#include <string>

#include "engine/core/math.h"
#include "engine/script/widget_path.h"  // FindWidget, WidgetCenter: the paths scripts use too

namespace rl {

class GameObject;
class TestRuntime;

// Screen pixels, y up from the bottom-left (the same space as touches).
void TapScreen(TestRuntime& rt, Vec2 screenPoint, int fingerId = 0);
// Down at `from`, `steps` frames of even moves to `to`, then up (with `holdFrames` still
// frames before the release).
void DragScreen(TestRuntime& rt, Vec2 from, Vec2 to, int steps = 10, int holdFrames = 0,
                int fingerId = 0);
// Taps the centre of the named widget; false (and an error logged) when it is not found.
bool ClickWidget(TestRuntime& rt, const std::string& name, int fingerId = 0);

}  // namespace rl
