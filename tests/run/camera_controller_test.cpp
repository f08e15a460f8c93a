/*
 * Drives the follow camera as a run would, with a car position and speed before each frame, and
 * checks its zoom, its lead over the car, and the background and terrain that move with it. The
 * fixture wires camera, controller and background together before any of them activates. A
 * separate test checks how a UI bar's side offsets are set on two screen shapes.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/app/platform.h"
#include "engine/testing/test_runtime.h"
#include "engine/ui/rect_transform.h"
#include "game/session/camera_controller.h"
#include "game/session/terrain_streaming.h"

namespace rl {
namespace {

// Records how often the camera drives the terrain and with which point, in place of real
// streaming.
struct TerrainProbe : ComponentT<TerrainProbe, TerrainStreaming> {
  int calls = 0;
  Vec3 last;
  void ProcessTerrain(Vec3 p) override {
    ++calls;
    last = p;
  }
};

struct FollowCameraTest : ::testing::Test {
  TestRuntime rt;
  CameraController* follow = nullptr;
  Camera* camera = nullptr;
  GameObject* background = nullptr;

  void SetUp() override {
    rt.NewScene();
    // Holds activation back until SetUp returns, so the components wake with _camera set, the
    // close view size in place and the background present.
    auto batch = rt.world().DeferActivation();
    GameObject* go = rt.world().CreateObject("Main Camera");
    go->transform().SetPosition({0, 0, -10});
    camera = go->AddComponent<Camera>();
    camera->orthographicSize = 3.8f;
    follow = go->AddComponent<CameraController>();
    follow->_camera = camera;
    background = rt.world().CreateObject("Background");
    background->AddComponent<BgController>();
  }
  // One frame of a run: the car reports, then time passes.
  void Follow(Vec3 car, float speed, int frames) {
    for (int i = 0; i < frames; ++i) {
      follow->SetSettings(car, speed);
      rt.Frame();
    }
  }
};

TEST_F(FollowCameraTest, ZoomLaw) {
  EXPECT_FLOAT_EQ(follow->TargetSize(0), 3.8f);
  EXPECT_FLOAT_EQ(follow->TargetSize(1), 3.8f);
  // Between speeds 1 and 9 the size grows linearly from 3.8 to 7.5: speed 5 is halfway, giving
  // 5.65.
  EXPECT_FLOAT_EQ(follow->TargetSize(5), 3.8f + 4.0f / 8 * 3.7f);
  // The divisor is the top velocity itself: the widest view comes at 9 units per second.
  EXPECT_FLOAT_EQ(follow->TargetSize(9), 7.5f);
  EXPECT_FLOAT_EQ(follow->TargetSize(30), 7.5f);
}

TEST_F(FollowCameraTest, SlowCarKeepsTheCloseViewFastCarWidensItAndTheBackgroundFollows) {
  rt.Frame();
  Follow({10, 2, 0}, 1, 120);
  EXPECT_NEAR(camera->orthographicSize, 3.8f, 1e-3f);
  Follow({10, 2, 0}, 9, 60 * 8);
  EXPECT_NEAR(camera->orthographicSize, 7.5f, 0.01f);
  // The zoom eases in over many frames, so it may still be slightly short of 7.5 but must not
  // overshoot it.
  EXPECT_LT(camera->orthographicSize, 7.5f + 1e-4f);
  // The background scales with the current size, not the target: 1 at the widest view, about 0.51
  // at 3.8.
  const float s = camera->orthographicSize / 7.5f;
  EXPECT_FLOAT_EQ(background->transform().localScale().x, s);
}

TEST_F(FollowCameraTest, KeepsTheCarAQuarterViewLeftOfCentreAndDrivesTheTerrain) {
  TerrainProbe* terrain = rt.world().CreateObject("Terrain")->AddComponent<TerrainProbe>();
  follow->SetTerrain(terrain);
  rt.Frame();
  // Size 3.8 is half the view's height; times 16:9 that is a half width of about 6.76, and half of
  // that, 3.38, is a quarter of the full width.
  const float delta = 3.8f * (1280.0f / 720.0f) * 0.5f;
  EXPECT_FLOAT_EQ(follow->_delta, delta);
  follow->SetSettings({20, 3, 0}, 0);
  // No frame runs after SetSettings, so the move is immediate. The camera keeps its z of -10 and
  // the background its 0.
  EXPECT_EQ(follow->transform().position(), (Vec3{20 + delta, 3, -10}));
  EXPECT_EQ(background->transform().position(), (Vec3{20 + delta, 3, 0}));
  EXPECT_EQ(terrain->calls, 1);
  EXPECT_EQ(terrain->last, (Vec3{20 + delta, 3, -10}));
}

TEST(WideScreenFitter, InsetsTheSidesOnlyOnScreensAtLeastAsWideAsTheTarget) {
  struct Case {
    int width, height;
    Vec2 min, max;
  };
  // 1280x720 is about 1.78 wide and keeps its offsets; 2400x1080 is about 2.22, and there 60
  // replaces the 5 at each side while top and bottom stay.
  const Case cases[] = {{1280, 720, {5, 7}, {-5, -9}}, {2400, 1080, {60, 7}, {-60, -9}}};
  for (const auto& c : cases) {
    TestRuntime rt;
    rt.NewScene();
    Platform::SetScreenSize(c.width, c.height);
    auto batch = std::make_unique<World::ActivationBatch>(rt.world());
    GameObject* go = rt.world().CreateObject("Bar");
    auto* rect = go->AddComponent<ui::RectTransform>();
    rect->SetOffsetMin({5, 7});
    rect->SetOffsetMax({-5, -9});
    go->AddComponent<WideScreenFitter>();
    // Ending the batch activates the bar; the offsets are read with no frame in between, so the
    // fitter must have acted by then, using the screen size set above.
    batch.reset();
    EXPECT_EQ(rect->offsetMin(), c.min) << c.width;
    EXPECT_EQ(rect->offsetMax(), c.max) << c.width;
  }
}

}  // namespace
}  // namespace rl
