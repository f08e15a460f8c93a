// Collision and trigger callbacks: once per collider pair, after the step, and safe when the
// handlers or the game switch things off mid-contact.
#include <gtest/gtest.h>

#include "engine/testing/test_runtime.h"
#include "engine/testing/physics_rig.h"

namespace rl::test {
namespace {

struct ContactsTest : ::testing::Test {
  TestRuntime rt;
  Scene& scene = rt.NewScene();
  World& w = rt.world();

  GameObject* Ball(Vec2 at, float radius = 0.3f, Vec2 velocity = {}) {
    auto batch = w.DeferActivation();
    GameObject* b = w.CreateObject("Ball");
    b->transform().SetPosition({at.x, at.y});
    auto* rb = b->AddComponent<Rigidbody2D>();
    rb->SetVelocity(velocity);
    b->AddComponent<CircleCollider2D>()->SetRadius(radius);
    b->AddComponent<ContactCounter>();
    return b;
  }
  GameObject* TriggerBox(Vec2 at, Vec2 size, const std::string& name = "Zone") {
    auto batch = w.DeferActivation();
    GameObject* z = w.CreateObject(name);
    z->transform().SetPosition({at.x, at.y});
    auto* box = z->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    box->SetIsTrigger(true);
    z->AddComponent<ContactCounter>();
    return z;
  }
};

TEST_F(ContactsTest, RollingAcrossManySegmentsAndThroughATriggerReportsEachPairOnce) {
  // Segments every 0.25 m: the ball touches dozens of them in turn.
  GameObject* ground = MakeGround(w, SlopePoints(-5, 40, 0.25f, 0));
  ground->AddComponent<ContactCounter>();
  GameObject* ball = Ball({0, 0.3f}, 0.3f, {6, 0});
  GameObject* zone = TriggerBox({10, 1}, {2, 2});
  rt.Seconds(4);
  auto* bc = ball->GetComponent<ContactCounter>();
  auto* zc = zone->GetComponent<ContactCounter>();
  EXPECT_GT(ball->transform().position().x, 14.0f);
  EXPECT_EQ(bc->collisionEnters, 1);
  EXPECT_EQ(bc->collisionExits, 0);
  EXPECT_EQ(ground->GetComponent<ContactCounter>()->collisionEnters, 1);
  EXPECT_EQ(zc->triggerEnters, 1);
  EXPECT_EQ(zc->triggerExits, 1);
  EXPECT_EQ(bc->triggerEnters, 1);  // both sides of a trigger contact hear of it
  EXPECT_EQ(bc->triggerExits, 1);
  EXPECT_EQ(zc->log, (std::vector<std::string>{"tenter:Ball", "texit:Ball"}));
}

TEST_F(ContactsTest, CollisionInfoIsSeenFromTheReceivingSide) {
  GameObject* ground = MakeGround(w, SlopePoints(-5, 5, 1, 0));
  ground->AddComponent<ContactCounter>();
  GameObject* ball = Ball({0, 2}, 0.3f, {0, -5});
  rt.Seconds(1);
  const Collision2D& c = ball->GetComponent<ContactCounter>()->lastEnter;
  EXPECT_EQ(c.gameObject, ground);
  EXPECT_EQ(c.otherCollider, ball->GetComponent<Collider2D>());
  EXPECT_EQ(c.rigidbody, nullptr);  // the ground is static
  EXPECT_EQ(c.otherRigidbody, ball->GetComponent<Rigidbody2D>());
  EXPECT_NEAR(c.normal.y, 1, 1e-3f);  // from the ground toward the ball
  ASSERT_GE(c.contactCount, 1);
  EXPECT_NEAR(c.contacts[0].point.y, 0, 0.05f);
  EXPECT_GT(c.relativeVelocity.y, 4.0f);  // ground relative to the falling ball: upward
  const Collision2D& g = ground->GetComponent<ContactCounter>()->lastEnter;
  EXPECT_EQ(g.gameObject, ball);
  EXPECT_NEAR(g.normal.y, -1, 1e-3f);
}

TEST_F(ContactsTest, DeactivatingABodyStopsItAndEndsItsContacts) {
  GameObject* ground = MakeGround(w, SlopePoints(-5, 5, 1, 0));
  ground->AddComponent<ContactCounter>();
  GameObject* zone = TriggerBox({0, 0.5f}, {2, 2});
  GameObject* ball = Ball({0, 0.3f});
  rt.Seconds(0.5);
  auto* gc = ground->GetComponent<ContactCounter>();
  auto* zc = zone->GetComponent<ContactCounter>();
  ASSERT_EQ(gc->collisionEnters, 1);
  ASSERT_EQ(zc->triggerEnters, 1);

  ball->SetActive(false);
  // The others hear at once; the switched-off ball itself is told nothing.
  EXPECT_EQ(gc->collisionExits, 1);
  EXPECT_EQ(zc->triggerExits, 1);
  EXPECT_EQ(ball->GetComponent<ContactCounter>()->collisionExits, 0);
  Vec3 parked = ball->transform().position();
  rt.Seconds(1);
  EXPECT_EQ(ball->transform().position().y, parked.y);  // no gravity while inactive
  EXPECT_EQ(gc->collisionExits, 1);

  ball->SetActive(true);
  rt.Seconds(0.5);
  EXPECT_EQ(gc->collisionEnters, 2);
  EXPECT_EQ(zc->triggerEnters, 2);
}

TEST_F(ContactsTest, ReshapingAColliderMidContactKeepsBothSidesBalanced) {
  GameObject* ground = MakeGround(w, SlopePoints(-5, 5, 1, 0));
  ground->AddComponent<ContactCounter>();
  GameObject* ball = Ball({0, 0.3f});
  rt.Seconds(0.5);
  ball->GetComponent<CircleCollider2D>()->SetRadius(0.35f);  // a wheel upgrade, say
  rt.Seconds(0.5);
  for (GameObject* g : {ground, ball}) {
    auto* c = g->GetComponent<ContactCounter>();
    SCOPED_TRACE(g->name());
    EXPECT_EQ(c->collisionEnters, 2);
    EXPECT_EQ(c->collisionExits, 1);  // still touching: one more enter than exits
  }
}

TEST_F(ContactsTest, DestroyingAnObjectMidContactTellsTheOthersOnly) {
  GameObject* ground = MakeGround(w, SlopePoints(-5, 5, 1, 0));
  ground->AddComponent<ContactCounter>();
  GameObject* zone = TriggerBox({0, 0.5f}, {2, 2});
  GameObject* ball = Ball({0, 0.3f});
  rt.Seconds(0.5);
  w.Destroy(ball);  // at the end of the frame
  rt.Frames(2);
  EXPECT_EQ(ground->GetComponent<ContactCounter>()->log,
            (std::vector<std::string>{"enter:Ball", "exit:Ball"}));
  EXPECT_EQ(zone->GetComponent<ContactCounter>()->log,
            (std::vector<std::string>{"tenter:Ball", "texit:Ball"}));
  // Destroying the static side works the same way, and the ball's next step is clean.
  GameObject* ball2 = Ball({0, 0.3f});
  rt.Seconds(0.5);
  w.DestroyImmediate(ground);
  EXPECT_EQ(ball2->GetComponent<ContactCounter>()->collisionExits, 1);
  rt.Seconds(0.5);
  EXPECT_LT(ball2->transform().position().y, 0.0f);  // nothing holds it up now
}

// Handlers run after the step, so they may switch off or destroy what they touch.
class Breaker : public ComponentT<Breaker> {
 public:
  enum Mode { kDestroy, kDeactivate, kSpawn } mode = kDestroy;
  int hits = 0;
  void OnCollisionEnter2D(const Collision2D& c) override {
    ++hits;
    if (mode == kDestroy) {
      World::Get().DestroyImmediate(c.gameObject);
    } else if (mode == kDeactivate) {
      c.gameObject->SetActive(false);
    } else if (hits <= 2) {
      // A new body, made right beside the one that landed.
      GameObject* debris = World::Get().CreateObject("Debris");
      debris->transform().SetPosition(c.gameObject->transform().position() + Vec3{0.6f, 1});
      debris->AddComponent<Rigidbody2D>();
      debris->AddComponent<CircleCollider2D>()->SetRadius(0.1f);
    }
  }
};

TEST_F(ContactsTest, HandlersMayDestroyOrDeactivateWhatTheyHit) {
  for (Breaker::Mode mode : {Breaker::kDestroy, Breaker::kDeactivate, Breaker::kSpawn}) {
    SCOPED_TRACE(mode);
    GameObject* ground = MakeGround(w, SlopePoints(-5, 5, 1, 0), "Floor");
    auto* breaker = ground->AddComponent<Breaker>();
    breaker->mode = mode;
    GameObject* a = Ball({-1, 1});
    GameObject* b = Ball({1, 1});
    rt.Seconds(1);
    // Spawned debris lands too: two balls and two pieces.
    EXPECT_EQ(breaker->hits, mode == Breaker::kSpawn ? 4 : 2);
    if (mode != Breaker::kDestroy) {
      EXPECT_EQ(a->activeSelf(), mode == Breaker::kSpawn);
      w.DestroyImmediate(a);
      w.DestroyImmediate(b);
    }
    while (GameObject* d = w.Find("Debris")) w.DestroyImmediate(d);
    w.DestroyImmediate(ground);
  }
}

TEST_F(ContactsTest, CarPartsIgnoreEachOtherButItsHeadTriggerMeetsTheGround) {
  GameObject* ground = MakeGround(w, SlopePoints(-10, 10, 1, 0));
  Rig r = MakeRig(w);
  GameObject* head;
  {
    auto batch = w.DeferActivation();
    // The head sits on the body, overlapping it, in the car's collision group.
    head = r.body->CreateChild("Head");
    head->transform().SetLocalPosition({0, 0.5f});
    auto* c = head->AddComponent<CircleCollider2D>();
    c->SetRadius(0.3f);
    c->SetIsTrigger(true);
    CollisionFilter2D f;
    f.groupIndex = -1;
    c->SetFilter(f);
    head->AddComponent<ContactCounter>();
  }
  r.body->AddComponent<ContactCounter>();
  rt.Seconds(1);
  // Wheels inside the body box and the head inside it produce no contacts at all.
  auto* bodyCounter = r.body->GetComponent<ContactCounter>();
  EXPECT_EQ(head->GetComponent<ContactCounter>()->triggerEnters, 0);
  EXPECT_EQ(bodyCounter->collisionEnters, 0);
  // Roll the car on its roof: the head trigger meets the ground.
  r.body->transform().SetPosition({0, 1.5f});
  r.body->transform().SetRotation(180);
  rt.Seconds(1.5);
  EXPECT_GE(head->GetComponent<ContactCounter>()->triggerEnters, 1);
  EXPECT_EQ(head->GetComponent<ContactCounter>()->log.front(), "tenter:Ground");
  EXPECT_GE(bodyCounter->collisionEnters, 1);  // the roof lands too
  (void)ground;
}

}  // namespace
}  // namespace rl::test
