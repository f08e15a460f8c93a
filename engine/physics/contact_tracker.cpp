#include "engine/physics/contact_tracker.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"

namespace rl {

namespace {
Collider2D* ColliderOf(b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}
Rigidbody2D* BodyOf(b2Fixture* f) {
  return reinterpret_cast<Rigidbody2D*>(f->GetBody()->GetUserData().pointer);
}
Vec2 V(b2Vec2 v) { return {v.x, v.y}; }
// A handler that keeps ending and starting contacts could loop forever; this many rounds of
// delivery in one call means something is feeding itself.
constexpr int kMaxDeliveryRounds = 64;
constexpr int kMaxNesting = 8;
}  // namespace

ContactTracker::Key ContactTracker::MakeKey(const Collider2D* a, const Collider2D* b) {
  uint64_t x = a->InstanceId(), y = b->InstanceId();
  return x < y ? Key{x, y} : Key{y, x};
}

void ContactTracker::BeginContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  Collider2D* ca = ColliderOf(fa);
  Collider2D* cb = ColliderOf(fb);
  if (!ca || !cb || ca == cb) return;
  Key key = MakeKey(ca, cb);
  auto [it, fresh] = pairs_.try_emplace(key);
  Pair& p = it->second;
  if (fresh) {
    p.a = {Ref<Collider2D>(ca), Ref<Rigidbody2D>(BodyOf(fa))};
    p.b = {Ref<Collider2D>(cb), Ref<Rigidbody2D>(BodyOf(fb))};
    p.trigger = fa->IsSensor() || fb->IsSensor();
  }
  if (p.count == 0 && p.reported == 0) {
    // A new touch: keep how it looked as it began, seen from p.a.
    bool swapped = p.a.collider.get() != ca;
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    int n = contact->GetManifold()->pointCount;
    b2Vec2 normal = swapped ? -wm.normal : wm.normal;
    p.pointCount = n;
    p.normal = V(normal);
    for (int i = 0; i < n && i < 2; ++i) p.points[i] = {V(wm.points[i]), V(-normal), wm.separations[i]};
    b2Vec2 at = n > 0 ? wm.points[0]
                      : 0.5f * (fa->GetBody()->GetWorldCenter() + fb->GetBody()->GetWorldCenter());
    b2Vec2 va = fa->GetBody()->GetLinearVelocityFromWorldPoint(at);
    b2Vec2 vb = fb->GetBody()->GetLinearVelocityFromWorldPoint(at);
    p.relVelocityBA = swapped ? V(va - vb) : V(vb - va);
  }
  ++p.count;
  if (!p.dirty) {
    p.dirty = true;
    dirty_.push_back(key);
  }
}

void ContactTracker::EndContact(b2Contact* contact) {
  Collider2D* ca = ColliderOf(contact->GetFixtureA());
  Collider2D* cb = ColliderOf(contact->GetFixtureB());
  if (!ca || !cb || ca == cb) return;
  auto it = pairs_.find(MakeKey(ca, cb));
  if (it == pairs_.end()) return;
  Pair& p = it->second;
  if (p.count > 0) --p.count;
  if (!p.dirty) {
    p.dirty = true;
    dirty_.push_back(it->first);
  }
}

bool ContactTracker::IsTouching(const Collider2D& a, const Collider2D& b) const {
  auto it = pairs_.find(MakeKey(&a, &b));
  return it != pairs_.end() && it->second.count > 0;
}

void ContactTracker::Deliver() {
  // Nested calls come from handlers that switch colliders off: their exits go out at once,
  // while the collider that is going away can still be named. Past a few levels the changes
  // wait for the delivery further up.
  if (depth_ >= kMaxNesting) return;
  ++depth_;
  int rounds = 0;
  while (!dirty_.empty()) {
    if (++rounds > kMaxDeliveryRounds) {
      Log::Error("Physics: contact handlers keep starting and ending contacts; {} changes "
                 "dropped", dirty_.size());
      for (Key& k : dirty_)
        if (auto it = pairs_.find(k); it != pairs_.end()) {
          it->second.dirty = false;
          it->second.reported = it->second.count;
          if (it->second.count == 0) pairs_.erase(it);
        }
      dirty_.clear();
      break;
    }
    std::vector<Key> batch;
    batch.swap(dirty_);
    for (const Key& key : batch) {
      auto it = pairs_.find(key);
      if (it == pairs_.end()) continue;
      Pair& p = it->second;
      p.dirty = false;
      bool enter = p.reported == 0 && p.count > 0;
      bool exit = p.reported > 0 && p.count == 0;
      p.reported = p.count;
      Event e;
      if (enter || exit) e = Event{p.a, p.b, p.trigger, enter, p.points, enter ? p.pointCount : 0,
                                   p.normal, p.relVelocityBA};
      if (p.count == 0) pairs_.erase(it);
      // The map may change under the handlers from here on: nothing above is used again.
      if (enter || exit) Dispatch(e);
    }
  }
  --depth_;
}

void ContactTracker::Dispatch(const Event& e) {
  DispatchSide(e.a, e.b, e, false);
  DispatchSide(e.b, e.a, e, true);
}

void ContactTracker::DispatchSide(const Side& self, const Side& other, const Event& e,
                                  bool flipped) {
  Collider2D* mine = self.collider.get();
  // A collider whose shapes are gone is the one being switched off: it is not told about its
  // own leaving, only the others are.
  if (!mine || !mine->hearsContacts()) return;
  GameObject* go = mine->gameObject();
  if (!go || !go->activeInHierarchy()) return;
  Collider2D* theirs = other.collider.get();
  if (e.trigger && !theirs) return;  // nothing left to name as the other collider

  // Handlers may add, remove or destroy components: walk a snapshot of refs, of the components
  // that handle contacts at all (for the rest every handler is the empty default).
  std::vector<Ref<Component>> targets;
  auto listeners = [&targets](GameObject* of) {
    for (auto& comp : of->components())
      if (comp->callbacks() & kCallbackContacts) targets.emplace_back(comp.get());
  };
  listeners(go);
  Rigidbody2D* rb = self.body.get();
  if (rb && rb->gameObject() && rb->gameObject() != go && rb->gameObject()->activeInHierarchy())
    listeners(rb->gameObject());
  if (targets.empty()) return;

  Collision2D c;
  c.collider = theirs;
  c.otherCollider = mine;
  c.rigidbody = other.body.get();
  c.otherRigidbody = self.body.get();
  c.gameObject = theirs ? theirs->gameObject() : nullptr;
  c.contactCount = e.pointCount;
  // Stored from a's view: normals from a toward b. The receiving side wants them pointing
  // from the other toward itself.
  Vec2 n = flipped ? e.normal : -e.normal;
  c.normal = n;
  for (int i = 0; i < e.pointCount; ++i) c.contacts[i] = {e.points[i].point, n, e.points[i].separation};
  c.relativeVelocity = flipped ? -e.relVelocityBA : e.relVelocityBA;

  for (auto& t : targets) {
    Component* comp = t.get();
    if (!comp || !comp->isActiveAndEnabled()) continue;
    if (e.trigger) {
      Collider2D* other_now = other.collider.get();
      if (!other_now) return;
      if (e.enter) comp->OnTriggerEnter2D(*other_now);
      else comp->OnTriggerExit2D(*other_now);
    } else {
      c.collider = other.collider.get();
      c.gameObject = c.collider ? c.collider->gameObject() : nullptr;
      if (e.enter) comp->OnCollisionEnter2D(c);
      else comp->OnCollisionExit2D(c);
    }
  }
}

}  // namespace rl
