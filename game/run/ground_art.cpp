#include "game/run/ground_art.h"

#include <algorithm>
#include <cmath>

#include "engine/render/draw_list.h"

namespace rl {

size_t GroundMesh::triangleCount() const {
  size_t n = 0;
  for (const GroundLayer& l : layers) n += l.indices.size() / 3;
  return n;
}

namespace ground_art {

namespace {

constexpr float kPi = 3.14159265f;

// A stable pseudo-random number in [0, 1) for (seed, cell, salt): the same cell of the grid
// gets the same detail wherever the stretch was cut.
float Hash01(uint32_t seed, int64_t cell, uint32_t salt) {
  uint64_t h = (static_cast<uint64_t>(seed) << 32) ^ static_cast<uint64_t>(cell) ^
               (static_cast<uint64_t>(salt) * 0x9E3779B97F4A7C15ull);
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ull;
  h ^= h >> 33;
  return static_cast<float>(h >> 40) / static_cast<float>(1ull << 24);
}

// The ground line's height at x (clamped to its ends).
float HeightAt(std::span<const Vec2> line, float x) {
  if (x <= line.front().x) return line.front().y;
  if (x >= line.back().x) return line.back().y;
  auto it = std::upper_bound(line.begin(), line.end(), x, [](float v, Vec2 p) { return v < p.x; });
  const Vec2 b = *it, a = *(it - 1);
  return b.x > a.x ? a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x) : a.y;
}

class Builder {
 public:
  Builder(GroundMesh& mesh, Vec2 origin) : mesh_(mesh), origin_(origin) {}

  size_t AddLayer(Color c) {
    mesh_.layers.push_back({c, {}, {}, {}, {}});
    return mesh_.layers.size() - 1;
  }

  void BeginSection(float x) {
    mesh_.sectionStart.push_back(x - origin_.x);
    for (GroundLayer& l : mesh_.layers) {
      l.firstPoint.push_back(static_cast<int>(l.points.size()));
      l.firstIndex.push_back(static_cast<int>(l.indices.size()));
    }
  }
  void End(float x) { BeginSection(x); }

  // The band between top(x) and bottom(x) over the given columns, as quads.
  template <class Top, class Bottom>
  void Band(size_t layer, std::span<const Vec2> columns, Top top, Bottom bottom) {
    GroundLayer& l = mesh_.layers[layer];
    const int base = static_cast<int>(l.points.size());
    for (const Vec2& p : columns) {
      l.points.push_back(Vec2{p.x, top(p)} - origin_);
      l.points.push_back(Vec2{p.x, bottom(p)} - origin_);
    }
    for (int i = 0; i + 1 < static_cast<int>(columns.size()); ++i) {
      const int t0 = base + 2 * i, b0 = t0 + 1, t1 = t0 + 2, b1 = t0 + 3;
      l.indices.insert(l.indices.end(), {t0, t1, b1, t0, b1, b0});
    }
  }

  // A convex outline (either winding), fanned from its first point.
  void Convex(size_t layer, std::span<const Vec2> outline) {
    GroundLayer& l = mesh_.layers[layer];
    const int base = static_cast<int>(l.points.size());
    for (const Vec2& p : outline) l.points.push_back(p - origin_);
    for (int i = 1; i + 1 < static_cast<int>(outline.size()); ++i)
      l.indices.insert(l.indices.end(), {base, base + i, base + i + 1});
  }

