// The shell knows the levels only through what the game wires at start-up: booted through the
// real game, a level scene gets level music.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/testing/test_runtime.h"
#include "game/scenes/game_scenes.h"
#include "game/shell/scene_loader.h"
#include "game/shell/sound_manager.h"
#include "game/soundbank/soundbank.h"

namespace rl {
namespace {

TEST(LevelMusicTest, ALevelBootedThroughTheGamePlaysALevelTrack) {
  TestRuntime rt;
  RegisterGameScenes(rt.scenes());
  rt.scenes().LoadSceneNow("Boot");
  ASSERT_TRUE(rt.RunUntil([&] {
    Scene* active = rt.scenes().GetActiveScene();
    return active && active->name() == "LevelMenu" && !SceneLoader::Instance()->InProgress();
  }, 60 * 15));
  SceneLoader::Instance()->LoadLevel("Level_Dunes", true);
  ASSERT_TRUE(rt.RunUntil([] { return !SceneLoader::Instance()->InProgress(); }, 60 * 15));
  const auto tracks = soundbank::LevelTracks();
  const auto* music = SoundManager::Instance()->musicSource();
  ASSERT_NE(music, nullptr);
  // The menu track fades out first.
  EXPECT_TRUE(rt.RunUntil(
      [&] { return std::find(tracks.begin(), tracks.end(), music->clip) != tracks.end(); },
      60 * 10))
      << "the level scene kept the menu's music";
}

// The songs are most of what the game holds: the levels' are made once the player reaches the
// garage, the screen before every run, and not at boot.
TEST(LevelMusicTest, TheLevelSongsAreMadeWhenTheGarageOpensNotAtBoot) {
  // The songs are made once per process (ctest gives every case its own).
  if (soundbank::SongsMade(soundbank::SongGroup::Levels))
    GTEST_SKIP() << "an earlier case in this process made the songs";
  TestRuntime rt;
  RegisterGameScenes(rt.scenes());
  rt.scenes().LoadSceneNow("Boot");
  ASSERT_TRUE(rt.RunUntil([&] {
    Scene* active = rt.scenes().GetActiveScene();
    return active && active->name() == "LevelMenu" && !SceneLoader::Instance()->InProgress();
  }, 60 * 15));
  soundbank::WaitForSongs();
  EXPECT_TRUE(soundbank::SongsMade(soundbank::SongGroup::Menu));
  EXPECT_FALSE(soundbank::SongsMade(soundbank::SongGroup::Levels));
  SceneLoader::Instance()->LoadLevel("GarageMenu", false);
  ASSERT_TRUE(rt.RunUntil([] { return !SceneLoader::Instance()->InProgress(); }, 60 * 15));
  EXPECT_EQ(rt.scenes().GetActiveScene()->name(), "GarageMenu");
  soundbank::WaitForSongs();
  EXPECT_TRUE(soundbank::SongsMade(soundbank::SongGroup::Levels));
}

}  // namespace
}  // namespace rl
