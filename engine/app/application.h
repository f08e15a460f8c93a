#pragma once
// The frame loop. One frame, in order:
//   1. platform events (modules' PollEvents): touches, keys, pause/quit
//   2. time: unscaled frame time (clamped), scaled = unscaled * timeScale
//   3. Start of new components, then fixed steps: FixedUpdate, scene systems (physics step
//      and contact callbacks), routines waiting for a fixed step
//   4. Start, Update, routines, LateUpdate, tweens
//   5. scene manager: load progress, activation, scene-loaded notifications
//   6. render (modules' Render)
//   7. end-of-frame routines, deferred destruction
#include <memory>
#include <string>
#include <vector>

#include "engine/app/engine_module.h"
#include "engine/app/scene_manager.h"
#include "engine/core/world.h"

namespace rl {

struct AppOptions {
  bool headless = false;
  // >0: every frame advances exactly this much (tests, headless runs); 0: the real clock.
  float fixedFrameTime = 0;
  int64_t maxFrames = -1;  // quit after this many frames; -1: run until quit
  std::string dataDir;     // empty: the platform's pref path
  // SIGTERM, SIGINT and SIGHUP end Run() through the quit path (the game; tests and tools
  // leave the default handlers alone).
  bool quitOnSignals = false;
};

class Application {
 public:
  explicit Application(AppOptions options);
  ~Application();
  Application(const Application&) = delete;

  static Application* Current();

  World& world() { return world_; }
  SceneManager& scenes() { return scenes_; }
  const AppOptions& options() const { return options_; }

  template <class T>
  T* AddModule(std::unique_ptr<T> m) {
    T* raw = m.get();
    modules_.push_back(std::move(m));
    return raw;
  }
  template <class T>
  T* FindModule() const {
    for (auto& m : modules_)
      if (auto* t = dynamic_cast<T*>(m.get())) return t;
    return nullptr;
  }

  // Runs frames until Quit() or maxFrames; returns the process exit code.
  int Run();
  void Frame(float unscaledDelta);
  // Stops Run after this frame; a non-zero code (a failed script, say) is what Run returns.
  void Quit(int exitCode = 0) {
    quit_ = true;
    if (exitCode != 0) exit_code_ = exitCode;
  }
  int exitCode() const { return exit_code_; }
  bool quitRequested() const { return quit_; }

  // Platform notifications, forwarded to every component.
  void NotifyPause(bool paused);
  void NotifyQuit();

  int64_t framesRun() const { return frames_; }
  // The renderer reports whether presenting waits for the display's refresh.
  void SetVsync(bool on) { vsync_ = on; }

 private:
  AppOptions options_;
  World world_;
  SceneManager scenes_;
  std::vector<std::unique_ptr<EngineModule>> modules_;
  double accumulator_ = 0;
  // The open scenes as each frame's loops walk them, kept so a frame allocates no list.
  std::vector<Scene*> frame_scenes_;
  int64_t frames_ = 0;
  bool quit_ = false;
  int exit_code_ = 0;
  bool quit_notified_ = false;
  bool vsync_ = false;
};

}  // namespace rl
