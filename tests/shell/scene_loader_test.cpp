// The scene loader: fades on real time, preloads added to the open scenes, the final scene
// replacing them, the time scale restored, and a loader that never stays busy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/testing/test_runtime.h"
#include "engine/ui/image.h"
#include "game/shell/loader_progress_bar.h"
#include "game/shell/scene_loader.h"
#include "game/shell/shell_scenes.h"

namespace rl {
namespace {

// Remembers what the time scale was when a scene's components first ran.
struct TimeScaleProbe : ComponentT<TimeScaleProbe> {
  // Shared by the probes of all scenes, so the last scene built wins; -1 stands for not run yet.
  static inline float atAwake = -1, atStart = -1;
  void Awake() override { atAwake = Time::timeScale(); }
  void Start() override { atStart = Time::timeScale(); }
};

class SceneLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"A", "B", "C", "Loader"})
      rt.scenes().Register(name, [this](Scene& s) {
        built.push_back(s.name());
        World::Get().CreateObject(s.name() + "Root")->AddComponent<TimeScaleProbe>();
      });
    rt.NewScene("Start");
    // Holds activation back to the end of SetUp, so the loader wakes with its transition time,
    // canvas and sprite already set.
    auto batch = World::Get().DeferActivation();
    GameObject* overlay = World::Get().CreateObject("Overlay");
    sprite = overlay->AddComponent<ui::Image>();
    sprite->color = Color(0.1f, 0.2f, 0.3f, 1);
    GameObject* go = World::Get().CreateObject("SceneLoader");
    loader = go->AddComponent<SceneLoader>();
    loader->_transitionTime = 0.5f;
    loader->_loaderCanvas = overlay;
    loader->_loaderSprite = sprite;
  }

  struct Sample {
    bool inProgress;
    bool overlayShown;
    float alpha;
    float progress;
    std::vector<std::string> scenes;
  };
  Sample Take() {
    Sample s{loader->InProgress(), sprite->gameObject()->activeSelf(), sprite->color.a,
             loader->Progress(), {}};
    // The persistent scene is left out: it stays open through the loads and would spoil exact
    // comparisons with lists such as {"C"}.
    for (Scene* sc : World::Get().Scenes())
      if (sc != &World::Get().PersistentScene()) s.scenes.push_back(sc->name());
    return s;
  }
  // The first sample is taken before a frame runs, so sample i shows the state i frames after the
  // call, and the final one is the first with the load over. The cap of 2000 ends the loop for a
  // loader that never finishes.
  std::vector<Sample> RunLoad() {
    std::vector<Sample> out;
    out.push_back(Take());
    while (loader->InProgress() && out.size() < 2000) {
      rt.Frame();
      out.push_back(Take());
    }
    return out;
  }

  TestRuntime rt;
  std::vector<std::string> built;
  ui::Image* sprite = nullptr;
  SceneLoader* loader = nullptr;
};

TEST_F(SceneLoaderTest, OverlayStartsHiddenAndLoaderSurvivesTheLoadItCauses) {
  rt.Frame();
  EXPECT_FALSE(sprite->gameObject()->activeSelf());
  // A Ref turns false when its object is destroyed, which the raw sprite pointer could not show.
  Ref<ui::Image> overlay = sprite;
  loader->LoadLevel("A", false);
  RunLoad();
  EXPECT_EQ(built, std::vector<std::string>{"A"});
  EXPECT_EQ(SceneLoader::Instance(), loader);
  EXPECT_TRUE(overlay) << "the overlay went with the old scene";
  EXPECT_EQ(World::Get().FindScene("Start"), nullptr);
}

