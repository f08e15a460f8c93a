// Boot: the language choice against the device culture and the stored choice, the frame-rate
// request, and the hand-over to the scene loader after the splash's real-time wait.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/app/platform.h"
#include "engine/assets/localization.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/storage/key_value_store.h"
#include "engine/testing/test_runtime.h"
#include "game/shell/apploader.h"
#include "game/shell/scene_loader.h"
#include "game/shell/start_game_controller.h"

namespace rl {
namespace {

struct LanguageCase {
  const char* name;  // the case's test name
  const char* deviceLocale;
  const char* stored;  // nullptr: first start
  const char* expectedLanguage;
  const char* expectedStored;
};

// Printed into the test's listed name: the device language and the stored choice.
void PrintTo(const LanguageCase& c, std::ostream* os) {
  *os << "device " << c.deviceLocale << ", stored " << (c.stored ? c.stored : "nothing");
}

class BootLanguageTest : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(BootLanguageTest, ChoosesAndStores) {
  const LanguageCase& c = GetParam();
  TestRuntime rt;
  Platform::SetPreferredLocaleOverride(c.deviceLocale);
  Localization::Get().Reset();
  if (c.stored) KeyValueStore::Main().SetString("lang", c.stored);
  rt.NewScene("Boot");
  World::Get().CreateObject("Apploader")->AddComponent<Apploader>()->_splashTimeout = 0;
  rt.Frames(2);
  EXPECT_EQ(Localization::Get().CurrentLanguage(), c.expectedLanguage);
  EXPECT_EQ(KeyValueStore::Main().GetString("lang", "none"), c.expectedStored);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BootLanguageTest,
    ::testing::Values(
        // First start on a supported device language: stored and used.
        LanguageCase{"FirstStartSupported", "de-DE", nullptr, "de", "de"},
        // A regional variant we carry exactly.
        LanguageCase{"FirstStartRegional", "pt-BR", nullptr, "pt-BR", "pt-BR"},
        // First start on a language we do not have: the default is stored and used.
        LanguageCase{"FirstStartUnsupported", "ja-JP", nullptr, "en", "en"},
        // The player's earlier choice wins over the device.
        LanguageCase{"StoredChoiceWins", "de-DE", "fr", "fr", "fr"},
        // A stored code no longer supported: default used, stored value kept.
        LanguageCase{"StoredCodeUnsupported", "de-DE", "xx", "en", "xx"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BootTest, AsksForTheFrameRateAndLoadsAfterTheSplashInRealTime) {
  TestRuntime rt;
  int built = 0;
  rt.scenes().Register("Menu", [&](Scene&) { ++built; });
  rt.NewScene("Boot");
  {
    auto batch = World::Get().DeferActivation();
    World::Get().CreateObject("Fps")->AddComponent<StartGameController>()->TargetFps = 45;
    auto* boot = World::Get().CreateObject("Apploader")->AddComponent<Apploader>();
    boot->_splashTimeout = 1.0f;
    boot->_scenesToLoad = {"Menu"};
  }
  EXPECT_EQ(Time::targetFrameRate(), 45);
  Time::SetTimeScale(0);  // the splash waits on real time, whatever the clock says
  rt.Seconds(0.9);
  EXPECT_FALSE(SceneLoader::Instance()->InProgress());
  rt.Seconds(0.2);
  EXPECT_TRUE(SceneLoader::Instance()->InProgress());
  EXPECT_TRUE(rt.RunUntil([&] { return built == 1 && !SceneLoader::Instance()->InProgress(); }, 600));
}

}  // namespace
}  // namespace rl
