// The menu pictures of the levels, rendered from each level's own data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/texture.h"
#include "engine/testing/test_runtime.h"
#include "game/catalogue/level_settings.h"
#include "game/run/level_data.h"
#include "game/run/level_picture.h"
#include "game/run/terrain_generator.h"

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

float Luminance(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// A hole in the ground (the pit after a kicker ramp) is a trench: inside it the picture shows
// earth in shadow, darker than the ground beside it, never the scenery behind the level through
// a window in the ground (which on Meadow is a light green box, on Dunes sand as light as the
// ground). Meadow's and Dunes' pictures have their first hole in view, and so does Arctic's.
TEST_P(LevelPictureTest, AHoleInTheGroundShowsEarthNotTheScenery) {
  TestRuntime rt;
  const LevelData level = LevelData::Load(GetParam());
  const LevelInfo* info = LevelSettings::Instance().GetLevelInfoById(level.levelId);
  ASSERT_NE(info, nullptr);
  const float length = static_cast<float>(info->GoldCupDistance);
  constexpr int kWidth = 320, kHeight = 180;
  auto picture = RenderLevelPicture(level, length, kWidth, kHeight);
  const TerrainLayout layout = TerrainGenerator(level, length).Generate();
  const LevelPictureView view = FrameLevelPicture(layout, kWidth, kHeight);
  auto pixel = [&](Vec2 at) {
    const Vec2 p = view.ToPixel(at);
    return PixelAt(*picture, std::clamp(static_cast<int>(p.x), 0, kWidth - 1),
                   std::clamp(static_cast<int>(p.y), 0, kHeight - 1));
  };
  int holes = 0;
  for (const PitLayout& pit : layout.pits) {
    if (pit.lipTop.x - 2 < view.left || pit.farTop.x > view.right) continue;
    ++holes;
    // A metre above the floor, clear of the strips on the walls and the floor; the ground
    // beside is 1.5 m before the lip at the same height, inside the ramp's earth.
    const float y = pit.floor + 1;
    const float beside = Luminance(pixel({pit.lipTop.x - 1.5f, y}));
    for (float u : {0.3f, 0.5f, 0.7f}) {
      const float x = pit.lipTop.x + (pit.farTop.x - pit.lipTop.x) * u;
      EXPECT_LT(Luminance(pixel({x, y})), beside * 0.85f) << "hole at " << pit.lipTop.x << " m, " << u;
    }
  }
  if (level.levelId == "meadow" || level.levelId == "dunes") {
    EXPECT_GT(holes, 0) << "the picture's stretch moved off the first hole";
  }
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

namespace rl {
namespace {

// The page makes the pictures behind the splash, one a frame: each call makes one picture
// that is missing (a drawn one is skipped, not counted), none is made twice, and the level
// screen's own call then finds them all made.
TEST(LevelPictures, AheadOneACallEachMissingOneOnce) {
  TestRuntime rt;
  Textures::Clear();
  auto drawn = Texture::FromPixels(1, 1, std::vector<uint8_t>(4, 255).data());
  Textures::Provide("Objects/Levels/dunes", drawn);
  auto cached = [] {
    int n = 0;
    for (const char* id : {"meadow", "arctic", "moon"}) n += Textures::IsCached(std::string("Objects/Levels/") + id);
    return n;
  };
  size_t next = 0;
  for (int made = 1; made <= 3; ++made) {
    ASSERT_TRUE(ProvideNextLevelPicture(next));
    EXPECT_EQ(cached(), made);
  }
  EXPECT_FALSE(ProvideNextLevelPicture(next));
  EXPECT_FALSE(ProvideNextLevelPicture(next));
  const auto meadow = Textures::Load("Objects/Levels/meadow");
  ProvideLevelPictures();
  EXPECT_EQ(Textures::Load("Objects/Levels/meadow"), meadow) << "made again";
  EXPECT_EQ(Textures::Load("Objects/Levels/dunes"), drawn);
  Textures::Clear();
}

}  // namespace
}  // namespace rl
