#pragma once
// Platform events at the start of every frame: SDL touch, mouse and keyboard into Input,
// game controllers' triggers as pedals, quit into Application::Quit, window events to
// whoever draws the window, and going to the background (or being minimised) into
// Application::NotifyPause.
#include <SDL_events.h>

#include <functional>
#include <unordered_map>

#include "engine/app/engine_module.h"

namespace rl {

class InputModule : public EngineModule {
 public:
  // Headless: SDL is not polled (a test has no window to read); Input's queue still works.
  explicit InputModule(bool headless);
  ~InputModule() override;
  InputModule(const InputModule&) = delete;

  void PollEvents(Application& app) override;

  // Window events (resize, focus, fullscreen keys) go here; the runtime wires it to the
  // renderer so input does not depend on rendering.
  void SetWindowEventHandler(std::function<void(const SDL_Event&)> handler) {
    window_handler_ = std::move(handler);
  }

  // One SDL event, as PollEvents handles it (also for tests that build SDL events).
  void HandleEvent(Application& app, const SDL_Event& e);

  // The player went away (the app left the foreground) or came back: touches held are let go
  // and the application's pause path runs once per change. Window events call it; a browser
  // page calls it when its tab is hidden or shown.
  void SetAway(Application& app, bool away);

 private:
  int FingerIdFor(SDL_FingerID sdlFinger, bool create);
  void OpenController(int joystickIndex);

  bool headless_;
  bool paused_ = false;
  std::function<void(const SDL_Event&)> window_handler_;
  std::unordered_map<SDL_FingerID, int> fingers_;
  std::unordered_map<SDL_JoystickID, SDL_GameController*> controllers_;
};

}  // namespace rl
