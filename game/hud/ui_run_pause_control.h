#pragma once
// The ways into and out of a pause: the HUD's pause button and Escape / the back button; and
// Enter for the primary control of the pause and result windows.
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
  // Enter: the open window's primary control, through its button (so the button's own gate,
  // locked or a scene load running, holds): Continue in the pause window once it has opened,
  // Restart in the result window.
  void Enter();

  void Update() override;
  void RemapRefs(const RefRemapper& r) override;

  Ref<GameplayController> _controller;
  Ref<UIPauseWindowController> _pauseWindow;
};

}  // namespace rl
