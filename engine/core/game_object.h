#pragma once
// A node of the scene tree: name, tag, active flag, transform, components and children.
// A scene owns its root objects; an object owns its children and its components.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_cast.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace rl {

class Scene;
class World;

class GameObject : public Object {
 public:
  explicit GameObject(std::string name = "GameObject");
  // Copies name, tag, layer, active flag and local transform; not children or components.
  GameObject(const GameObject& o);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(const std::string& t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void SetLayer(int l) { layer_ = l; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return active_self_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  GameObject* parent() const { return parent_; }
  // Changes whenever any object gains or loses a component, a parent or its life, anywhere.
  // Lookups that walk the tree every call (a rectangle's canvas) keep their answer until it
  // changes.
  static uint64_t StructureVersion() { return structure_version_; }
  static void StructureChanged() { ++structure_version_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  size_t childCount() const { return children_.size(); }
  GameObject* GetChild(size_t i) const { return children_.at(i).get(); }
  // Direct child by name, or a "a/b/c" path of names.
  GameObject* Find(const std::string& path) const;
  // Moves this object under `newParent` (null: to the scene root). Keeps the world pose when
  // `worldPositionStays`.
  void SetParent(GameObject* newParent, bool worldPositionStays = true);
  // New child; it joins the lifecycle like any object added at run time.
  GameObject* CreateChild(const std::string& name);
  void SetSiblingIndex(size_t index);
  size_t GetSiblingIndex() const;
  bool IsChildOf(const GameObject* ancestor) const;

  Scene* scene() const { return scene_; }

  template <class T, class... A>
  T* AddComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    AttachComponent(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get()); t && !c->destroying_) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get()); t && !c->destroying_) out.push_back(t);
    return out;
  }
  // Depth first, this object first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  // This object first, then each parent up to the root.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent_)
      if (auto* t = g->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;
  friend class Scene;
  friend class Component;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (auto& ch : children_) ch->CollectInChildren<T>(out, includeInactive);
  }
  void AttachComponent(std::unique_ptr<Component> c);
  void SetSceneRecursive(Scene* s);

  static inline uint64_t structure_version_ = 1;

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool active_self_ = true;
  bool destroying_ = false;
  Transform transform_;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const { return go_ ? go_->GetComponent<T>() : nullptr; }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return go_ ? go_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent() const { return go_ ? go_->GetComponentInParent<T>() : nullptr; }

}  // namespace rl
