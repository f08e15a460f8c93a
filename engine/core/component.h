#pragma once
// Base of game behaviour. The scene drives the lifecycle: Awake when the object is first
// active, OnEnable, Start before the first Update, Update / FixedUpdate / LateUpdate while
// enabled, OnDisable, OnDestroy. A component is entered in a per-frame list only for the
// callbacks its class overrides (ComponentT finds them at compile time), so idle components
// cost nothing per frame.
//
// Concrete components derive from ComponentT<Self> (or ComponentT<Self, Base> under an
// abstract base) and override the lifecycle methods publicly. Copying a component copies its
// fields: that is how templates are cloned. Fields that refer into the cloned tree are Ref<T>
// and are listed in RemapRefs so that a clone points at its own parts.
#include <cstdint>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace rl {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

// Maps objects of a template to their clones while a tree is instantiated.
class RefRemapper {
 public:
  explicit RefRemapper(const std::unordered_map<const Object*, Object*>& map) : map_(map) {}
  template <class T>
  void operator()(Ref<T>& r) const {
    if (!r) return;
    auto it = map_.find(static_cast<const Object*>(r.get()));
    if (it != map_.end()) r = Ref<T>(dynamic_cast<T*>(it->second));
  }
  template <class T>
  void operator()(std::vector<Ref<T>>& v) const {
    for (auto& r : v) (*this)(r);
  }

 private:
  const std::unordered_map<const Object*, Object*>& map_;
};

enum ComponentCallback : uint32_t {
  kCallbackUpdate = 1u << 0,
  kCallbackFixedUpdate = 1u << 1,
  kCallbackLateUpdate = 1u << 2,
  // Any of the collision and trigger handlers: only such components are told of contacts.
  kCallbackContacts = 1u << 3,
};

class Component : public Object {
 public:
  Component() = default;
  Component(const Component& o);
  ~Component() override;

  GameObject* gameObject() const { return go_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool e);
  bool isActiveAndEnabled() const { return live_; }
  bool started() const { return started_; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Lifecycle; override publicly.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnCollisionEnter2D(const Collision2D&) {}
  virtual void OnCollisionExit2D(const Collision2D&) {}
  virtual void OnTriggerEnter2D(Collider2D&) {}
  virtual void OnTriggerExit2D(Collider2D&) {}
  virtual void OnApplicationPause(bool) {}
  virtual void OnApplicationQuit() {}

  // Routines run on this component and stop when it is disabled or destroyed.
  RoutineHandle StartRoutine(Routine r);
  void StopRoutine(RoutineHandle& h);
  void StopAllRoutines();

  virtual std::unique_ptr<Component> Clone() const = 0;
  virtual void RemapRefs(const RefRemapper&) {}

  uint32_t callbacks() const { return callbacks_; }

 protected:
  uint32_t callbacks_ = 0;

 private:
  friend class GameObject;
  friend class World;
  GameObject* go_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;  // OnEnable delivered and not yet undone by OnDisable
  bool started_ = false;
  bool destroying_ = false;
  int slots_[3] = {-1, -1, -1};
};

template <class D>
constexpr uint32_t OverriddenCallbacks() {
  uint32_t m = 0;
  if constexpr (!std::is_same_v<decltype(&D::Update), void (Component::*)()>) m |= kCallbackUpdate;
  if constexpr (!std::is_same_v<decltype(&D::FixedUpdate), void (Component::*)()>)
    m |= kCallbackFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&D::LateUpdate), void (Component::*)()>)
    m |= kCallbackLateUpdate;
  using Collision = void (Component::*)(const Collision2D&);
  using Trigger = void (Component::*)(Collider2D&);
  if constexpr (!std::is_same_v<decltype(&D::OnCollisionEnter2D), Collision> ||
                !std::is_same_v<decltype(&D::OnCollisionExit2D), Collision> ||
                !std::is_same_v<decltype(&D::OnTriggerEnter2D), Trigger> ||
                !std::is_same_v<decltype(&D::OnTriggerExit2D), Trigger>)
    m |= kCallbackContacts;
  return m;
}

template <class Derived, class Base = Component>
class ComponentT : public Base {
 public:
  ComponentT() { this->callbacks_ = OverriddenCallbacks<Derived>(); }
  ComponentT(const ComponentT& o) : Base(o) { this->callbacks_ = OverriddenCallbacks<Derived>(); }
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace rl
