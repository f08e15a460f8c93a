// The level screen as a player sees it at the two landscape phone sizes: the card in the
// middle is centred with its picture, nothing overlaps or leaves the screen, and a picture of
// each state (resting, mid-fling, a locked card in the middle, the credits rolled on) for
// looking at. Set RIDGELINE_SHOT_DIR to keep the PNGs.
#include <cstdlib>

#include "engine/render/render_module.h"
#include "engine/testing/look_checks.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/input/input.h"
#include "tests/levels/level_menu_fixture.h"

namespace rl::testing {
namespace {

class LevelLookTest : public LevelMenuTest, public ::testing::WithParamInterface<std::pair<int, int>> {
 protected:
  // The real screen as the game registers it (pictures rendered from the levels' data).
  void OpenReal() {
    const auto [w, h] = GetParam();
    RenderModule::Current()->SetWindowSize(w, h);
    GameplayContext::Forget();
    RegisterGameScenes(rt.scenes());
    rt.scenes().LoadSceneNow("LevelMenu");
    rt.Frames(3);
    carousel = World::Get().FindObjectOfType<UILevelScrollController>();
    scroll = carousel->_scroll.get();
    play = World::Get().FindObjectOfType<UIGotoGarageButton>();
  }
  void Shot(const std::string& what) {
    ui::Canvas::ForceUpdateCanvases();
    const auto [w, h] = GetParam();
    const std::string file = "levels_" + std::to_string(w) + "x" + std::to_string(h) + "_" + what + ".png";
    EXPECT_TRUE(SaveLookShot(rt.dataDir(), file));
  }
};

TEST_P(LevelLookTest, EveryStateFitsTheScreenWithoutOverlaps) {
  const auto [w, h] = GetParam();
  OpenReal();
  const float margin = 20 * static_cast<float>(h) / 1080;
  const float centreX = static_cast<float>(w) / 2;

  // Resting on the first level: its card in the middle, with its rendered picture.
  ui::Canvas::ForceUpdateCanvases();
  const ScreenBox card = BoxOf("LevelMenuCanvas/Carousel/Content/Level_meadow");
  EXPECT_NEAR((card.x0 + card.x1) / 2, centreX, 1.5f);
  ASSERT_NE(Card(0)->_iconImage->texture, nullptr) << "the picture was not rendered";
  EXPECT_EQ(Card(0)->_iconImage->texture->width(), 640);
  std::vector<ScreenBox> boxes{BoxOf("Heading"), BoxOf("PlayButton"), BoxOf("Credits"), card};
  EXPECT_EQ(LayoutProblems(boxes, static_cast<float>(w), static_cast<float>(h), margin),
            std::vector<std::string>{});
  Shot("resting");

  // Mid-fling: the row moves under no finger.
  const float y = static_cast<float>(h) * 0.55f;
  Input::TouchDown(0, {centreX + w * 0.2f, y});
  rt.Frame();
  for (int i = 1; i <= 4; ++i) {
    Input::TouchMove(0, {centreX + w * 0.2f - i * w * 0.06f, y});
    rt.Frame();
  }
  Input::TouchUp(0, {centreX - w * 0.04f, y});
  rt.Frames(4);
  ASSERT_TRUE(carousel->isScrolling());
  Shot("mid_fling");
  RunToRest();

  // A locked level in the middle: the play button offers to unlock it.
  carousel->FocusOnViewItem(Card(1), false);
  rt.Frames(2);
  ASSERT_TRUE(Card(1)->IsLocked);
  EXPECT_EQ(play->_labelText->text, "Unlock");
  Shot("locked_focused");

  // The credits rolled on to the libraries.
  rt.Seconds(6);
  Shot("credits");
}

INSTANTIATE_TEST_SUITE_P(Screens, LevelLookTest,
                         ::testing::Values(std::pair{1280, 720}, std::pair{2400, 1080}),
                         [](const auto& info) {
                           return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
}  // namespace rl::testing
