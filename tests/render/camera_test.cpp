/*
 * Checks how a camera maps world units to screen points and renderer pixels and back, and which
 * camera Camera::main() picks as cameras are disabled, re-enabled and destroyed. Every test starts
 * its own runtime and a new scene, then gets its cameras from MakeCamera. Screen points count y
 * upward from the bottom edge, while renderer pixels count it downward from the top, so the same
 * world point has a different y in each.
 */
#include <gtest/gtest.h>

#include "engine/app/platform.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/testing/test_runtime.h"

namespace rl {
namespace {

Camera* MakeCamera(TestRuntime& rt, Vec2 at, float size, const char* name = "Camera") {
  GameObject* go = rt.world().CreateObject(name);
  go->transform().SetPosition({at.x, at.y, -10});
  Camera* cam = go->AddComponent<Camera>();
  cam->orthographicSize = size;
  return cam;
}

TEST(Camera, OrthographicSizeIsHalfTheVisibleHeight) {
  TestRuntime rt;
  rt.NewScene();
  // Centred on y = 2 with size 4, the view spans world y from -2 to 6; those two values serve as
  // the bottom and top edges below.
  Camera* cam = MakeCamera(rt, {10, 2}, 4);
  const float w = static_cast<float>(Platform::ScreenWidth());
  const float h = static_cast<float>(Platform::ScreenHeight());
  // The camera's centre is the screen's centre; size units up is the top edge.
  Vec2 centre = cam->WorldToScreenPoint({10, 2, 0});
  EXPECT_FLOAT_EQ(centre.x, w / 2);
  EXPECT_FLOAT_EQ(centre.y, h / 2);
  EXPECT_NEAR(cam->WorldToScreenPoint({10, 6, 0}).y, h, 1e-3f);  // y up: the top is y = height
  EXPECT_NEAR(cam->WorldToScreenPoint({10, -2, 0}).y, 0, 1e-3f);
  // The width follows the aspect.
  EXPECT_NEAR(cam->WorldToScreenPoint({10 + 4 * w / h, 2, 0}).x, w, 1e-2f);
  Rect view = cam->ViewRect();
  EXPECT_NEAR(view.h, 8, 1e-4f);
  EXPECT_NEAR(view.w, 8 * w / h, 1e-3f);
  // Renderer pixels count rows from the top.
  EXPECT_NEAR(cam->WorldToPixel({10, 6}).y, 0, 1e-3f);
  // The bottom edge, y = -2, was 0 as a screen point above and is h here.
  EXPECT_NEAR(cam->WorldToPixel({10, -2}).y, h, 1e-3f);
}

TEST(Camera, ScreenAndWorldRoundTrip) {
  TestRuntime rt;
  rt.NewScene();
  Camera* cam = MakeCamera(rt, {-3.5f, 7}, 6.25f);
  for (Vec2 p : {Vec2{0, 0}, Vec2{-3.5f, 7}, Vec2{12.25f, -40}, Vec2{1e3f, 2}}) {
    Vec3 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint({p.x, p.y, 0}));
    // The tolerance grows with the coordinate, since float error does: 0.001 near the origin, but
    // a whole unit at x = 1000.
    EXPECT_NEAR(back.x, p.x, 1e-3f * std::max(1.0f, std::fabs(p.x)));
    EXPECT_NEAR(back.y, p.y, 1e-3f * std::max(1.0f, std::fabs(p.y)));
    EXPECT_EQ(back.z, 0);
  }
  for (Vec2 s : {Vec2{0, 0}, Vec2{640, 360}, Vec2{1279, 1}}) {
    Vec2 again = cam->WorldToScreenPoint(cam->ScreenToWorldPoint(s));
    EXPECT_NEAR(again.x, s.x, 1e-2f);
    EXPECT_NEAR(again.y, s.y, 1e-2f);
  }
  // A nonsense size never produces infinities.
  cam->orthographicSize = 0;
  Vec2 s = cam->WorldToScreenPoint({1, 1, 0});
  EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y));
}

TEST(Camera, MainIsTheFirstEnabledCamera) {
  TestRuntime rt;
  rt.NewScene();
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* a = MakeCamera(rt, {0, 0}, 5, "A");
  Camera* b = MakeCamera(rt, {0, 0}, 5, "B");
  EXPECT_EQ(Camera::main(), a);
  // No frame runs between these steps, so main() has to follow each change at once.
  a->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), b);
  a->gameObject()->SetActive(true);
  EXPECT_EQ(Camera::main(), b);  // re-enabled cameras queue behind
  rt.world().DestroyImmediate(b->gameObject());
  EXPECT_EQ(Camera::main(), a);
}

}  // namespace
}  // namespace rl
