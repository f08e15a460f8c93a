// The sound hub: stored volumes, music that follows the scene group with half-second fades,
// effects, and the extra sources it lends out.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/storage/key_value_store.h"
#include "engine/testing/test_runtime.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "game/shell/sound_manager.h"
#include "game/shell/ui_sound_slider_controller.h"

namespace rl {
namespace {

// A constant level is enough, as the tests compare clips and volumes, not sound. The default of 60
// seconds (480000 samples) keeps a track from ending by itself during a test.
std::shared_ptr<AudioClip> Tone(const std::string& name, float seconds = 60) {
  std::vector<float> samples(static_cast<size_t>(seconds * 8000), 0.1f);
  return AudioClip::FromSamples(name, std::move(samples), 1, 8000);
}

class SoundManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"GarageMenu", "Level_Meadow", "Other"})
      rt.scenes().Register(name, [](Scene&) {});
    rt.NewScene("Boot");
    // Keeps the manager from waking until its scene and music lists are filled.
    auto batch = World::Get().DeferActivation();
    sound = World::Get().CreateObject("SoundManager")->AddComponent<SoundManager>();
    sound->_menuScenesList = {"GarageMenu"};
    sound->_menuMusicList = {menuA, menuB};
    sound->_levelsScenesList = {"Level_Meadow"};
    sound->_levelsMusicList = {levelA};
    sound->_buttonClickSound = Tone("click", 0.1f);
  }
  // Runs frames until the scene is in, at most 10. A music change set off by the load may already
  // have begun in them, so frame counts taken afterwards need some slack.
  void Load(const std::string& name) {
    auto op = rt.scenes().LoadScene(name);
    rt.RunUntil([&] { return op->isDone(); }, 10);
  }
  AudioSource& music() { return *sound->musicSource(); }

  TestRuntime rt;
  std::shared_ptr<AudioClip> menuA = Tone("menuA"), menuB = Tone("menuB"), levelA = Tone("levelA");
  SoundManager* sound = nullptr;
};

TEST_F(SoundManagerTest, VolumesReadOneAndAreWrittenOnlyWhenSet) {
  rt.Frame();
  EXPECT_FLOAT_EQ(sound->SfxVolume(), 1.0f);
  EXPECT_FLOAT_EQ(sound->MusicVolume(), 1.0f);
  EXPECT_FALSE(KeyValueStore::Main().HasKey("SfxVolume"));
  EXPECT_FALSE(KeyValueStore::Main().HasKey("MusicVolume"));

  // NaN fails every ordered comparison, so a check that rejects v < 0 or v > 1 would let it in;
  // the test has to be for what is accepted.
  for (float bad : {-0.01f, 1.01f, std::numeric_limits<float>::quiet_NaN()}) {
    sound->ChangeVolume(SoundType::Music, bad);
    sound->SetSfxVolume(bad);
  }
  EXPECT_FALSE(KeyValueStore::Main().HasKey("SfxVolume")) << "an out-of-range set was stored";
  EXPECT_FALSE(KeyValueStore::Main().HasKey("MusicVolume"));

  // Zero is the lower bound and must be stored, unlike -0.01 above. Reading with -1 as the default
  // tells a stored 0 from a missing key.
  sound->ChangeVolume(SoundType::Sfx, 0.0f);
  EXPECT_FLOAT_EQ(KeyValueStore::Main().GetFloat("SfxVolume", -1), 0.0f);
  EXPECT_FALSE(KeyValueStore::Main().HasKey("MusicVolume"));
}

TEST_F(SoundManagerTest, MusicSliderAtPointThreeSetsMusicOnlyAndExtraSourcesFollowEffects) {
  rt.Frame();
  // Created before the effects volume changes, so 0.6 reaches it only if the manager passes the
  // change on to sources it has already lent.
  AudioSource* engine = sound->CreateCustomSource("car_engine");
  sound->SetSfxVolume(0.6f);
  EXPECT_FLOAT_EQ(engine->volume, 0.6f);

  GameObject* go = World::Get().CreateObject("MusicSlider");
  ui::RectOf(*go);
  auto* slider = go->AddComponent<ui::Slider>();
  auto* binding = go->AddComponent<UISoundSliderController>();
  binding->_slider = slider;
  binding->_soundType = SoundType::Music;
  rt.Frame();
  EXPECT_FLOAT_EQ(slider->value(), 1.0f) << "the slider opens on the stored volume";

  slider->SetValue(0.3f);
  EXPECT_FLOAT_EQ(KeyValueStore::Main().GetFloat("MusicVolume", -1), 0.3f);
  EXPECT_FLOAT_EQ(music().volume, 0.3f);
  EXPECT_FLOAT_EQ(engine->volume, 0.6f);
  EXPECT_FLOAT_EQ(sound->sfxSource()->volume, 0.6f);
}

