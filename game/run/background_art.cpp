/*
 * Turns the parameters of a background layer into a flat list of shapes, and builds the sky as a
 * single gradient rectangle. Layer sets up a Painter, picks a drawing method by the layer's kind
 * and runs it once per repeat. The methods append to one shared list, so the order of the calls is
 * the order of the result. They also draw from one random stream, which Layer rewinds before each
 * repeat.
 */
#include "game/run/background_art.h"

#include <cmath>
#include <random>

namespace rl::background_art {

namespace {

constexpr float kFloor = -kViewHalfHeight - 6;  // below anything the view can show

// The outline, where asked for, is derived from the fill, so it follows the layer's colours.
Shape Polygon(std::vector<Vec2> points, Color fill, bool outline = false) {
  Shape s;
  s.type = ShapeType::Polygon;
  s.points = std::move(points);
  s.fill = fill;
  if (outline) {
    s.outline = fill.Scaled(0.8f);
    s.outlineWidth = 2;
  }
  return s;
}

Shape Circle(Vec2 center, float radius, Color fill) {
  Shape s;
  s.type = ShapeType::Circle;
  s.center = center;
  s.radius = radius;
  s.fill = fill;
  return s;
}

Shape Rect(Vec2 min, Vec2 size, Color fill) {
  Shape s;
  s.type = ShapeType::Rect;
  s.rectMin = min;
  s.rectSize = size;
  s.fill = fill;
  return s;
}

// Collects the shapes of one Layer call. It holds the layer by reference, so it must not outlive
// the caller's object. Each call of Random moves the stream on: adding, dropping or reordering one
// changes the scenery drawn after it for the same seed.
struct Painter {
  const BackgroundLayer& layer;
  std::mt19937 rng;
  std::vector<Shape> out;

  float Random(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }

  // A skyline across one repeat starting at x0, closed down to the floor. `peak` shapes it.
  template <class F>
  void Ridge(float x0, int points, F height, Color fill) {
    // The height function gets u from 0 to 1 and has to give the same value at both ends, or a
    // step shows where two repeats meet. There are points + 1 samples, the last one on the start
    // of the next repeat.
    std::vector<Vec2> line;
    line.push_back({x0, kFloor});
    for (int i = 0; i <= points; ++i) {
      const float u = static_cast<float>(i) / points;
      line.push_back({x0 + u * kRepeat, layer.y + height(u)});
    }
    line.push_back({x0 + kRepeat, kFloor});
    out.push_back(Polygon(std::move(line), fill));
  }

  void Mountains(float x0) {
    // Peaks at fixed places per repeat so the repeats join: the edges sit at the base line.
    std::vector<Vec2> line{{x0, kFloor}, {x0, layer.y}};
    const int n = layer.count;
    for (int i = 0; i < n; ++i) {
      // Each peak strays at most one unit from the middle of its own slot. With four peaks the
      // slots are 10 wide, the middles lie 5, 15, 25 and 35 from x0, and w comes out between 4.5
      // and 6.
      const float cx = x0 + (i + 0.5f) * kRepeat / n + Random(-1, 1);
      const float h = layer.height * Random(0.55f, 1.0f);
      const float w = kRepeat / n * Random(0.45f, 0.6f);
      line.push_back({cx - w, layer.y + Random(0, 0.4f)});
      line.push_back({cx, layer.y + h});
      line.push_back({cx + w, layer.y + Random(0, 0.4f)});
      // Snow caps follow the slopes down a fifth of the height.
      const float k = 0.22f;
      // The lower corners sit at 0.78 of the height and 0.22 of the half width, which is about on
      // the slopes. The last point, at 0.87 of the height, notches the lower edge.
      out.push_back(Polygon({{cx - w * k, layer.y + h * (1 - k)}, {cx, layer.y + h},
                             {cx + w * k, layer.y + h * (1 - k)}, {cx, layer.y + h * (1 - k * 0.6f)}},
                            layer.accent));
    }
    line.push_back({x0 + kRepeat, layer.y});
    line.push_back({x0 + kRepeat, kFloor});
    // The ridge is complete only after the loop, so it is slipped in ahead of the n caps already
    // appended; pushed at the end it would follow them.
    out.insert(out.end() - n, Polygon(std::move(line), layer.color));
  }

