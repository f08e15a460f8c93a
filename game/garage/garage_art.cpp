/*
 * Draws the garage's icons from polygons, boxes and circles laid out in a unit square with y
 * pointing up, and paints one small texture pixel by pixel. The icon functions fetch a VectorIcon
 * through Icon and append pieces to it, with Bar and GearOutline supplying point lists for common
 * shapes. The order of the Add calls matters, because details are added after the larger shapes
 * they sit on. Nothing here removes earlier pieces, so drawing twice on one object adds to what it
 * already holds.
 */
#include "game/garage/garage_art.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/texture.h"
#include "game/garage/vector_icon.h"
#include "game/widgets/widget_style.h"

namespace rl::garage_art {

namespace {

using Points = std::vector<Vec2>;

constexpr Color kInk = style::Palette::Text;
constexpr Color kDark{0.11f, 0.14f, 0.22f, 1};
constexpr Color kSteel{0.70f, 0.74f, 0.82f, 1};
constexpr Color kRed{0.88f, 0.27f, 0.17f, 1};

// Reuses the object's VectorIcon when it has one, so repeated calls do not stack up components.
VectorIcon& Icon(GameObject& go) {
  auto* icon = go.GetComponent<VectorIcon>();
  return icon ? *icon : *go.AddComponent<VectorIcon>();
}

// A straight bar of `width` from a to b, as a quad.
Points Bar(Vec2 a, Vec2 b, float width) {
  Vec2 d = b - a;
  const float len = std::sqrt(d.x * d.x + d.y * d.y);
  // Coinciding ends have no direction and would divide by zero, so the result is a triangle
  // without area.
  if (len <= 0) return {a, a, a};
  // The direction turned by a quarter and scaled to half the width. From (0, 0) to (1, 0) with
  // width 0.2, n is (0, 0.1) and the corners lie at y 0.1 and -0.1.
  Vec2 n{-d.y / len * width / 2, d.x / len * width / 2};
  return {a + n, b + n, b - n, a - n};
}

// A toothed wheel around `centre`.
Points GearOutline(Vec2 centre, float outer, float inner, int teeth) {
  Points out;
  const float step = 2 * kPi / static_cast<float>(teeth);
  for (int i = 0; i < teeth; ++i) {
    const float a = static_cast<float>(i) * step;
    // Four points make a tooth: root, tip, tip, root. The offsets times 1.6 are fractions of a
    // step, so the roots lie at -0.48 and 0.48. Staying under 0.5 keeps neighbouring teeth from
    // crossing. With 8 teeth a step is 45 degrees and the roots lie 21.6 degrees either side.
    for (auto [da, r] : {std::pair{-0.30f, inner}, {-0.18f, outer}, {0.18f, outer}, {0.30f, inner}})
      out.push_back(centre + Vec2{std::cos(a + da * step * 1.6f), std::sin(a + da * step * 1.6f)} * r);
  }
  return out;
}

void EngineIcon(VectorIcon& icon) {
  // Block, cylinder head, air intake and a fan housing on the side.
  icon.AddPolygon({{0.10f, 0.20f}, {0.78f, 0.20f}, {0.78f, 0.60f}, {0.10f, 0.60f}}, kInk);
  icon.AddPolygon({{0.18f, 0.60f}, {0.70f, 0.60f}, {0.70f, 0.74f}, {0.18f, 0.74f}}, kInk);
  icon.AddPolygon({{0.36f, 0.74f}, {0.52f, 0.74f}, {0.52f, 0.88f}, {0.36f, 0.88f}}, kInk);
  icon.AddPolygon({{0.28f, 0.86f}, {0.60f, 0.86f}, {0.60f, 0.93f}, {0.28f, 0.93f}}, kInk);
  icon.AddPolygon({{0.78f, 0.30f}, {0.92f, 0.26f}, {0.92f, 0.54f}, {0.78f, 0.50f}}, kInk);
  // Three dark slots start at x 0.20, 0.38 and 0.56; the last ends at 0.66, inside the block's
  // right edge at 0.78.
  for (int i = 0; i < 3; ++i) {
    const float x = 0.20f + 0.18f * static_cast<float>(i);
    icon.AddBox({x, 0.30f}, {x + 0.10f, 0.50f}, kDark, 0.03f);
  }
}

void TransmissionIcon(VectorIcon& icon) {
  icon.AddPolygon(GearOutline({0.40f, 0.44f}, 0.36f, 0.28f, 10), kInk);
  icon.AddCircle({0.40f, 0.44f}, 0.11f, kDark);
  // The centres are about 0.51 apart, less than the 0.55 of both outer radii together, so the two
  // wheels overlap at the teeth.
  icon.AddPolygon(GearOutline({0.78f, 0.78f}, 0.19f, 0.13f, 7), kSteel);
  icon.AddCircle({0.78f, 0.78f}, 0.05f, kDark);
}

void SuspensionIcon(VectorIcon& icon) {
  icon.AddBox({0.22f, 0.84f}, {0.78f, 0.94f}, kInk, 0.04f);
  icon.AddBox({0.22f, 0.06f}, {0.78f, 0.16f}, kInk, 0.04f);
  icon.AddBox({0.45f, 0.16f}, {0.55f, 0.84f}, kSteel);
  // The coil: a zigzag of bars from the bottom plate to the top one.
  const int turns = 6;
  // Each bar starts where the one before ended, because the sides swap with the parity of i. Bar 0
  // runs from x 0.24 to 0.76 and bar 1 goes back from 0.76. The heights run from 0.18 to 0.82,
  // between the two plates.
  for (int i = 0; i < turns; ++i) {
    const float y0 = 0.18f + 0.64f * static_cast<float>(i) / turns;
    const float y1 = 0.18f + 0.64f * static_cast<float>(i + 1) / turns;
    const Vec2 a{i % 2 == 0 ? 0.24f : 0.76f, y0};
    const Vec2 b{i % 2 == 0 ? 0.76f : 0.24f, y1};
    icon.AddPolygon(Bar(a, b, 0.085f), i % 2 == 0 ? kInk : kSteel);
  }
}

void WheelsIcon(VectorIcon& icon) {
  // The outline is set through the returned reference before the next Add call, so nothing depends
  // on the reference outliving later additions.
  VectorIcon::Piece& tyre = icon.AddCircle({0.5f, 0.5f}, 0.46f, kDark);
  tyre.outlineWidth = 3;
  tyre.outlineColor = kInk;
  // Tread blocks around the tyre.
  for (int i = 0; i < 12; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / 12;
    const Vec2 dir{std::cos(a), std::sin(a)};
    icon.AddPolygon(Bar(Vec2{0.5f, 0.5f} + dir * 0.36f, Vec2{0.5f, 0.5f} + dir * 0.43f, 0.07f), kSteel);
  }
  icon.AddCircle({0.5f, 0.5f}, 0.27f, kInk);
  for (int i = 0; i < 5; ++i) {
    // Starting at a quarter turn points the first spoke straight up; the others follow at 72
    // degrees, which keeps the wheel symmetric left to right.
    const float a = kPi / 2 + 2 * kPi * static_cast<float>(i) / 5;
    icon.AddPolygon(Bar({0.5f, 0.5f}, Vec2{0.5f, 0.5f} + Vec2{std::cos(a), std::sin(a)} * 0.24f, 0.06f), kDark);
  }
  // The hub goes on last to cover the point where the spokes meet.
  icon.AddCircle({0.5f, 0.5f}, 0.08f, kSteel);
}

void BrakesIcon(VectorIcon& icon) {
  icon.AddCircle({0.46f, 0.46f}, 0.40f, kSteel);
  // The smaller disc leaves a steel ring 0.08 wide showing around it.
  icon.AddCircle({0.46f, 0.46f}, 0.32f, kInk);
  for (int i = 0; i < 6; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / 6;
    icon.AddCircle(Vec2{0.46f, 0.46f} + Vec2{std::cos(a), std::sin(a)} * 0.22f, 0.035f, kDark);
  }
  icon.AddCircle({0.46f, 0.46f}, 0.11f, kDark);
  // The caliper gripping the disc's upper right edge.
  Points caliper;
  for (int i = 0; i <= 8; ++i) {
    // The angle runs from 9 to 81 degrees: 0.05 of a half turn at i = 0 and 0.45 at i = 8.
    const float a = kPi * (0.05f + 0.40f * static_cast<float>(i) / 8);
    caliper.push_back(Vec2{0.46f, 0.46f} + Vec2{std::cos(a), std::sin(a)} * 0.50f);
  }
  // The inner arc is walked backwards so that the outline closes into a band instead of crossing
  // itself.
  for (int i = 8; i >= 0; --i) {
    const float a = kPi * (0.05f + 0.40f * static_cast<float>(i) / 8);
    caliper.push_back(Vec2{0.46f, 0.46f} + Vec2{std::cos(a), std::sin(a)} * 0.30f);
  }
  VectorIcon::Piece& c = icon.AddPolygon(caliper, kRed);
  c.outlineWidth = 2;
  c.outlineColor = kDark;
}

void FuelIcon(VectorIcon& icon) {
  VectorIcon::Piece& can = icon.AddPolygon({{0.16f, 0.06f}, {0.80f, 0.06f}, {0.80f, 0.80f}, {0.58f, 0.80f},
                         {0.34f, 0.62f}, {0.16f, 0.62f}},
                        kRed);
  can.outlineWidth = 2;
  can.outlineColor = kDark;
  icon.AddPolygon({{0.42f, 0.80f}, {0.80f, 0.80f}, {0.80f, 0.94f}, {0.52f, 0.94f}}, kRed);
  icon.AddBox({0.56f, 0.83f}, {0.74f, 0.90f}, kDark, 0.02f);
  icon.AddPolygon(Bar({0.22f, 0.64f}, {0.10f, 0.86f}, 0.09f), kSteel);
  // A white drop on the side: a point on top of a round belly.
  Points drop = {{0.48f, 0.56f}};
  for (int i = 0; i <= 16; ++i) {
    // The belly runs clockwise from 30 degrees through the bottom to -210, which is 150 degrees.
    // It starts at about (0.584, 0.36) and ends at (0.376, 0.36), and the straight sides up to the
    // point at y 0.56 meet it almost without a corner.
    const float a = kPi * (1.0f / 6 - (4.0f / 3) * static_cast<float>(i) / 16);
    drop.push_back(Vec2{0.48f, 0.30f} + Vec2{std::cos(a), std::sin(a)} * 0.12f);
  }
  icon.AddPolygon(drop, kInk);
}

}  // namespace

// Picks the drawing for the kind. None adds no pieces, but the object still gets its VectorIcon
// and the reference is valid.
VectorIcon& UpgradeIcon(GameObject& parent, UpgradeType kind) {
  VectorIcon& icon = Icon(parent);
  switch (kind) {
    case UpgradeType::Engine: EngineIcon(icon); break;
    case UpgradeType::Transmission: TransmissionIcon(icon); break;
    case UpgradeType::Suspension: SuspensionIcon(icon); break;
    case UpgradeType::Wheels: WheelsIcon(icon); break;
    case UpgradeType::Breaks: BrakesIcon(icon); break;
    case UpgradeType::Fuel: FuelIcon(icon); break;
    case UpgradeType::None: break;
  }
  return icon;
}

std::shared_ptr<Texture> MarkTexture(bool lit) {
  // A pill, drawn large and smoothed down, with a rim a shade darker than its fill.
  constexpr int kW = 96, kH = 40;
  const Color fill = lit ? style::Palette::Gold : Color(0.10f, 0.13f, 0.21f, 1);
  const Color rim = lit ? style::Palette::GoldDark : style::Palette::NavyRim;
  // Four bytes per pixel: red, green, blue, alpha.
  std::vector<uint8_t> px(kW * kH * 4);
  const float r = kH / 2.0f;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      // The spine runs from x 20 to 76 at half height. Clamping the pixel centre to it gives round
      // ends, while between those limits dx is 0 and the edges are straight.
      const float cx = std::clamp(x + 0.5f, r, kW - r);
      const float dx = x + 0.5f - cx, dy = y + 0.5f - r;
      const float d = std::sqrt(dx * dx + dy * dy);  // distance from the pill's spine
      // Alpha falls from 1 to 0 over the last pixel before the edge. For x = 0, y = 20 the
      // distance is about 19.51, so coverage is 0.49 and the alpha byte 125.
      const float coverage = std::clamp(r - d, 0.0f, 1.0f);
      // The colour changes from fill to rim between distances 15 and 16. Pixels outside the pill
      // keep the rim colour at zero alpha, so filtering across the edge brings in no foreign
      // colour.
      const float rimMix = std::clamp(d - (r - 5.0f), 0.0f, 1.0f);
      Color c = Color::Lerp(fill, rim, rimMix);
      uint8_t* p = &px[static_cast<size_t>((y * kW + x) * 4)];
      // The casts do not clamp, so the palette colours must stay within 0 to 1.
      p[0] = static_cast<uint8_t>(c.r * 255);
      p[1] = static_cast<uint8_t>(c.g * 255);
      p[2] = static_cast<uint8_t>(c.b * 255);
      p[3] = static_cast<uint8_t>(coverage * 255);
    }
  return Texture::FromPixels(kW, kH, px.data());
}

