// Developer diagnostics: the meters' smoothing from 0 and their line across the top, the real
// frame time while paused, screenshots while P is held (and none while time stands still), the
// store wipe, and the F3 switch that keeps the meter in whichever scene is active.
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/app/platform.h"
#include "engine/app/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/render_module.h"
#include "engine/storage/key_value_store.h"
#include "engine/testing/test_runtime.h"
#include "game/shell/diagnostics.h"
#include "game/shell/fps.h"
#include "game/shell/frame_meter.h"
#include "game/shell/frames_per_second.h"
#include "game/shell/reset_game.h"
#include "game/shell/screen_shot_maker.h"

namespace rl {
namespace {

namespace fs = std::filesystem;

// Other files in the data folder are ignored. A file that was overwritten appears once, so the
// size counts distinct files and not shots taken.
std::set<std::string> Screenshots(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    // Searching backwards from position 0 can only match at the very start, which makes this a
    // prefix test.
    if (name.rfind("screen", 0) == 0 && e.path().extension() == ".png") names.insert(name);
  }
  return names;
}

struct DiagnosticsTest : ::testing::Test {
  // Time scale and key state are reached through static calls and not through `rt`, so a paused
  // clock or a held P could carry over into the next test. Releasing P is done even for tests that
  // never pressed it.
  void TearDown() override {
    Time::SetTimeScale(1);
    Input::ReleaseKey(SDLK_p);
  }
  TestRuntime rt;
};

TEST_F(DiagnosticsTest, MetersStartAtZeroAndCloseATenthOfTheGapPerFrame) {
  rt.NewScene();
  auto* fps = rt.world().CreateObject("Fps")->AddComponent<FPS>();
  auto* detailed = rt.world().CreateObject("Detailed")->AddComponent<FramesPerSecond>();
  // With a frame time of 0 the rate has no finite value, so the text must show the infinity sign
  // and not a number.
  EXPECT_EQ(fps->Text(), "0.0 ms (\u221E fps)");
  EXPECT_EQ(detailed->Text(), "0.0 ms (\u221E FPS, \u221E Fixed FPS)");

  rt.Frame();  // one frame and one physics step of 1/60 s: a tenth of the way
  // The meter moves from 0 by a tenth of 1/60 s, which is 0.00167 s. That prints as 1.7 ms, and
  // its inverse as 600 fps.
  EXPECT_NEAR(fps->deltaTime, 0.1f / 60, 1e-6);
  EXPECT_EQ(fps->Text(), "1.7 ms (600 fps)");
  EXPECT_EQ(detailed->Text(), "1.7 ms (600 FPS, 600 Fixed FPS)");

  // After n frames 0.9^n of the gap is left. For 60 frames that is about 0.0018, so 16.67 ms reads
  // as 16.64 and the rate rounds to 60.
  rt.Frames(59);  // sixty in all: within 0.2 % of the truth
  EXPECT_EQ(fps->Text(), "16.6 ms (60 fps)");
  EXPECT_EQ(detailed->Text(), "16.6 ms (60 FPS, 60 Fixed FPS)");
}

TEST_F(DiagnosticsTest, APausedGameShowsItsRealFrameRate) {
  rt.NewScene();
  auto* fps = rt.world().CreateObject("Fps")->AddComponent<FPS>();
  auto* detailed = rt.world().CreateObject("Detailed")->AddComponent<FramesPerSecond>();
  // Scaled frame time is 0 from here on, so the meters can only reach 33.3 ms by measuring
  // unscaled time.
  Time::SetTimeScale(0);
  rt.frameTime = 1.0f / 30;
  // After 120 frames the remaining gap is about 0.000003 of the value, far inside the tolerance
  // below.
  rt.Frames(120);
  EXPECT_EQ(fps->Text(), "33.3 ms (30 fps)");
  EXPECT_NEAR(detailed->deltaTime, 1.0f / 30, 1e-4);
  EXPECT_EQ(detailed->fixedDeltaTime, 0) << "no physics step runs while paused";
}

TEST_F(DiagnosticsTest, TheMeterIsOneLineAcrossTheTopTwoPercentOfTheScreenHigh) {
  // Two percent is cut down to whole pixels, not rounded: 720 gives 14.4 and so 14, 1080 gives
  // 21.6 and so 21, and 49 gives 0.98 and so 0.
  EXPECT_EQ(frame_meter::LineHeight(720), 14);
  EXPECT_EQ(frame_meter::LineHeight(1080), 21);
  EXPECT_EQ(frame_meter::LineHeight(49), 0);

  rt.NewScene();
  rt.world().CreateObject("Fps")->AddComponent<FPS>();
  rt.Frames(2);
  const Image frame = RenderModule::Current()->ReadPixels();
  ASSERT_FALSE(frame.empty());
  // Bright pixels are sorted into a band two line heights deep and the rest of the screen. `left`
  // counts those in the left quarter at whatever height.
  int top = 0, below = 0, left = 0;
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x)
      if (frame.At(x, y).r > 0.8f) {
        (y < 2 * frame_meter::LineHeight(frame.height) ? top : below)++;
        left += x < frame.width / 4;
      }
  EXPECT_GT(top, 50) << "no white text at the top";
  EXPECT_EQ(below, 0);
  // As `below` is 0, equality means that no bright pixel lies outside the left quarter.
  EXPECT_EQ(left, top) << "the text starts at the left edge";
}

