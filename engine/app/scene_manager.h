#pragma once
// Scenes are registered by name as builder functions. Loading is asynchronous: an operation
// climbs to 0.9 over a few frames and then, if its activation is allowed, the scene is built
// (replacing every open scene but the persistent one, or added to them) at the scene-manager
// point of the frame, and `sceneLoaded` is raised. Operations activate in request order; one
// held back at 0.9 keeps those behind it waiting.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/scene.h"

namespace rl {

class World;

enum class LoadSceneMode { Single, Additive };

class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool failed() const { return failed_; }  // unknown scene name
  bool allowSceneActivation = true;
  const std::string& sceneName() const { return name_; }

 private:
  friend class SceneManager;
  std::string name_;
  LoadSceneMode mode_ = LoadSceneMode::Single;
  float progress_ = 0;
  bool done_ = false;
  bool failed_ = false;
  bool immediate_ = false;
};

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  explicit SceneManager(World& world);
  static SceneManager& Get();

  void Register(const std::string& name, Builder builder);
  bool Has(const std::string& name) const;
  // Every registered scene name, sorted (tools and tests that walk all scenes).
  std::vector<std::string> Names() const;

  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                 LoadSceneMode mode = LoadSceneMode::Single);
  // Completes at this frame's scene-manager point (never in the middle of an Update pass).
  std::shared_ptr<AsyncOperation> LoadScene(const std::string& name,
                                            LoadSceneMode mode = LoadSceneMode::Single);
  // Builds a scene now; for tests and the first scene of the application.
  Scene* LoadSceneNow(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);

  Scene* GetActiveScene() const;
  Event<Scene*, LoadSceneMode> sceneLoaded;

  // Frame point.
  void Update();
  bool Busy() const { return !queue_.empty(); }

  // Frames an async load takes to reach 0.9 (tests set this to see the progress move).
  int framesToReady = 3;

 private:
  Scene* Activate(AsyncOperation& op);

  World& world_;
  std::map<std::string, Builder> builders_;
  std::deque<std::shared_ptr<AsyncOperation>> queue_;
};

}  // namespace rl