void Chevron(GameObject& parent, bool pointsRight, Color color) {
  VectorIcon& icon = Icon(parent);
  Points p = {{0.30f, 0.12f}, {0.72f, 0.50f}, {0.30f, 0.88f}, {0.22f, 0.78f}, {0.52f, 0.50f},
              {0.22f, 0.22f}};
  // The shape is drawn pointing right and mirrored for left, which moves the tip from x 0.72 to
  // 0.28. Mirroring also reverses the winding, so AddPolygon receives both directions from here.
  if (!pointsRight)
    for (auto& v : p) v.x = 1 - v.x;
  icon.AddPolygon(p, color);
}

void Padlock(GameObject& parent) {
  VectorIcon& icon = Icon(parent);
  // Shackle: a thick arch above the body.
  Points shackle;
  for (int i = 0; i <= 16; ++i) {
    const float a = kPi * static_cast<float>(i) / 16;
    shackle.push_back(Vec2{0.5f, 0.56f} + Vec2{std::cos(a) * 0.27f, std::sin(a) * 0.30f});
  }
  // Back along a smaller arch, which leaves a band 0.10 thick.
  for (int i = 16; i >= 0; --i) {
    const float a = kPi * static_cast<float>(i) / 16;
    shackle.push_back(Vec2{0.5f, 0.56f} + Vec2{std::cos(a) * 0.17f, std::sin(a) * 0.20f});
  }
  VectorIcon::Piece& arch = icon.AddPolygon(shackle, kSteel);
  arch.outlineWidth = 3;
  arch.outlineColor = kDark;
  // Added after the shackle so that it covers the shackle's ends: they stop at y 0.56 and the body
  // reaches up to 0.58.
  VectorIcon::Piece& body = icon.AddBox({0.14f, 0.06f}, {0.86f, 0.58f}, style::Palette::Gold, 0.12f);
  body.outlineWidth = 4;
  body.outlineColor = style::Palette::GoldDark;
  icon.AddCircle({0.5f, 0.36f}, 0.07f, kDark);
  // The slot starts inside the circle and widens downwards from 0.08 to 0.14, so the two pieces
  // read as one keyhole.
  icon.AddPolygon({{0.46f, 0.34f}, {0.54f, 0.34f}, {0.57f, 0.16f}, {0.43f, 0.16f}}, kDark);
}

