// A clear widget that only catches touches (the level screen's drag strip across the card
// row) adds nothing to the frame: blending a whole rectangle of nothing is the dearest no-op
// of the software fill. Its outline, or the faintest colour, is still drawn.
#include <gtest/gtest.h>

#include "engine/render/render_module.h"
#include "engine/testing/test_runtime.h"
#include "tests/ui/ui_test_util.h"

namespace rl::ui {
namespace {

TEST(ClearWidget, AddsNothingToTheFrameButItsOutline) {
  TestRuntime rt;
  struct Case {
    const char* what;
    Color color;
    float outline;
    bool drawn;
  };
  const Case cases[] = {
      {"clear", Color(0, 0, 0, 0), 0, false},
      {"clear with an outline", Color(0, 0, 0, 0), 3, true},
      {"faint", Color(0, 0, 0, 0.05f), 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rt.NewScene();
    Canvas& canvas = CreateCanvas("Strip");
    GameObject& go = test::Panel(*canvas.gameObject(), "Catcher", {0, 0}, {1200, 400}, c.color);
    go.GetComponent<Image>()->outlineWidth = c.outline;
    go.GetComponent<Image>()->outlineColor = Color::White();
    rt.Frames(1);
    RenderModule* render = RenderModule::Current();
    render->BuildFrame();
    EXPECT_EQ(render->screenList().triangleCount() > 0, c.drawn);
  }
}

}  // namespace
}  // namespace rl::ui
