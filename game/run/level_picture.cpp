#include "game/run/level_picture.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/render/affine.h"
#include "engine/render/draw_list.h"
#include "engine/render/offscreen.h"
#include "engine/render/shape_renderer.h"
#include "engine/render/texture.h"
#include "game/catalogue/level_settings.h"
#include "game/run/background_art.h"
#include "game/run/ground_art.h"
#include "game/run/level_looks.h"
#include "game/run/terrain_generator.h"

namespace rl {

namespace {

constexpr float kViewHeight = 13;   // metres of the level the picture shows, top to bottom
constexpr float kPastStart = 40;    // the stretch starts past the start line's flat ground
constexpr const char* kPicturePath = "Objects/Levels/";

}  // namespace

LevelPictureView FrameLevelPicture(const TerrainLayout& layout, int width, int height) {
  LevelPictureView view;
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  view.height = height;
  view.pixelsPerMetre = h / kViewHeight;
  const float viewWidth = w / view.pixelsPerMetre;
  // The stretch around the first coins past the start, so the picture shows what there is
  // to pick up; without coins, a little past the start line.
  view.left = layout.start.x + kPastStart;
  for (const CoinPlacement& coin : layout.coins)
    if (coin.position.x > layout.start.x + kPastStart) {
      view.left = coin.position.x - viewWidth * 0.3f;
      break;
    }
  view.right = view.left + viewWidth;
  float high = -1e9f;
  for (const Vec2& p : layout.surface)
    if (p.x >= view.left - 2 && p.x <= view.right + 2) high = std::max(high, p.y);
  if (high < -1e8f) high = layout.start.y;
  // The highest ground of the stretch stands at 40 % of the picture, about where the run
  // shows the ground, so the scenery behind shows above it; a gap's pit runs off the bottom.
  view.bottom = high - kViewHeight * 0.4f;
  return view;
}

std::shared_ptr<Texture> RenderLevelPicture(const LevelData& level, float length, int width,
                                            int height) {
  const TerrainLayout layout = TerrainGenerator(level, length).Generate();
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const LevelPictureView view = FrameLevelPicture(layout, width, height);
  const float k = view.pixelsPerMetre, left = view.left, right = view.right, bottom = view.bottom;

  // The ground of the stretch, with a point on either side so it runs off both edges.
  std::vector<Vec2> line;
  float low = 1e9f;
  for (const Vec2& p : layout.surface) {
    if (p.x < left - 2 || p.x > right + 2) continue;
    line.push_back(p);
    low = std::min(low, p.y);
  }
  if (line.size() < 2) {
    line = {{left - 2, layout.start.y}, {right + 2, layout.start.y}};
    low = layout.start.y;
  }
  const Affine2 world = Affine2::Translation({0, h}) * Affine2::Scale({k, -k}) *
                        Affine2::Translation({-left, -bottom});

  return RenderToTexture(width, height, level.looks.skyBottom, [&](DrawList& list) {
    // The background's own units: 15 high across the picture, x from its middle.
    const float kb = h / (2 * background_art::kViewHalfHeight);
    const Affine2 back = Affine2::Translation({w * 0.5f, h * 0.5f}) * Affine2::Scale({kb, -kb});
    list.SetView(back);
    DrawShapes(list, {background_art::Sky(level.looks.skyTop, level.looks.skyBottom)});
    const float centre = (left + right) * 0.5f;
    for (size_t i = 0; i < level.looks.layers.size(); ++i) {
      const BackgroundLayer& spec = level.looks.layers[i];
      const float slide = std::fmod(centre * spec.speed, background_art::kRepeat);
      list.SetView(back * Affine2::Translation({-slide, 0}));
      DrawShapes(list, background_art::Layer(spec, level.seed + 101 * static_cast<uint32_t>(i + 1)));
    }

    list.SetView(world);
    for (const PitLayout& pit : layout.pits)
      if (pit.farTop.x > left - 1 && pit.lipTop.x < right + 1)
        DrawShapes(list, level_looks::PitBack(level.looks, pit.lipTop, pit.farTop, pit.floor));
    // The same ground as the run's, cut where the picture wants it.
    ground_art::Stretch stretch;
    stretch.surface = line;
    stretch.detailsEnd = line.back().x;
    stretch.bottom = std::min(bottom, low) - 2;
    stretch.seed = level.seed;
    const GroundMesh ground = ground_art::Build(level.looks, stretch);
    std::vector<int> scratch;
    ground_art::Draw(list, ground, 0, ground.sectionCount(), scratch);
    for (const CoinPlacement& coin : layout.coins) {
      if (coin.position.x < left - 1 || coin.position.x > right + 1) continue;
      list.SetView(world * Affine2::Translation(coin.position));
      DrawShapes(list, level_looks::Coin(coin.value));
    }
    for (const Vec2& can : layout.fuel) {
      if (can.x < left - 1 || can.x > right + 1) continue;
      list.SetView(world * Affine2::Translation(can));
      DrawShapes(list, level_looks::Jerrycan());
    }
  });
}

bool ProvideNextLevelPicture(size_t& next) {
  const LevelSettings* catalogue = nullptr;
  try {
    catalogue = &LevelSettings::Instance();
  } catch (const std::exception& e) {
    if (next == 0) Log::Error("level pictures: {}", e.what());
    next = static_cast<size_t>(-1);
    return false;
  }
  const auto& levels = catalogue->LevelsInfo;
  for (; next < levels.size(); ++next) {
    const LevelInfo& info = levels[next];
    const std::string path = kPicturePath + info.Id;
    try {
      if (Textures::IsCached(path) || std::filesystem::exists(Resources::ResolveFile(path, "png")))
        continue;
      const LevelData level = LevelData::Load(info.SceneName);
      Textures::Provide(path, RenderLevelPicture(level, static_cast<float>(info.GoldCupDistance)));
    } catch (const std::exception& e) {
      Log::Error("level picture of \"{}\": {}", info.Id, e.what());
    }
    ++next;
    return true;
  }
  return false;
}

void ProvideLevelPictures() {
  size_t next = 0;
  while (ProvideNextLevelPicture(next)) {
  }
}

}  // namespace rl
