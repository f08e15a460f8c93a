/*
 * Owns the open scenes and moves components through Awake, OnEnable, Start, the per-frame
 * callbacks, OnDisable and OnDestroy. New objects come in through OnAttached, which activates them
 * at once or parks them until the outermost batch closes. RunStarts then calls Start, and only
 * started components are registered on the per-frame lists. A component stores its own index in
 * each list, so removal needs no search, and holes made during a walk are closed when it ends.
 * Destroy only queues; FlushDestroyed does the work. The queues hold Refs because a callback may
 * destroy what is still waiting.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>
#include <unordered_map>

#include "engine/core/log.h"

namespace rl {

namespace {
World* g_world = nullptr;
// The index is shared by lists_, slots_ and the Walk calls below: 0 is Update, 1 FixedUpdate, 2
// LateUpdate. Reordering one means reordering all.
constexpr uint32_t kBits[3] = {kCallbackUpdate, kCallbackFixedUpdate, kCallbackLateUpdate};
}  // namespace

World::World() {
  if (g_world) throw std::logic_error("only one World may exist at a time");
  g_world = this;
}

World::~World() {
  // Objects first: their OnDisable/OnDestroy may still use routines, tweens and the lists.
  while (!scenes_.empty()) {
    // Scenes go from the back, so the persistent scene, which is inserted at the front, goes last.
    // g_world stays set until the loop ends because OnDestroy code may call World::Get().
    scenes_.back()->DestroyAllObjects();
    scenes_.pop_back();
  }
  g_world = nullptr;
}

World& World::Get() {
  if (!g_world) throw std::logic_error("no World: create an Application or a TestRuntime first");
  return *g_world;
}
World* World::Current() { return g_world; }

Scene& World::CreateScene(const std::string& name) {
  scenes_.push_back(std::make_unique<Scene>(name, ++next_scene_handle_));
  Scene* s = scenes_.back().get();
  if (!active_) active_ = s;
  return *s;
}

Scene& World::PersistentScene() {
  if (!persistent_) {
    // Inserting at the front shifts the vector and invalidates iterators into scenes_, but Scene
    // pointers stay good because the scenes are held by unique_ptr. The persistent scene is not
    // made active here.
    scenes_.insert(scenes_.begin(), std::make_unique<Scene>("DontDestroyOnLoad", ++next_scene_handle_));
    persistent_ = scenes_.front().get();
  }
  return *persistent_;
}

void World::UnloadScene(Scene* scene) {
  if (!scene || scene == persistent_) return;
  // An unknown pointer is only compared, not dereferenced, so a scene that is already gone is
  // ignored here.
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& p) { return p.get() == scene; });
  if (it == scenes_.end()) return;
  scene->loaded_ = false;
  scene->DestroyAllObjects();
  // The scene object may still be referenced by a component's OnDestroy above; erase last.
  it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& p) { return p.get() == scene; });
  // Ownership is taken out before the erase, so the Scene lives until the function returns and
  // active_ has been repaired by then.
  std::unique_ptr<Scene> dead = std::move(*it);
  scenes_.erase(it);
  if (active_ == scene) {
    active_ = nullptr;
    // There is no break, so the last match wins: with persistent, A and C left after B is
    // unloaded, C becomes active. With only the persistent scene left, active_ stays null and
    // CreateObject opens a new scene on demand.
    for (auto& s : scenes_)
      if (s.get() != persistent_) active_ = s.get();
  }
}

std::vector<Scene*> World::Scenes() const {
  std::vector<Scene*> out;
  CollectScenes(out);
  return out;
}

void World::CollectScenes(std::vector<Scene*>& out) const {
  out.clear();
  for (auto& s : scenes_) out.push_back(s.get());
}

Scene* World::FindScene(const std::string& name) const {
  for (auto& s : scenes_)
    if (s->name() == name && s.get() != persistent_) return s.get();
  return nullptr;
}

GameObject* World::CreateObject(const std::string& name, Scene* scene) {
  if (!scene) scene = active_ ? active_ : &CreateScene("Untitled");
  scene->roots_.push_back(std::make_unique<GameObject>(name));
  GameObject* go = scene->roots_.back().get();
  // The scene must be set before OnAttached, since Activate returns early for an object without
  // one.
  go->scene_ = scene;
  OnAttached(go);
  return go;
}

GameObject* World::Instantiate(const GameObject& original, GameObject* parent, Scene* scene) {
  // Maps each source object and component to its copy. Refs are remapped only after the whole tree
  // is built, because a component may refer to a part that is cloned later than itself.
  std::unordered_map<const Object*, Object*> map;
  std::vector<Component*> cloned;
  // Build the detached copy depth first.
  std::function<std::unique_ptr<GameObject>(const GameObject&)> clone =
      [&](const GameObject& src) {
        auto dst = std::make_unique<GameObject>(src);
        map[&src] = dst.get();
        for (auto& c : src.components()) {
          std::unique_ptr<Component> cc = c->Clone();
          map[c.get()] = cc.get();
          cloned.push_back(cc.get());
          cc->go_ = dst.get();
          dst->components_.push_back(std::move(cc));
        }
        for (auto& ch : src.children()) {
          auto child = clone(*ch);
          child->parent_ = dst.get();
          dst->children_.push_back(std::move(child));
        }
        return dst;
      };
  auto root = clone(original);
  GameObject::StructureChanged();
  RefRemapper remap(map);
  for (auto* c : cloned) c->RemapRefs(remap);

  GameObject* raw = root.get();
  if (parent) {
    raw->parent_ = parent;
    parent->children_.push_back(std::move(root));
    raw->SetSceneRecursive(parent->scene_);
    // A parent outside any scene is itself detached, so the copy stays dormant too: no Awake runs.
    if (!parent->scene_) return raw;
  } else {
    if (!scene) scene = active_ ? active_ : &CreateScene("Untitled");
    scene->roots_.push_back(std::move(root));
    raw->SetSceneRecursive(scene);
  }
  OnAttached(raw);
  return raw;
}

GameObject* World::Instantiate(const GameObject& original, Vec3 position, float rotation) {
  // The batch holds back Awake and OnEnable until position and rotation are set. It closes on
  // return, so the callbacks have run before the caller gets the pointer, unless an outer batch is
  // still open.
  auto batch = DeferActivation();
  GameObject* go = Instantiate(original);
  go->transform().SetPosition(position);
  go->transform().SetRotation(rotation);
  return go;
}

void World::Destroy(GameObject* go) {
  // Queuing the same object twice is harmless: once the first entry has destroyed it, the second
  // Ref yields null in FlushDestroyed.
  if (go) destroy_objects_.emplace_back(go);
}

void World::Destroy(Component* c) {
  if (c) destroy_components_.emplace_back(c);
}

void World::FlushDestroyed() {
  // Destruction may queue more (OnDestroy destroying others): loop until quiet.
  while (!destroy_objects_.empty() || !destroy_components_.empty()) {
    // The queue is moved out before it is walked, since OnDestroy may call Destroy and append to
    // the member, which would invalidate the iteration.
    auto comps = std::move(destroy_components_);
    destroy_components_.clear();
    for (auto& r : comps)
      if (Component* c = r.get()) DestroyImmediate(c);
    auto objs = std::move(destroy_objects_);
    destroy_objects_.clear();
    for (auto& r : objs)
      if (GameObject* g = r.get()) DestroyImmediate(g);
  }
}

// Marks the tree and runs OnDestroy, but frees nothing; DestroyImmediate releases the memory
// afterwards. Children are visited from last to first, components in stored order.
void World::DestroyTree(GameObject* go) {
  go->destroying_ = true;
  GameObject::StructureChanged();
  // Children first, then this object's components, newest last-in first-out within.
  for (size_t i = go->children_.size(); i-- > 0;) DestroyTree(go->children_[i].get());
  for (auto& c : go->components_) {
    if (c->destroying_) continue;
    c->destroying_ = true;
    routines_.StopAllOf(c.get());
    // A component that never had Awake gets no OnDestroy, so the two stay paired.
    if (c->awoken_) c->OnDestroy();
  }
  // The components are marked now: lookups kept since the start of this call forget them.
  GameObject::StructureChanged();
}

void World::DestroyImmediate(GameObject* go) {
  if (!go) return;
  if (!go->destroying_) {
    // The whole active tree is disabled before DestroyTree starts, so every OnDisable in it comes
    // before the first OnDestroy.
    if (go->scene_ && go->activeInHierarchy()) Deactivate(go);
    DestroyTree(go);
  }
  std::unique_ptr<GameObject> owned;
  auto take = [&](std::vector<std::unique_ptr<GameObject>>& list) {
    auto it = std::find_if(list.begin(), list.end(), [go](auto& p) { return p.get() == go; });
    // Moving the pointer out before the erase lets the list settle first; the object's destructor
    // runs only when `owned` leaves scope.
    if (it != list.end()) { owned = std::move(*it); list.erase(it); }
  };
  if (go->parent_) take(go->parent_->children_);
  else if (go->scene_) take(go->scene_->roots_);
  // `owned` dies here; a detached root stays with the code that created it.
}

void World::DestroyImmediate(Component* c) {
  if (!c || !c->go_) return;
  GameObject* go = c->go_;
  if (!c->destroying_) {
    DisableComponent(c);
    c->destroying_ = true;
    GameObject::StructureChanged();
    routines_.StopAllOf(c);
    if (c->awoken_) c->OnDestroy();
  }
  auto& list = go->components_;
  // The position is looked up only now because OnDisable and OnDestroy may have changed the
  // component list.
  auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
  if (it != list.end()) list.erase(it);
  GameObject::StructureChanged();
}

void World::DontDestroyOnLoad(GameObject* go) {
  if (!go) return;
  if (go->parent_) {
    Log::Warn("DontDestroyOnLoad only works for root objects: {}", go->name());
    return;
  }
  // Only ownership and the scene pointer change from here on. Neither Activate nor Deactivate is
  // called, so live components keep running without a new OnEnable.
  Scene& p = PersistentScene();
  if (go->scene_ == &p || !go->scene_) return;
  auto& list = go->scene_->roots_;
  auto it = std::find_if(list.begin(), list.end(), [go](auto& q) { return q.get() == go; });
  if (it == list.end()) return;
  auto owned = std::move(*it);
  list.erase(it);
  p.roots_.push_back(std::move(owned));
  go->SetSceneRecursive(&p);
}

void World::ForEachObject(const std::function<void(GameObject&)>& fn) const {
  // Visits parents before children. The size is read again on each step, so children or roots that
  // fn appends are visited as well; fn must not open or close scenes, because the outer loop
  // iterates scenes_ directly.
  std::function<void(GameObject&)> walk = [&](GameObject& g) {
    fn(g);
    for (size_t i = 0; i < g.children_.size(); ++i) walk(*g.children_[i]);
  };
  for (auto& s : scenes_)
    for (size_t i = 0; i < s->roots_.size(); ++i) walk(*s->roots_[i]);
}

GameObject* World::Find(const std::string& name) const {
  GameObject* found = nullptr;
  ForEachObject([&](GameObject& g) {
    // The walk cannot stop early, so the !found test is what keeps the first match. Every object
    // is still visited, which makes this costly to call each frame.
    if (!found && g.name() == name && g.activeInHierarchy() && !g.destroying_) found = &g;
  });
  return found;
}

// ---- lifecycle -------------------------------------------------------------------------

void World::OnAttached(GameObject* go) {
  if (defer_depth_ > 0) {
    pending_activation_.emplace_back(go);
    return;
  }
  if (go->activeInHierarchy()) Activate(go);
}

// Activates the whole object again rather than just the new component. That works because awoken_
// and live_ make Activate skip what has already been done.
void World::OnComponentAdded(Component* c) { OnAttached(c->go_); }

void World::EndBatch() {
  // With two nested batches the inner close takes the depth from 2 to 1 and returns; the outer one
  // reaches 0 and wakes everything waiting.
  if (--defer_depth_ > 0) return;
  while (!pending_activation_.empty()) {
    auto list = std::move(pending_activation_);
    pending_activation_.clear();
    for (auto& r : list)
      if (GameObject* g = r.get(); g && g->scene_ && g->activeInHierarchy()) Activate(g);
  }
}

// Runs Awake and OnEnable for one component before going on to the next, so a component's Awake
// cannot count on later siblings being awake. State is checked again at each step because these
// callbacks may deactivate or destroy the object.
void World::Activate(GameObject* go) {
  if (go->destroying_ || !go->scene_) return;
  for (size_t i = 0; i < go->components_.size(); ++i) {
    if (!go->activeInHierarchy() || go->destroying_) return;
    Component* c = go->components_[i].get();
    if (c->destroying_) continue;
    // Awake runs once, even for a disabled component; only OnEnable depends on enabled_.
    if (!c->awoken_) {
      c->awoken_ = true;
      c->Awake();
    }
    if (c->enabled_ && go->activeInHierarchy()) EnableComponent(c);
  }
  for (size_t i = 0; i < go->children_.size(); ++i) {
    if (!go->activeInHierarchy()) return;
    GameObject* ch = go->children_[i].get();
    if (ch->active_self_) Activate(ch);
  }
}

void World::Deactivate(GameObject* go) {
  for (auto& c : go->components_) {
    if (c->live_) DisableComponent(c.get());
    // Stopping after OnDisable also catches routines that OnDisable itself started. It applies to
    // components that were not live too.
    routines_.StopAllOf(c.get());
  }
  for (size_t i = 0; i < go->children_.size(); ++i)
    if (go->children_[i]->active_self_) Deactivate(go->children_[i].get());
}

void World::SetActiveChanged(GameObject* go, bool nowActive) {
  if (nowActive) {
    // Only activation waits for the batch. An object switched on and off again inside one is not
    // woken, since EndBatch tests activeInHierarchy once more.
    if (defer_depth_ > 0) pending_activation_.emplace_back(go);
    else Activate(go);
  } else {
    Deactivate(go);
  }
}

void World::SetEnabledChanged(Component* c) {
  if (c->enabled_) {
    if (c->go_->activeInHierarchy() && !c->destroying_) EnableComponent(c);
  } else {
    DisableComponent(c);
  }
}

// Only the callback lists hold raw component pointers and need cleaning here; the pending queues
// hold Refs that are checked for null when used.
void World::Forget(Component* c) { Unregister(c); }

void World::EnableComponent(Component* c) {
  if (c->live_) return;
  // Set before OnEnable so that a nested enable returns at once. It is tested again afterwards
  // because OnEnable may disable its own component, which must then not be queued or registered.
  c->live_ = true;
  c->OnEnable();
  if (!c->live_) return;
  if (!c->started_) pending_start_.emplace_back(c);
  else Register(c);
}

void World::DisableComponent(Component* c) {
  if (!c->live_) return;
  c->live_ = false;
  // Leaves the lists before OnDisable runs, so no further per-frame callback reaches the
  // component.
  Unregister(c);
  c->OnDisable();
}

void World::Register(Component* c) {
  for (int k = 0; k < 3; ++k)
    if ((c->callbacks_ & kBits[k]) && c->slots_[k] < 0) lists_[k].Add(c, c->slots_[k]);
}

void World::Unregister(Component* c) {
  for (int k = 0; k < 3; ++k) {
    if (c->slots_[k] < 0) continue;
    lists_[k].Remove(c->slots_[k]);
    // Compacting moves entries, which would make a running walk skip some. During a walk the hole
    // stays, and Walk compacts at its end.
    if (lists_[k].walking == 0 && lists_[k].dirty) lists_[k].Compact(k);
  }
}

void World::CallbackList::Add(Component* c, int& slot) {
  slot = static_cast<int>(items.size());
  items.push_back(c);
}

void World::CallbackList::Remove(int& slot) {
  items[static_cast<size_t>(slot)] = nullptr;
  slot = -1;
  dirty = true;
}

// Closes the holes while keeping the order, and rewrites each moved component's slot: A, null, C
// becomes A, C and C's slot goes from 2 to 1.
void World::CallbackList::Compact(int which) {
  size_t out = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    if (!items[i]) continue;
    items[out] = items[i];
    items[out]->slots_[which] = static_cast<int>(out);
    ++out;
  }
  items.resize(out);
  dirty = false;
}

template <class F>
void World::Walk(int which, F&& call) {
  CallbackList& l = lists_[which];
  ++l.walking;
  // The count is fixed up front, so a component registered during the walk gets its first call in
  // the next one. Items are read by index because an Add may reallocate the vector.
  const size_t n = l.items.size();
  for (size_t i = 0; i < n; ++i)
    if (Component* c = l.items[i]) call(c);
  if (--l.walking == 0 && l.dirty) l.Compact(which);
}

void World::RunStarts() {
  while (!pending_start_.empty()) {
    auto batch = std::move(pending_start_);
    pending_start_.clear();
    for (auto& r : batch) {
      Component* c = r.get();
      // A component disabled before its Start is dropped here. started_ is still false, so its
      // next EnableComponent queues it again; a duplicate entry is stopped by started_.
      if (!c || c->started_ || !c->live_ || c->destroying_) continue;
      c->started_ = true;
      c->Start();
      if (c->live_) Register(c);
    }
  }
}

void World::RunFixedUpdate() { Walk(1, [](Component* c) { c->FixedUpdate(); }); }
void World::RunUpdate() { Walk(0, [](Component* c) { c->Update(); }); }
void World::RunLateUpdate() { Walk(2, [](Component* c) { c->LateUpdate(); }); }

void World::BroadcastApplicationPause(bool paused) {
  // Collected first and called afterwards, because a handler may create or destroy objects, which
  // must not happen under the walk.
  std::vector<Ref<Component>> all;
  ForEachObject([&](GameObject& g) {
    if (!g.activeInHierarchy()) return;
    for (auto& c : g.components_)
      if (c->live_) all.emplace_back(c.get());
  });
  for (auto& r : all)
    if (Component* c = r.get()) c->OnApplicationPause(paused);
}

void World::BroadcastApplicationQuit() {
  std::vector<Ref<Component>> all;
  ForEachObject([&](GameObject& g) {
    // Unlike the pause broadcast, this one also reaches inactive and disabled components, provided
    // their Awake has run.
    for (auto& c : g.components_)
      if (c->awoken_ && !c->destroying_) all.emplace_back(c.get());
  });
  for (auto& r : all)
    if (Component* c = r.get()) c->OnApplicationQuit();
}

}  // namespace rl