TEST_F(DiagnosticsTest, HoldingPSavesOneFileEveryThreeSecondsEachUnderANewNumber) {
  rt.NewScene();
  auto* maker = rt.world().CreateObject("Shots")->AddComponent<ScreenShotMaker>();
  Input::PressKey(SDLK_p);
  rt.Seconds(10);
  const auto files = Screenshots(rt.dataDir());
  EXPECT_EQ(files.size(), 4u) << "at 0, 3, 6 and 9 s";
  for (const auto& f : files) {
    // "screen" has 6 characters and ".png" has 4, so the digits are what remains: for
    // "screen42.png", 12 - 10 = 2 characters from index 6. Rebuilding the name from the number
    // then exposes any padding.
    const long number = std::stol(f.substr(6, f.size() - 10));
    EXPECT_TRUE(number >= 0 && number <= ScreenShotMaker::kMaxNumber) << f;
    EXPECT_EQ(f, "screen" + std::to_string(number) + ".png") << "no leading zeros";
  }
  EXPECT_EQ(ScreenShotMaker::FileFor(42), Platform::DataPath() + "screen42.png");
  // The last shot came at 9 s, so at 10 s its three-second wait is still running.
  EXPECT_TRUE(maker->_isScreenshotTimeout);
}

TEST_F(DiagnosticsTest, ANumberDrawnTwiceOverwritesTheOlderFile) {
  rt.NewScene();
  auto* maker = rt.world().CreateObject("Shots")->AddComponent<ScreenShotMaker>();
  std::vector<int> numbers{11, 22, 11, 33};
  size_t next = 0;
  // `next` counts the draws, which tells four shots apart from the three files they leave. The
  // modulo keeps a surplus draw inside the list, so it shows up as a wrong count.
  maker->pickNumber = [&] { return numbers[next++ % numbers.size()]; };
  Input::PressKey(SDLK_p);
  rt.Seconds(10);
  EXPECT_EQ(next, 4u);
  EXPECT_EQ(Screenshots(rt.dataDir()), (std::set<std::string>{"screen11.png", "screen22.png", "screen33.png"}));
}

TEST_F(DiagnosticsTest, WhileTimeStandsStillTheThreeSecondsDoNotRunOut) {
  rt.NewScene();
  rt.world().CreateObject("Shots")->AddComponent<ScreenShotMaker>();
  Time::SetTimeScale(0);
  Input::PressKey(SDLK_p);
  rt.Seconds(10);
  // The first shot needs no wait and is taken even while paused; the wait after it is what stands
  // still.
  EXPECT_EQ(Screenshots(rt.dataDir()).size(), 1u);
  Time::SetTimeScale(1);
  rt.Seconds(3.2);
  EXPECT_EQ(Screenshots(rt.dataDir()).size(), 2u) << "time runs again: the next one comes";
}