void Gear(GameObject& parent, Color color) {
  VectorIcon& icon = Icon(parent);
  icon.AddPolygon(GearOutline({0.5f, 0.5f}, 0.46f, 0.35f, 8), color);
  // The hole is painted in slate, not cut out, so on another background it shows as a disc.
  icon.AddCircle({0.5f, 0.5f}, 0.16f, style::Palette::Slate);
}

void BackArrow(GameObject& parent, Color color) {
  VectorIcon& icon = Icon(parent);
  // The outline starts at the tip and goes round by the upper barb; head and shaft are both
  // symmetric about y 0.5.
  icon.AddPolygon({{0.10f, 0.50f}, {0.46f, 0.86f}, {0.46f, 0.64f}, {0.90f, 0.64f}, {0.90f, 0.36f},
        {0.46f, 0.36f}, {0.46f, 0.14f}},
       color);
}

void Cross(GameObject& parent, Color color) {
  VectorIcon& icon = Icon(parent);
  // The ends are cut square to the diagonals, so the corners reach about 0.06 beyond the given end
  // points.
  icon.AddPolygon(Bar({0.18f, 0.18f}, {0.82f, 0.82f}, 0.16f), color);
  icon.AddPolygon(Bar({0.18f, 0.82f}, {0.82f, 0.18f}, 0.16f), color);
}

