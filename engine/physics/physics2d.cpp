/*
 * Answers ray and overlap queries against a scene's Box2D world, returning colliders rather than
 * fixtures. Rays go through Cast, which collects hits by callback, sorts them by distance and
 * keeps one per collider. Overlaps first gather fixtures by bounding box, then test the exact
 * shapes. Both paths filter with Accepts, and both reject non-finite positions and negative sizes
 * with an empty result.
 */
#include "engine/physics/physics2d.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/scene.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"

namespace rl {

namespace {

Collider2D* ColliderOf(b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

// The mask is matched against the fixture's category only, not its own mask or group: category
// 0x0004 passes mask 0x0006 but not 0x0003.
bool Accepts(b2Fixture* f, uint32_t mask, bool hitTriggers) {
  if (!ColliderOf(f)) return false;
  if (f->IsSensor() && !hitTriggers) return false;
  return (f->GetFilterData().categoryBits & mask) != 0;
}

class RayCollector : public b2RayCastCallback {
 public:
  RayCollector(uint32_t mask, bool triggers, bool all) : mask_(mask), triggers_(triggers), all_(all) {}
  float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                      float fraction) override {
    // Returning -1 makes Box2D treat the fixture as absent, so a filtered one does not shorten the
    // ray.
    if (!Accepts(f, mask_, triggers_)) return -1.0f;  // ignore and go on
    RaycastHit2D h;
    h.collider = ColliderOf(f);
    h.rigidbody = h.collider->attachedRigidbody();
    h.point = {point.x, point.y};
    h.normal = {normal.x, normal.y};
    h.fraction = fraction;
    hits.push_back(h);
    // Returning 1 keeps the full ray. Returning the fraction cuts it there: after a hit at 0.6,
    // one at 0.8 is no longer reported, but one at 0.3 still is.
    return all_ ? 1.0f : fraction;  // clip to the nearest so far
  }
  std::vector<RaycastHit2D> hits;

 private:
  uint32_t mask_;
  bool triggers_, all_;
};

// Collects candidates only: the query compares bounding boxes, so a fixture listed here may not
// touch the area. Returning true keeps the query going.
class OverlapCollector : public b2QueryCallback {
 public:
  bool ReportFixture(b2Fixture* f) override {
    candidates.push_back(f);
    return true;
  }
  std::vector<b2Fixture*> candidates;
};

std::vector<RaycastHit2D> Cast(Scene& scene, Vec2 origin, Vec2 direction, float distance,
                               uint32_t mask, bool hitTriggers, bool all) {
  Vec2 d = direction.Normalized();
  // The negated comparison rejects a NaN distance as well as a negative one.
  if (d.LengthSquared() == 0 || !(distance >= 0) || !std::isfinite(origin.x) ||
      !std::isfinite(origin.y))
    return {};
  // Box2D needs a finite segment; "infinity" reaches far past any level.
  float len = std::isfinite(distance) ? distance : 1e5f;
  // Box2D asserts on a zero-length ray, so distance 0 yields no hits.
  if (len <= 0) return {};
  b2Vec2 p1{origin.x, origin.y}, p2{origin.x + d.x * len, origin.y + d.y * len};
  RayCollector rc(mask, hitTriggers, all);
  scene.System<PhysicsWorld>().box2d().RayCast(&rc, p1, p2);
  // The direction is unit length, so fraction 0.25 of a 40 m ray is 10 m.
  for (auto& h : rc.hits) h.distance = h.fraction * len;
  // Box2D reports fixtures in no set order. Both the cut to one hit and the per-collider filter
  // below rely on the nearest coming first.
  std::sort(rc.hits.begin(), rc.hits.end(),
            [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.fraction < b.fraction; });
  if (!all && rc.hits.size() > 1) rc.hits.resize(1);
  // A chain reports each segment it crosses (two where the ray meets a vertex): one hit per
  // collider, the nearest.
  std::vector<RaycastHit2D> unique;
  for (auto& h : rc.hits)
    if (std::none_of(unique.begin(), unique.end(),
                     [&](const RaycastHit2D& u) { return u.collider == h.collider; }))
      unique.push_back(h);
  rc.hits.swap(unique);
  return rc.hits;
}

std::vector<Collider2D*> Overlap(Scene& scene, Vec2 c, float radius, uint32_t mask,
                                 bool hitTriggers, bool firstOnly) {
  std::vector<Collider2D*> out;
  if (!(radius >= 0) || !std::isfinite(c.x) || !std::isfinite(c.y)) return out;
  b2World& w = scene.System<PhysicsWorld>().box2d();
  OverlapCollector oc;
  b2AABB box;
  box.lowerBound = {c.x - radius, c.y - radius};
  box.upperBound = {c.x + radius, c.y + radius};
  w.QueryAABB(&oc, box);
  b2CircleShape probe;
  // Keeps the probe from having zero size: radius 0 is tested as a circle of 0.0001 m.
  probe.m_radius = std::max(radius, 1e-4f);
  b2Transform at(b2Vec2{c.x, c.y}, b2Rot(0));
  for (b2Fixture* f : oc.candidates) {
    if (!Accepts(f, mask, hitTriggers)) continue;
    Collider2D* col = ColliderOf(f);
    // A collider may own several fixtures; once one has hit, the others are skipped so it is
    // listed once.
    if (std::find(out.begin(), out.end(), col) != out.end()) continue;
    bool hit = false;
    const b2Shape* shape = f->GetShape();
    // A chain shape has one child per segment, so each is tested until one overlaps.
    for (int32 child = 0; child < shape->GetChildCount() && !hit; ++child)
      hit = b2TestOverlap(&probe, 0, shape, child, at, f->GetBody()->GetTransform());
    if (!hit) continue;
    out.push_back(col);
    // Stops at the first match in query order, which need not be the one nearest the centre.
    if (firstOnly) break;
  }
  return out;
}

}  // namespace

RaycastHit2D Physics2D::Raycast(Scene& scene, Vec2 origin, Vec2 direction, float distance,
                                uint32_t mask, bool hitTriggers) {
  auto hits = Cast(scene, origin, direction, distance, mask, hitTriggers, false);
  return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Scene& scene, Vec2 origin, Vec2 direction,
                                                float distance, uint32_t mask,
                                                bool hitTriggers) {
  return Cast(scene, origin, direction, distance, mask, hitTriggers, true);
}

Collider2D* Physics2D::OverlapPoint(Scene& scene, Vec2 point, uint32_t mask, bool hitTriggers) {
  b2World& w = scene.System<PhysicsWorld>().box2d();
  OverlapCollector oc;
  b2AABB box;
  // Gives the query box a small extent around the point; TestPoint below makes the exact decision.
  box.lowerBound = {point.x - 1e-4f, point.y - 1e-4f};
  box.upperBound = {point.x + 1e-4f, point.y + 1e-4f};
  w.QueryAABB(&oc, box);
  // Edge and chain shapes enclose no area and Box2D's TestPoint is false for them, so a point
  // query does not find them.
  for (b2Fixture* f : oc.candidates)
    if (Accepts(f, mask, hitTriggers) && f->TestPoint({point.x, point.y})) return ColliderOf(f);
  return nullptr;
}

Collider2D* Physics2D::OverlapCircle(Scene& scene, Vec2 center, float radius, uint32_t mask,
                                     bool hitTriggers) {
  auto found = Overlap(scene, center, radius, mask, hitTriggers, true);
  return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Scene& scene, Vec2 center, float radius,
                                                     uint32_t mask, bool hitTriggers) {
  return Overlap(scene, center, radius, mask, hitTriggers, false);
}

}  // namespace rl
