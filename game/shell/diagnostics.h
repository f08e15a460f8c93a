#pragma once
// The developer tools every run of the game carries: the screenshot key (P), the frame meter
// (shown from the start with --fps; F3 steps through the white meter, the detailed dark blue
// one and none) and the store wipe of --reset, which the boot scene performs once, first.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace rl {

class GameObject;
class SceneManager;

struct DiagnosticsOptions {
  bool showFrameMeter = false;
  bool resetStore = false;
};

enum class FrameMeterMode { None, Fps, FramesPerSecond };

// Keeps the chosen meter in whichever scene is active; F3 moves to the next mode.
class FrameMeterSwitch : public ComponentT<FrameMeterSwitch> {
 public:
  FrameMeterMode mode = FrameMeterMode::None;

  void Update() override;
  // The meter object now in the active scene (null with mode None).
  GameObject* meter() const { return meter_.get(); }

 private:
  void Sync();
  Ref<GameObject> meter_;
  FrameMeterMode shown_ = FrameMeterMode::None;
};

// Creates the persistent "Diagnostics" object (screenshots, frame meter) with every scene load
// that finds it missing, and remembers the reset request for the boot scene.
void InstallDiagnostics(SceneManager& scenes, const DiagnosticsOptions& options);

// True once after InstallDiagnostics with resetStore: the boot scene's ResetGame takes it.
bool TakeResetRequest();

}  // namespace rl