TEST_F(SoundManagerTest, MusicKeepsGoingInsideAGroupAndFadesBetweenGroups) {
  rt.Frame();
  Load("GarageMenu");
  // Kept for identity only; the fixture's menuA and menuB own the clips. Either may be playing,
  // since the menu group has two.
  AudioClip* menuTrack = music().clip.get();
  ASSERT_TRUE(menuTrack == menuA.get() || menuTrack == menuB.get());
  EXPECT_TRUE(music().isPlaying());
  EXPECT_FLOAT_EQ(music().volume, 1.0f) << "nothing was playing: no fade in";

  Load("GarageMenu");
  EXPECT_EQ(music().clip.get(), menuTrack) << "menu to menu must keep the track";
  Load("Other");
  EXPECT_EQ(music().clip.get(), menuTrack) << "a scene of no group leaves the music alone";

  Load("Level_Meadow");
  // Fade out at 2 units a second: half a second from 1, still on the menu track.
  int framesOnMenu = 0;
  float last = music().volume;
  // The cap of 100 ends the loop if the track never changes. Steps of 2/60 take the volume from 1
  // to 0 in 30 frames; the tolerance of 2 below covers frames that Load already used.
  while (music().clip.get() == menuTrack && framesOnMenu < 100) {
    rt.Frame();
    ++framesOnMenu;
    EXPECT_LE(music().volume, last + 1e-6f);
    last = music().volume;
  }
  EXPECT_NEAR(framesOnMenu, 30, 2);
  EXPECT_EQ(music().clip, levelA);
  EXPECT_TRUE(music().isPlaying());
  rt.Seconds(0.55);
  EXPECT_FLOAT_EQ(music().volume, 1.0f);

  Load("Level_Meadow");  // a restart
  EXPECT_EQ(music().clip, levelA);
  EXPECT_FLOAT_EQ(music().volume, 1.0f);
}

TEST_F(SoundManagerTest, SongsFromALoaderAreMadeOnlyWhenTheirGroupFirstPlays) {
  sound->_menuMusicList.clear();
  sound->_levelsMusicList.clear();
  int menuAsked = 0, levelAsked = 0;
  sound->_menuMusicLoader = [&] { ++menuAsked; return std::vector<AudioClipPtr>{menuB}; };
  sound->_levelsMusicLoader = [&] { ++levelAsked; return std::vector<AudioClipPtr>{levelA}; };
  rt.Frame();
  Load("GarageMenu");
  EXPECT_EQ(music().clip, menuB);
  EXPECT_EQ(levelAsked, 0) << "the level songs are not needed yet";
  Load("Level_Meadow");
  EXPECT_TRUE(rt.RunUntil([&] { return music().clip == levelA; }, 60));
  // Going back to both groups shows that songs once made are kept: each count is still 1 after two
  // visits.
  Load("GarageMenu");
  Load("Level_Meadow");
  EXPECT_EQ(menuAsked, 1);
  EXPECT_EQ(levelAsked, 1);
}

// The page makes songs between frames: a screen shows before its songs are made, in silence
// (or to the last group's music), and its music fades in once its loader has them. A wait
// belongs to the screen that showed: a screen of the other group takes it over.
TEST_F(SoundManagerTest, SongsNotMadeWhenTheirScreenShowsFadeInOnceTheyAre) {
  sound->_menuMusicList.clear();
  sound->_levelsMusicList.clear();
  bool menuReady = false, levelReady = false;
  int menuAsked = 0;
  sound->_menuMusicLoader = [&] {
    ++menuAsked;
    return menuReady ? std::vector<AudioClipPtr>{menuB} : std::vector<AudioClipPtr>{};
  };
  sound->_levelsMusicLoader = [&] {
    return levelReady ? std::vector<AudioClipPtr>{levelA} : std::vector<AudioClipPtr>{};
  };
  rt.Frame();
  Load("GarageMenu");
  rt.Frames(10);
  EXPECT_FALSE(music().isPlaying());
  EXPECT_GT(menuAsked, 5) << "a loader without songs must be asked again";

  menuReady = true;
  rt.Frame();
  ASSERT_EQ(music().clip, menuB);
  ASSERT_TRUE(music().isPlaying());
  // A fade in gains 2/60, about 0.03, a frame, so one that has just begun is well under 0.1.
  EXPECT_LT(music().volume, 0.1f) << "a late song cut in at full volume";
  rt.Seconds(0.55);
  EXPECT_FLOAT_EQ(music().volume, 1.0f);
  const int asked = menuAsked;
  rt.Frames(5);
  EXPECT_EQ(menuAsked, asked) << "songs in hand are not asked for again";

  // A run whose songs are not made: the menu's music plays on until they are, then the usual
  // change (a fade out, then in).
  Load("Level_Meadow");
  // Longer than the 30 frames of a fade out, so a change begun before the level songs exist would
  // already have taken menuB off.
  rt.Frames(40);
  EXPECT_EQ(music().clip, menuB);
  levelReady = true;
  EXPECT_TRUE(rt.RunUntil([&] { return music().clip == levelA; }, 60));
  EXPECT_LT(music().volume, 0.1f);

  // Waiting for the menu's songs, the player reaches a run: the menu's songs, made later, do
  // not play over it.
  sound->_menuMusicList.clear();
  // With the list emptied and the loader giving nothing, the menu has to wait for songs again,
  // while the level songs are still in hand.
  menuReady = false;
  Load("GarageMenu");
  Load("Level_Meadow");
  menuReady = true;
  rt.Frames(60);
  EXPECT_EQ(music().clip, levelA);
}

