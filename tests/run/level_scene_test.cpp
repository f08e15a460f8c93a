// Each level scene as the game loads it (with its HUD): the car settles on the ground at the
// start, only the first chunks are active, and the frame shows the level's sky.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/app/scene_manager.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/render/render_module.h"
#include "engine/render/shape_renderer.h"
#include "game/run/autopilot_session.h"
#include "game/run/gameplay_controller.h"
#include "game/run/ghost_controller.h"
#include "game/run/parallax_layer.h"
#include "game/run/level_data.h"
#include "game/run/level_scene.h"
#include "game/run/terrain_controller.h"
#include "game/session/camera_controller.h"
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

// Every object of a scene by its path, with the types of its components and how many shapes
// each renderer of it holds.
struct SceneShape {
  std::map<std::string, std::vector<std::string>> components;
  std::map<std::string, std::vector<size_t>> shapes;
};

void Describe(const GameObject& go, const std::string& parent, SceneShape& out) {
  const std::string path = parent + "/" + go.name();
  auto& types = out.components[path];
  for (const auto& c : go.components()) {
    types.push_back(typeid(*c).name());
    if (const auto* r = dynamic_cast<const ShapeRenderer*>(c.get())) out.shapes[path].push_back(r->shapes().size());
  }
  for (const auto& child : go.children()) Describe(*child, path, out);
}

struct UnwatchedRunTest : ::testing::Test {
  ~UnwatchedRunTest() override { SetLevelRunsWatched(true); }

  struct Drove {
    Vec3 carAt;
    Vec2 shake;  // how far a hard landing's shake moved the view the frame after
  };

  // Loads the level in a runtime of its own, describes it, then lets the autopilot drive it
  // for five seconds: where the car got to.
  static Drove Drive(bool watched, SceneShape& shape) {
    RunStateGuard guard;
    TestRuntime rt;
    RegisterLevelScenes(rt.scenes());
    SetLevelRunsWatched(watched);
    Scene* scene = rt.scenes().LoadSceneNow(kLevel);
    for (GameObject* root : scene->GetRootGameObjects()) Describe(*root, "", shape);
    auto* run = rt.world().FindObjectOfType<GameplayController>();
    EXPECT_NE(run, nullptr);
    if (!run) return {};
    rt.Frame();
    autopilot_session::Attach(*run);
    rt.Seconds(5);
    const Vec3 carAt = run->car()->transform().position();
    auto* view = rt.world().FindObjectOfType<CameraController>();
    EXPECT_NE(view, nullptr);
    if (!view) return {carAt, {}};
    view->Shake(0.5f, 1);
    rt.Frame();
    return {carAt, view->shakeOffset()};
  }

  static constexpr const char* kLevel = "Level_Moon";  // stars, a planet, a pit, craters
};

// A run nobody watches is the watched run without its HUD, its ghost, the shapes of the
// level's sky, background, pickups, pits and finish, the background's parallax and the view's
// shake: every other object and component is there, and the car drives to the same place.
TEST_F(UnwatchedRunTest, LeavesOutOnlyWhatIsSeenAndDrivesTheSame) {
  SceneShape watched, unwatched;
  const Drove seen = Drive(true, watched);
  const Drove unseen = Drive(false, unwatched);
  EXPECT_GT(seen.carAt.x, 10) << "the car went somewhere";
  EXPECT_EQ(unseen.carAt.x, seen.carAt.x);
  EXPECT_EQ(unseen.carAt.y, seen.carAt.y);
  EXPECT_GT(seen.shake.Length(), 0) << "a watched view shakes";
  EXPECT_EQ(unseen.shake.Length(), 0) << "nobody sees the view";

  int hudObjects = 0, levelShapes = 0;
  for (const auto& [path, types] : watched.components) {
    SCOPED_TRACE(path);
    if (path.starts_with("/RunHud")) {
      ++hudObjects;
      EXPECT_FALSE(unwatched.components.contains(path)) << "the HUD is left out";
      continue;
    }
    ASSERT_TRUE(unwatched.components.contains(path));
    std::vector<std::string> expected = types;
    if (path == "/GameplayController") std::erase(expected, typeid(GhostController).name());
    if (path.starts_with("/Background/Layer")) std::erase(expected, typeid(ParallaxLayer).name());
    EXPECT_EQ(unwatched.components.at(path), expected);
    const bool levelLooks = path.starts_with("/Background") || path.starts_with("/Finish") ||
                            path.find("/Coin") != std::string::npos ||
                            path.find("/Fuel") != std::string::npos || path.find("/PitBack") != std::string::npos;
    if (!levelLooks || !watched.shapes.contains(path)) continue;
    for (size_t n : watched.shapes.at(path)) levelShapes += static_cast<int>(n);
    for (size_t n : unwatched.shapes.at(path)) EXPECT_EQ(n, 0u) << "a shape nobody sees";
  }
  EXPECT_GT(hudObjects, 10);
  EXPECT_GT(levelShapes, 100);
  EXPECT_EQ(unwatched.components.size(), watched.components.size() - static_cast<size_t>(hudObjects));
}

}  // namespace
}  // namespace rl
