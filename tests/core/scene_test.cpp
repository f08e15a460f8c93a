/*
 * Loads scenes by name through the runtime's scene manager. Each registered builder creates one
 * root object named after its scene, so looking up the roots shows which scenes are alive after
 * single, additive, held and failed loads.
 */
#include <gtest/gtest.h>

#include "engine/app/scene_manager.h"
#include "engine/core/world.h"
#include "engine/testing/test_runtime.h"

namespace rl {
namespace {

struct SceneTest : ::testing::Test {
  TestRuntime rt;
  int built = 0;
  void SetUp() override {
    for (const char* name : {"A", "B", "C"})
      rt.scenes().Register(name, [this, name](Scene&) {
        ++built;
        rt.world().CreateObject(std::string("Root") + name);
      });
  }
};

TEST_F(SceneTest, HeldActivationWaitsAtNinetyPercent) {
  rt.scenes().LoadSceneNow("A");
  auto op = rt.scenes().LoadSceneAsync("B");
  op->allowSceneActivation = false;
  rt.Frames(10);
  // A held load stops at 0.9 with the old scene still in place; the swap comes only once
  // activation is allowed, within one frame.
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_NE(rt.world().Find("RootA"), nullptr);
  op->allowSceneActivation = true;
  rt.Frame();
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(rt.world().Find("RootA"), nullptr);
  EXPECT_NE(rt.world().Find("RootB"), nullptr);
  EXPECT_EQ(rt.world().ActiveScene()->name(), "B");
}

TEST_F(SceneTest, AdditiveKeepsScenesAndPersistentObjectsSurvive) {
  int loaded = 0;
  rt.scenes().sceneLoaded.Subscribe([&](Scene*, LoadSceneMode) { ++loaded; });
  rt.scenes().LoadSceneNow("A");
  DontDestroyOnLoad(rt.world().CreateObject("Keeper"));
  auto add = rt.scenes().LoadSceneAsync("B", LoadSceneMode::Additive);
  rt.RunUntil([&] { return add->isDone(); }, 10);
  EXPECT_NE(rt.world().Find("RootA"), nullptr);
  EXPECT_NE(rt.world().Find("RootB"), nullptr);
  auto single = rt.scenes().LoadSceneAsync("C");
  rt.RunUntil([&] { return single->isDone(); }, 10);
  EXPECT_EQ(rt.world().Find("RootA"), nullptr);
  EXPECT_EQ(rt.world().Find("RootB"), nullptr);
  EXPECT_NE(rt.world().Find("Keeper"), nullptr);
  // A, B and C each count once, whether loaded at once, additively or as a single scene.
  EXPECT_EQ(loaded, 3);
}

TEST_F(SceneTest, UnknownSceneFailsAtOnceAndIsLogged) {
  auto op = rt.scenes().LoadSceneAsync("Nope");
  // No frame has run yet, so the failure must be known when the call returns.
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(op->failed());
  EXPECT_TRUE(rt.log().Contains("Nope"));
}

}  // namespace
}  // namespace rl
