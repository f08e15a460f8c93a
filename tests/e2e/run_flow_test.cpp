// Whole-game flows around one run, headless through the real scenes: the menu's choice of
// level reaching the run, and the pause window's Restart.
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <fstream>

#include "engine/app/platform.h"
#include "engine/assets/localization.h"
#include "engine/core/time.h"
#include "engine/storage/key_value_store.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/testing/test_runtime.h"
#include "engine/testing/ui_driver.h"
#include "engine/ui/label.h"
#include "game/catalogue/cars_settings.h"
#include "game/catalogue/inventory_service.h"
#include "game/catalogue/level_progress.h"
#include "game/catalogue/level_settings.h"
#include "game/run/autopilot.h"
#include "game/run/gameplay_controller.h"
#include "game/scenes/game_scenes.h"
#include "game/session/gameplay_context.h"
#include "game/shell/scene_loader.h"
#include "game/vehicle/car_controller.h"
#include "game/levels/ui_level_scroll_controller.h"
#include "game/catalogue/inventory_states.h"
#include "game/widgets/ui_message_popup_controller.h"
#include "tests/e2e/game_driving.h"

namespace rl {
namespace {

struct RunFlowTest : ::testing::Test {
  TestRuntime rt;
  void SetUp() override {
    GameplayContext::Forget();
    RegisterGameScenes(rt.scenes());
  }
  bool Boot() {
    rt.scenes().LoadSceneNow("Boot");
    return rt.RunUntil([&] { return InScene(rt, "LevelMenu"); }, 60 * 15);
  }
  void TearDown() override { GameplayContext::Forget(); }
};

// The level screen's choice reaches the run. Meadow was played first, so the context holds
// it; a tap on the Dunes card (owned), a second tap once it rests, and the garage's start must
// still run Dunes, and the context then holds Dunes.
TEST_F(RunFlowTest, TheChosenLevelCardRunsThatLevel) {
  ASSERT_TRUE(Boot());
  GameplayContext::Init(*CarsSettings::Instance().GetCarInfoById("rover"),
                        *LevelSettings::Instance().GetLevelInfoById("meadow"));
  InventoryService::Instance()->GetLevelProgress("dunes")->State = LevelState::Opened;
  auto* carousel = World::Get().FindObjectOfType<UILevelScrollController>();
  ASSERT_NE(carousel, nullptr);
  ASSERT_TRUE(ClickWidget(rt, "Level_dunes"));
  ASSERT_TRUE(rt.RunUntil([&] { return carousel->FocusedItem() != nullptr; }, 600));
  ASSERT_TRUE(ClickWidget(rt, "Level_dunes"));
  ASSERT_TRUE(rt.RunUntil([&] { return InScene(rt, "GarageMenu"); }, 60 * 15));
  ASSERT_TRUE(ClickWidget(rt, "StartButton"));
  ASSERT_TRUE(rt.RunUntil([&] { return InScene(rt, "Level_Dunes") && PlayingRun(); }, 60 * 15));
  EXPECT_EQ(PlayingRun()->_levelInfo.Id, "dunes");
  ASSERT_NE(GameplayContext::Instance().SelectedLevel(), nullptr);
  EXPECT_EQ(GameplayContext::Instance().SelectedLevel()->Id, "dunes");
}

// The pause window's Restart, through the real game: the run is credited once, its best
// distance kept, and a fresh run of the same level starts in play at full speed.
TEST_F(RunFlowTest, RestartFromThePauseWindowStartsTheLevelAfresh) {
  ASSERT_TRUE(Boot());
  const int64_t before = InventoryService::Instance()->GetCurrencyBalance("Coin");
  ASSERT_TRUE(ClickWidget(rt, "PlayButton"));
  ASSERT_TRUE(rt.RunUntil([&] { return InScene(rt, "GarageMenu"); }, 60 * 15));
  ASSERT_TRUE(ClickWidget(rt, "StartButton"));
  ASSERT_TRUE(rt.RunUntil([&] { return InScene(rt, "Level_Meadow") && PlayingRun(); }, 60 * 15));
  Ref<GameplayController> first = PlayingRun();
  first->gameObject()->AddComponent<Autopilot>()->controller = first.get();
  // Far enough for some coins, so the credit can be counted.
  ASSERT_TRUE(rt.RunUntil([&] { return first->car()->Distance() >= 60 && first->Coins() > 0; }, 60 * 90));
  ASSERT_FALSE(first->result().has_value());

  ASSERT_TRUE(ClickWidget(rt, "RunHud/PauseButton"));
  ASSERT_EQ(GameplayController::State, GameplayState::Paused);
  ASSERT_TRUE(rt.RunUntil([&] { return FindWidget("RunHud/PauseWindow/Panel/RestartButton") != nullptr; }, 60));
  rt.Seconds(0.5);  // the window's opening animation
  const int32_t coins = first->Coins();
  const int32_t distance = first->car()->Distance();
  ASSERT_TRUE(ClickWidget(rt, "RunHud/PauseWindow/Panel/RestartButton"));
  ASSERT_TRUE(rt.RunUntil([&] { return !first && InScene(rt, "Level_Meadow") && PlayingRun(); }, 60 * 15));

  GameplayController* next = PlayingRun();
  EXPECT_EQ(next->Coins(), 0);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(next->_levelInfo.Id, "meadow");
  InventoryService& inventory = *InventoryService::Instance();
  EXPECT_EQ(inventory.GetCurrencyBalance("Coin"), before + coins) << "credited once";
  EXPECT_GE(inventory.GetLevelProgress("meadow")->ReachedDistance, distance);
  rt.Seconds(2);
  EXPECT_EQ(inventory.GetCurrencyBalance("Coin"), before + coins) << "the old run settled again";
}

// A save folder the store cannot use leaves it in memory: the menu says so once, and only then.
TEST(SaveFolderNoticeTest, AnUnusableSaveFolderIsToldOnceInTheMenu) {
  for (bool usable : {true, false}) {
    SCOPED_TRACE(usable ? "usable folder" : "unusable folder");
    TestRuntime rt;
    RegisterGameScenes(rt.scenes());
    const std::string blocker = rt.dataDir() + "a-file";
    std::ofstream(blocker) << "not a folder";
    Platform::SetDataPath(usable ? rt.dataDir() : blocker);
    KeyValueStore::CloseMain();
    ASSERT_EQ(KeyValueStore::Main().IsPersistent(), usable);
    rt.scenes().LoadSceneNow("Boot");
    ASSERT_TRUE(rt.RunUntil([&] { return InScene(rt, "LevelMenu"); }, 60 * 15));
    rt.Seconds(1);
    auto* message = World::Get().FindObjectOfType<UIMessagePopupController>(true);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->gameObject()->activeSelf(), !usable);
    if (!usable) {
      EXPECT_EQ(message->_titleLabel->text, Localization::Get().Text("PopupNoSaveTitle"));
      SceneLoader::Instance()->LoadLevel("GarageMenu", true);
      ASSERT_TRUE(rt.RunUntil([&] { return InScene(rt, "GarageMenu"); }, 60 * 15));
      rt.Seconds(1);
      message = World::Get().FindObjectOfType<UIMessagePopupController>(true);
      ASSERT_NE(message, nullptr);
      EXPECT_FALSE(message->gameObject()->activeSelf()) << "told a second time";
    }
    Platform::SetDataPath(rt.dataDir());
    KeyValueStore::CloseMain();
  }
}

}  // namespace
}  // namespace rl
