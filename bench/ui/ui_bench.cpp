// A busy menu at 1280x720: a panel with four scroll rows of 25 cards each (card, picture,
// name label: 300 graphics plus the frame) under a full-screen popup layer. Figures:
//   BM_Layout       every canvas's layout pass (twice per frame in the game)
//   BM_RaycastMiss  topmost target under a finger that hits only the panel (walks everything)
//   BM_BuildFrame   the renderer's CPU side of the frame: the UI filling the draw list
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/render/render_module.h"
#include "engine/testing/test_runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_builder.h"

namespace rl::ui {
namespace {

std::unique_ptr<TestRuntime> BuildMenu() {
  auto rt = std::make_unique<TestRuntime>();
  rt->NewScene();
  Canvas& canvas = CreateCanvas("Menu");
  GameObject& panel = CreateUiObject(*canvas.gameObject(), "Panel", {0.5f, 0.5f}, {0, 0}, {1800, 1000});
  auto* p = panel.AddComponent<Image>();
  p->shape = ImageShape::RoundedRect;
  p->outlineWidth = 4;
  p->shadow = true;
  for (int r = 0; r < 4; ++r) {
    GameObject& scroll = CreateUiObject(panel, "Row" + std::to_string(r), {0.5f, 0.5f},
                                        {0, 360 - 240.0f * r}, {1700, 220});
    scroll.AddComponent<Image>()->color = {0.1f, 0.1f, 0.2f, 1};
    GameObject& content = CreateUiObject(scroll, "Content", {0, 0.5f}, {0, 0}, {100, 220});
    RectOf(content).pivot = {0, 0.5f};
    auto* row = content.AddComponent<HorizontalLayoutGroup>();
    row->spacing = 20;
    row->padding = {20, 20, 10, 10};
    content.AddComponent<ContentSizeFitter>();
    for (int i = 0; i < 25; ++i) {
      GameObject& card = CreateUiObject(content, "Card", {0.5f, 0.5f}, {0, 0}, {160, 200});
      auto* ci = card.AddComponent<Image>();
      ci->shape = ImageShape::RoundedRect;
      ci->outlineWidth = 3;
      GameObject& pic = CreateUiObject(card, "Picture", {0.5f, 0.5f}, {0, 20}, {140, 120});
      auto* pi = pic.AddComponent<Image>();
      pi->gradient = true;
      GameObject& name = CreateUiObject(card, "Name", {0.5f, 0.5f}, {0, -70}, {150, 40});
      name.AddComponent<Label>()->text = "Card " + std::to_string(i);
    }
    scroll.AddComponent<ScrollView>()->content = &RectOf(content);
  }
  Canvas& popups = CreateCanvas("Popups", 10);
  CreateUiObject(*popups.gameObject(), "Empty");
  rt->Frames(2);
  return rt;
}

void BM_Layout(benchmark::State& state) {
  auto rt = BuildMenu();
  for (auto _ : state) Canvas::ForceUpdateCanvases();
}
BENCHMARK(BM_Layout)->Unit(benchmark::kMicrosecond);

void BM_RaycastMiss(benchmark::State& state) {
  auto rt = BuildMenu();
  for (auto _ : state) benchmark::DoNotOptimize(EventSystem::Current().RaycastTop({30 + 640 - 580, 40}));
}
BENCHMARK(BM_RaycastMiss)->Unit(benchmark::kMicrosecond);

void BM_BuildFrame(benchmark::State& state) {
  auto rt = BuildMenu();
  RenderModule* render = RenderModule::Current();
  for (auto _ : state) render->BuildFrame();
  state.counters["triangles"] = static_cast<double>(render->stats().triangles);
}
BENCHMARK(BM_BuildFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rl::ui

BENCHMARK_MAIN();
