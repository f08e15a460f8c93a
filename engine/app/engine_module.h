#pragma once
// A platform piece plugged into the application loop: window and renderer, input, audio.
// Each hook runs at its place in the frame (see Application::Frame).
namespace rl {

class Application;

class EngineModule {
 public:
  virtual ~EngineModule() = default;
  virtual void PollEvents(Application&) {}  // frame start: platform events, touches
  virtual void AfterUpdate() {}             // after Update/LateUpdate/tweens
  virtual void Render() {}                  // draw the frame
  virtual void EndFrame() {}                // after end-of-frame routines and destruction
  // The application lost or got back the player's attention (background, minimised,
  // unfocused), before the components hear of it.
  virtual void OnApplicationPause(bool /*paused*/) {}
};

}  // namespace rl
