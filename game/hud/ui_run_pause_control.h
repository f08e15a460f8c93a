#pragma once
// The ways into and out of a pause: the HUD's pause button and Escape / the back button.
// Only a run in Play can be paused. A finished run must never reach the pause window: its
// Restart and Exit credit the run's coins, which the result window has already done.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace rl {

class GameplayController;
class UIPauseWindowController;

class UIRunPauseControl : public ComponentT<UIRunPauseControl> {
 public:
  // Pauses the run if it is being played; otherwise nothing.
  void RequestPause();
  // Back: pauses in Play, continues through the pause window when paused, nothing otherwise
  // and nothing while a scene load runs.
  void Back();

  void Update() override;
  void RemapRefs(const RefRemapper& r) override;

  Ref<GameplayController> _controller;
  Ref<UIPauseWindowController> _pauseWindow;
};

}  // namespace rl