TEST_F(SceneLoaderTest, FadesRunOnRealTimeWhilePausedAndTimeScaleIsBackAtActivation) {
  rt.Frame();
  Time::SetTimeScale(0);
  // The statics keep the values of earlier tests; without the reset, a probe that never ran could
  // pass.
  TimeScaleProbe::atAwake = TimeScaleProbe::atStart = -1;
  loader->LoadLevel("A", false);
  auto samples = RunLoad();

  // Fade-in: from 0 to 1 by 1/30 a frame (0.5 s at 60 frames a second), the colour kept.
  size_t firstFull = 0;
  // Starts at 1 because sample 0 precedes the fade and may still carry the sprite's initial alpha
  // of 1. A firstFull of 0 therefore means that full cover was never reached.
  for (size_t i = 1; i < samples.size(); ++i)
    if (samples[i].alpha >= 1.0f) { firstFull = i; break; }
  ASSERT_GT(firstFull, 0u);
  EXPECT_NEAR(static_cast<double>(firstFull), 30.0, 1.0);
  for (size_t i = 1; i <= firstFull; ++i) {
    EXPECT_TRUE(samples[i].overlayShown);
    EXPECT_LE(samples[i].alpha - samples[i - 1].alpha, 1.0f / 30 + 1e-4f) << "frame " << i;
  }
  EXPECT_FLOAT_EQ(sprite->color.r, 0.1f);
  EXPECT_FLOAT_EQ(sprite->color.b, 0.3f);

  EXPECT_FLOAT_EQ(TimeScaleProbe::atAwake, 1.0f) << "the new scene was built under a frozen clock";
  EXPECT_FLOAT_EQ(TimeScaleProbe::atStart, 1.0f);

  // Fade-out after the scene: down to 0 over about as many frames, then the overlay goes.
  size_t activated = 0;
  for (size_t i = 0; i < samples.size(); ++i)
    if (!samples[i].scenes.empty() && samples[i].scenes[0] == "A") { activated = i; break; }
  ASSERT_GT(activated, firstFull);
  // Frames from the one that first shows A to the last sample. With 63 samples and A first seen at
  // 31 this is 62 - 31 = 31: 30 steps of fade and one to hide the overlay.
  const size_t fadeOutFrames = samples.size() - 1 - activated;
  EXPECT_NEAR(static_cast<double>(fadeOutFrames), 31.0, 2.0);
  EXPECT_FALSE(samples.back().overlayShown);
  EXPECT_FALSE(samples.back().inProgress);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(SceneLoaderTest, InProgressFromTheCallToTheLastFadeFrame) {
  rt.Frame();
  loader->LoadLevel("A", false);
  EXPECT_TRUE(loader->InProgress()) << "a button clicked in the same frame must see the load";
  auto samples = RunLoad();
  // The last sample is left out, as RunLoad stops there precisely because the load is over.
  for (size_t i = 0; i + 1 < samples.size(); ++i) EXPECT_TRUE(samples[i].inProgress) << i;
  // Busy until the screen is uncovered, not merely until the scene is there.
  EXPECT_FLOAT_EQ(samples[samples.size() - 2].alpha, 0.0f);
}

TEST_F(SceneLoaderTest, ThreeNamesPreloadAddedAndTheLastReplacesEverything) {
  rt.Frame();
  // Stretches each load over several frames, so that samples can catch the progress at 1/3 and
  // 2/3, and A and B open together.
  rt.scenes().framesToReady = 3;
  loader->LoadLevels({"A", "B", "C"}, false);
  auto samples = RunLoad();
  EXPECT_EQ(built, (std::vector<std::string>{"A", "B", "C"}));

  bool sawThird = false, sawTwoThirds = false, sawAAndBTogether = false;
  for (size_t i = 1; i < samples.size(); ++i) {
    EXPECT_GE(samples[i].progress, samples[i - 1].progress - 1e-6f) << "progress went back";
    // The flags latch, so one frame at the value is enough. Each finished scene is worth a third:
    // A done gives 1/3, B done 2/3.
    sawThird |= std::abs(samples[i].progress - 1.0f / 3) < 1e-5f;
    sawTwoThirds |= std::abs(samples[i].progress - 2.0f / 3) < 1e-5f;
    auto& sc = samples[i].scenes;
    sawAAndBTogether |= std::find(sc.begin(), sc.end(), "A") != sc.end() &&
                        std::find(sc.begin(), sc.end(), "B") != sc.end();
  }
  EXPECT_TRUE(sawThird);
  EXPECT_TRUE(sawTwoThirds);
  EXPECT_TRUE(sawAAndBTogether) << "B must be added to A, not replace it";
  EXPECT_EQ(samples.back().scenes, std::vector<std::string>{"C"});
  EXPECT_FLOAT_EQ(samples.back().progress, 1.0f);
}

TEST_F(SceneLoaderTest, WithLoaderSceneTheRestLoadsBehindIt) {
  loader->_levelLoaderName = "Loader";
  rt.Frame();
  loader->LoadLevels({"A", "B"}, true);
  auto samples = RunLoad();
  EXPECT_EQ(built, (std::vector<std::string>{"Loader", "A", "B"}));

  // Index of the first sample in which the scene is open, or samples.size() if there is none,
  // which orders a scene never seen after those that were.
  auto firstWith = [&](const std::string& name) {
    for (size_t i = 0; i < samples.size(); ++i)
      for (auto& s : samples[i].scenes)
        if (s == name) return i;
    return samples.size();
  };
  // The expected course is cover, loader scene, uncover, preload A, cover again, swap in B,
  // uncover. The three indices pick the frames where each cover state is checked.
  const size_t loaderAt = firstWith("Loader"), aAt = firstWith("A"), bAt = firstWith("B");
  ASSERT_LT(loaderAt, aAt);
  ASSERT_LT(aAt, bAt);
  EXPECT_FLOAT_EQ(samples[loaderAt].alpha, 1.0f) << "the loader scene appears under a covered screen";
  EXPECT_FALSE(samples[aAt].overlayShown) << "preloads run behind the visible loader scene";
  EXPECT_FLOAT_EQ(samples[bAt].alpha, 1.0f) << "the final scene activates behind the second fade";
  EXPECT_EQ(samples.back().scenes, std::vector<std::string>{"B"});
  EXPECT_FALSE(samples.back().overlayShown);
}

TEST_F(SceneLoaderTest, WithoutLoaderNameOneFadeEachWay) {
  rt.Frame();
  loader->LoadLevel("A", true);  // asks for the loader scene, but none is configured
  auto samples = RunLoad();
  EXPECT_EQ(built, std::vector<std::string>{"A"});
  int shows = 0;
  bool before = false;  // hidden before the call
  for (auto& sample : samples) {
    // Counts changes from hidden to shown: hidden, shown, shown, hidden gives 1, and a second fade
    // for a loader scene would make it 2.
    shows += sample.overlayShown && !before;
    before = sample.overlayShown;
  }
  EXPECT_EQ(shows, 1);
}

TEST_F(SceneLoaderTest, BadRequestsAreLoggedAndNeverLeaveTheLoaderBusy) {
  rt.Frame();
  // A is a known scene, yet built must stay empty: one unknown name refuses the whole request
  // before its first load starts.
  loader->LoadLevels({"A", "Nowhere"}, false);
  EXPECT_FALSE(loader->InProgress());
  EXPECT_TRUE(rt.log().Contains("'Nowhere' is not a scene of the build"));
  loader->LoadLevels({}, false);
  EXPECT_FALSE(loader->InProgress());
  rt.Frames(3);
  EXPECT_TRUE(built.empty());
  EXPECT_FALSE(sprite->gameObject()->activeSelf()) << "the screen must not stay covered";

  loader->_levelLoaderName = "NoSuchLoader";
  loader->LoadLevel("A", true);
  RunLoad();
  EXPECT_EQ(built, std::vector<std::string>{"A"}) << "a missing loader scene only skips itself";
}

TEST_F(SceneLoaderTest, InstanceMakesABareLoaderThatLoadsWithoutFades) {
  // Destroyed at once, so that Instance() finds no loader and has to make one. The new one has no
  // overlay and no loader scene name, so the load must go through without either.
  World::Get().DestroyImmediate(loader->gameObject());
  SceneLoader* bare = SceneLoader::Instance();
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->gameObject()->name(), "SceneLoader");
  EXPECT_EQ(SceneLoader::Instance(), bare);
  bare->LoadLevel("A", true);
  EXPECT_TRUE(rt.RunUntil([&] { return !bare->InProgress(); }, 100));
  EXPECT_EQ(built, std::vector<std::string>{"A"});
}

}  // namespace
}  // namespace rl

namespace rl {
namespace {

TEST_F(SceneLoaderTest, TheLoaderScenesBarFollowsTheProgress) {
  rt.scenes().Register("Loader", BuildLoaderScene);  // the real one replaces the stand-in
  loader->_levelLoaderName = "Loader";
  rt.Frame();
  loader->LoadLevels({"A", "B", "C"}, true);
  float shownMax = 0;
  int framesWithBar = 0;
  while (loader->InProgress()) {
    rt.Frame();
    // Null while the loader scene is not open, as before it has loaded and after C has replaced
    // it.
    if (auto* bar = World::Get().FindObjectOfType<LoaderProgressBar>()) {
      ++framesWithBar;
      // Compared in the same frame, so the bar has to take its value after the loader has moved
      // the progress; the other way round it would lag by a frame.
      EXPECT_FLOAT_EQ(bar->_fill->fillAmount, loader->Progress());
      shownMax = std::max(shownMax, bar->_fill->fillAmount);
    }
  }
  // Without this check the loop could find no bar at all and pass because its comparison never
  // ran.
  EXPECT_GT(framesWithBar, 5);
  EXPECT_GE(shownMax, 2.0f / 3) << "the bar never showed the preloads done";
}

}  // namespace
}  // namespace rl
