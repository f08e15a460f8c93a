#include "game/run/terrain_generator.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace rl {

namespace {

float Smooth(float u) {
  u = mathf::Clamp01(u);
  return u * u * (3 - 2 * u);
}

constexpr float kPitDepth = 3;       // below the ramp's foot
constexpr float kBumpPeriod = 3.5f;  // metres from bump to bump

}  // namespace

float TerrainLayout::HeightAt(float x) const {
  if (surface.empty()) return 0;
  auto it = std::lower_bound(surface.begin(), surface.end(), x,
                             [](const Vec2& p, float v) { return p.x < v; });
  if (it == surface.begin()) return it->y;
  if (it == surface.end()) return surface.back().y;
  const Vec2 b = *it, a = *(it - 1);
  return b.x == a.x ? b.y : a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
}

TerrainGenerator::TerrainGenerator(const LevelData& level, float goldDistance)
    : level_(level), gold_(goldDistance) {
  const TerrainSpec& t = level_.terrain;
  std::mt19937 rng(level_.seed);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  const float end = gold_ + kPastFinish;
  float x = t.startFlat * 0.5f;
  int sign = 1;
  controls_.push_back({0, 0});
  while (x < end + 200) {
    const float k = mathf::Clamp01(x / t.growth);
    const float length = mathf::LerpUnclamped(t.hillLengthStart, t.hillLengthEnd, k);
    const float height = mathf::LerpUnclamped(t.hillHeightStart, t.hillHeightEnd, k);
    controls_.push_back({x, sign * height * (0.45f + 0.55f * unit(rng))});
    sign = -sign;
    x += length * (0.35f + 0.3f * unit(rng));
  }
  float offset = 0;
  for (const TerrainFeature& f : t.features) {
    offset += FeatureProfile(f, f.length) - t.drift * f.length;
    offsets_.push_back(offset);
  }
}

float TerrainGenerator::Hills(float x) const {
  if (x <= 0) return 0;
  auto it = std::lower_bound(controls_.begin(), controls_.end(), x,
                             [](const Vec2& p, float v) { return p.x < v; });
  if (it == controls_.end()) return controls_.back().y;
  if (it == controls_.begin()) return it->y;
  const Vec2 b = *it, a = *(it - 1);
  const float u = (x - a.x) / (b.x - a.x);
  const float eased = (1 - std::cos(u * kPi)) * 0.5f;
  const float flat = Smooth(x / std::max(level_.terrain.startFlat, 1.0f));
  return (a.y + (b.y - a.y) * eased) * flat;
}

float TerrainGenerator::Craters(float x) const {
  const TerrainSpec& t = level_.terrain;
  if (t.craterEvery <= 0 || x < t.startFlat) return 0;
  // The nearest crater centre; each sits at a seeded place within its own stretch.
  const float k = std::floor(x / t.craterEvery);
  const uint32_t h = static_cast<uint32_t>(k) * 2654435761u ^ level_.seed;
  const float jitter = static_cast<float>(h % 1000) / 1000.0f;
  const float half = t.craterWidth * 0.5f;
  const float centre = (k + 0.5f) * t.craterEvery + (jitter - 0.5f) * (t.craterEvery - t.craterWidth - 2);
  const float u = (x - centre) / half;
  const float bowl = std::fabs(u) < 1 ? -(1 - u * u) * (1 - u * u) : 0.0f;
  // Beyond kRimGone half-widths the rim's exponent is below -113 and exp() gives exactly 0:
  // most of the ground between craters, not worth an exp() per sample.
  constexpr float kRimGone = 4.2f;
  const float rim = std::fabs(u) > kRimGone
                        ? 0.0f
                        : std::exp(-((std::fabs(u) - 1) / 0.3f) * ((std::fabs(u) - 1) / 0.3f));
  return t.craterDepth * (bowl + 0.45f * rim);
}

