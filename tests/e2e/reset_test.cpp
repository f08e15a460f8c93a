// --reset through the real boot: every stored key goes before anything reads the store, the
// game comes up as for a new player, and nothing of the old save comes back when coins are
// credited afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/app/platform.h"
#include "engine/app/scene_manager.h"
#include "engine/assets/localization.h"
#include "engine/storage/key_value_store.h"
#include "engine/testing/test_runtime.h"
#include "game/catalogue/inventory.h"
#include "game/catalogue/inventory_file_copy.h"
#include "game/catalogue/inventory_service.h"
#include "game/catalogue/inventory_storage.h"
#include "game/scenes/game_scenes.h"
#include "game/shell/scene_loader.h"

namespace rl {
namespace {

// The real boot, as main() sets it up, until the menu is up.
bool BootToMenu(TestRuntime& rt, bool reset) {
  Localization::Get().Reset();
  Platform::SetPreferredLocaleOverride("en-GB");
  RegisterGameScenes(rt.scenes(), {.resetStore = reset});
  rt.scenes().LoadSceneNow("Boot");
  const bool up = rt.RunUntil(
      [&] {
        Scene* s = rt.scenes().GetActiveScene();
        return s && s->name() == "LevelMenu" && !SceneLoader::Instance()->InProgress();
      },
      60 * 15);
  Platform::SetPreferredLocaleOverride("");
  return up;
}

class ResetTest : public ::testing::Test {
 protected:
  // What a new player's first boot shows, in a runtime of its own.
  void SetUp() override {
    TestRuntime fresh;
    ASSERT_TRUE(BootToMenu(fresh, false));
    newPlayerBalance = InventoryService::Instance()->GetCurrencyBalance("Coin");
  }
  int64_t newPlayerBalance = 0;
};

TEST_F(ResetTest, ResetAtBootStartsAsANewPlayerAndNothingOldIsWrittenBack) {
  TestRuntime rt;
  KeyValueStore& store = KeyValueStore::Main();
  // An old player's store: a rich save, German, quiet effects, many sessions, a chosen car.
  Inventory old;
  old.GiveCurrency("Coin", 987654);
  InventoryStorage::Save(store, old);
  store.SetString("lang", "de");
  store.SetFloat("SfxVolume", 0.125f);
  store.SetInt("AppStatSessionsCount", 41);
  store.SetString("GameplayContextCarId", "hauler");
  ASSERT_NE(store.GetString("Inventory").find("987654"), std::string::npos);

  ASSERT_TRUE(BootToMenu(rt, true));
  EXPECT_EQ(Localization::Get().CurrentLanguage(), "en") << "the device's language, chosen afresh";
  EXPECT_EQ(store.GetString("lang"), "en");
  EXPECT_FALSE(store.HasKey("SfxVolume"));
  EXPECT_NE(store.GetString("GameplayContextCarId"), "hauler");
  EXPECT_EQ(store.GetInt("AppStatSessionsCount"), 1) << "counted from a new player's first session";
  InventoryService& inventory = *InventoryService::Instance();
  EXPECT_EQ(inventory.GetCurrencyBalance("Coin"), newPlayerBalance);

  inventory.GiveCurrency("Coin", 30);  // a run's credit
  inventory.Sync();
  const std::string saved = store.GetString("Inventory");
  EXPECT_EQ(saved.find("987654"), std::string::npos) << saved;
  EXPECT_EQ(inventory.GetCurrencyBalance("Coin"), newPlayerBalance + 30);
  Localization::Get().Reset();
}

// The save's copy beside the store goes with the reset: neither damage to the store nor its
// file lost before the next save can bring the old save back.
TEST_F(ResetTest, ResetThenALostStoreStillStartsAsANewPlayer) {
  TestRuntime rt;
  Inventory old;
  old.GiveCurrency("Coin", 987654);
  InventoryStorage::Save(KeyValueStore::Main(), old);
  const std::string copy = InventoryFileCopy::PathBeside(KeyValueStore::Main());
  ASSERT_TRUE(std::filesystem::exists(copy));

  ASSERT_TRUE(BootToMenu(rt, true));
  EXPECT_FALSE(std::filesystem::exists(copy));
  EXPECT_EQ(InventoryService::Instance()->GetCurrencyBalance("Coin"), newPlayerBalance);

  // The game quits without saving, and the store's file is lost before the next start.
  rt.world().DestroyImmediate(InventoryService::Instance()->gameObject());
  const std::string db = KeyValueStore::Main().path();
  KeyValueStore::CloseMain();
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(db + suffix);

  ASSERT_TRUE(BootToMenu(rt, false));
  EXPECT_EQ(InventoryService::Instance()->GetCurrencyBalance("Coin"), newPlayerBalance);
  EXPECT_EQ(KeyValueStore::Main().GetString("Inventory").find("987654"), std::string::npos);
  Localization::Get().Reset();
}

}  // namespace
}  // namespace rl