void PlayTriangle(GameObject& parent, Color color) {
  VectorIcon& icon = Icon(parent);
  icon.AddPolygon({{0.12f, 0.06f}, {0.94f, 0.50f}, {0.12f, 0.94f}}, color);
}

void Speaker(GameObject& parent, Color color) {
  VectorIcon& icon = Icon(parent);
  icon.AddPolygon({{0.06f, 0.36f}, {0.26f, 0.36f}, {0.50f, 0.14f}, {0.50f, 0.86f}, {0.26f, 0.64f},
        {0.06f, 0.64f}},
       color);
  // Two sound waves, with radii 0.20 to 0.28 and 0.38 to 0.46. Each spans about 50 degrees either
  // side of horizontal, and the outer one ends at x 0.96, still inside the square.
  for (int w = 0; w < 2; ++w) {
    const float r0 = 0.20f + 0.18f * static_cast<float>(w), r1 = r0 + 0.08f;
    Points arc;
    for (int i = 0; i <= 10; ++i) {
      const float a = kPi * (-0.28f + 0.56f * static_cast<float>(i) / 10);
      arc.push_back(Vec2{0.50f, 0.5f} + Vec2{std::cos(a), std::sin(a)} * r1);
    }
    for (int i = 10; i >= 0; --i) {
      const float a = kPi * (-0.28f + 0.56f * static_cast<float>(i) / 10);
      arc.push_back(Vec2{0.50f, 0.5f} + Vec2{std::cos(a), std::sin(a)} * r0);
    }
    icon.AddPolygon(arc, color);
  }
}