float TerrainGenerator::Fade(float x) const {
  float fade = 1;
  // The features are in order along the level and do not overlap (the level's loader checks),
  // so once one starts a whole fade length ahead, every later one does too.
  for (const TerrainFeature& f : level_.terrain.features) {
    if (f.at - x >= kFeatureFade) break;
    const float outside = std::max(f.at - x, x - (f.at + f.length));
    // kFeatureFade or more away the smoothstep is exactly 1 and changes nothing: a level's
    // features are far apart, so nearly every sample is that far from all but one or two.
    if (outside >= kFeatureFade) continue;
    fade = std::min(fade, Smooth(outside / kFeatureFade));
  }
  const float toFinish = std::fabs(x - gold_);
  return std::min(fade, Smooth((toFinish - 10) / kFeatureFade));
}

float TerrainGenerator::FeatureProfile(const TerrainFeature& f, float t) {
  t = mathf::Clamp(t, 0, f.length);
  switch (f.type) {
    case TerrainFeatureType::Gap: {
      const float ramp = 0.3f * f.length;
      if (t <= ramp) {
        const float u = t / ramp;
        return f.height * u * u;
      }
      if (t < ramp + f.width) return -kPitDepth;
      const float u = (t - ramp - f.width) / (f.length - ramp - f.width);
      return 0.5f * f.height * (1 - Smooth(u));
    }
    case TerrainFeatureType::Climb:
      return f.height * Smooth(t / f.length);
    case TerrainFeatureType::Bumps: {
      const float window = Smooth(t / 5) * Smooth((f.length - t) / 5);
      return f.height * std::fabs(std::sin(kPi * t / kBumpPeriod)) * window;
    }
  }
  return 0;
}

const TerrainFeature* TerrainGenerator::FeatureAt(float x) const {
  // In order along the level, as Height() reads them: none after one that starts past x.
  for (const TerrainFeature& f : level_.terrain.features) {
    if (x < f.at) break;
    if (x <= f.at + f.length) return &f;
  }
  return nullptr;
}

float TerrainGenerator::Height(float x) const {
  const auto& features = level_.terrain.features;
  float offset = 0;
  for (size_t i = 0; i < features.size(); ++i) {
    const TerrainFeature& f = features[i];
    if (x < f.at) break;
    if (x <= f.at + f.length) {
      const float h0 = level_.terrain.drift * f.at + offset;
      return h0 + FeatureProfile(f, x - f.at);
    }
    offset = offsets_[i];
  }
  return (Hills(x) + Craters(x)) * Fade(x) + level_.terrain.drift * x + offset;
}

int32_t TerrainGenerator::CoinValueAt(float x) const {
  int32_t value = level_.pickups.coinValues.front().second;
  for (const auto& [from, v] : level_.pickups.coinValues)
    if (x >= from) value = v;
  return value;
}

