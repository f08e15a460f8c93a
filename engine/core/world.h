#pragma once
// The world: every open scene, the per-frame callback lists, deferred destruction, routines
// and tweens. One world exists while the application runs; components reach it through
// World::Get(). Structural changes made while a list is walked are applied at known points:
// new components join the Update lists after their Start, destruction happens at the end of
// the frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene.h"
#include "engine/core/tween.h"

namespace rl {

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;

  static World& Get();
  static World* Current();

  // Scenes.
  Scene& CreateScene(const std::string& name);
  void UnloadScene(Scene* scene);
  Scene* ActiveScene() const { return active_; }
  void SetActiveScene(Scene* s) { active_ = s; }
  Scene& PersistentScene();  // objects that survive scene loads
  std::vector<Scene*> Scenes() const;  // open scenes in load order, persistent one first
  // The same into `out`, reusing its storage: for loops that run every frame.
  void CollectScenes(std::vector<Scene*>& out) const;
  Scene* FindScene(const std::string& name) const;

  // Objects.
  GameObject* CreateObject(const std::string& name, Scene* scene = nullptr);
  // Clones a tree (usually a detached template) with all components and their fields; refs
  // into the template are pointed at the clone's own parts.
  GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr,
                          Scene* scene = nullptr);
  GameObject* Instantiate(const GameObject& original, Vec3 position, float rotation = 0);
  void Destroy(GameObject* go);
  void Destroy(Component* c);
  void DestroyImmediate(GameObject* go);
  void DestroyImmediate(Component* c);
  void DontDestroyOnLoad(GameObject* go);
  GameObject* Find(const std::string& name) const;  // active objects, any open scene
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    T* found = nullptr;
    ForEachObject([&](GameObject& g) {
      if (found || (!includeInactive && !g.activeInHierarchy())) return;
      found = g.GetComponent<T>();
    });
    return found;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    ForEachObject([&](GameObject& g) {
      if (!includeInactive && !g.activeInHierarchy()) return;
      for (auto* t : g.GetComponents<T>()) out.push_back(t);
    });
    return out;
  }
  void ForEachObject(const std::function<void(GameObject&)>& fn) const;

  // While an activation batch is open, new objects and components wait; when the outermost
  // batch closes, every waiting tree gets Awake/OnEnable in creation order. Scene builders
  // and factories use this so that fields are set before Awake, as for a loaded scene.
  class ActivationBatch {
   public:
    explicit ActivationBatch(World& w) : w_(w) { ++w_.defer_depth_; }
    ~ActivationBatch() { w_.EndBatch(); }
    ActivationBatch(const ActivationBatch&) = delete;

   private:
    World& w_;
  };
  ActivationBatch DeferActivation() { return ActivationBatch(*this); }

  // Frame phases, called by the application loop in this order.
  void RunStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  void FlushDestroyed();
  void BroadcastApplicationPause(bool paused);
  void BroadcastApplicationQuit();

  RoutineScheduler& Routines() { return routines_; }
  TweenManager& Tweens() { return tweens_; }

  // Lifecycle plumbing used by GameObject and Component.
  void OnAttached(GameObject* go);
  void OnComponentAdded(Component* c);
  void SetActiveChanged(GameObject* go, bool nowActive);
  void SetEnabledChanged(Component* c);
  void Forget(Component* c);  // drops a dying component from every list

 private:
  struct CallbackList {
    std::vector<Component*> items;
    int walking = 0;
    bool dirty = false;
    void Add(Component* c, int& slot);
    void Remove(int& slot);
    void Compact(int which);
  };
  void Activate(GameObject* go);
  void Deactivate(GameObject* go);
  void EnableComponent(Component* c);
  void DisableComponent(Component* c);
  void Register(Component* c);
  void Unregister(Component* c);
  void DestroyTree(GameObject* go);
  void EndBatch();
  template <class F>
  void Walk(int which, F&& call);

  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* active_ = nullptr;
  Scene* persistent_ = nullptr;
  int next_scene_handle_ = 0;
  CallbackList lists_[3];
  std::vector<Ref<Component>> pending_start_;
  std::vector<Ref<GameObject>> pending_activation_;
  std::vector<Ref<GameObject>> destroy_objects_;
  std::vector<Ref<Component>> destroy_components_;
  int defer_depth_ = 0;
  RoutineScheduler routines_;
  TweenManager tweens_;
};

// Shorthands in the spirit of the engine the game is written against.
inline GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr) {
  return World::Get().Instantiate(original, parent);
}
inline void Destroy(GameObject* go) { World::Get().Destroy(go); }
inline void Destroy(Component* c) { World::Get().Destroy(c); }
inline void DontDestroyOnLoad(GameObject* go) { World::Get().DontDestroyOnLoad(go); }

}  // namespace rl