void Note(GameObject& parent, Color color) {
  VectorIcon& icon = Icon(parent);
  icon.AddCircle({0.24f, 0.21f}, 0.15f, color);
  icon.AddCircle({0.74f, 0.33f}, 0.15f, color);
  icon.AddBox({0.32f, 0.20f}, {0.40f, 0.90f}, color);
  icon.AddBox({0.82f, 0.32f}, {0.90f, 1.00f}, color);
  // The beam spans the outer edges of both stems, and its lower edge rises by 0.12, the same as
  // the second note head stands above the first.
  icon.AddPolygon({{0.32f, 0.80f}, {0.90f, 0.92f}, {0.90f, 1.00f}, {0.32f, 0.90f}}, color);
}

void Globe(GameObject& parent, Color color) {
  VectorIcon& icon = Icon(parent);
  const Vec2 c{0.5f, 0.5f};
  // Rings as two half bands each: every polygon stays simple for the triangulator.
  auto halfBand = [&](Vec2 inner, Vec2 outer, float from) {
    // The x and y radii are separate, so one helper draws both circular and elliptical bands.
    Points band;
    for (int i = 0; i <= 16; ++i) {
      const float a = from + kPi * static_cast<float>(i) / 16;
      band.push_back(c + Vec2{std::cos(a) * outer.x, std::sin(a) * outer.y});
    }
    for (int i = 16; i >= 0; --i) {
      const float a = from + kPi * static_cast<float>(i) / 16;
      band.push_back(c + Vec2{std::cos(a) * inner.x, std::sin(a) * inner.y});
    }
    icon.AddPolygon(band, color);
  };
  // Starting at -90 degrees gives the right half and at 90 degrees the left; the halves meet at
  // top and bottom. The meridian uses the outline's y radii, so it joins the outline at the poles.
  for (float from : {-kPi / 2, kPi / 2}) {
    halfBand({0.38f, 0.38f}, {0.46f, 0.46f}, from);  // the outline
    halfBand({0.13f, 0.38f}, {0.21f, 0.46f}, from);  // a meridian
  }
  icon.AddBox({0.08f, 0.46f}, {0.92f, 0.54f}, color);  // the equator
  icon.AddBox({0.46f, 0.08f}, {0.54f, 0.92f}, color);  // the central meridian
}

