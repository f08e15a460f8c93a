#pragma once
// A scene: a named set of root objects plus the per-scene systems (the physics world) that
// engine modules attach to it. Destroying a scene destroys its objects first, then its
// systems, so components can still reach the physics world in OnDisable/OnDestroy.
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace rl {

class GameObject;

class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  virtual void FixedStep(float /*dt*/) {}
  // Once per frame before Update, with the fraction of a fixed step since the last one.
  virtual void Interpolate(float /*alpha*/) {}
};

class Scene {
 public:
  Scene(std::string name, int handle);
  ~Scene();
  Scene(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int handle() const { return handle_; }
  bool isLoaded() const { return loaded_; }
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  std::vector<GameObject*> GetRootGameObjects() const;

  template <class T>
  T& System() {
    auto key = std::type_index(typeid(T));
    auto it = system_index_.find(key);
    if (it != system_index_.end()) return static_cast<T&>(*systems_[it->second]);
    systems_.push_back(std::make_unique<T>(*this));
    system_index_[key] = systems_.size() - 1;
    return static_cast<T&>(*systems_.back());
  }
  template <class T>
  T* FindSystem() const {
    auto it = system_index_.find(std::type_index(typeid(T)));
    return it == system_index_.end() ? nullptr : static_cast<T*>(systems_[it->second].get());
  }
  const std::vector<std::unique_ptr<SceneSystem>>& systems() const { return systems_; }

  // Destroys every object now (OnDisable, OnDestroy). Used when a scene is unloaded.
  void DestroyAllObjects();

 private:
  friend class World;
  friend class GameObject;
  std::string name_;
  int handle_;
  bool loaded_ = true;
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<std::unique_ptr<SceneSystem>> systems_;
  std::unordered_map<std::type_index, size_t> system_index_;
};

}  // namespace rl
