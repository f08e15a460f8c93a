/*
 * Pins the order in which objects and components come to life, run and die, and how transforms and
 * component lookups behave. Most tests build objects in a TestRuntime's world, step it with
 * Frame() and compare the calls that Probe components wrote to one shared log. Awake and OnEnable
 * come at once on a live object, Start and Update with a frame, and destruction at a frame's end.
 * The transform tests compare results bit for bit where the simulation depends on exact values.
 */
#include <gtest/gtest.h>

#include <cstring>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/testing/test_runtime.h"

namespace rl {
namespace {

// One log for all probes, so the order between different objects shows as well.
std::vector<std::string> g_calls;

// Writes "id.Callback" for each call. The id is read when the callback runs, so a test can tell
// whether a field was set before or after Awake.
class Probe : public ComponentT<Probe> {
 public:
  std::string id = "p";
  void Awake() override { g_calls.push_back(id + ".Awake"); }
  void OnEnable() override { g_calls.push_back(id + ".OnEnable"); }
  void Start() override { g_calls.push_back(id + ".Start"); }
  void Update() override { g_calls.push_back(id + ".Update"); }
  void OnDisable() override { g_calls.push_back(id + ".OnDisable"); }
  void OnDestroy() override { g_calls.push_back(id + ".OnDestroy"); }
};

// Overrides no callback, which makes it the plain component for the reference, callback and lookup
// tests.
class Idle : public ComponentT<Idle> {};

class Holder : public ComponentT<Holder> {
 public:
  Ref<GameObject> part;
  Ref<Probe> probe;
  Ref<GameObject> outside;
  // Each reference is offered to the remapper, including one to an object outside the cloned tree;
  // the remapper decides which ones to redirect.
  void RemapRefs(const RefRemapper& r) override { r(part); r(probe); r(outside); }
};

struct LifecycleTest : ::testing::Test {
  // The log is a global and outlives each test, so it has to be emptied before the next.
  void SetUp() override { g_calls.clear(); }
  TestRuntime rt;
};

TEST_F(LifecycleTest, CreationActivationAndDestructionRunInOrder) {
  rt.NewScene();
  GameObject* go = rt.world().CreateObject("A");
  auto* p = go->AddComponent<Probe>();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
  // The first frame runs Start and then Update, both in that same frame.
  rt.Frame();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update"}));
  g_calls.clear();
  go->SetActive(false);
  // The object is inactive for this frame, so no Update is logged. Switching it back on brings
  // OnEnable but no second Awake.
  rt.Frame();
  go->SetActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"p.OnDisable", "p.OnEnable"}));
  g_calls.clear();
  Destroy(go);
  EXPECT_TRUE(Ref<Probe>(p));  // deferred to the end of the frame
  rt.Frame();
  // The object is still alive when the frame begins, so it gets one more Update before OnDisable
  // and OnDestroy. Start does not run again after the earlier reactivation.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Update", "p.OnDisable", "p.OnDestroy"}));
}

TEST_F(LifecycleTest, ActivationBatchSetsFieldsBeforeAwakeAndInactiveObjectsWait) {
  rt.NewScene();
  GameObject* go;
  {
    // Holds back the callbacks until the batch goes out of scope at the closing brace. Without it
    // Awake would run inside AddComponent and log "p.Awake", before the id is set.
    auto batch = rt.world().DeferActivation();
    go = rt.world().CreateObject("A");
    go->AddComponent<Probe>()->id = "configured";
    go->CreateChild("Hidden")->SetActive(false);
    go->Find("Hidden")->AddComponent<Probe>()->id = "hidden";
    EXPECT_TRUE(g_calls.empty());
  }
  // The hidden child's probe is missing here: ending the batch wakes active objects only, and the
  // child's Awake waits until it is switched on.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"configured.Awake", "configured.OnEnable"}));
  g_calls.clear();
  go->Find("Hidden")->SetActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"hidden.Awake", "hidden.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentIsAwokenButNotUpdated) {
  rt.NewScene();
  GameObject* go = rt.world().CreateObject("A");
  {
    auto batch = rt.world().DeferActivation();
    // Disabled inside the batch, because otherwise OnEnable would already have run within
    // AddComponent. Awake still comes, but OnEnable, Start and Update do not.
    go->AddComponent<Probe>()->SetEnabled(false);
  }
  rt.Frames(2);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Awake"}));
}

TEST_F(LifecycleTest, RefReadsNullAfterDestruction) {
  rt.NewScene();
  GameObject* go = rt.world().CreateObject("A");
  Ref<GameObject> r(go);
  Ref<Idle> c(go->AddComponent<Idle>());
  EXPECT_TRUE(r && c);
  Destroy(go);
  // Destruction happens in this frame, and only then do the references turn null. The component's
  // reference goes with its object.
  rt.Frame();
  EXPECT_FALSE(r);
  EXPECT_FALSE(c);
  EXPECT_EQ(r.get(), nullptr);
}