TerrainLayout TerrainGenerator::Generate() const {
  const TerrainSpec& t = level_.terrain;
  const PickupSpec& p = level_.pickups;
  TerrainLayout out;
  const float xMin = -kBehindStart, xMax = gold_ + kPastFinish;
  const float step = t.pointSpacing;

  // Surface, with a wall at each end so the car cannot leave the world.
  out.surface.reserve(static_cast<size_t>((xMax - xMin) / step) + 3 + 4 * t.features.size());
  out.surface.push_back({xMin - 0.5f, Height(xMin) + kWallHeight});
  for (float x = xMin; x <= xMax + 1e-3f; x += step) {
    // The hole's edges sit exactly on sample points so the lip and the far wall stay sharp.
    out.surface.push_back({x, Height(x)});
    if (const TerrainFeature* f = FeatureAt(x); f && f->type == TerrainFeatureType::Gap) {
      const float lip = f->at + 0.3f * f->length;
      const float far = lip + f->width;
      for (float edge : {lip, lip + 0.05f, far - 0.05f, far})
        if (edge > x + 0.01f && edge < x + step - 0.01f) out.surface.push_back({edge, Height(edge)});
    }
  }
  out.surface.push_back({xMax + 0.5f, out.surface.back().y + kWallHeight});
  // The samples come out left to right (a hole's edges between their two samples); sorting
  // what is already in strict order would leave it as it is.
  const auto byX = [](const Vec2& a, const Vec2& b) { return a.x < b.x; };
  if (std::adjacent_find(out.surface.begin(), out.surface.end(),
                         [&](const Vec2& a, const Vec2& b) { return !byX(a, b); }) != out.surface.end())
    std::sort(out.surface.begin(), out.surface.end(), byX);

  // Chunks of about chunkLength metres; each starts where the previous one ended.
  size_t first = 0;
  float chunkStart = out.surface.front().x;
  for (size_t i = 1; i < out.surface.size(); ++i) {
    const bool lastPoint = i + 1 == out.surface.size();
    if (out.surface[i].x - chunkStart >= t.chunkLength || lastPoint) {
      // Never end a chunk on the far wall's top alone: the final chunk takes the rest.
      if (!lastPoint && out.surface.size() - 1 - i < 8) continue;
      TerrainChunkLayout chunk{first, i, false, level_.groundFriction};
      out.chunks.push_back(chunk);
      first = i;
      chunkStart = out.surface[i].x;
    }
  }
  for (const IcePatch& patch : t.icePatches)
    for (TerrainChunkLayout& chunk : out.chunks)
      if (patch.at >= out.surface[chunk.first].x && patch.at < out.surface[chunk.last].x) {
        chunk.ice = true;
        chunk.friction = patch.friction;
      }

  out.start = {0, Height(0)};
  out.finishX = gold_;
  out.finishY = Height(gold_);

  // Coins: an arc over every hole, a row up every climb, short rows on the open hills.
  for (const TerrainFeature& f : t.features) {
    if (f.type == TerrainFeatureType::Gap) {
      const float lipX = f.at + 0.3f * f.length, landX = lipX + f.width + 2;
      // The rims are read off the surface as sampled: rounding may put the lip's own sample on
      // the floor, and the hole must follow the line the ground is drawn from.
      const float floorY = Height(lipX + f.width * 0.5f);
      auto isFloor = [&](const Vec2& p) {
        return p.x > lipX - 1 && p.x < lipX + f.width + 1 && p.y < floorY + 0.01f;
      };
      const auto first = std::find_if(out.surface.begin(), out.surface.end(), isFloor);
      const auto last = std::find_if(out.surface.rbegin(), out.surface.rend(), isFloor);
      if (first != out.surface.begin() && last != out.surface.rbegin() && first != out.surface.end())
        out.pits.push_back({*(first - 1), *(last - 1), floorY});
      const float lipY = Height(lipX - 0.1f), landY = Height(landX);
      constexpr int kArc = 7;
      for (int i = 0; i < kArc; ++i) {
        const float u = (i + 0.5f) / kArc;
        const float x = lipX + (landX - lipX) * u;
        const float y = lipY + (landY - lipY) * u + 1.2f + 3.2f * 4 * u * (1 - u);
        out.coins.push_back({{x, y}, i == kArc / 2 ? 100 : CoinValueAt(x)});
      }
    } else if (f.type == TerrainFeatureType::Climb) {
      for (float x = f.at + 10; x < f.at + f.length - 4; x += 12)
        out.coins.push_back({{x, Height(x) + 1.1f}, CoinValueAt(x)});
    }
  }
  for (float x = p.coinRowEvery; x < gold_ - 15; x += p.coinRowEvery) {
    bool clear = true;
    for (const TerrainFeature& f : t.features)
      if (x + 10 > f.at - 5 && x < f.at + f.length + 5) clear = false;
    if (!clear) continue;
    for (int i = 0; i < 5; ++i) {
      const float cx = x + 2.0f * i;
      out.coins.push_back({{cx, Height(cx) + 1.1f}, CoinValueAt(cx)});
    }
  }

  // Fuel: the gaps between canisters grow with distance.
  for (float x = p.fuelFirst; x < gold_ - 20;) {
    float at = x;
    if (const TerrainFeature* f = FeatureAt(at); f && f->type == TerrainFeatureType::Gap)
      at = f->at + f->length + 3;
    out.fuel.push_back({at, Height(at) + 1.0f});
    x = at + std::min(p.fuelGapMin + p.fuelGapGrowth * at, p.fuelGapMax);
  }
  return out;
}

}  // namespace rl
