#pragma once
// The level screen built headless over a catalogue made in code: n levels with chosen prices,
// the game's real hooks (purchase popups in the scene's own popup layer) and a fresh save.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/testing/test_runtime.h"
#include "engine/testing/ui_driver.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "game/catalogue/currency_info.h"
#include "game/catalogue/inventory_service.h"
#include "game/catalogue/level_settings.h"
#include "game/levels/level_menu_scene.h"
#include "game/levels/ui_goto_garage_button.h"
#include "game/levels/ui_level_scroll_controller.h"
#include "game/levels/ui_level_view.h"
#include "game/scenes/game_scenes.h"
#include "game/session/gameplay_context.h"
#include "game/shell/scene_loader.h"

namespace rl::testing {

struct Cups {
  int32_t bronze = 100, silver = 200, gold = 300;
};

// Level "l<i>" for each price, all with the same cup marks.
inline LevelSettings Levels(const std::vector<int32_t>& prices, Cups cups = {}) {
  LevelSettings settings;
  for (size_t i = 0; i < prices.size(); ++i) {
    LevelInfo level;
    level.Id = "l" + std::to_string(i);
    level.LocalizationKey = "Level" + std::to_string(i) + "Name";
    level.Price = prices[i];
    level.Currency = CurrencyInfo::Find("Coin");
    level.SceneName = "Level_" + level.Id;
    level.BronzeCupDistance = cups.bronze;
    level.SilverCupDistance = cups.silver;
    level.GoldCupDistance = cups.gold;
    settings.LevelsInfo.push_back(level);
  }
  return settings;
}

class LevelMenuTest : public ::testing::Test {
 protected:
  void TearDown() override {
    GameplayContext::Forget();
    LevelSettings::ResetInstance();
  }

  // Builds the screen over levels of these prices, before its first frame.
  void Build(const std::vector<int32_t>& prices, Cups cups = {}) {
    InstallGameHooks();
    LevelSettings::SetInstance(Levels(prices, cups));
    GameplayContext::Forget();
    BuildLevelMenuScene(rt.NewScene("LevelMenu"));
    carousel = World::Get().FindObjectOfType<UILevelScrollController>();
    scroll = carousel->_scroll.get();
    play = World::Get().FindObjectOfType<UIGotoGarageButton>();
  }
  // Builds it and runs its first frames.
  void Open(const std::vector<int32_t>& prices) {
    Build(prices);
    rt.Frames(2);
  }

  UILevelView* Card(size_t i) const { return carousel->items().at(i).get(); }
  float Position() const { return scroll->horizontalNormalizedPosition(); }
  std::string Selected() const {
    const LevelInfo* level = GameplayContext::Instance().SelectedLevel();
    return level ? level->Id : "<none>";
  }
  // Frames until the row rests (or the limit); the frames the easing took.
  int RunToRest(int limit = 600) {
    int frames = 0;
    while ((carousel->isAnimating() || carousel->isScrolling()) && frames < limit) {
      rt.Frame();
      ++frames;
    }
    return frames;
  }
  // A short drag held still before letting go: the row is left coasting, with no snap.
  void LeaveCoasting() {
    DragScreen(rt, {640, 400}, {610, 400}, 3, 90);
    rt.Frames(3);
    ASSERT_TRUE(carousel->isScrolling());
    ASSERT_FALSE(carousel->isAnimating());
  }
  Vec2 CardCentre(size_t i) const {
    Vec2 c;
    WidgetCenter("LevelMenuCanvas/Carousel/Content/Level_l" + std::to_string(i), c);
    return c;
  }
  InventoryService& inventory() { return *InventoryService::Instance(); }

  TestRuntime rt;
  UILevelScrollController* carousel = nullptr;
  ui::ScrollView* scroll = nullptr;
  UIGotoGarageButton* play = nullptr;
};

}  // namespace rl::testing