TEST_F(LifecycleTest, InstantiateClonesFieldsAndPointsRefsAtTheClone) {
  rt.NewScene();
  // Both objects are made directly and not through the world, so adding components to them
  // triggers no callbacks.
  GameObject outside("Outside");
  GameObject tmpl("Car");
  tmpl.SetTag("Car");
  GameObject* wheel = tmpl.CreateChild("Wheel");
  wheel->transform().SetLocalPosition({1, -0.5f});
  auto* probe = wheel->AddComponent<Probe>();
  probe->id = "wheel";
  auto* h = tmpl.AddComponent<Holder>();
  h->part = wheel;
  h->probe = probe;
  h->outside = &outside;
  EXPECT_TRUE(g_calls.empty()) << "a detached template has no lifecycle";

  GameObject* a = Instantiate(tmpl);
  // A second clone shows that each one's references lead into its own tree, not into the template
  // or the first clone.
  GameObject* b = Instantiate(tmpl);
  auto* ha = a->GetComponent<Holder>();
  auto* hb = b->GetComponent<Holder>();
  EXPECT_EQ(a->tag(), "Car");
  EXPECT_EQ(ha->part.get(), a->Find("Wheel"));
  EXPECT_EQ(hb->part.get(), b->Find("Wheel"));
  EXPECT_EQ(ha->probe.get(), a->Find("Wheel")->GetComponent<Probe>());
  EXPECT_EQ(ha->probe->id, "wheel");
  // The target is not part of the template, so the reference is kept as it was.
  EXPECT_EQ(ha->outside.get(), &outside);
  EXPECT_EQ(a->Find("Wheel")->transform().localPosition(), (Vec3{1, -0.5f}));
  // The log says "wheel" and not "p", so fields are copied before Awake runs on the clone.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"wheel.Awake", "wheel.OnEnable", "wheel.Awake",
                                               "wheel.OnEnable"}));
}

TEST_F(LifecycleTest, WorldTransformComposesThroughParents) {
  rt.NewScene();
  GameObject* parent = rt.world().CreateObject("P");
  parent->transform().SetPosition({10, 0});
  parent->transform().SetRotation(90);
  GameObject* child = parent->CreateChild("C");
  child->transform().SetLocalPosition({1, 0});
  // Turned by 90 degrees, the local (1, 0) becomes (0, 1), and the parent's (10, 0) is added: (10,
  // 1).
  EXPECT_NEAR(child->transform().position().x, 10, 1e-5);
  EXPECT_NEAR(child->transform().position().y, 1, 1e-5);
  // The way back: (12, 3) lies (2, 3) from the parent, and turning that by -90 degrees gives the
  // local (3, -2).
  child->transform().SetPosition({12, 3});
  EXPECT_NEAR(child->transform().localPosition().x, 3, 1e-5);
  EXPECT_NEAR(child->transform().localPosition().y, -2, 1e-5);
  // Depth adds up through every level, both ways.
  parent->transform().SetPosition({10, 0, 1});
  child->transform().SetLocalPosition({1, 0, 2});
  GameObject* grandchild = child->CreateChild("G");
  grandchild->transform().SetLocalPosition({0, 1, 4});
  // The child stands at (10, 1); the local (0, 1) turned by 90 degrees is (-1, 0), which leads to
  // (9, 1). Depth is the plain sum 1 + 2 + 4 = 7.
  EXPECT_NEAR(grandchild->transform().position().x, 9, 1e-5);
  EXPECT_NEAR(grandchild->transform().position().y, 1, 1e-5);
  EXPECT_FLOAT_EQ(grandchild->transform().position().z, 7);
  // A world depth of 10 less the 3 of the two levels above leaves a local depth of 7.
  grandchild->transform().SetPosition({9, 1, 10});
  EXPECT_FLOAT_EQ(grandchild->transform().localPosition().z, 7);
  // Detaching keeps the world position and rotation, so the local values must be rewritten.
  child->SetParent(nullptr);
  EXPECT_NEAR(child->transform().position().x, 10, 1e-5);
  EXPECT_NEAR(child->transform().rotation(), 90, 1e-5);
}

