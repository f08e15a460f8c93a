#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace rl {

// A clone is a fresh component: same fields, no lifecycle history, no owner yet.
Component::Component(const Component& o) : Object(o), callbacks_(o.callbacks_), enabled_(o.enabled_) {}

Component::~Component() {
  if (auto* w = World::Current()) {
    if (slots_[0] >= 0 || slots_[1] >= 0 || slots_[2] >= 0) w->Forget(this);
    w->Routines().StopAllOf(this);
  }
}

Transform& Component::transform() const { return go_->transform(); }

void Component::SetEnabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  if (go_ && go_->scene() && awoken_) World::Get().SetEnabledChanged(this);
}

RoutineHandle Component::StartRoutine(Routine r) {
  // A routine cannot start on an inactive object: it would never be resumed.
  if (!go_ || !go_->activeInHierarchy() || destroying_) return {};
  return World::Get().Routines().Start(this, std::move(r));
}

void Component::StopRoutine(RoutineHandle& h) { h.Stop(); }

void Component::StopAllRoutines() { World::Get().Routines().StopAllOf(this); }

}  // namespace rl
