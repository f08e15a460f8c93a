// One 1280x720 frame of the size a run draws: about 5,000 triangles of shapes (ground, car,
// pickups, outlines) and 30 labels. Three figures:
//   BM_BuildFrame        walk the drawables and fill the draw lists (CPU only)
//   BM_BuildAndSubmit    the same plus handing it to a one-pixel software renderer
//   BM_BuildAndSubmitGpu the same handed to an OpenGL renderer: queued, and through the flush
//   BM_SoftwareFrame     the whole frame rasterised by SDL's software renderer and presented
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_module.h"
#include "engine/render/shape_renderer.h"
#include "engine/render/text_texture.h"
#include "engine/render/texture.h"
#include "engine/testing/test_runtime.h"

namespace rl {
namespace {

class Labels : public ComponentT<Labels, Drawable> {
 public:
  std::vector<TextTexture> texts;
  void Draw(DrawList& list) override {
    for (size_t i = 0; i < texts.size(); ++i)
      texts[i].Draw(list, {20.0f + 200.0f * static_cast<float>(i % 6), 20.0f + 60.0f * static_cast<float>(i / 6)});
  }
};

struct Scene {
  std::unique_ptr<TestRuntime> rt;
  GameObject* ground = nullptr;
  std::vector<GameObject*> props;
  RenderModule* render = nullptr;
  size_t triangles = 0;
};

Scene& Shared() {
  static Scene s = [] {
    Scene sc;
    sc.rt = std::make_unique<TestRuntime>();
    sc.rt->NewScene();
    World& w = sc.rt->world();
    auto* cam = w.CreateObject("Camera")->AddComponent<Camera>();
    cam->orthographicSize = 5;
    sc.render = RenderModule::Current();
    // Ground: a wavy polygon across the screen with a highlight band and outline.
    {
      sc.ground = w.CreateObject("Ground");
      auto* g = sc.ground->AddComponent<ShapeRenderer>();
      Shape s;
      for (int i = 0; i <= 80; ++i)
        s.points.push_back({-10.0f + 0.25f * static_cast<float>(i), -2.0f + 0.4f * std::sin(static_cast<float>(i) * 0.4f)});
      s.points.push_back({10, -5});
      s.points.push_back({-10, -5});
      s.fill = Color(0.43f, 0.75f, 0.23f);
      s.gradientBottom = Color(0.25f, 0.45f, 0.12f);
      s.outline = Color(0.2f, 0.3f, 0.1f);
      s.highlight = Color(0.7f, 0.9f, 0.5f);
      g->AddShape(s);
    }
    // Props: circles (wheels, coins) and boxes with outlines until the frame holds 5,000 triangles.
    int n = 0;
    while (true) {
      sc.render->BuildFrame();
      if (sc.render->stats().triangles >= 5000) break;
      auto* go = w.CreateObject("Prop");
      sc.props.push_back(go);
      go->transform().SetPosition({-8.0f + static_cast<float>(n % 16), -1.0f + static_cast<float>(n / 16) * 0.9f, 0});
      go->transform().SetRotation(static_cast<float>(n) * 17.0f);
      auto* r = go->AddComponent<ShapeRenderer>();
      Shape box;
      box.points = {{-0.4f, -0.2f}, {0.4f, -0.2f}, {0.4f, 0.2f}, {0.1f, 0.35f}, {-0.4f, 0.2f}};
      box.fill = Color(0.9f, 0.2f, 0.2f);
      box.outline = Color(0.4f, 0.05f, 0.05f);
      box.highlight = Color(1, 0.6f, 0.6f);
      r->AddShape(box);
      Shape wheel;
      wheel.type = ShapeType::Circle;
      wheel.center = {0, -0.25f};
      wheel.radius = 0.18f;
      wheel.fill = Color(0.15f, 0.15f, 0.15f);
      wheel.outline = Color::Black();
      r->AddShape(wheel);
      ++n;
    }
    auto* labels = w.CreateObject("Labels")->AddComponent<Labels>();
    labels->space = DrawSpace::Screen;
    for (int i = 0; i < 30; ++i)
      labels->texts.emplace_back("Label " + std::to_string(i) + " М",
                                 TextStyle{.weight = FontWeight::Bold, .size = 24, .outline = 2});
    sc.render->Render();  // rasterise text and upload textures once
    sc.render->BuildFrame();
    sc.triangles = sc.render->stats().triangles;
    return sc;
  }();
  return s;
}

// The price every headless test frame pays for the renderer: clear and present, nothing drawn.
// Runs first, before the shared scene exists: one application at a time.
void BM_EmptyHeadlessFrame(benchmark::State& state) {
  TestRuntime rt;
  rt.NewScene();
  for (auto _ : state) rt.Frame();
}
BENCHMARK(BM_EmptyHeadlessFrame)->Unit(benchmark::kMillisecond);

void BM_BuildFrame(benchmark::State& state) {
  Scene& s = Shared();
  for (auto _ : state) {
    s.render->BuildFrame();
    benchmark::DoNotOptimize(s.render->stats().triangles);
  }
  state.counters["triangles"] = static_cast<double>(s.render->stats().triangles);
  state.counters["batches"] = static_cast<double>(s.render->stats().batches);
}
BENCHMARK(BM_BuildFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Submission into a software renderer of one pixel, where everything is clipped away before any
// fill. Fills reach the software renderer as rows worked out at submit, and rows off the canvas
// are skipped, so this no longer stands for submission: BM_BuildAndSubmitGpu does.
void BM_BuildAndSubmit(benchmark::State& state) {
  Scene& s = Shared();
  SDL_Surface* pixel = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(pixel);
  RenderContext::SetRenderer(r);
  for (auto _ : state) {
    s.render->BuildFrame();
    s.render->worldList().Submit(r);
    s.render->screenList().Submit(r);
    SDL_RenderPresent(r);
  }
  // Hand the textures back to the window's renderer before this one goes.
  RenderContext::SetRenderer(s.render->renderer());
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(pixel);
  state.counters["triangles"] = static_cast<double>(s.triangles);
}
BENCHMARK(BM_BuildAndSubmit)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Submission as a GPU renderer takes it: an OpenGL renderer on an offscreen window (Mesa's
// llvmpipe fills on its own threads). Argument 0: building the frame and queueing it with SDL,
// the game thread's part on any GPU. Argument 1: also SDL_RenderFlush, where SDL hands the
// vertices and draw calls to the driver; llvmpipe then transforms and bins every triangle on
// this thread, work a hardware GPU does itself, so this is an upper bound. Present is left out.
// The CPU column is this thread's.
void BM_BuildAndSubmitGpu(benchmark::State& state) {
  Scene& s = Shared();
  SDL_Window* win = SDL_CreateWindow("bench", 0, 0, 1280, 720, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  SDL_Renderer* r = win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  SDL_RendererInfo info{};
  if (!r || SDL_GetRendererInfo(r, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE)) {
    state.SkipWithError("no accelerated renderer on this machine");
    if (r) SDL_DestroyRenderer(r);
    if (win) SDL_DestroyWindow(win);
    return;
  }
  state.SetLabel(info.name);
  RenderContext::SetRenderer(r);
  auto frame = [&] {
    s.render->BuildFrame();
    s.render->worldList().Submit(r);
    s.render->screenList().Submit(r);
  };
  frame();  // textures are made on first use
  SDL_RenderPresent(r);
  const bool flush = state.range(0) == 1;
  for (auto _ : state) {
    frame();
    if (flush) SDL_RenderFlush(r);
    state.PauseTiming();
    SDL_RenderPresent(r);
    state.ResumeTiming();
  }
  RenderContext::SetRenderer(s.render->renderer());
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(win);
  state.counters["triangles"] = static_cast<double>(s.triangles);
  state.counters["batches"] = static_cast<double>(s.render->stats().batches);
}
BENCHMARK(BM_BuildAndSubmitGpu)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Argument 0: the whole frame; 1: without the ground; 2: the ground alone (where the fill goes).
void BM_SoftwareFrame(benchmark::State& state) {
  Scene& s = Shared();
  s.ground->SetActive(state.range(0) != 1);
  for (GameObject* p : s.props) p->SetActive(state.range(0) != 2);
  // Headless runs rasterise only frames that are read back; this figure is the fill itself.
  s.render->SetRasterizeEveryFrame(true);
  for (auto _ : state) s.render->Render();
  s.render->SetRasterizeEveryFrame(false);
  state.counters["triangles"] = static_cast<double>(s.render->stats().triangles);
  state.counters["software"] = s.render->software() ? 1 : 0;
  s.ground->SetActive(true);
  for (GameObject* p : s.props) p->SetActive(true);
}
BENCHMARK(BM_SoftwareFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);



}  // namespace
}  // namespace rl

BENCHMARK_MAIN();
