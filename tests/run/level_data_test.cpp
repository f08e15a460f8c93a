// Level data: the shipped levels load and generate sound ground; bad data names file and field.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/asset_error.h"
#include "engine/assets/resources.h"
#include "game/catalogue/level_settings.h"
#include "game/run/level_data.h"
#include "game/run/terrain_generator.h"
#include "tests/run/run_test_support.h"

namespace rl {
namespace {

using json = nlohmann::ordered_json;

struct LevelDataTest : ::testing::TestWithParam<std::string> {
  TestRuntime rt;
};

// Steepest slope over a stretch of the surface, in rise per metre.
float Steepest(const TerrainLayout& t, float from, float to) {
  float worst = 0;
  for (size_t i = 1; i < t.surface.size(); ++i) {
    const Vec2 a = t.surface[i - 1], b = t.surface[i];
    // Short segments are skipped because a hole's wall is only 0.05 m wide: a drop of 2 m there
    // would count as a slope of 40 and drown out the hills. Segments that cross either end of the
    // stretch are left out too, and if none remain the result is 0.
    if (a.x < from || b.x > to || b.x - a.x < 0.5f) continue;
    worst = std::max(worst, std::fabs(b.y - a.y) / (b.x - a.x));
  }
  return worst;
}

TEST_P(LevelDataTest, ShippedLevelGeneratesJoinedChunksPickupsAndAFinishAtGold) {
  const LevelData level = LevelData::Load(GetParam());
  const LevelInfo* info = LevelSettings::Instance().GetLevelInfoById(level.levelId);
  ASSERT_NE(info, nullptr);
  // The gold cup distance is the length the terrain is generated for, which is why the finish is
  // expected exactly there.
  const float gold = static_cast<float>(info->GoldCupDistance);
  const TerrainLayout t = TerrainGenerator(level, gold).Generate();

  ASSERT_GE(t.chunks.size(), 3u);
  // The first and last members are indices into the surface, both inclusive. Neighbouring chunks
  // share one point, so the ground has no break where one ends and the next begins.
  for (size_t i = 1; i < t.chunks.size(); ++i)
    EXPECT_EQ(t.chunks[i].first, t.chunks[i - 1].last) << "chunk " << i << " shares its first point";
  for (size_t i = 1; i < t.surface.size(); ++i)
    ASSERT_GT(t.surface[i].x - t.surface[i - 1].x, 0.005f) << "points stay apart for the chain";
  EXPECT_EQ(t.chunks.back().last, t.surface.size() - 1);
  EXPECT_FLOAT_EQ(t.finishX, gold);
  EXPECT_NEAR(t.start.y, 0, 0.5f) << "the start is on level ground";

  // Hills grow steeper with distance (features left out: they are the same everywhere).
  EXPECT_GT(Steepest(t, gold * 0.6f, gold), Steepest(t, 0, gold * 0.2f));

  // Fuel: canisters spread wider the further they are; coins of the shipped values only.
  ASSERT_GE(t.fuel.size(), 2u);
  // Starts at the third canister because each check compares two gaps. The 60 m is slack for
  // uneven placing: after a gap of 300 m the next may be 240 m, but not less.
  for (size_t i = 2; i < t.fuel.size(); ++i)
    EXPECT_GE(t.fuel[i].x - t.fuel[i - 1].x, t.fuel[i - 1].x - t.fuel[i - 2].x - 60);
  for (const Vec2& f : t.fuel) EXPECT_GT(f.y, t.HeightAt(f.x)) << "canister above the ground";
  ASSERT_FALSE(t.coins.empty());
  for (const CoinPlacement& c : t.coins) {
    EXPECT_TRUE(c.value == 5 || c.value == 10 || c.value == 25 || c.value == 100);
    EXPECT_GT(c.position.y, t.HeightAt(c.position.x) + 0.5f) << "coin clear of the ground";
  }

  // The same seed always gives the same level.
  const TerrainLayout again = TerrainGenerator(level, gold).Generate();
  // A spot check: the number of points and the middle one stand for the whole surface, since a
  // different random sequence would very likely change them.
  EXPECT_EQ(again.surface.size(), t.surface.size());
  EXPECT_EQ(again.surface[t.surface.size() / 2], t.surface[t.surface.size() / 2]);
}

// A hole's lip and far edge are points of the surface, so both stay sharp whatever the sample
// spacing; and the canister that would fall in a hole is moved past it.
TEST_P(LevelDataTest, AHolesEdgesAreSurfacePointsAndNoCanisterHangsOverIt) {
  const LevelData level = LevelData::Load(GetParam());
  const LevelInfo* info = LevelSettings::Instance().GetLevelInfoById(level.levelId);
  ASSERT_NE(info, nullptr);
  const TerrainLayout t = TerrainGenerator(level, static_cast<float>(info->GoldCupDistance)).Generate();
  // Finds a surface point within about a centimetre of x; an exact comparison would fail on
  // rounding.
  auto onSurface = [&](float x) {
    return std::any_of(t.surface.begin(), t.surface.end(),
                       [&](const Vec2& p) { return std::fabs(p.x - x) <= 0.011f; });
  };
  for (const TerrainFeature& f : level.terrain.features) {
    // Only gaps have edges to check, so a level without one passes here with nothing tested.
    if (f.type != TerrainFeatureType::Gap) continue;
    // The hole starts 30 % into its feature. With at 100, length 20 and width 6 the lip is at 106
    // and the far edge at 112; the walls then run from 106 to 106.05 and from 111.95 to 112, which
    // gives the four points checked below.
    const float lip = f.at + 0.3f * f.length, far = lip + f.width;
    SCOPED_TRACE(::testing::Message() << "hole at " << f.at);
    for (float edge : {lip, lip + 0.05f, far - 0.05f, far}) EXPECT_TRUE(onSurface(edge)) << edge;
    // The canister must stay clear of the whole feature, from 100 to 120 in that example, and not
    // just of the hole itself.
    for (const Vec2& c : t.fuel) EXPECT_FALSE(c.x >= f.at && c.x <= f.at + f.length) << c.x;
  }
}

// Each name is passed to LevelData::Load and runs both parameterised tests above. A new level has
// to be added here to be covered.
INSTANTIATE_TEST_SUITE_P(Levels, LevelDataTest,
                         ::testing::Values("Level_Meadow", "Level_Dunes", "Level_Arctic", "Level_Moon"));

TEST(LevelDataErrors, NameTheFileAndTheField) {
  TestRuntime rt;
  // A shipped level serves as the sound base. Each case changes one value of it, so the error that
  // comes back can be traced to that change.
  const json good = *Resources::Load(LevelData::ResourcePath("Level_Meadow"));
  struct Case {
    const char* pointer;  // JSON pointer of the value to change
    json value;           // null removes it
    const char* message;
  };
  // The rows lean on Meadow's own data as well as on the rules. Moving the second feature to 240
  // is an overlap only while its neighbours stay where they are, so editing that level can mean
  // adjusting rows here.
  const Case cases[] = {
      {"/Seed", nullptr, "field \"Seed\""},
      {"/Gravity", -9.81, "field \"Gravity\": out of range"},
      {"/DustColor", "brown", "field \"DustColor\": expected \"#RRGGBB\""},
      {"/Terrain/ChunkLength", 5, "Terrain: field \"ChunkLength\": out of range"},
      {"/Terrain/HillHeight", json::array({1}), "field \"HillHeight\": expected two numbers"},
      {"/Terrain/Features/0/Type", "loop", "Terrain.Features[0]: field \"Type\": unknown feature"},
      {"/Terrain/Features/1/At", 240, "Terrain.Features[1]: field \"At\": overlaps"},
      {"/Terrain/Features/0/Width", 30, "field \"Width\": the hole must take less than half"},
      {"/Pickups/FuelGap", json::array({500, 300}), "field \"FuelGap\": the first value must not exceed"},
      {"/Pickups/CoinValues/0/1", 7, "a coin is worth 5, 10, 25 or 100, not 7"},
      {"/Looks/Layers/0/Kind", "volcano", "Looks.Layers[0]: field \"Kind\": unknown layer kind"},
      {"/Looks/Sky", json::array({"#FFFFFF"}), "field \"Sky\": expected two colours"},
      {"/Looks/Ground/Style", "lava", "Looks.Ground: field \"Style\": unknown ground style"},
      {"/Looks/Ground/Style", nullptr, "Looks.Ground: field \"Style\""},
      {"/Looks/Ground/Detail", "green", "Looks.Ground: field \"Detail\": expected \"#RRGGBB\""},
      {"/Looks/Ground/Spacing", 0, "Looks.Ground: field \"Spacing\": out of range"},
      {"/Looks/Ground/Size", -1, "Looks.Ground: field \"Size\": out of range"},
      {"/Looks/Ground/Strata", json::array(), "field \"Strata\": expected one to six depths"},
      {"/Looks/Ground/Strata", json::array({2.0, 1.0}), "field \"Strata\": depths must grow"},
      {"/Looks/Ground/Strata", json::array({0.2, 1.0}), "start below the surface band"},
      {"/Looks/Ground/Strata/0", "deep", "Looks.Ground: field \"Strata\""},
      {"/Looks/Ground", "grass", "field \"Ground\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pointer);
    // Every case works on its own copy, so changes do not pile up from row to row.
    json doc = good;
    const json::json_pointer ptr(c.pointer);
    // A missing field is made by erasing the key from its parent object, because storing null
    // would leave the field present with a wrong type. Erasing by key works on objects only, so a
    // null row must not point at an array element.
    if (c.value.is_null())
      doc[ptr.parent_pointer()].erase(ptr.back());
    else
      doc[ptr] = c.value;
    try {
      LevelData::FromJson(doc, "Levels/Test");
      // Reached only when the bad data loads without an exception. The failure is not fatal, so
      // the remaining rows still run. An exception of another type is not caught below and ends
      // the whole test as failed.
      ADD_FAILURE() << "accepted";
    } catch (const AssetError& e) {
      const std::string what = e.what();
      // The name given to FromJson must come back in the message, since that is how a reader finds
      // the file at fault.
      EXPECT_NE(what.find("Levels/Test"), std::string::npos) << what;
      EXPECT_NE(what.find(c.message), std::string::npos) << what;
    }
  }
  // The unchanged document must load under the same name; otherwise the rejections above could
  // come from the base and not from the changed values.
  EXPECT_NO_THROW(LevelData::FromJson(good, "Levels/Test"));
}

}  // namespace
}  // namespace rl
