// The menu pictures of the levels, rendered from each level's own data.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/texture.h"
#include "engine/testing/test_runtime.h"
#include "game/catalogue/level_settings.h"
#include "game/run/level_data.h"
#include "game/run/level_picture.h"

namespace rl {
namespace {

Color PixelAt(const Texture& t, int x, int y) {
  const auto* s = t.surface();
  const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
}

float Distance(Color a, Color b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

class LevelPictureTest : public ::testing::TestWithParam<const char*> {};

// Each picture has the level's sky at its top and its ground across the bottom.
TEST_P(LevelPictureTest, ShowsTheLevelsSkyAndGround) {
  TestRuntime rt;
  const LevelData level = LevelData::Load(GetParam());
  const LevelInfo* info = LevelSettings::Instance().GetLevelInfoById(level.levelId);
  ASSERT_NE(info, nullptr);
  auto picture = RenderLevelPicture(level, static_cast<float>(info->GoldCupDistance), 320, 180);
  ASSERT_EQ(picture->width(), 320);
  ASSERT_EQ(picture->height(), 180);
  // Top left: sky, near the top colour of its gradient (scenery may stand in front of the
  // middle of the top row: the moon's planet, clouds).
  EXPECT_LT(Distance(PixelAt(*picture, 2, 1), level.looks.skyTop), 0.2f);
  // The bottom row is ground, nothing like the sky.
  int ground = 0;
  for (int x = 0; x < 320; x += 8)
    ground += Distance(PixelAt(*picture, x, 178), level.looks.skyBottom) > 0.3f;
  EXPECT_GT(ground, 20) << "the bottom row looks like sky";  // of 40 samples
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelPictureTest,
                         ::testing::Values("Level_Meadow", "Level_Dunes", "Level_Arctic", "Level_Moon"),
                         [](const auto& info) { return std::string(info.param).substr(6); });

// Every catalogue level without a picture gets one; one there already is kept, and a level
// whose data cannot be read is reported and left without, while the others still get theirs.
TEST(LevelPictures, ProvidesWhatIsMissing) {
  TestRuntime rt;
  LevelSettings settings = LevelSettings::Instance();
  LevelInfo ghost = settings.LevelsInfo.front();
  ghost.Id = "ghost";
  ghost.SceneName = "Level_Ghost";
  settings.LevelsInfo.insert(settings.LevelsInfo.begin(), ghost);
  LevelSettings::SetInstance(settings);
  auto drawn = Texture::FromPixels(1, 1, std::vector<uint8_t>(4, 255).data());
  Textures::Provide("Objects/Levels/dunes", drawn);

  ProvideLevelPictures();
  EXPECT_FALSE(Textures::IsCached("Objects/Levels/ghost"));
  EXPECT_TRUE(rt.log().Contains("ghost"));
  EXPECT_EQ(Textures::Load("Objects/Levels/dunes"), drawn);
  for (const char* id : {"meadow", "arctic", "moon"}) {
    ASSERT_TRUE(Textures::IsCached(std::string("Objects/Levels/") + id)) << id;
    EXPECT_EQ(Textures::Load(std::string("Objects/Levels/") + id)->width(), 640);
  }
  LevelSettings::ResetInstance();
  Textures::Clear();
}

}  // namespace
}  // namespace rl
