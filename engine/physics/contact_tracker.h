#pragma once
// Records Box2D's contact begin/end during a step and turns them into collider-pair enters and
// exits delivered afterwards.
//
// Invariant: for every pair of colliders, `count` is the number of touching Box2D contacts
// between their fixtures right now and `reported` the number at the last delivery. Delivery
// reports an enter for 0 → n, an exit for n → 0, and nothing for a pair that came and went in
// between. Nothing in here calls game code while Box2D is inside a step.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/ref.h"
#include "engine/physics/collision2d.h"

namespace rl {

class Collider2D;
class Rigidbody2D;
class GameObject;

class ContactTracker : public b2ContactListener {
 public:
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

  // Delivers what changed since the last call. Re-entrant: a handler that ends contacts (by
  // deactivating or destroying something) has those exits delivered before it returns.
  void Deliver();
  bool delivering() const { return depth_ > 0; }
  bool IsTouching(const Collider2D& a, const Collider2D& b) const;
  size_t pairCount() const { return pairs_.size(); }

 private:
  struct Side {
    Ref<Collider2D> collider;
    Ref<Rigidbody2D> body;
  };
  struct Pair {
    Side a, b;
    bool trigger = false;
    int count = 0;
    int reported = 0;
    bool dirty = false;
    // Geometry as the touch began, seen from a (normal from a toward b).
    std::array<ContactPoint2D, 2> points{};
    int pointCount = 0;
    Vec2 normal;
    Vec2 relVelocityBA;  // b's velocity minus a's
  };
  struct Event {
    Side a, b;
    bool trigger = false;
    bool enter = false;
    std::array<ContactPoint2D, 2> points{};
    int pointCount = 0;
    Vec2 normal;
    Vec2 relVelocityBA;
  };
  using Key = std::pair<uint64_t, uint64_t>;
  struct KeyHash {
    size_t operator()(const Key& k) const { return k.first * 0x9E3779B97F4A7C15ull ^ k.second; }
  };
  static Key MakeKey(const Collider2D* a, const Collider2D* b);
  void Dispatch(const Event& e);
  void DispatchSide(const Side& self, const Side& other, const Event& e, bool flipped);

  std::unordered_map<Key, Pair, KeyHash> pairs_;
  std::vector<Key> dirty_;
  int depth_ = 0;
};

}  // namespace rl
