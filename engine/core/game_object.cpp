/*
 * Keeps the scene tree consistent while objects are built, moved, switched and destroyed. An
 * attached object is owned by one list, its parent's children or its scene's roots, while parent_
 * and scene_ are plain back pointers that have to change together with that list. Changes of owner
 * or components bump the structure version so that remembered lookups expire, and World is told
 * only about objects in a scene, after the links are in place.
 */
#include "engine/core/game_object.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace rl {

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(this) {}

GameObject::GameObject(const GameObject& o)
    : Object(o),
      name_(o.name_),
      tag_(o.tag_),
      layer_(o.layer_),
      active_self_(o.active_self_),
      transform_(this) {
  // Only local values are taken: the copy has no parent or scene yet, and its transform_ is bound
  // to itself, not to the source.
  transform_.local_position_ = o.transform_.local_position_;
  transform_.local_rotation_ = o.transform_.local_rotation_;
  transform_.local_scale_ = o.transform_.local_scale_;
}

GameObject::~GameObject() {
  StructureChanged();
  // Children and components go first, while this object is still whole.
  children_.clear();
  // Left to member destruction, components_ would go before children_, because it is declared
  // later.
  components_.clear();
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* g = this; g; g = g->parent_)
    if (!g->active_self_) return false;
  return true;
}

// World hears only of a change in the effective state. Switching on a child of an inactive parent
// flips its flag, but before and after are both false.
void GameObject::SetActive(bool active) {
  if (active_self_ == active) return;
  bool before = activeInHierarchy();
  active_self_ = active;
  bool after = activeInHierarchy();
  if (scene_ && before != after && !destroying_) World::Get().SetActiveChanged(this, after);
}

// Takes the first child with a matching name at each level, active or not, and never backs up:
// with two children "a" of which only the second holds "b", "a/b" gives null.
GameObject* GameObject::Find(const std::string& path) const {
  const GameObject* cur = this;
  size_t start = 0;
  while (cur && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const GameObject* next = nullptr;
    for (auto& c : cur->children_)
      if (c->name_ == part) { next = c.get(); break; }
    cur = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<GameObject*>(cur == this ? nullptr : cur);
}

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
  c->go_ = this;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  StructureChanged();
  if (scene_) World::Get().OnComponentAdded(raw);
}

void GameObject::SetSceneRecursive(Scene* s) {
  scene_ = s;
  for (auto& ch : children_) ch->SetSceneRecursive(s);
}

GameObject* GameObject::CreateChild(const std::string& name) {
  auto child = std::make_unique<GameObject>(name);
  GameObject* raw = child.get();
  raw->parent_ = this;
  raw->scene_ = scene_;
  children_.push_back(std::move(child));
  StructureChanged();
  if (scene_) World::Get().OnAttached(raw);
  return raw;
}

// An object counts as its own child here; SetParent relies on that to refuse an object as its own
// parent.
bool GameObject::IsChildOf(const GameObject* ancestor) const {
  for (const GameObject* g = this; g; g = g->parent_)
    if (g == ancestor) return true;
  return false;
}

size_t GameObject::GetSiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return i;
  return 0;
}

void GameObject::SetSiblingIndex(size_t index) {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
  if (it == list.end()) return;
  auto self = std::move(*it);
  list.erase(it);
  // The index counts positions after the removal: in [A, B, C], moving A to 1 gives [B, A, C], and
  // anything past the end means last.
  index = std::min(index, list.size());
  list.insert(list.begin() + static_cast<long>(index), std::move(self));
  StructureChanged();  // the order of siblings is the order of layout and drawing
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && newParent->IsChildOf(this))
    throw std::logic_error("SetParent: an object cannot become a child of its own subtree");
  // The world pose has to be read before relinking, since it depends on the old parents.
  Vec3 pos = transform_.position();
  float rot = transform_.rotation();
  Vec2 scale = transform_.lossyScale();
  bool was_active = activeInHierarchy();
  Scene* old_scene = scene_;

  std::unique_ptr<GameObject> self;
  auto take = [&](std::vector<std::unique_ptr<GameObject>>& list) {
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    if (it != list.end()) { self = std::move(*it); list.erase(it); }
  };
  if (parent_) take(parent_->children_);
  else if (scene_) take(scene_->roots_);
  if (!self) throw std::logic_error("SetParent: a detached root is owned by its creator");

  parent_ = newParent;
  StructureChanged();
  Scene* new_scene = newParent ? newParent->scene_ : old_scene;
  if (newParent) newParent->children_.push_back(std::move(self));
  else new_scene->roots_.push_back(std::move(self));
  SetSceneRecursive(new_scene);

  if (worldPositionStays) {
    transform_.SetPosition(pos);
    transform_.SetRotation(rot);
    Vec2 ps = newParent ? newParent->transform_.lossyScale() : Vec2{1, 1};
    // Dividing by the parent's scale keeps the world size: 3 under a parent of 2 becomes 1.5. A
    // zero parent axis cannot be divided out, so the world value is stored as it is.
    transform_.local_scale_ = {ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                               transform_.local_scale_.z};
  }
  bool now_active = activeInHierarchy();
  if (!new_scene) return;
  // An object entering its first scene is announced as attached; one already in a scene only needs
  // word of a changed effective state.
  if (!old_scene) World::Get().OnAttached(this);
  else if (was_active != now_active) World::Get().SetActiveChanged(this, now_active);
}

}  // namespace rl