  // The number of waves must be whole, so that the sine ends where it began. Adding 1 keeps the
  // line from dipping under layer.y: a height of 4 gives a band 0 to 4 above it, and 2 at the
  // edges.
  void RollingBand(float x0, float waves) {
    const float phase = 0;
    Ridge(x0, 48, [&](float u) {
      return layer.height * 0.5f * (1 + std::sin(2 * kPi * waves * u + phase));
    }, layer.color);
  }

  void Clouds(float x0) {
    for (int i = 0; i < layer.count; ++i) {
      // The jitter keeps each centre inside its own slot: eight clouds get slots 5 wide and sit
      // 0.5 to 4.5 into them.
      const float cx = x0 + (i + Random(0.1f, 0.9f)) * kRepeat / layer.count;
      const float cy = layer.y + Random(-layer.height, layer.height);
      const float r = Random(0.6f, 1.1f);
      out.push_back(Circle({cx, cy}, r, layer.color));
      out.push_back(Circle({cx - r * 0.9f, cy - r * 0.25f}, r * 0.7f, layer.color));
      out.push_back(Circle({cx + r * 0.95f, cy - r * 0.2f}, r * 0.75f, layer.color));
      // A flat bar from 1.5 r left to 1.6 r right of the centre joins the lower parts of the three
      // puffs.
      out.push_back(Rect({cx - r * 1.5f, cy - r * 0.75f}, {r * 3.1f, r * 0.55f}, layer.color));
    }
  }

  void Stars(float x0) {
    for (int i = 0; i < layer.count; ++i) {
      const Vec2 c{x0 + Random(0, kRepeat), layer.y + Random(-layer.height, layer.height)};
      out.push_back(Circle(c, Random(0.03f, 0.08f), i % 5 == 0 ? layer.accent : layer.color));
    }
  }

  // Each continent's distance from the centre plus its own radius is about 0.74 r. For the first,
  // the offsets 0.3 and 0.25 give 0.39, plus 0.35. Keep that sum below 1 when moving one.
  void Planet() {
    const float r = layer.height;
    Shape earth = Circle({9, layer.y}, r, layer.color);
    earth.gradientBottom = layer.color.Scaled(0.6f);
    out.push_back(earth);
    // Continents, kept inside the disc.
    out.push_back(Circle({9 - r * 0.3f, layer.y + r * 0.25f}, r * 0.35f, layer.accent));
    out.push_back(Circle({9 + r * 0.35f, layer.y - r * 0.3f}, r * 0.28f, layer.accent));
    out.push_back(Circle({9 + r * 0.1f, layer.y + r * 0.55f}, r * 0.18f, layer.accent));
  }

  // The foot is the middle of the trunk's base, and w is half the trunk's width. The arms are L
  // shapes that start at the trunk's side; at h = 2 the left one spans heights 0.9 to 1.6 and the
  // right one 1.17 to 1.77.
  void Cactus(Vec2 foot, float h) {
    const float w = h * 0.16f;
    out.push_back(Polygon({{foot.x - w, foot.y}, {foot.x + w, foot.y}, {foot.x + w, foot.y + h},
                           {foot.x - w, foot.y + h}}, layer.accent, true));
    const float arm = h * 0.45f;
    out.push_back(Polygon({{foot.x - w, foot.y + arm}, {foot.x - 3 * w, foot.y + arm},
                           {foot.x - 3 * w, foot.y + arm + h * 0.35f}, {foot.x - 2 * w, foot.y + arm + h * 0.35f},
                           {foot.x - 2 * w, foot.y + arm + w}, {foot.x - w, foot.y + arm + w}},
                          layer.accent, true));
    out.push_back(Polygon({{foot.x + w, foot.y + arm * 1.3f}, {foot.x + 3 * w, foot.y + arm * 1.3f},
                           {foot.x + 3 * w, foot.y + arm * 1.3f + h * 0.3f}, {foot.x + 2 * w, foot.y + arm * 1.3f + h * 0.3f},
                           {foot.x + 2 * w, foot.y + arm * 1.3f + w}, {foot.x + w, foot.y + arm * 1.3f + w}},
                          layer.accent, true));
  }

