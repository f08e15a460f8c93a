// Collider geometry: what Box2D would assert on is cleaned or refused, concave outlines are
// split, chains face the air whichever way the level lists them, and chunk seams are smooth.
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cmath>

#include "engine/physics/polygon_geometry.h"
#include "engine/testing/test_runtime.h"
#include "engine/testing/physics_rig.h"

namespace rl::test {
namespace {

// gtest builds a new fixture for each test, so no objects or log lines carry over between tests.
// The runtime must stay the first member: the two references below are initialised from it, in
// declaration order.
struct CollidersTest : ::testing::Test {
  TestRuntime rt;
  Scene& scene = rt.NewScene();
  World& w = rt.world();
};

// Adds up the area of the polygon fixtures on the body the collider is attached to, or gives 0
// when there is no body. It walks the whole body, so the result is the collider's own area only
// while no other polygon collider shares that body.
float FixtureArea(const Collider2D& c, const GameObject& go) {
  (void)go;
  float area = 0;
  const b2Body* body = c.attachedRigidbody() ? c.attachedRigidbody()->body() : nullptr;
  if (!body) return 0;
  for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
    // The cast below is valid only for polygon shapes, so other types must be skipped first.
    if (f->GetShape()->GetType() != b2Shape::e_polygon) continue;
    auto* p = static_cast<const b2PolygonShape*>(f->GetShape());
    std::vector<Vec2> v;
    for (int i = 0; i < p->m_count; ++i) v.push_back({p->m_vertices[i].x, p->m_vertices[i].y});
    // SignedArea2 is twice the area, hence the half. The sign is kept, so a piece wound the other
    // way would subtract and show up as a wrong total.
    area += geom::SignedArea2(v) * 0.5f;
  }
  return area;
}

// Each outline becomes a static body's only collider. The fixtures must match the piece count, and
// their areas must add up to the outline's: a gap makes the sum too small, an overlap too large.
TEST_F(CollidersTest, ConcaveAndLongOutlinesAreSplitIntoValidConvexPieces) {
  std::vector<Vec2> circle20;
  // Convex already, but 20 corners are more than one Box2D polygon may have, so this outline has
  // to be split for its length alone.
  for (int i = 0; i < 20; ++i) {
    float a = static_cast<float>(i) / 20 * 2 * kPi;
    circle20.push_back({std::cos(a), std::sin(a)});
  }
  struct Case {
    const char* name;
    std::vector<Vec2> outline;
    float area;
  };
  // Areas worked out by hand: the L is 2×1 + 1×1 = 3, the U is 3×2 less a 1×1 notch = 5, and the
  // 20-gon is 20 triangles of ½·sin 18°, about 3.09. An area of 0 means it is taken from the
  // outline instead.
  const Case cases[] = {
      {"L shape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 3},
      {"U shape clockwise", {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 2}, {3, 2}, {3, 0}}, 5},
      {"20-gon", circle20, 20 * 0.5f * std::sin(2 * kPi / 20)},
      {"car body", {{-1.6f, -0.3f}, {1.6f, -0.3f}, {1.6f, 0.1f}, {0.8f, 0.2f}, {0.4f, 0.7f},
                    {-0.9f, 0.7f}, {-1.2f, 0.2f}, {-1.6f, 0.2f}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* go;
    PolygonCollider2D* poly;
    {
      // The body is created when the batch closes, so the points are already set by then. The
      // fixtures can be read only after this block.
      auto batch = w.DeferActivation();
      go = w.CreateObject(c.name);
      go->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
      poly = go->AddComponent<PolygonCollider2D>();
      poly->SetPoints(c.outline);
    }
    ASSERT_GE(poly->pieceCount(), 1);
    int fixtures = 0;
    for (const b2Fixture* f = poly->attachedRigidbody()->body()->GetFixtureList(); f;
         f = f->GetNext()) {
      // No type check is needed here, as the polygon collider is the only one on this body.
      auto* p = static_cast<const b2PolygonShape*>(f->GetShape());
      EXPECT_LE(p->m_count, b2_maxPolygonVertices);
      ++fixtures;
    }
    EXPECT_EQ(fixtures, poly->pieceCount());
    float expected = c.area > 0 ? c.area : std::fabs(geom::SignedArea2(c.outline)) * 0.5f;
    EXPECT_NEAR(FixtureArea(*poly, *go), expected, 1e-3f);
    w.DestroyImmediate(go);
  }
}

TEST_F(CollidersTest, BadGeometryIsRefusedOrMergedWithALoggedErrorNeverAnAbort) {
  struct Case {
    const char* name;
    std::vector<Vec2> points;
    bool chain;
    bool expectShape;
    const char* logged;
  };
  // The chain's 1 and 1.002 are 2 mm apart, under the 5 mm limit, and its last point is repeated,
  // which leaves 0, 1 and 2. The bow tie's first and third edges cross at (0.5, 0.5).
  const Case cases[] = {
      {"chain with near-duplicate points", {{0, 0}, {1, 0}, {1.002f, 0}, {2, 0}, {2, 0}}, true,
       true, "closer than 0.005 m; merged"},
      {"chain of one distinct point", {{0, 0}, {0.001f, 0}}, true, false,
       "needs at least 2 distinct points"},
      {"empty chain", {}, true, false, "needs at least 2 distinct points"},
      {"polygon bow tie", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, false, false, "crosses itself"},
      {"polygon all in one spot", {{0, 0}, {0.001f, 0}, {0, 0.001f}}, false, false,
       "fewer than 3 distinct points"},
      {"polygon on a line", {{0, 0}, {1, 0}, {2, 0}}, false, false, "no area"},
      {"polygon with a near-duplicate", {{0, 0}, {1, 0}, {1, 0.003f}, {1, 1}, {0, 1}}, false,
       true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Two of the chain cases expect the same message, so without this the earlier one's log line
    // could satisfy the later one.
    rt.log().Clear();
    GameObject* go;
    Collider2D* col;
    {
      auto batch = w.DeferActivation();
      go = w.CreateObject("Bad");
      if (c.chain) {
        auto* ch = go->AddComponent<ChainCollider2D>();
        ch->SetPoints(c.points);
        col = ch;
      } else {
        auto* p = go->AddComponent<PolygonCollider2D>();
        p->SetPoints(c.points);
        col = p;
      }
    }
    EXPECT_EQ(col->hasShapes(), c.expectShape);
    if (*c.logged) {
      EXPECT_TRUE(rt.log().Contains(c.logged));
    }
    rt.Frames(2);  // the world still steps
    w.DestroyImmediate(go);
  }
  // Degenerate primitive sizes too.
  rt.log().Clear();
  // No batch this time: the object is live, so each size takes effect in its setter and the shapes
  // can be checked on the next line.
  GameObject* go = w.CreateObject("Tiny");
  auto* circle = go->AddComponent<CircleCollider2D>();
  circle->SetRadius(0.001f);
  EXPECT_FALSE(circle->hasShapes());
  auto* box = go->AddComponent<BoxCollider2D>();
  box->SetSize({1, 0});
  EXPECT_FALSE(box->hasShapes());
  EXPECT_TRUE(rt.log().Contains("degenerate polygon"));
}

TEST_F(CollidersTest, GroundHoldsWhicheverWayItIsListedAndRaysHitItFromAbove) {
  struct Case {
    const char* name;
    std::vector<Vec2> points;
    bool loop;
  };
  // All three have their top surface at y = 0, so the same expectations serve each. The two loops
  // trace one 10×2 rectangle in opposite directions.
  const Case cases[] = {
      {"left to right", SlopePoints(-5, 5, 1, 0), false},
      {"loop counter-clockwise", {{-5, -2}, {5, -2}, {5, 0}, {-5, 0}}, true},
      {"loop clockwise", {{-5, 0}, {5, 0}, {5, -2}, {-5, -2}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* ground;
    {
      auto batch = w.DeferActivation();
      ground = w.CreateObject("Ground");
      auto* ch = ground->AddComponent<ChainCollider2D>();
      ch->SetLoop(c.loop);
      ch->SetPoints(c.points);
    }
    GameObject* ball = w.CreateObject("Ball");
    ball->transform().SetPosition({0, 1});
    ball->AddComponent<Rigidbody2D>();
    ball->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
    rt.Seconds(1.5);
    // The ball falls 0.75 m in about 0.4 s and has the rest of the time to settle, with its centre
    // one radius above the ground.
    EXPECT_NEAR(ball->GetComponent<Rigidbody2D>()->position().y, 0.25f, 0.02f);

    // Cast at x = 2, clear of the ball resting at x = 0.
    RaycastHit2D down = Physics2D::Raycast(scene, {2, 3}, {0, -1});
    ASSERT_TRUE(down);
    EXPECT_EQ(down.collider->gameObject(), ground);
    EXPECT_NEAR(down.point.y, 0, 1e-4f);
    EXPECT_NEAR(down.normal.y, 1, 1e-4f);
    EXPECT_NEAR(down.distance, 3, 1e-3f);
    w.DestroyImmediate(ball);
    w.DestroyImmediate(ground);
  }
}

// The coin spans y 1.5 to 2.5, between the ray's start at y = 5 and the ground at 0. A ray that
// counts triggers meets it first; by default it is passed over and the ground is hit.
TEST_F(CollidersTest, QueriesRespectMaskTriggersAndDistance) {
  MakeGround(w, SlopePoints(-5, 5, 1, 0));
  GameObject* coin = w.CreateObject("Coin");
  coin->transform().SetPosition({0, 2});
  auto* cc = coin->AddComponent<CircleCollider2D>();
  cc->SetRadius(0.5f);
  cc->SetIsTrigger(true);
  CollisionFilter2D f;
  f.categoryBits = 0x0004;
  cc->SetFilter(f);
  EXPECT_EQ(Physics2D::Raycast(scene, {0, 5}, {0, -1}).collider->gameObject()->name(), "Ground");
  EXPECT_EQ(Physics2D::Raycast(scene, {0, 5}, {0, -1}, 100, 0xFFFF, true).collider, cc);
  EXPECT_FALSE(Physics2D::Raycast(scene, {0, 5}, {0, -1}, 4));  // ground is 5 away
  EXPECT_FALSE(Physics2D::Raycast(scene, {0, 5}, {0, -1}, 100, 0x0002));
  EXPECT_FALSE(Physics2D::Raycast(scene, {0, 5}, {0, 0}));  // no direction, no hit
  EXPECT_EQ(Physics2D::RaycastAll(scene, {0, 5}, {0, -1}, 100, 0xFFFF, true).size(), 2u);
  EXPECT_EQ(Physics2D::OverlapCircle(scene, {0.2f, 2.2f}, 0.1f, 0x0004, true), cc);
  EXPECT_EQ(Physics2D::OverlapCircle(scene, {0.2f, 2.2f}, 0.1f), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint(scene, {0, 2}, 0xFFFF, true), cc);
  // This circle reaches from y -0.1 to 0.9, short of the coin, and touches the two ground segments
  // that meet at x = 0. The count of 1 shows that results are per collider, not per segment. The
  // next circle reaches 1.7 and so takes in the coin too.
  EXPECT_EQ(Physics2D::OverlapCircleAll(scene, {0, 0.4f}, 0.5f, 0xFFFF, true).size(), 1u);
  EXPECT_EQ(Physics2D::OverlapCircleAll(scene, {0, 0.8f}, 0.9f, 0xFFFF, true).size(), 2u);
}

// Two chunks meeting at x = 0, each a chain of its own. With each other's neighbouring points
// as ghosts a box slides over the seam as if the ground were one piece.
TEST_F(CollidersTest, ChunksJoinedWithGhostVerticesHaveNoBumpAtTheSeam) {
  for (float slope : {0.0f, 8.0f}) {
    SCOPED_TRACE(slope);
    float k = std::tan(slope * kDeg2Rad);
    // Starting at height -20·k makes the line pass through (0, 0). With points every 2 m, x = 0 is
    // index 10, which both halves keep as their shared end.
    std::vector<Vec2> all = SlopePoints(-20, 20, 2, slope, -20 * k);  // through the origin
    std::vector<Vec2> left(all.begin(), all.begin() + 11);   // x -20..0
    std::vector<Vec2> right(all.begin() + 10, all.end());    // x 0..20
    GameObject* chunks[2];
    {
      auto batch = w.DeferActivation();
      for (int i = 0; i < 2; ++i) {
        chunks[i] = w.CreateObject(i == 0 ? "ChunkA" : "ChunkB");
        auto* ch = chunks[i]->AddComponent<ChainCollider2D>();
        ch->SetPoints(i == 0 ? left : right);
        ch->SetSharedMaterial(PhysicsMaterial2D::Create("Ice", 0, 0));
        // The ghost is the neighbour's second point, x = 2 for the left chunk and x = -2 for the
        // right, because the first one is the shared point itself. The outer ends have no
        // neighbour and get none.
        if (i == 0) ch->SetGhostVertices(std::nullopt, right[1]);
        else ch->SetGhostVertices(left[left.size() - 2], std::nullopt);
      }
    }
    GameObject* box = w.CreateObject("Sled");
    // Half the box's height is 0.25, so it starts about a centimetre clear of the surface rather
    // than inside it.
    box->transform().SetPosition({-6, -6 * k + 0.26f});
    box->transform().SetRotation(slope);
    auto* rb = box->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(0);  // slide at a constant speed along the ground
    auto* bc = box->AddComponent<BoxCollider2D>();
    bc->SetSize({1, 0.5f});
    bc->SetSharedMaterial(PhysicsMaterial2D::Create("Ice", 0, 0));
    Vec2 along = Vec2{1, k}.Normalized();
    rt.Frames(1);
    rb->SetVelocity(along * 8.0f);
    float maxOff = 0, minSpeed = 1e9f;
    // The direction of travel turned a quarter counter-clockwise, so it points up out of the
    // ground.
    Vec2 normal{-along.y, along.x};
    // 90 frames at 8 m/s cover about 12 m, from x = -6 to nearly 6, which puts the seam about
    // halfway.
    for (int i = 0; i < 90; ++i) {
      // With gravity off nothing else presses the box down, and a force lasts only one step, so it
      // is added again before each frame.
      rb->AddForce(normal * -50.0f);  // keeps it pressed to the ground
      rt.Frame();
      Vec2 v = rb->velocity();
      maxOff = std::max(maxOff, std::fabs(Vec2::Dot(v, normal)));
      minSpeed = std::min(minSpeed, Vec2::Dot(v, along));
    }
    EXPECT_GT(rb->position().x, 3.0f);  // crossed the seam
    EXPECT_LT(maxOff, 0.1f);             // never kicked off the surface
    EXPECT_GT(minSpeed, 7.5f);           // never caught on the corner
    // The next slope builds its chunks and box in the same place, so these must be gone first.
    w.DestroyImmediate(box);
    w.DestroyImmediate(chunks[0]);
    w.DestroyImmediate(chunks[1]);
  }
}

}  // namespace
}  // namespace rl::test