void Ghost(GameObject& parent, Color color, Color eyes) {
  VectorIcon& icon = Icon(parent);
  Points sheet;
  // The head, a half circle, then down the right side, a hem of three scallops, up the left.
  for (int i = 0; i <= 16; ++i) {
    const float a = kPi * static_cast<float>(i) / 16;
    sheet.push_back(Vec2{0.5f, 0.56f} + Vec2{std::cos(a), std::sin(a)} * 0.36f);
  }
  // The arc was built from right to left. Reversed, it ends at (0.86, 0.56), directly above the
  // next point, so the outline does not cross itself.
  std::reverse(sheet.begin(), sheet.end());
  sheet.push_back({0.86f, 0.10f});
  // Each scallop goes up to y 0.22 and back down to 0.10. The last one starts at x 0.38 and ends
  // at 0.14, directly below the head's left end, so the closing edge is the left side.
  for (int s = 0; s < 3; ++s) {
    const float x0 = 0.86f - 0.24f * static_cast<float>(s);
    sheet.push_back({x0 - 0.12f, 0.22f});
    sheet.push_back({x0 - 0.24f, 0.10f});
  }
  icon.AddPolygon(sheet, color);
  icon.AddCircle({0.38f, 0.58f}, 0.07f, eyes);
  icon.AddCircle({0.62f, 0.58f}, 0.07f, eyes);
}

void Shake(GameObject& parent, Color color, Color lens) {
  VectorIcon& icon = Icon(parent);
  // The body tilted a little, as if caught mid-shake, its lens and the shutter button.
  const float c = std::cos(0.18f), s = std::sin(0.18f);
  auto turn = [&](Vec2 p) {
    // Rotation about the centre of the square by 0.18 radians, roughly 10 degrees
    // counter-clockwise.
    const Vec2 d = p - Vec2{0.5f, 0.5f};
    return Vec2{0.5f + d.x * c - d.y * s, 0.5f + d.x * s + d.y * c};
  };
  icon.AddPolygon({turn({0.24f, 0.28f}), turn({0.76f, 0.28f}), turn({0.76f, 0.68f}), turn({0.24f, 0.68f})}, color);
  icon.AddPolygon({turn({0.34f, 0.68f}), turn({0.50f, 0.68f}), turn({0.47f, 0.76f}), turn({0.37f, 0.76f})}, color);
  // A circle looks the same at any angle, so turning its centre is enough.
  icon.AddCircle(turn({0.5f, 0.48f}), 0.13f, lens);
  icon.AddCircle(turn({0.5f, 0.48f}), 0.07f, color);
  // Motion marks either side.
  for (float side : {-1.0f, 1.0f})
    for (int m = 0; m < 2; ++m) {
      // The marks lie 0.36 and 0.46 from the middle. The outer one is shorter, from y 0.40 to 0.60
      // against 0.36 to 0.64.
      const float x = 0.5f + side * (0.36f + 0.1f * static_cast<float>(m)), y0 = 0.36f + 0.04f * m, y1 = 0.64f - 0.04f * m;
      icon.AddBox({x - 0.025f, y0}, {x + 0.025f, y1}, color, 0.02f);
    }
}

}  // namespace rl::garage_art