  void Pine(Vec2 foot, float h) {
    out.push_back(Rect({foot.x - h * 0.05f, foot.y}, {h * 0.1f, h * 0.25f}, layer.color.Scaled(0.6f)));
    // The tiers overlap, each starting below the tip of the one before: 0.2 to 0.62, 0.45 to 0.87
    // and 0.7 to 1.12 of h. The tree therefore ends a little above h.
    for (int k = 0; k < 3; ++k) {
      const float base = foot.y + h * (0.2f + 0.25f * k), w = h * (0.38f - 0.09f * k);
      out.push_back(Polygon({{foot.x - w, base}, {foot.x + w, base}, {foot.x, base + h * 0.42f}},
                            k == 2 ? layer.color : layer.accent));
    }
  }

  // Two right triangles meet at the vertical under the apex, so each face has its own colour.
  void Pyramid(Vec2 foot, float h) {
    out.push_back(Polygon({{foot.x - h * 1.1f, foot.y}, {foot.x, foot.y + h}, {foot.x, foot.y}}, layer.color));
    out.push_back(Polygon({{foot.x, foot.y}, {foot.x, foot.y + h}, {foot.x + h * 1.1f, foot.y}}, layer.accent));
  }

  // A flat band with things standing on it.
  template <class F>
  void Standing(float x0, F thing) {
    Ridge(x0, 24, [&](float u) { return 0.25f * std::sin(2 * kPi * u); }, layer.color.Scaled(0.85f));
    for (int i = 0; i < layer.count; ++i) {
      const float cx = x0 + (i + Random(0.2f, 0.8f)) * kRepeat / layer.count;
      // The foot follows the same sine as the band above, so the two formulas must change
      // together; the 0.1 sinks it into the ground. A quarter into the repeat the band is 0.25
      // above layer.y and the foot 0.15.
      thing(Vec2{cx, layer.y + 0.25f * std::sin(2 * kPi * (cx - x0) / kRepeat) - 0.1f},
            layer.height * Random(0.6f, 1.0f));
    }
  }
};

}  // namespace

Shape Sky(Color top, Color bottom) {
  // Reaches two units past the view at top and bottom, from -9.5 to 9.5.
  Shape s = Rect({-30, -kViewHalfHeight - 2}, {60, 2 * kViewHalfHeight + 4}, top);
  s.gradientBottom = bottom;
  return s;
}

std::vector<Shape> Layer(const BackgroundLayer& layer, uint32_t seed) {
  Painter p{layer, std::mt19937(seed), {}};
  // A planet is a single object, so it is drawn once, outside the loop over the repeats.
  if (layer.kind == LayerKind::Planet) {
    p.Planet();
    return p.out;
  }
  // The repeats start at -40, 0, 40 and 80; the first is needed because the view is centred on x
  // and shows ground left of 0.
  for (int tile = -1; tile < 3; ++tile) {
    // Every repeat draws the same scenery: the random stream restarts per repeat.
    p.rng.seed(seed);
    const float x0 = tile * kRepeat;
    switch (layer.kind) {
      case LayerKind::Mountains: p.Mountains(x0); break;
      case LayerKind::Hills: p.RollingBand(x0, 2); break;
      case LayerKind::Dunes: p.RollingBand(x0, 1); break;
      case LayerKind::Clouds: p.Clouds(x0); break;
      case LayerKind::Stars: p.Stars(x0); break;
      case LayerKind::Cacti: p.Standing(x0, [&](Vec2 f, float h) { p.Cactus(f, h); }); break;
      case LayerKind::Pines: p.Standing(x0, [&](Vec2 f, float h) { p.Pine(f, h); }); break;
      case LayerKind::Pyramids: p.Standing(x0, [&](Vec2 f, float h) { p.Pyramid(f, h); }); break;
      case LayerKind::Planet: break;
    }
  }
  return p.out;
}

}  // namespace rl::background_art
