#pragma once
// The ground of a level from its seed: one surface line from behind the start to past the
// finish, cut into chunks, with the places of the coins and the fuel canisters.
//
// Height = hills * fade + drift * x + offset, where
//   hills   (+ craters where the level has them) cosine-eased crests and troughs between seeded control points; the crest spacing
//           shrinks and the height grows linearly over `growth` metres (steeper, higher hills
//           further on), starting from flat ground over `startFlat` metres;
//   fade    smoothstep to 0 within 20 m of every feature, so each feature starts and ends on
//           level ground (no kink where the two shapes meet);
//   offset  whatever keeps the line continuous after a feature that changed the height (a
//           climb leaves the rest of the level higher).
// Features replace the hills over their span: a kicker ramp before a hole, a long S-shaped
// climb, or a stretch of short bumps.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "game/run/level_data.h"

namespace rl {

struct CoinPlacement {
  Vec2 position;
  int32_t value = 5;
};

// The hole after a kicker ramp: the last surface point before its floor, the first after it,
// and the floor's height.
struct PitLayout {
  Vec2 lipTop;    // the ramp's edge
  Vec2 farTop;    // the landing side's edge
  float floor = 0;
};

struct TerrainChunkLayout {
  size_t first = 0, last = 0;  // surface indices, inclusive; neighbours share their end point
  bool ice = false;
  float friction = 0;
};

struct TerrainLayout {
  std::vector<Vec2> surface;  // left to right, air above
  std::vector<TerrainChunkLayout> chunks;
  std::vector<CoinPlacement> coins;
  std::vector<Vec2> fuel;
  std::vector<PitLayout> pits;
  Vec2 start;          // ground under the start line
  float finishX = 0;   // the gold mark
  float finishY = 0;

  float HeightAt(float x) const;  // linear along the surface
};

class TerrainGenerator {
 public:
  static constexpr float kBehindStart = 40;   // ground behind the start line
  static constexpr float kPastFinish = 90;    // ground past the finish
  static constexpr float kWallHeight = 25;    // the walls at both ends
  static constexpr float kFeatureFade = 20;

  TerrainGenerator(const LevelData& level, float goldDistance);
  TerrainLayout Generate() const;

  // The height profile alone, for tests and tools.
  float Height(float x) const;

 private:
  float Hills(float x) const;
  float Craters(float x) const;
  float Fade(float x) const;
  // Feature profile at `t` metres into it, relative to its start height.
  static float FeatureProfile(const TerrainFeature& f, float t);
  const TerrainFeature* FeatureAt(float x) const;
  int32_t CoinValueAt(float x) const;

  const LevelData& level_;
  float gold_;
  std::vector<Vec2> controls_;  // hill control points (x, deviation)
  std::vector<float> offsets_;  // height offset after each feature
};

}  // namespace rl