TEST_F(DiagnosticsTest, TheScreenshotMakerOutlivesSceneLoads) {
  rt.scenes().Register("A", [](Scene&) {});
  rt.scenes().Register("B", [](Scene&) {});
  rt.scenes().LoadSceneNow("A");
  auto* maker = rt.world().CreateObject("Shots")->AddComponent<ScreenShotMaker>();
  // Adding the component is enough to move its object out of scene A, which is what lets it
  // survive the load below.
  EXPECT_EQ(maker->gameObject()->scene(), &rt.world().PersistentScene());
  // The raw pointer would stay non-null even if the object were destroyed, so survival is checked
  // through the Ref.
  Ref<ScreenShotMaker> ref = maker;
  rt.scenes().LoadSceneNow("B");
  rt.Frames(2);
  EXPECT_TRUE(ref);
}

TEST_F(DiagnosticsTest, ResetWipesEveryKeyOnlyWhenSet) {
  for (bool reset : {false, true}) {
    KeyValueStore& store = KeyValueStore::Main();
    store.SetString("Inventory", "{\"saved\":1}");
    store.SetFloat("SfxVolume", 0.25f);
    store.SetString("lang", "tr");
    store.SetInt("AppStatSessionsCount", 7);
    rt.NewScene();
    GameObject* go = rt.world().CreateObject("ResetGame");
    // The object is inactive while the component is added, so `Reset` has its value before
    // activation lets the component act on it.
    go->SetActive(false);
    go->AddComponent<ResetGame>()->Reset = reset;
    go->SetActive(true);
    for (const char* key : {"Inventory", "SfxVolume", "lang", "AppStatSessionsCount"})
      EXPECT_EQ(store.HasKey(key), !reset) << key << " with Reset " << reset;
    if (!reset) {
      EXPECT_EQ(store.GetString("Inventory"), "{\"saved\":1}");
      EXPECT_EQ(store.GetFloat("SfxVolume"), 0.25f);
      EXPECT_EQ(store.GetString("lang"), "tr");
      EXPECT_EQ(store.GetInt("AppStatSessionsCount"), 7);
    }
  }
}

TEST_F(DiagnosticsTest, F3StepsThroughTheMetersAndTheChoiceFollowsSceneLoads) {
  rt.scenes().Register("A", [](Scene&) {});
  rt.scenes().Register("B", [](Scene&) {});
  InstallDiagnostics(rt.scenes(), {.showFrameMeter = true});
  rt.scenes().LoadSceneNow("A");
  rt.Frame();
  FrameMeterSwitch* sw = rt.world().FindObjectOfType<FrameMeterSwitch>();
  ASSERT_NE(sw, nullptr);
  ASSERT_NE(rt.world().FindObjectOfType<ScreenShotMaker>(), nullptr) << "every run can take shots";
  // The second frame sees the key up again, so the next call counts as a new press and not as a
  // key still held.
  auto press = [&] {
    Input::PressKey(SDLK_F3);
    rt.Frame();
    Input::ReleaseKey(SDLK_F3);
    rt.Frame();
  };
  ASSERT_NE(sw->meter(), nullptr);
  EXPECT_NE(sw->meter()->GetComponent<FPS>(), nullptr);
  // The meter belongs to the active scene and goes away with it, while the switch lives on; `sw`
  // is therefore still used after scene B is loaded.
  EXPECT_EQ(sw->meter()->scene()->name(), "A");

  press();
  ASSERT_NE(sw->meter(), nullptr);
  EXPECT_NE(sw->meter()->GetComponent<FramesPerSecond>(), nullptr);
  EXPECT_EQ(rt.world().FindObjectsOfType<FPS>().size(), 0u);

  rt.scenes().LoadSceneNow("B");
  rt.Frames(2);
  ASSERT_NE(sw->meter(), nullptr) << "a new scene gets the meter again";
  EXPECT_EQ(sw->meter()->scene()->name(), "B");
  EXPECT_NE(sw->meter()->GetComponent<FramesPerSecond>(), nullptr);
  // Loading another scene must not add a second switch, or one F3 press would be handled twice.
  EXPECT_EQ(rt.world().FindObjectsOfType<FrameMeterSwitch>().size(), 1u);

  // Off is the step after the detailed meter, and one more press brings a meter back.
  press();
  EXPECT_EQ(sw->meter(), nullptr);
  EXPECT_EQ(rt.world().FindObjectsOfType<FramesPerSecond>().size(), 0u);
  press();
  EXPECT_NE(sw->meter(), nullptr);
}

}  // namespace
}  // namespace rl
