/*
 * Keeps one process-wide list of enabled drawables, which OnEnable joins and OnDisable or the
 * destructor leaves, and hands out sorted copies filtered by space.
 */
#include "engine/render/drawable.h"

#include <algorithm>

namespace rl {
namespace {

std::vector<Drawable*>& Registered() {
  static std::vector<Drawable*> list;
  return list;
}
uint64_t g_sequence = 0;

}  // namespace

// Leaves sequence_ and registered_ at their defaults: a copied true would make the clone's
// OnEnable skip the push.
Drawable::Drawable(const Drawable& o) : Component(o), layer(o.layer), order(o.order), space(o.space) {}

Drawable::~Drawable() {
  if (registered_) {
    auto& v = Registered();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
  }
}

void Drawable::OnEnable() {
  sequence_ = ++g_sequence;
  if (!registered_) Registered().push_back(this);
  registered_ = true;
}

void Drawable::OnDisable() {
  if (!registered_) return;
  auto& v = Registered();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  registered_ = false;
}

namespace DrawableRegistry {
std::vector<Drawable*> Sorted(DrawSpace space) {
  std::vector<Drawable*> out;
  for (Drawable* d : Registered())
    if (d->space == space) out.push_back(d);
  // std::sort is not stable, but each OnEnable takes a fresh sequence number, so no two entries
  // tie and the order is repeatable.
  std::sort(out.begin(), out.end(), [](const Drawable* a, const Drawable* b) {
    if (a->layer != b->layer) return a->layer < b->layer;
    if (a->order != b->order) return a->order < b->order;
    return a->enableSequence() < b->enableSequence();
  });
  return out;
}
size_t Count() { return Registered().size(); }
}  // namespace DrawableRegistry

}  // namespace rl
