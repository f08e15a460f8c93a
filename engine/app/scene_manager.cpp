/*
 * Turns registered scene names into live scenes of the World. A request becomes an AsyncOperation
 * shared by the caller and the queue; Update() raises the progress of the queued ones and hands
 * those that are ready, front first, to Activate(). Activate() runs the builder, marks the
 * operation done and raises sceneLoaded. LoadSceneNow() goes straight to Activate(), past the
 * queue.
 */
#include "engine/app/scene_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace rl {

namespace {
// Set by the constructor, so a SceneManager must exist before Get() is called; the one constructed
// last answers.
SceneManager* g_scene_manager = nullptr;
}

SceneManager::SceneManager(World& world) : world_(world) { g_scene_manager = this; }

SceneManager& SceneManager::Get() { return *g_scene_manager; }

void SceneManager::Register(const std::string& name, Builder builder) {
  builders_[name] = std::move(builder);
}

bool SceneManager::Has(const std::string& name) const { return builders_.count(name) > 0; }

std::vector<std::string> SceneManager::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, builder] : builders_) names.push_back(name);
  return names;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name,
                                                             LoadSceneMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  op->name_ = name;
  op->mode_ = mode;
  // An unknown name gives an operation that is already done and is not queued, so a caller waiting
  // on isDone() does not hang.
  if (!Has(name)) {
    Log::Error("Scene '{}' couldn't be loaded because it is not a scene of the build", name);
    op->failed_ = true;
    op->done_ = true;
    op->progress_ = 1;
    return op;
  }
  queue_.push_back(op);
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
  auto op = LoadSceneAsync(name, mode);
  op->immediate_ = true;
  return op;
}

Scene* SceneManager::LoadSceneNow(const std::string& name, LoadSceneMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  op->name_ = name;
  op->mode_ = mode;
  if (!Has(name)) {
    Log::Error("Scene '{}' couldn't be loaded because it is not a scene of the build", name);
    return nullptr;
  }
  return Activate(*op);
}

Scene* SceneManager::GetActiveScene() const { return world_.ActiveScene(); }

Scene* SceneManager::Activate(AsyncOperation& op) {
  if (op.mode_ == LoadSceneMode::Single) {
    for (Scene* s : world_.Scenes())
      if (s != &world_.PersistentScene()) world_.UnloadScene(s);
  }
  Scene* previous = world_.ActiveScene();
  Scene& scene = world_.CreateScene(op.name_);
  world_.SetActiveScene(&scene);
  {
    // Objects built here get Awake/OnEnable once the whole scene exists, as on a real load.
    auto batch = world_.DeferActivation();
    builders_[op.name_](scene);
  }
  // An added scene does not take over: new objects keep going to the scene that was active.
  if (op.mode_ == LoadSceneMode::Additive && previous) world_.SetActiveScene(previous);
  // Marked done before the event, so listeners already see a finished operation.
  op.progress_ = 1;
  op.done_ = true;
  sceneLoaded.Invoke(&scene, op.mode_);
  return &scene;
}

void SceneManager::Update() {
  // Every queued load advances; only the head may activate, so order is kept.
  float step = 0.9f / static_cast<float>(std::max(1, framesToReady));
  // With framesToReady at 3 the step is 0.3, so 0.9 is reached in the third Update(); an immediate
  // load gets there in its first.
  for (auto& op : queue_)
    op->progress_ = op->immediate_ ? 0.9f : std::min(0.9f, op->progress_ + step);
  while (!queue_.empty()) {
    auto op = queue_.front();
    // The small tolerance absorbs the rounding of repeated float additions.
    if (op->progress_ < 0.9f - 1e-6f || !op->allowSceneActivation) break;
    // Popped before the builder runs. A load requested by the builder or a listener joins the
    // queue at progress 0, so this loop stops at it and it waits for a later Update().
    queue_.pop_front();
    Activate(*op);
  }
}

}  // namespace rl
