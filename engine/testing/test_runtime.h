#pragma once
// The real engine with no window and no sound device, for tests: fixed frame times, a fresh
// temporary data folder per runtime (removed afterwards), and a capture of the log.
//
//   TestRuntime rt;
//   Scene& s = rt.NewScene();
//   auto* go = rt.world().CreateObject("Car");
//   rt.Frames(3);      // three frames of 1/60 s
//   rt.Seconds(2.5f);  // as many frames as that takes
#include <memory>
#include <string>

#include "engine/app/application.h"
#include "engine/core/log.h"

namespace rl {

class TestRuntime {
 public:
  TestRuntime();
  ~TestRuntime();
  TestRuntime(const TestRuntime&) = delete;

  Application& app() { return *app_; }
  World& world() { return app_->world(); }
  SceneManager& scenes() { return app_->scenes(); }
  LogCapture& log() { return log_; }
  const std::string& dataDir() const { return data_dir_; }

  // An empty scene, made active. Further calls add scenes.
  Scene& NewScene(const std::string& name = "Test");

  void Frame() { app_->Frame(frameTime); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Runs whole frames until at least `seconds` of unscaled time have passed.
  void Seconds(double seconds);
  // Frames until `pred` holds or `maxFrames` ran; returns whether it held.
  template <class P>
  bool RunUntil(P pred, int maxFrames = 100000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (pred()) return true;
      Frame();
    }
    return pred();
  }

  float frameTime = 1.0f / 60.0f;

 private:
  LogCapture log_;
  std::string data_dir_;
  std::unique_ptr<Application> app_;
};

}  // namespace rl
