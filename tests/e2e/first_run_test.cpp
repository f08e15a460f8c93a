// A newcomer's first run through the real game, headless: boot, the menu, the first level,
// driven by the autopilot until the run ends, the result window and what it saved, then a
// restart from the result window.
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <nlohmann/json.hpp>

#include "engine/app/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/storage/key_value_store.h"
#include "engine/testing/test_runtime.h"
#include "engine/testing/ui_driver.h"
#include "engine/ui/label.h"
#include "game/catalogue/inventory_service.h"
#include "game/catalogue/level_progress.h"
#include "game/hud/ui_pause_window_controller.h"
#include "game/hud/ui_result_window_controller.h"
#include "game/run/autopilot.h"
#include "game/run/gameplay_controller.h"
#include "game/scenes/game_scenes.h"
#include "game/shell/scene_loader.h"
#include "game/vehicle/car_controller.h"
#include "tests/e2e/game_driving.h"

namespace rl {
namespace {

TEST(FirstRunTest, BootDriveResultsAndRestart) {
  TestRuntime rt;
  RegisterGameScenes(rt.scenes());
  rt.scenes().LoadSceneNow("Boot");
  // The level screen first, the first level in the middle; play, then start in the garage.
  ASSERT_TRUE(rt.RunUntil([&] { return InScene(rt, "LevelMenu"); }, 60 * 15));
  ASSERT_TRUE(ClickWidget(rt, "PlayButton"));
  ASSERT_TRUE(rt.RunUntil([&] { return InScene(rt, "GarageMenu"); }, 60 * 15));

  const int64_t balanceBefore = InventoryService::Instance()->GetCurrencyBalance("Coin");
  ASSERT_TRUE(ClickWidget(rt, "StartButton"));
  ASSERT_TRUE(rt.RunUntil([&] { return InScene(rt, "Level_Meadow") && PlayingRun(); }, 60 * 15));
  GameplayController* run = PlayingRun();
  ASSERT_NE(World::Get().Find("RunHud"), nullptr);
  run->gameObject()->AddComponent<Autopilot>()->controller = run;

  // Three simulated minutes is far more than a base tank lasts on the first level.
  ASSERT_TRUE(rt.RunUntil([&] { return run->result().has_value(); }, 60 * 180));
  rt.Frames(2);
  UIResultWindowController* window = run->_resultWindow;
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->gameObject()->activeInHierarchy());
  const int32_t distance = run->car()->Distance();
  const int32_t coins = run->Coins();
  EXPECT_GT(distance, 50) << "the autopilot barely moved";
  EXPECT_EQ(window->_coinsText->text, std::to_string(coins));
  EXPECT_EQ(window->_distanceText->text, "Distance: " + std::to_string(distance) + "\xD0\x9C");
  const std::string title = window->_titleText->text;
  EXPECT_TRUE(title == "Out of fuel" || title == "Level complete!" || title == "Upside down")
      << title;

  InventoryService& inventory = *InventoryService::Instance();
  EXPECT_EQ(inventory.GetCurrencyBalance("Coin"), balanceBefore + coins);
  EXPECT_EQ(inventory.GetLevelProgress("meadow")->ReachedDistance, distance);
  const std::string saved = KeyValueStore::Main().GetString("Inventory");
  ASSERT_FALSE(saved.empty());
  const nlohmann::json record = nlohmann::json::parse(saved);
  EXPECT_NE(record.dump().find(std::to_string(distance)), std::string::npos) << saved;
  EXPECT_NE(record.dump().find(std::to_string(balanceBefore + coins)), std::string::npos) << saved;

  // The finished run cannot be paused (its Exit would pay the coins a second time).
  Input::PressKey(SDLK_ESCAPE);
  rt.Frame();
  Input::ReleaseKey(SDLK_ESCAPE);
  rt.Frames(20);
  EXPECT_EQ(GameplayController::State, GameplayState::Finised);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(run->_uiPauseWindowController->gameObject()->activeSelf());
  // The pause button sits under the result window's backdrop: the tap goes nowhere.
  EXPECT_TRUE(ClickWidget(rt, "PauseButton"));
  rt.Frames(20);
  EXPECT_EQ(GameplayController::State, GameplayState::Finised);
  EXPECT_EQ(inventory.GetCurrencyBalance("Coin"), balanceBefore + coins);

  Ref<GameplayController> finished = run;
  ASSERT_TRUE(ClickWidget(rt, "RunHud/ResultWindow/Panel/RestartButton"));
  ASSERT_TRUE(rt.RunUntil([&] { return !finished && InScene(rt, "Level_Meadow") && PlayingRun(); },
                          60 * 15));
  GameplayController* next = PlayingRun();
  EXPECT_EQ(next->Coins(), 0);
  EXPECT_FALSE(next->_resultWindow->gameObject()->activeSelf());
  EXPECT_EQ(inventory.GetCurrencyBalance("Coin"), balanceBefore + coins) << "restart paid again";
}

}  // namespace
}  // namespace rl
