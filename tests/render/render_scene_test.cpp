// The frame as a whole: what is drawn, in which order, and what lands on screen.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/platform.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/drawable.h"
#include "engine/render/render_module.h"
#include "engine/render/shape_renderer.h"
#include "engine/testing/test_runtime.h"

namespace rl {
namespace {

std::vector<std::string>* g_log = nullptr;

// Writes its name when drawn and paints a full-screen-ish square in its colour.
class Probe : public ComponentT<Probe, Drawable> {
 public:
  std::string name;
  Color color = Color::White();
  void Draw(DrawList& list) override {
    if (g_log) g_log->push_back(name);
    if (space == DrawSpace::World) list.AddRect({-1, -1, 2, 2}, color);
    else list.AddRect({0, 0, 200, 200}, color);
  }
};

Camera* MakeCamera(TestRuntime& rt, Color bg) {
  GameObject* go = rt.world().CreateObject("Camera");
  Camera* cam = go->AddComponent<Camera>();
  cam->orthographicSize = 5;
  cam->backgroundColor = bg;
  return cam;
}

Probe* MakeProbe(TestRuntime& rt, std::string name, int layer, int order,
                 DrawSpace space = DrawSpace::World, Color c = Color::White()) {
  GameObject* go = rt.world().CreateObject(name);
  auto batch = rt.world().DeferActivation();
  Probe* p = go->AddComponent<Probe>();
  p->name = std::move(name);
  p->layer = layer;
  p->order = order;
  p->space = space;
  p->color = c;
  return p;
}

void ExpectColor(const Image& img, int x, int y, Color want) {
  Color got = img.At(x, y);
  EXPECT_NEAR(got.r, want.r, 0.02f) << "at " << x << "," << y;
  EXPECT_NEAR(got.g, want.g, 0.02f) << "at " << x << "," << y;
  EXPECT_NEAR(got.b, want.b, 0.02f) << "at " << x << "," << y;
}

TEST(RenderScene, DrawsWorldByLayerAndOrderThenScreen) {
  TestRuntime rt;
  RenderModule::Current()->SetRasterizeEveryFrame(true);  // counts draws per frame
  rt.NewScene();
  MakeCamera(rt, Color::Black());
  std::vector<std::string> log;
  g_log = &log;
  MakeProbe(rt, "ui_back", 0, 0, DrawSpace::Screen);
  MakeProbe(rt, "front", 2, 0);
  MakeProbe(rt, "mid_b", 1, 5);
  MakeProbe(rt, "mid_a", 1, -3);
  MakeProbe(rt, "mid_tie_first", 1, 7);
  MakeProbe(rt, "mid_tie_second", 1, 7);
  MakeProbe(rt, "ui_front", 3, 0, DrawSpace::Screen);
  MakeProbe(rt, "back", -1, 100);
  Probe* hidden = MakeProbe(rt, "hidden", 0, 0);
  hidden->SetEnabled(false);
  rt.Frame();
  g_log = nullptr;
  EXPECT_EQ(log, (std::vector<std::string>{"back", "mid_a", "mid_b", "mid_tie_first",
                                           "mid_tie_second", "front", "ui_back", "ui_front"}));
}

TEST(RenderScene, WithoutCameraOnlyTheScreenPassDraws) {
  TestRuntime rt;
  RenderModule::Current()->SetRasterizeEveryFrame(true);  // counts draws per frame
  rt.NewScene();
  std::vector<std::string> log;
  g_log = &log;
  MakeProbe(rt, "world", 0, 0);
  MakeProbe(rt, "ui", 0, 0, DrawSpace::Screen);
  rt.Frame();
  g_log = nullptr;
  EXPECT_EQ(log, std::vector<std::string>{"ui"});
}

TEST(RenderScene, ScreenshotHasKnownColoursAtKnownPixels) {
  TestRuntime rt;
  rt.NewScene();
  const Color sky = Color(0.2f, 0.4f, 0.8f);
  MakeCamera(rt, sky);  // 10 world units tall at 720 px: 72 px per unit, centre at (640, 360)
  const Color red(1, 0, 0), green(0, 1, 0), yellow(1, 1, 0);
  // Red square 2x2 units at the origin, green over its right half one layer up.
  MakeProbe(rt, "red", 0, 0, DrawSpace::World, red);
  Probe* g = MakeProbe(rt, "green", 1, 0, DrawSpace::World, green);
  g->transform().SetPosition({1, 0, 0});
  // A UI square in the top-left corner, drawn last.
  MakeProbe(rt, "ui", 0, 0, DrawSpace::Screen, yellow);
  rt.Frame();
  auto* render = RenderModule::Current();
  ASSERT_NE(render, nullptr);
  Image img = render->ReadPixels();
  ASSERT_EQ(img.width, 1280);
  ASSERT_EQ(img.height, 720);
  ExpectColor(img, 1200, 700, sky);    // untouched background
  ExpectColor(img, 600, 360, red);     // world (-0.55, 0): red only
  ExpectColor(img, 700, 360, green);   // world (0.83, 0): green covers red
  ExpectColor(img, 780, 360, green);   // world (1.94, 0): green alone (it spans 0..2)
  ExpectColor(img, 820, 360, sky);     // world (2.5, 0): past both
  ExpectColor(img, 660, 300, green);   // y up: world (0.28, 0.83) is above the centre row
  ExpectColor(img, 600, 440, sky);     // world (-0.55, -1.1): just below the red square
  ExpectColor(img, 100, 100, yellow);  // screen pass, y down from the top
  ExpectColor(img, 100, 300, sky);

  const std::string png = rt.dataDir() + "shot.png";
  ASSERT_TRUE(render->SaveScreenshot(png));
  SDL_Surface* loaded = IMG_Load(png.c_str());
  ASSERT_NE(loaded, nullptr);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(rgba, nullptr);
  EXPECT_EQ(rgba->w, 1280);
  const uint8_t* px = static_cast<uint8_t*>(rgba->pixels) + 360 * rgba->pitch + 600 * 4;
  EXPECT_EQ(px[0], 255);
  EXPECT_EQ(px[1], 0);
  EXPECT_EQ(px[2], 0);
  SDL_FreeSurface(rgba);

  EXPECT_FALSE(render->SaveScreenshot(rt.dataDir() + "no/such/folder/shot.png"));
  EXPECT_TRUE(rt.log().Contains("screenshot"));
}

TEST(RenderScene, ShapeOutlineIsDarkerAndDrawnOnTheEdge) {
  TestRuntime rt;
  rt.NewScene();
  MakeCamera(rt, Color::Black());
  GameObject* go = rt.world().CreateObject("Box");
  auto* r = go->AddComponent<ShapeRenderer>();
  r->LoadJson(nlohmann::json::parse(R"({"shapes": [
      {"type": "polygon", "points": [[-2, -1], [2, -1], [2, 1], [-2, 1]],
       "fill": "#FF8A1F", "outline": true, "outlineWidth": 4}]})"));
  rt.Frame();
  Image img = RenderModule::Current()->ReadPixels();
  Color fill = img.At(640, 360), edge = img.At(640, 360 - 72);  // top edge at y = 1 unit
  EXPECT_NEAR(fill.r, 1.0f, 0.02f);
  EXPECT_NEAR(fill.g, 0x8A / 255.0f, 0.02f);
  EXPECT_LT(edge.r, fill.r * 0.7f);  // the outline is the fill darkened
  EXPECT_GT(edge.r, 0.3f);
  EXPECT_NEAR(img.At(640, 360 - 72 - 10).r, 0, 0.02f);  // outside: background
}

TEST(RenderScene, ResizingUpdatesScreenSizeAndFrame) {
  TestRuntime rt;
  rt.NewScene();
  MakeCamera(rt, Color(0, 1, 0));
  auto* render = RenderModule::Current();
  render->SetWindowSize(640, 480);
  rt.Frame();
  EXPECT_EQ(Platform::ScreenWidth(), 640);
  EXPECT_EQ(Platform::ScreenHeight(), 480);
  Image img = render->ReadPixels();
  EXPECT_EQ(img.width, 640);
  ExpectColor(img, 639, 479, Color(0, 1, 0));
  render->SetWindowSize(0, -5);  // refused, logged
  EXPECT_TRUE(rt.log().Contains("bad size"));
  EXPECT_EQ(Platform::ScreenWidth(), 640);
}

// A real window (the offscreen driver makes one) refuses to shrink below the size at which
// the HUD still fits.
TEST(RenderScene, TheWindowKeepsItsMinimumSize) {
#if defined(RIDGELINE_SANITIZED)
  // The GL driver behind a real window leaks at unload, outside our code; the plain build
  // checks the minimum size.
  GTEST_SKIP() << "real windows are not opened under the sanitizer";
#endif
  RenderOptions options;
  options.headless = false;
  options.vsync = false;
  RenderModule render(options);
  ASSERT_NE(render.window(), nullptr);
  SDL_SetWindowSize(render.window(), 320, 180);
  int w = 0, h = 0;
  SDL_GetWindowSize(render.window(), &w, &h);
  EXPECT_EQ(w, options.minWidth);
  EXPECT_EQ(h, options.minHeight);
}

}  // namespace
}  // namespace rl
