// Each level scene as the game loads it (with its HUD): the car settles on the ground at the
// start, only the first chunks are active, and the frame shows the level's sky.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/app/scene_manager.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/render/render_module.h"
#include "game/run/gameplay_controller.h"
#include "game/run/level_data.h"
#include "game/run/level_scene.h"
#include "game/run/terrain_controller.h"
#include "game/vehicle/car_controller.h"
#include "tests/run/run_test_support.h"

namespace rl {
namespace {

using namespace run_test;

struct LevelSceneTest : ::testing::TestWithParam<std::string> {
  RunStateGuard guard;
  TestRuntime rt;
};

TEST_P(LevelSceneTest, StartsARunWithTheCarOnTheGroundUnderItsOwnSky) {
  const LevelData level = LevelData::Load(GetParam());
  RegisterLevelScenes(rt.scenes());
  ASSERT_TRUE(rt.scenes().Has(GetParam()));
  Scene* scene = rt.scenes().LoadSceneNow(GetParam());
  ASSERT_NE(scene, nullptr);
  EXPECT_FLOAT_EQ(scene->System<PhysicsWorld>().gravity().y, -level.gravity);
  rt.Seconds(3);

  auto* run = rt.world().FindObjectOfType<GameplayController>();
  ASSERT_NE(run, nullptr);
  ASSERT_NE(run->car(), nullptr);
  EXPECT_EQ(GameplayController::State, GameplayState::Play);
  CarController& car = *run->car();
  EXPECT_FALSE(car.IsInTheAir()) << "settled on the ground";
  EXPECT_LT(std::fabs(car.transform().rotation()), 10) << "on its wheels";

  auto* terrain = rt.world().FindObjectOfType<TerrainController>();
  ASSERT_NE(terrain, nullptr);
  int active = 0;
  for (const auto& chunk : terrain->Chunks) active += chunk->activeSelf();
  EXPECT_LE(active, 2);

  // The top of the frame (above the HUD, between its panels) is the sky's top colour.
  const Image frame = RenderModule::Current()->ReadPixels();
  ASSERT_FALSE(frame.empty());
  const Color sky = frame.At(frame.width / 2, 4);
  EXPECT_NEAR(sky.r, level.looks.skyTop.r, 0.08f);
  EXPECT_NEAR(sky.g, level.looks.skyTop.g, 0.08f);
  EXPECT_NEAR(sky.b, level.looks.skyTop.b, 0.08f);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelSceneTest,
                         ::testing::Values("Level_Meadow", "Level_Dunes", "Level_Arctic", "Level_Moon"));

}  // namespace
}  // namespace rl
