// The drawn ground: each level's style from its data, a fill that darkens with depth under the
// surface band, details that stay put wherever the ground is cut into chunks, and a renderer
// that hands the frame only the sections in view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/platform.h"
#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/affine.h"
#include "engine/render/draw_list.h"
#include "engine/render/offscreen.h"
#include "engine/render/texture.h"
#include "engine/testing/test_runtime.h"
#include "game/run/ground_art.h"
#include "game/run/ground_renderer.h"
#include "game/run/level_data.h"

namespace rl {
namespace {

using json = nlohmann::ordered_json;

Color PixelAt(const Texture& t, int x, int y) {
  const auto* s = t.surface();
  const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
}

float Distance(Color a, Color b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

float Luma(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

std::vector<Vec2> Flat(float from, float to, float y = 0) {
  std::vector<Vec2> line;
  for (float x = from; x <= to + 1e-3f; x += 1) line.push_back({x, y});
  return line;
}

// The points of the detail layers (everything drawn after the surface band, its edge and the
// snow's crust line).
std::vector<Vec2> DetailPoints(const GroundMesh& mesh, size_t strata, Vec2 origin) {
  std::vector<Vec2> out;
  // deep, strata, edge, band, crust: the details follow.
  for (size_t i = strata + 4; i < mesh.layers.size(); ++i)
    for (Vec2 p : mesh.layers[i].points) out.push_back(p + origin);
  std::sort(out.begin(), out.end(), [](Vec2 a, Vec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  return out;
}

TEST(GroundLook, EachLevelCarriesItsOwnSurface) {
  TestRuntime rt;
  struct Case {
    const char* scene;
    GroundStyle style;
  };
  for (const Case& c : {Case{"Level_Meadow", GroundStyle::Grass}, Case{"Level_Dunes", GroundStyle::Sand},
                        Case{"Level_Arctic", GroundStyle::Snow}, Case{"Level_Moon", GroundStyle::Dust}}) {
    SCOPED_TRACE(c.scene);
    const LevelData level = LevelData::Load(c.scene);
    EXPECT_EQ(level.looks.ground.style, c.style);
    ASSERT_FALSE(level.looks.ground.strata.empty());
    EXPECT_GT(level.looks.ground.strata.front(), level.looks.surfaceWidth);
  }
  // A level written before the ground had a look of its own gets a plain band over strata.
  json doc = *Resources::Load(LevelData::ResourcePath("Level_Meadow"));
  doc["Looks"].erase("Ground");
  const LevelData old = LevelData::FromJson(doc, "Levels/Test");
  EXPECT_EQ(old.looks.ground.style, GroundStyle::Plain);
  ground_art::Stretch stretch;
  stretch.surface = Flat(0, 30);
  stretch.detailsEnd = 30;
  const GroundMesh mesh = ground_art::Build(old.looks, stretch);
  EXPECT_TRUE(DetailPoints(mesh, old.looks.ground.strata.size(), {}).empty());
  EXPECT_GT(mesh.triangleCount(), 0u);
}

// Flat ground at y 0 drawn at 40 px per metre: straight down one column the band, its edge,
// each stratum a shade darker than the one above, and the deep fill; the style's details
// stand above the surface or not at all.
TEST(GroundArt, TheFillDarkensStepByStepBelowTheBand) {
  TestRuntime rt;
  const LevelData meadow = LevelData::Load("Level_Meadow");
  constexpr float k = 40;  // pixels per metre
  constexpr int kW = 400, kH = 300, kSurfaceRow = 60;
  const Color sky{0, 0, 1, 1};
  auto render = [&](const LevelLooks& looks) {
    ground_art::Stretch stretch;
    stretch.surface = Flat(0, 10);
    stretch.detailsEnd = 10;
    stretch.bottom = -20;
    stretch.seed = 5;
    const GroundMesh mesh = ground_art::Build(looks, stretch);
    return RenderToTexture(kW, kH, sky, [&](DrawList& list) {
      list.SetView(Affine2::Translation({0, kSurfaceRow}) * Affine2::Scale({k, -k}));
      std::vector<int> scratch;
      ground_art::Draw(list, mesh, 0, mesh.sectionCount(), scratch);
    });
  };
  const auto picture = render(meadow.looks);
  const LevelLooks& l = meadow.looks;
  const std::vector<float>& d = l.ground.strata;
  const float w = l.surfaceWidth;
  auto rowAt = [&](float depth) { return kSurfaceRow + static_cast<int>(depth * k); };
  // Columns between tufts differ; every column agrees below the band.
  const int x = 200;
  EXPECT_LT(Distance(PixelAt(*picture, x, rowAt(w * 0.5f)), l.surface), 0.05f) << "band";
  EXPECT_LT(Distance(PixelAt(*picture, x, rowAt(w * 1.1f)), l.surface.Scaled(0.7f)), 0.05f) << "edge";
  std::vector<Color> column;
  float top = w * 1.2f;
  for (float bottom : d) {
    column.push_back(PixelAt(*picture, x, rowAt((top + bottom) * 0.5f)));
    top = bottom;
  }
  column.push_back(PixelAt(*picture, x, rowAt(d.back() + 1)));
  EXPECT_LT(Distance(column.front(), l.fillTop), 0.05f);
  EXPECT_LT(Distance(column.back(), l.fillBottom), 0.05f);
  for (size_t i = 1; i < column.size(); ++i)
    EXPECT_LT(Luma(column[i]), Luma(column[i - 1]) - 0.01f) << "stratum " << i << " not darker";

  // Grass stands above the surface band's top; plain ground leaves the sky there.
  auto aboveBand = [&](const Texture& t) {
    int n = 0;
    for (int px = 0; px < kW; ++px)
      for (int row = kSurfaceRow - static_cast<int>(w * 0.12f * k) - 6; row < kSurfaceRow - static_cast<int>(w * 0.12f * k) - 1; ++row)
        n += Distance(PixelAt(t, px, row), sky) > 0.2f;
    return n;
  };
  EXPECT_GT(aboveBand(*picture), 40) << "no tufts";
  LevelLooks plain = l;
  plain.ground.style = GroundStyle::Plain;
  EXPECT_EQ(aboveBand(*render(plain)), 0);
}

// The run cuts the ground into chunks, the menu's picture somewhere else: each cell of the
// detail grid must come out the same either way, in every style.
TEST(GroundArt, DetailsDoNotDependOnWhereTheGroundIsCut) {
  TestRuntime rt;
  const LevelData meadow = LevelData::Load("Level_Meadow");
  std::vector<Vec2> hills;
  for (int i = 0; i <= 60; ++i) hills.push_back({static_cast<float>(i), 2 * std::sin(i * 0.3f)});
  for (GroundStyle style : {GroundStyle::Grass, GroundStyle::Sand, GroundStyle::Snow, GroundStyle::Dust}) {
    for (bool ice : {false, true}) {
      SCOPED_TRACE(static_cast<int>(style) * 10 + ice);
      LevelLooks looks = meadow.looks;
      looks.ground.style = style;
      const size_t strata = looks.ground.strata.size();
      ground_art::Stretch whole;
      whole.surface = hills;
      whole.detailsEnd = 60;
      whole.ice = ice;
      whole.seed = 9;
      const std::vector<Vec2> once = DetailPoints(ground_art::Build(looks, whole), strata, {});
      ASSERT_FALSE(once.empty());

      // Cut at 23: the left piece runs to the cut's point, the right one starts there.
      ground_art::Stretch left = whole, right = whole;
      left.surface.assign(hills.begin(), hills.begin() + 24);
      left.detailsEnd = 23;
      right.surface.assign(hills.begin() + 23, hills.end());
      right.origin = {23, 0};
      left.around = right.around = hills;
      std::vector<Vec2> twice = DetailPoints(ground_art::Build(looks, left), strata, {});
      for (Vec2 p : DetailPoints(ground_art::Build(looks, right), strata, right.origin)) twice.push_back(p);
      std::sort(twice.begin(), twice.end(), [](Vec2 a, Vec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
      ASSERT_EQ(once.size(), twice.size());
      for (size_t i = 0; i < once.size(); ++i) {
        EXPECT_NEAR(once[i].x, twice[i].x, 1e-3f);
        EXPECT_NEAR(once[i].y, twice[i].y, 1e-3f);
      }
    }
  }
}

// A 200 m chunk seen through a 1280x720 view 13.5 m wide: the frame gets the sections that
// cover the view and no others.
TEST(GroundRenderer, DrawsOnlyTheSectionsInView) {
  TestRuntime rt;
  rt.NewScene();
  Platform::SetScreenSize(1280, 720);
  const LevelData meadow = LevelData::Load("Level_Meadow");
  ground_art::Stretch stretch;
  stretch.surface = Flat(0, 200);
  stretch.detailsEnd = 200;
  GameObject* go = World::Get().CreateObject("Ground");
  auto* ground = go->AddComponent<GroundRenderer>();
  ground->SetMesh(ground_art::Build(meadow.looks, stretch));
  const GroundMesh& mesh = *ground->mesh();
  ASSERT_GT(mesh.sectionCount(), 40u);

  struct Case {
    float left;  // the view's left edge, metres
  };
  constexpr float k = 720 / 7.6f;  // pixels per metre
  for (Case c : {Case{0}, Case{37.5f}, Case{100}, Case{186.5f}}) {
    SCOPED_TRACE(c.left);
    DrawList list;
    list.SetView(Affine2::Translation({0, 360}) * Affine2::Scale({k, -k}) * Affine2::Translation({-c.left, 0}));
    ground->Draw(list);
    const auto [first, last] = ground->lastDrawn();
    ASSERT_LT(first, last);
    EXPECT_LE(mesh.sectionStart[first], c.left) << "the view's left edge is left undrawn";
    EXPECT_GE(mesh.sectionStart[last], std::min(c.left + 1280 / k, 200.0f)) << "its right edge too";
    // The view and a metre either side for leaning tufts, in whole sections.
    const size_t needed = static_cast<size_t>(std::ceil((1280 / k + 2) / ground_art::kSectionLength)) + 1;
    EXPECT_LE(last - first, needed) << "sections out of view drawn";
    size_t triangles = 0;
    for (const GroundLayer& l : mesh.layers) triangles += (l.firstIndex[last] - l.firstIndex[first]) / 3;
    EXPECT_EQ(list.triangleCount(), triangles);
  }
}

// A level's start builds every chunk; each chunk's ground is made the first time it is drawn,
// once, and is the same ground as one made at once.
TEST(GroundRenderer, MakesItsMeshOnceWhenFirstDrawn) {
  TestRuntime rt;
  rt.NewScene();
  Platform::SetScreenSize(1280, 720);
  const LevelData meadow = LevelData::Load("Level_Meadow");
  ground_art::Stretch stretch;
  stretch.surface = Flat(0, 60);
  stretch.detailsEnd = 60;
  stretch.seed = 3;
  auto* ground = World::Get().CreateObject("Ground")->AddComponent<GroundRenderer>();
  ground->SetStretch(std::make_shared<const LevelLooks>(meadow.looks), stretch);
  EXPECT_FALSE(ground->built());
  DrawList list;
  list.SetView(Affine2::Translation({0, 360}) * Affine2::Scale({95, -95}));
  ground->Draw(list);
  ASSERT_TRUE(ground->built());
  const GroundMesh* first = ground->mesh();
  const size_t triangles = list.triangleCount();
  for (int i = 0; i < 3; ++i) {
    DrawList again;
    again.SetView(Affine2::Translation({0, 360}) * Affine2::Scale({95, -95}));
    ground->Draw(again);
    EXPECT_EQ(again.triangleCount(), triangles);
  }
  EXPECT_EQ(ground->mesh(), first) << "made again";
  EXPECT_EQ(first->triangleCount(), ground_art::Build(meadow.looks, stretch).triangleCount());
}

}  // namespace
}  // namespace rl