 private:
  GroundMesh& mesh_;
  Vec2 origin_;
};

// The columns with those dropped that lie within `tolerance` (vertically) of the line between
// the kept ones around them; the ends stay.
std::vector<Vec2> Simplified(std::span<const Vec2> cols, float tolerance) {
  std::vector<Vec2> kept{cols.front()};
  size_t from = 0;
  for (size_t end = 2; end < cols.size(); ++end) {
    const Vec2 a = cols[from], z = cols[end];
    bool fits = z.x > a.x;
    for (size_t i = from + 1; i < end && fits; ++i) {
      const float y = a.y + (z.y - a.y) * (cols[i].x - a.x) / (z.x - a.x);
      fits = std::fabs(cols[i].y - y) <= tolerance;
    }
    if (!fits) {
      from = end - 1;
      kept.push_back(cols[from]);
    }
  }
  if (cols.size() > 1) kept.push_back(cols.back());
  return kept;
}

std::vector<Vec2> Ellipse(Vec2 c, float rx, float ry, int segments) {
  std::vector<Vec2> pts;
  for (int i = 0; i < segments; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    pts.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
  }
  return pts;
}

struct DetailLayers {
  size_t band, under, dark, light;  // `under` lies beneath the dark details (crater rims)
};

// One cell's detail at x; `h(n)` gives the cell's n-th random number.
template <class Random>
void Detail(Builder& b, GroundStyle style, bool ice, const LevelLooks& looks, const DetailLayers& l,
            std::span<const Vec2> line, float x, Random h) {
  const GroundLook& g = looks.ground;
  const float w = looks.surfaceWidth;
  const float y = HeightAt(line, x);
  if (ice) {
    // Glints: a thin slanted streak of light across the band, one cell in three.
    if (h(1) > 0.34f) return;
    const float len = 0.35f + 0.4f * h(2), dy = w * (0.25f + 0.35f * h(3)), t = 0.035f;
    const Vec2 quad[] = {{x, y - dy}, {x + len, y - dy + len * 0.18f},
                         {x + len, y - dy + len * 0.18f - t}, {x, y - dy - t}};
    b.Convex(l.light, quad);
    return;
  }
  switch (style) {
    case GroundStyle::Plain: return;
    case GroundStyle::Grass: {
      if (h(1) < 0.12f) return;  // a bare patch now and then
      const int blades = 2 + static_cast<int>(h(2) * 2.99f);
      for (int i = 0; i < blades; ++i) {
        const float u = blades == 1 ? 0 : static_cast<float>(i) / static_cast<float>(blades - 1) - 0.5f;
        const float bx = x + u * g.size * 0.55f;
        const float height = g.size * (0.55f + 0.45f * h(3 + i)) * (1.0f - 0.35f * std::fabs(u) * 2);
        const float lean = u * g.size * 0.7f + (h(8 + i) - 0.5f) * g.size * 0.3f;
        const float half = g.size * 0.12f;
        const float base = HeightAt(line, bx) - w * 0.08f;
        const Vec2 blade[] = {{bx - half, base}, {bx + half, base}, {bx + lean, base + w * 0.08f + height}};
        b.Convex(std::fabs(u) < 0.2f ? l.light : l.dark, blade);
      }
      return;
    }
    case GroundStyle::Sand: {
      // Ripple marks: a dark lens in the band with a lighter one riding on it.
      const float len = g.size * 2 * (0.7f + 0.6f * h(1));
      const float depth = w * (0.3f + 0.45f * h(2)), bow = len * 0.08f, t = 0.045f;
      std::vector<Vec2> dark, light;
      constexpr int kSteps = 6;
      for (int i = 0; i <= kSteps; ++i) {
        const float u = static_cast<float>(i) / kSteps, px = x - len * 0.5f + u * len;
        const float s = std::sin(kPi * u), c = HeightAt(line, px) - depth + bow * s;
        dark.push_back({px, c});
        light.push_back({px, c + t * s * 1.4f});
      }
      for (int i = kSteps; i >= 0; --i) {
        const float u = static_cast<float>(i) / kSteps, px = x - len * 0.5f + u * len;
        const float s = std::sin(kPi * u), c = HeightAt(line, px) - depth + bow * s;
        dark.push_back({px, c - t * s});
        light.push_back({px, c + t * s * 0.5f});
      }
      // Each lens is convex only per column: cut it into quads.
      for (const auto& [lens, layer] : {std::pair{&dark, l.dark}, std::pair{&light, l.light}}) {
        const std::vector<Vec2>& p = *lens;
        for (int i = 0; i < kSteps; ++i) {
          const Vec2 quad[] = {p[i], p[i + 1], p[2 * kSteps - i], p[2 * kSteps + 1 - i]};
          b.Convex(layer, quad);
        }
      }
      return;
    }
    case GroundStyle::Snow: {
      // Lumps of snow on the crust, in the band's own colour so they read as part of it.
      if (h(1) < 0.55f) {
        const float rx = g.size * (0.8f + 0.9f * h(2)), ry = g.size * (0.25f + 0.2f * h(3));
        std::vector<Vec2> lump;
        constexpr int kSteps = 6;
        for (int i = 0; i <= kSteps; ++i) {
          const float a = kPi * static_cast<float>(i) / kSteps;
          const float px = x + rx * std::cos(a);
          lump.push_back({px, HeightAt(line, px) + w * 0.1f + ry * std::sin(a)});
        }
        lump.push_back({x - rx, HeightAt(line, x - rx) - w * 0.2f});
        lump.push_back({x + rx, HeightAt(line, x + rx) - w * 0.2f});
        b.Convex(l.band, lump);
      }
      // Snow hanging over the dark edge under the band.
      if (h(4) < 0.7f) {
        const float dx = (h(5) - 0.5f) * g.spacing * 0.6f, px = x + dx;
        const float top = HeightAt(line, px) - w, half = 0.05f + 0.06f * h(6);
        const float len = g.size * (0.35f + 0.8f * h(7));
        const Vec2 drip[] = {{px - half, top + 0.02f}, {px + half, top + 0.02f}, {px + 0.01f, top - len}};
        b.Convex(l.band, drip);
      }
      // A glitter of crystals on the band's face.
      if (h(8) < 0.3f) {
        const float px = x + (h(9) - 0.5f) * g.spacing, py = HeightAt(line, px) - w * (0.2f + 0.5f * h(10));
        const float r = 0.035f + 0.03f * h(11);
        const Vec2 star[] = {{px, py + r * 1.6f}, {px + r, py}, {px, py - r * 1.6f}, {px - r, py}};
        b.Convex(l.light, star);
      }
      return;
    }
    case GroundStyle::Dust: {
      // Small craters on the face of the ground: a shadowed hollow inside its lit rim.
      if (h(1) < 0.45f) {
        const float cw = g.size * (0.6f + 0.8f * h(2)), ch = cw * 0.3f;
        const bool deep = h(3) < 0.35f;  // some lie below the band, in the top of the fill
        const float cy = HeightAt(line, x) - (deep ? w * 1.4f + 0.25f + 0.5f * h(4) : w * 0.5f);
        b.Convex(l.under, Ellipse({x, cy}, cw * 0.5f, ch * 0.5f, 10));
        b.Convex(l.dark, Ellipse({x - cw * 0.03f, cy + ch * 0.1f}, cw * 0.4f, ch * 0.36f, 10));
      }
      // Pebbles half sunk in the dust.
      if (h(5) < 0.5f) {
        const float px = x + (h(6) - 0.5f) * g.spacing * 0.8f;
        const float r = g.size * (0.08f + 0.1f * h(7));
        b.Convex(l.dark, Ellipse({px, HeightAt(line, px) + r * 0.2f}, r * 1.3f, r, 6));
      }
      return;
    }
  }
}

}  // namespace

GroundMesh Build(const LevelLooks& looks, const Stretch& s) {
  GroundMesh mesh;
  if (s.surface.size() < 2) return mesh;
  const GroundLook& g = looks.ground;
  const float w = looks.surfaceWidth;
  const Color band = s.ice ? looks.ice : looks.surface;
  Builder b(mesh, s.origin);

  // Back to front: the deep fill, the strata from the deepest up, the band's dark edge, the
  // band, the details. Each stratum is a shade between the top and the bottom fill colours and
  // reaches a little up under the one above it, which covers that: the strata below the first
  // follow only every other column, and must leave no gap where the two lines part.
  const std::vector<float>& strata = g.strata;
  const size_t n = strata.size();
  const size_t deep = b.AddLayer(looks.fillBottom);
  std::vector<size_t> strataLayers(n);
  for (size_t k = n; k-- > 0;)
    strataLayers[k] =
        b.AddLayer(Color::Lerp(looks.fillTop, looks.fillBottom, static_cast<float>(k) / static_cast<float>(n)));
  constexpr float kTuck = 0.08f;  // metres each stratum runs up under the one above
  const size_t edge = b.AddLayer(band.Scaled(0.7f));
  const Color light = Color::Lerp(band, Color::White(), 0.35f);
  const size_t bandLayer = b.AddLayer(band);
  // The snow's crust line follows the columns, so it lies under the details on a layer of its own.
  const size_t crust = b.AddLayer(g.detail);
  const size_t under = b.AddLayer(light);
  const DetailLayers details{bandLayer, under, b.AddLayer(s.ice ? band.Scaled(0.8f) : g.detail),
                             b.AddLayer(light)};

  // The last column runs on by the overhang, at its own height.
  std::vector<Vec2> line = s.surface;
  line.back().x += s.overhang;
  const std::span<const Vec2> lookup = s.around.size() >= 2 ? std::span<const Vec2>(s.around)
                                                             : std::span<const Vec2>(s.surface);
  const float x0 = s.surface.front().x, x1 = line.back().x;
  const float spacing = g.spacing;
  const float deepest = n ? strata.back() : w * 1.2f;
  size_t first = 0;
  while (first + 1 < line.size()) {
    // A section: the columns from `first` to the first one at least a section's length on.
    size_t last = first + 1;
    while (last + 1 < line.size() && line[last].x - line[first].x < kSectionLength) ++last;
    b.BeginSection(line[first].x);
    const std::span<const Vec2> cols(line.data() + first, last - first + 1);
    // Below the first stratum fewer columns do: a row of the software fill pays for each
    // triangle it crosses, and the deeper lines need not follow every point of the ground.
    const std::vector<Vec2> coarse = Simplified(cols, kTuck * 0.5f);
    // The deep fill: short columns down to the section's lowest point, then one block to the
    // bottom. A row of the software fill pays for every triangle it crosses; tall columns
    // would have every row of the screen cross two per metre of ground.
    float low = cols.front().y;
    for (const Vec2& p : cols) low = std::min(low, p.y);
    const float blockTop = std::max(low - deepest, s.bottom);
    b.Band(deep, coarse, [&](Vec2 p) { return p.y - deepest + kTuck; }, [&](Vec2) { return blockTop; });
    if (blockTop > s.bottom) {
      const Vec2 block[] = {{cols.front().x, blockTop}, {cols.back().x, blockTop},
                            {cols.back().x, s.bottom}, {cols.front().x, s.bottom}};
      b.Convex(deep, block);
    }
    for (size_t k = 0; k < n; ++k) {
      const float top = k == 0 ? w * 1.2f : strata[k - 1], bottom = strata[k];
      // The first stratum meets the band's edge, so it follows every column; the one under it
      // reaches up past where the fewer columns could part from it.
      b.Band(strataLayers[k], k == 0 ? cols : std::span<const Vec2>(coarse),
             [=](Vec2 p) { return p.y - top + (k == 0 ? 0 : kTuck); }, [=](Vec2 p) { return p.y - bottom; });
    }
    b.Band(edge, cols, [=](Vec2 p) { return p.y - w; }, [=](Vec2 p) { return p.y - w * 1.2f; });
    b.Band(details.band, cols, [=](Vec2 p) { return p.y + w * 0.12f; }, [=](Vec2 p) { return p.y - w; });
    if (g.style == GroundStyle::Snow && !s.ice)
      // The crust: a thin darker line a little under the top of the snow.
      b.Band(crust, cols, [=](Vec2 p) { return p.y - w * 0.5f; }, [=](Vec2 p) { return p.y - w * 0.6f; });

    // The details whose cell centre falls in this section.
    const float from = std::max(line[first].x, x0), to = std::min(line[last].x, s.detailsEnd);
    if (g.style != GroundStyle::Plain || s.ice) {
      const float step = s.ice ? std::max(spacing, 0.6f) : spacing;
      for (int64_t cell = static_cast<int64_t>(std::floor(from / step)) - 1;
           static_cast<float>(cell) * step < to + step; ++cell) {
        auto h = [&](uint32_t salt) { return Hash01(s.seed, cell, salt); };
        const float x = (static_cast<float>(cell) + 0.5f + (h(0) - 0.5f) * 0.8f) * step;
        if (x < from || x >= to) continue;
        Detail(b, g.style, s.ice, looks, details, lookup, x, h);
      }
    }
    first = last;
  }
  b.End(x1);
  return mesh;
}

std::pair<size_t, size_t> SectionsIn(const GroundMesh& mesh, float xMin, float xMax) {
  const size_t count = mesh.sectionCount();
  size_t first = 0;
  while (first < count && mesh.sectionStart[first + 1] < xMin) ++first;
  size_t last = first;
  while (last < count && mesh.sectionStart[last] <= xMax) ++last;
  return {first, last};
}

void Draw(DrawList& list, const GroundMesh& mesh, size_t first, size_t last, std::vector<int>& scratch,
          Color tint) {
  last = std::min(last, mesh.sectionCount());
  if (first >= last) return;
  for (const GroundLayer& l : mesh.layers) {
    const Color colour{l.color.r * tint.r, l.color.g * tint.g, l.color.b * tint.b, l.color.a * tint.a};
    const int p0 = l.firstPoint[first], p1 = l.firstPoint[last];
    const int i0 = l.firstIndex[first], i1 = l.firstIndex[last];
    if (i1 - i0 < 3) continue;
    const std::span<const Vec2> points(l.points.data() + p0, static_cast<size_t>(p1 - p0));
    if (p0 == 0) {
      list.AddTriangulated(points, std::span<const int>(l.indices.data() + i0, static_cast<size_t>(i1 - i0)), colour);
      continue;
    }
    scratch.resize(static_cast<size_t>(i1 - i0));
    for (int i = i0; i < i1; ++i) scratch[static_cast<size_t>(i - i0)] = l.indices[static_cast<size_t>(i)] - p0;
    list.AddTriangulated(points, scratch, colour);
  }
}

}  // namespace ground_art
}  // namespace rl