// A turn kept between calls gives exactly what turning afresh gives, both ways, as the
// rotation changes under it (-0 and 0 too: they differ in the sine's sign).
TEST_F(LifecycleTest, WorldPositionsAreExactlyTheTurnedLocalOnesAsRotationsChange) {
  rt.NewScene();
  GameObject* parent = rt.world().CreateObject("P");
  parent->transform().SetLocalPosition({2, 0});
  parent->transform().SetLocalScale({1.5f, 0.5f, 1});
  GameObject* child = parent->CreateChild("C");
  const Vec2 local{0.7f, -1.3f};
  // Turned by -0 degrees rather than 0, this point's y comes back as -0 instead of 0.
  const Vec2 edge{2.7f, -0.0f};
  child->transform().SetLocalPosition({local.x, local.y});
  // Compares bytes, since == takes 0 and -0 for equal and would miss a wrong sign.
  auto same = [](Vec2 a, Vec2 b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  // 0 and -0 follow each other directly, in both orders. A kept turn that checked for a change
  // with == would wrongly be reused there.
  for (const float degrees : {0.0f, -0.0f, 33.3f, -0.0f, 0.0f, 90.0f, 33.3f, -147.25f}) {
    parent->transform().SetLocalRotation(degrees);
    // The order is scale, then turn, then move; any other order gives different points.
    const Vec2 expected = Vec2{2, 0} + Vec2{local.x * 1.5f, local.y * 0.5f}.Rotated(degrees);
    const Vec3 world = child->transform().position();
    EXPECT_TRUE(same({world.x, world.y}, expected)) << degrees;
    for (const Vec2 point : {expected, edge}) {
      // Undoes the steps in reverse: the move, the turn, and last the scale.
      const Vec2 q = (point - Vec2{2, 0}).Rotated(-degrees);
      EXPECT_TRUE(same(parent->transform().InverseTransformPoint(point), Vec2{q.x / 1.5f, q.y / 0.5f}))
          << degrees;
    }
  }
}

// Placing an object in the world in one go must leave it, and report it, exactly as the
// separate calls do: the physics layer writes every body this way and the simulation must not
// move by a bit. Objects at the root, one and two levels down, turned, scaled, with depth.
TEST_F(LifecycleTest, PlacingInTheWorldIsBitForBitTheSeparateCalls) {
  rt.NewScene();
  struct Level {
    Vec3 position;
    float degrees;
    Vec3 scale;
  };
  // The empty chain puts the leaf at the root. The last one mixes a large offset with small
  // fractions, where float rounding shows and any change in the order of operations can alter the
  // last bits.
  const std::vector<std::vector<Level>> chains = {
      {},
      {{{10, -3, 1.25f}, 90, {1, 1, 1}}},
      {{{2, 0, 0.3f}, 33.3f, {1.5f, 0.5f, 1}}, {{0.7f, -1.3f, 0.1f}, -147.25f, {1, 2, 1}}},
      {{{1e4f, 7, -2}, -0.0f, {1, 1, 1}}, {{0.1f, 0.2f, 0.7f}, 0.0f, {0.3f, 3, 1}}},
  };
  struct Target {
    Vec2 p;
    float degrees;
  };
  // Applied one after another to the same pair of objects, so each placement starts from the pose
  // the one before it left.
  const std::vector<Target> targets = {
      {{0, 0}, 0.0f}, {{0, -0.0f}, -0.0f}, {{12.345f, -6.789f}, 17.5f}, {{-1e5f, 3e-7f}, -720.25f}};
  auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  // Builds a whole new chain on each call, so the two objects compared share no parent.
  auto build = [&](const std::vector<Level>& chain) {
    GameObject* up = nullptr;
    for (const Level& l : chain) {
      GameObject* go = up ? up->CreateChild("L") : rt.world().CreateObject("L");
      go->transform().SetLocalPosition(l.position);
      go->transform().SetLocalRotation(l.degrees);
      go->transform().SetLocalScale(l.scale);
      up = go;
    }
    GameObject* leaf = up ? up->CreateChild("Leaf") : rt.world().CreateObject("Leaf");
    leaf->transform().SetLocalPosition({0.5f, 0.25f, -0.4f});
    leaf->transform().SetLocalRotation(-0.0f);
    return &leaf->transform();
  };
  for (size_t c = 0; c < chains.size(); ++c) {
    Transform* apart = build(chains[c]);
    Transform* together = build(chains[c]);
    for (const Target& t : targets) {
      // The target is flat, so the present world depth is passed back in to keep it; PlaceInWorld
      // takes no depth at all.
      apart->SetPosition({t.p.x, t.p.y, apart->position().z});
      apart->SetRotation(t.degrees);
      // Read back rather than taken from the target: going to local values and up through the
      // parents again can round differently from what was asked.
      const Vec3 back = apart->position();
      const float backDegrees = apart->rotation();
      const Transform::Pose2D pose = together->PlaceInWorld(t.p, t.degrees);
      const std::string where = "chain " + std::to_string(c) + " at " + std::to_string(t.p.x);
      EXPECT_TRUE(same(pose.position, Vec2{back.x, back.y})) << where;
      EXPECT_TRUE(same(pose.rotation, backDegrees)) << where;
      EXPECT_TRUE(same(together->localPosition(), apart->localPosition())) << where;
      EXPECT_TRUE(same(together->localRotation(), apart->localRotation())) << where;
      const Vec2 flat = together->position2D();
      EXPECT_TRUE(same(flat, Vec2{back.x, back.y})) << where;
    }
  }
}

TEST_F(LifecycleTest, ComponentsCreatedDuringUpdateStartNextFrame) {
  struct Spawner : ComponentT<Spawner> {
    int frames = 0;
    void Update() override {
      // Adds the probe on the first update only, in the middle of the frame's update pass.
      if (frames++ == 0) gameObject()->AddComponent<Probe>();
    }
  };
  rt.NewScene();
  rt.world().CreateObject("S")->AddComponent<Spawner>();
  // The new probe gets Awake and OnEnable at once, while Start and Update wait for the next frame.
  rt.Frame();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
  rt.Frame();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update"}));
}

// Contacts are delivered only to components listed as handling them: each handler alone lists
// a component, a base class's handler lists its subclasses, and a component with none is not.
struct OnlyCollisionEnter : ComponentT<OnlyCollisionEnter> {
  void OnCollisionEnter2D(const Collision2D&) override {}
};
struct OnlyCollisionExit : ComponentT<OnlyCollisionExit> {
  void OnCollisionExit2D(const Collision2D&) override {}
};
struct OnlyTriggerEnter : ComponentT<OnlyTriggerEnter> {
  void OnTriggerEnter2D(Collider2D&) override {}
};
struct OnlyTriggerExit : ComponentT<OnlyTriggerExit> {
  void OnTriggerExit2D(Collider2D&) override {}
};
struct TriggerBase : Component {
  void OnTriggerExit2D(Collider2D&) override {}
};
// Declares no handler of its own. TriggerBase comes in through ComponentT's second argument, and
// the handler it inherits from there must be noticed.
struct FromTriggerBase : ComponentT<FromTriggerBase, TriggerBase> {};

TEST_F(LifecycleTest, OnlyOverriddenCallbacksAreListed) {
  EXPECT_EQ(Idle().callbacks(), 0u);
  // Probe also overrides Awake, Start and others, yet only Update sets a bit: the lifecycle
  // callbacks are not part of this mask.
  EXPECT_EQ(Probe().callbacks(), kCallbackUpdate);
  EXPECT_EQ(OnlyCollisionEnter().callbacks(), kCallbackContacts);
  EXPECT_EQ(OnlyCollisionExit().callbacks(), kCallbackContacts);
  EXPECT_EQ(OnlyTriggerEnter().callbacks(), kCallbackContacts);
  EXPECT_EQ(OnlyTriggerExit().callbacks(), kCallbackContacts);
  EXPECT_EQ(FromTriggerBase().callbacks(), kCallbackContacts);
}

// Interfaces a component may carry besides its class, at different places in each class.
struct Shaped {
  virtual ~Shaped() = default;
  int corners = 4;
};
struct Named {
  virtual ~Named() = default;
  std::string label = "named";
};
class NamedOnly : public ComponentT<NamedOnly>, public Named {};
// Shaped comes before Named here, so Named sits at another offset than in NamedOnly. An offset
// remembered for one class would give a wrong pointer for the other.
class ShapedAndNamed : public ComponentT<ShapedAndNamed>, public Shaped, public Named {};

// Lookups by class or interface give the very part asked for, the first time a class is seen
// and every time after (the answer per class is remembered).
TEST_F(LifecycleTest, ComponentLookupGivesThePartOfTheKindAskedFor) {
  // The first round meets each class anew and the later ones use the remembered answers. Each
  // round makes a new object, so what is remembered must hold for a class and not for one object.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    GameObject* go = rt.world().CreateObject("Parts");
    go->AddComponent<Idle>();
    auto* named = go->AddComponent<NamedOnly>();
    auto* both = go->AddComponent<ShapedAndNamed>();
    // The cast shifts the pointer to the Named part, and the lookup must give that same address.
    EXPECT_EQ(go->GetComponent<Named>(), static_cast<Named*>(named));
    EXPECT_EQ(go->GetComponent<Shaped>(), static_cast<Shaped*>(both));
    // Results come in the order the components were added, and Idle, which has no Named part, is
    // skipped.
    EXPECT_EQ(go->GetComponents<Named>(), (std::vector<Named*>{named, both}));
    EXPECT_EQ(go->GetComponent<ShapedAndNamed>(), both);
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
    // Every component is a Component, so the first one added is the answer.
    EXPECT_EQ(go->GetComponent<Component>(), go->components().front().get());
  }
}

}  // namespace
}  // namespace rl
