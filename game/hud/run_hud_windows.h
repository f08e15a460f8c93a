#pragma once
// The two modal windows of a run, built into the HUD canvas: the pause window and the result
// window. Each has a full-screen backdrop that takes every touch while it is up.
namespace rl {

class GameObject;
class UIPauseWindowController;
class UIResultWindowController;

UIPauseWindowController& BuildPauseWindow(GameObject& canvasRoot);
UIResultWindowController& BuildResultWindow(GameObject& canvasRoot);

}  // namespace rl