TEST_F(SoundManagerTest, FadesStandStillWhilePaused) {
  rt.Frame();
  // With nothing playing the clip starts at once, so the next PlayMusic has a track to fade out.
  sound->PlayMusic(menuA);
  rt.Frame();
  sound->PlayMusic(levelA);
  rt.Frames(5);
  const float v = music().volume;
  Time::SetTimeScale(0);
  // Thirty frames would finish the fade if it ran on real time, as the scene loader's do. Music
  // fades use scaled time, so at scale 0 neither volume nor clip may move.
  rt.Frames(30);
  EXPECT_FLOAT_EQ(music().volume, v);
  EXPECT_EQ(music().clip, menuA);
  Time::SetTimeScale(1);
}

TEST_F(SoundManagerTest, ANewChangeMidFadeContinuesDownwardAndPlaysTheNewerClip) {
  rt.Frame();
  sound->PlayMusic(menuA);
  rt.Frame();
  sound->PlayMusic(menuB);
  // Ten steps of 2/60 leave the volume near 0.67, well inside the fade.
  rt.Frames(10);
  const float midway = music().volume;
  ASSERT_LT(midway, 1.0f);
  ASSERT_GT(midway, 0.0f);
  sound->PlayMusic(levelA);
  rt.Frame();
  EXPECT_LT(music().volume, midway) << "the fade restarted instead of continuing";
  // Stops at the first clip that is not menuA, so menuB slipping in for even one frame would fail
  // the next check.
  EXPECT_TRUE(rt.RunUntil([&] { return music().clip != menuA; }, 60));
  EXPECT_EQ(music().clip, levelA) << "the superseded clip must never play";

  sound->PlayMusic(nullptr);
  EXPECT_FALSE(music().isPlaying());
  EXPECT_EQ(music().clip, nullptr);
  // Longer than a fade out and in together, so a fade that outlived the stop would have started a
  // clip by now.
  rt.Frames(60);
  EXPECT_FALSE(music().isPlaying()) << "a fade left running restarted the music";
}

TEST_F(SoundManagerTest, CustomSourcesAreCreatedOnceAndRemovedForGood) {
  rt.Frame();
  sound->SetSfxVolume(0.4f);
  AudioSource* first = sound->CreateCustomSource("car_engine");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(sound->CreateCustomSource("car_engine"), first);
  EXPECT_EQ(first->gameObject()->name(), "AudioSource_car_engine");
  EXPECT_EQ(first->gameObject()->parent(), sound->gameObject());
  EXPECT_FLOAT_EQ(first->volume, 0.4f);

  Ref<AudioSource> old = first;
  sound->RemoveCustomSource("car_engine");
  // Removal deactivates the object at once; its destruction is only expected after the next frame,
  // which is why the Ref is tested later.
  EXPECT_FALSE(old->gameObject()->activeSelf());
  rt.Frame();
  EXPECT_FALSE(old) << "a removed source must be destroyed";
  sound->RemoveCustomSource("car_engine");  // not registered any more: ignored
  AudioSource* second = sound->CreateCustomSource("car_engine");
  EXPECT_NE(second, nullptr);
  // One child means that the old object is gone and one new one was made. Comparing second with
  // first would not show it, since a freed address may be reused.
  EXPECT_EQ(sound->gameObject()->childCount(), 1u);
}

TEST_F(SoundManagerTest, EffectsOverlapAndEmptyClipsAreIgnored) {
  rt.Frame();
  sound->PlayButtonClick();
  sound->PlaySFX(Tone("coin", 0.5f));
  sound->PlaySFX(nullptr);
  // No frame has run since the calls, so the 0.1 second click and the 0.5 second coin both still
  // count; the null clip adds none.
  EXPECT_EQ(sound->sfxSource()->playingOneShots(), 2);
}

// Runs outside the fixture, so the world holds no manager and Instance() must make one. Nothing
// fills its scene and music lists, which is why loading the menu scene leaves the clip null.
TEST(SoundManagerInstanceTest, MadeOnDemandSurvivesLoadsAndLeavesMusicAlone) {
  TestRuntime rt;
  rt.scenes().Register("GarageMenu", [](Scene&) {});
  rt.NewScene("Start");
  SoundManager* sound = SoundManager::Instance();
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->gameObject()->name(), "SoundManager");
  EXPECT_EQ(SoundManager::Instance(), sound);
  auto op = rt.scenes().LoadScene("GarageMenu");
  rt.RunUntil([&] { return op->isDone(); }, 10);
  rt.Frame();
  EXPECT_EQ(SoundManager::Instance(), sound);
  EXPECT_EQ(sound->musicSource()->clip, nullptr);
}

}  // namespace
}  // namespace rl
