#pragma once
// The whole HUD of a level scene in code: gauges, trip bar, cup banners, pedals, the pause
// button and the pause and result windows, laid out on the 1920x1080 reference canvas for
// phones in landscape. Wires every HUD field of the run controller and its pedal widgets.
namespace rl {

class GameplayController;
class InputController;
class Scene;
class UIRunPauseControl;
namespace ui {
class Canvas;
}

struct RunHud {
  ui::Canvas* canvas = nullptr;
  UIRunPauseControl* pauseControl = nullptr;
};

// Builds the HUD canvas in `scene` and fills the controller's HUD references. The pedal
// widgets go to `input`, or to the InputController beside the run controller when null.
RunHud BuildRunHud(Scene& scene, GameplayController& controller, InputController* input = nullptr);

}  // namespace rl
