#include "game/garage/garage_art.h"

#include <cmath>
#include <vector>

#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"
#include "game/widgets/widget_style.h"

namespace rl::garage_art {

namespace {

using Points = std::vector<Vec2>;

constexpr Color kInk = style::Palette::Text;
constexpr Color kDark{0.11f, 0.14f, 0.22f, 1};
constexpr Color kSteel{0.70f, 0.74f, 0.82f, 1};
constexpr Color kRed{0.88f, 0.27f, 0.17f, 1};

// A child covering the rectangle from `min` to `max` (fractions of the parent).
GameObject& Piece(GameObject& parent, const std::string& name, Vec2 min = {0, 0},
                  Vec2 max = {1, 1}) {
  GameObject& go = ui::CreateUiObject(parent, name);
  ui::RectTransform& rect = ui::RectOf(go);
  rect.anchorMin = min;
  rect.anchorMax = max;
  rect.sizeDelta = {0, 0};
  rect.anchoredPosition = {0, 0};
  return go;
}

ui::Image& Fill(GameObject& go, ui::ImageShape shape, Color color) {
  auto* img = go.AddComponent<ui::Image>();
  img->shape = shape;
  img->color = color;
  img->raycastTarget = false;
  return *img;
}

ui::Image& Poly(GameObject& parent, const std::string& name, Points points, Color color) {
  ui::Image& img = Fill(Piece(parent, name), ui::ImageShape::Polygon, color);
  img.polygon = std::move(points);
  return img;
}

ui::Image& Disc(GameObject& parent, const std::string& name, Vec2 centre, float radius,
                Color color) {
  return Fill(Piece(parent, name, centre - Vec2{radius, radius}, centre + Vec2{radius, radius}),
              ui::ImageShape::Circle, color);
}

ui::Image& Box(GameObject& parent, const std::string& name, Vec2 min, Vec2 max, Color color,
               float corner = 0) {
  ui::Image& img = Fill(Piece(parent, name, min, max),
                        corner > 0 ? ui::ImageShape::RoundedRect : ui::ImageShape::Rect, color);
  img.cornerRadius = corner;
  return img;
}

// A straight bar of `width` from a to b, as a quad.
Points Bar(Vec2 a, Vec2 b, float width) {
  Vec2 d = b - a;
  const float len = std::sqrt(d.x * d.x + d.y * d.y);
  if (len <= 0) return {a, a, a};
  Vec2 n{-d.y / len * width / 2, d.x / len * width / 2};
  return {a + n, b + n, b - n, a - n};
}

// A toothed wheel around `centre`.
Points GearOutline(Vec2 centre, float outer, float inner, int teeth) {
  Points out;
  const float step = 2 * kPi / static_cast<float>(teeth);
  for (int i = 0; i < teeth; ++i) {
    const float a = static_cast<float>(i) * step;
    for (auto [da, r] : {std::pair{-0.30f, inner}, {-0.18f, outer}, {0.18f, outer}, {0.30f, inner}})
      out.push_back(centre + Vec2{std::cos(a + da * step * 1.6f), std::sin(a + da * step * 1.6f)} * r);
  }
  return out;
}

void EngineIcon(GameObject& icon) {
  // Block, cylinder head, air intake and a fan housing on the side.
  Poly(icon, "Block", {{0.10f, 0.20f}, {0.78f, 0.20f}, {0.78f, 0.60f}, {0.10f, 0.60f}}, kInk);
  Poly(icon, "Head", {{0.18f, 0.60f}, {0.70f, 0.60f}, {0.70f, 0.74f}, {0.18f, 0.74f}}, kInk);
  Poly(icon, "Intake", {{0.36f, 0.74f}, {0.52f, 0.74f}, {0.52f, 0.88f}, {0.36f, 0.88f}}, kInk);
  Poly(icon, "Cap", {{0.28f, 0.86f}, {0.60f, 0.86f}, {0.60f, 0.93f}, {0.28f, 0.93f}}, kInk);
  Poly(icon, "Fan", {{0.78f, 0.30f}, {0.92f, 0.26f}, {0.92f, 0.54f}, {0.78f, 0.50f}}, kInk);
  for (int i = 0; i < 3; ++i) {
    const float x = 0.20f + 0.18f * static_cast<float>(i);
    Box(icon, "Vent" + std::to_string(i), {x, 0.30f}, {x + 0.10f, 0.50f}, kDark, 3);
  }
}

void TransmissionIcon(GameObject& icon) {
  Poly(icon, "BigGear", GearOutline({0.40f, 0.44f}, 0.36f, 0.28f, 10), kInk);
  Disc(icon, "BigHole", {0.40f, 0.44f}, 0.11f, kDark);
  Poly(icon, "SmallGear", GearOutline({0.78f, 0.78f}, 0.19f, 0.13f, 7), kSteel);
  Disc(icon, "SmallHole", {0.78f, 0.78f}, 0.05f, kDark);
}

void SuspensionIcon(GameObject& icon) {
  Box(icon, "Top", {0.22f, 0.84f}, {0.78f, 0.94f}, kInk, 4);
  Box(icon, "Bottom", {0.22f, 0.06f}, {0.78f, 0.16f}, kInk, 4);
  Box(icon, "Rod", {0.45f, 0.16f}, {0.55f, 0.84f}, kSteel);
  // The coil: a zigzag of bars from the bottom plate to the top one.
  const int turns = 6;
  for (int i = 0; i < turns; ++i) {
    const float y0 = 0.18f + 0.64f * static_cast<float>(i) / turns;
    const float y1 = 0.18f + 0.64f * static_cast<float>(i + 1) / turns;
    const Vec2 a{i % 2 == 0 ? 0.24f : 0.76f, y0};
    const Vec2 b{i % 2 == 0 ? 0.76f : 0.24f, y1};
    Poly(icon, "Coil" + std::to_string(i), Bar(a, b, 0.085f), i % 2 == 0 ? kInk : kSteel);
  }
}

void WheelsIcon(GameObject& icon) {
  ui::Image& tyre = Disc(icon, "Tyre", {0.5f, 0.5f}, 0.46f, kDark);
  tyre.outlineWidth = 3;
  tyre.outlineColor = kInk;
  // Tread blocks around the tyre.
  for (int i = 0; i < 12; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / 12;
    const Vec2 dir{std::cos(a), std::sin(a)};
    Poly(icon, "Tread" + std::to_string(i),
         Bar(Vec2{0.5f, 0.5f} + dir * 0.36f, Vec2{0.5f, 0.5f} + dir * 0.43f, 0.07f), kSteel);
  }
  Disc(icon, "Rim", {0.5f, 0.5f}, 0.27f, kInk);
  for (int i = 0; i < 5; ++i) {
    const float a = kPi / 2 + 2 * kPi * static_cast<float>(i) / 5;
    Poly(icon, "Spoke" + std::to_string(i),
         Bar({0.5f, 0.5f}, Vec2{0.5f, 0.5f} + Vec2{std::cos(a), std::sin(a)} * 0.24f, 0.06f), kDark);
  }
  Disc(icon, "Hub", {0.5f, 0.5f}, 0.08f, kSteel);
}

void BrakesIcon(GameObject& icon) {
  Disc(icon, "Disc", {0.46f, 0.46f}, 0.40f, kSteel).outlineWidth = 0;
  Disc(icon, "Face", {0.46f, 0.46f}, 0.32f, kInk);
  for (int i = 0; i < 6; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / 6;
    Disc(icon, "Hole" + std::to_string(i),
         Vec2{0.46f, 0.46f} + Vec2{std::cos(a), std::sin(a)} * 0.22f, 0.035f, kDark);
  }
  Disc(icon, "Hub", {0.46f, 0.46f}, 0.11f, kDark);
  // The caliper gripping the disc's upper right edge.
  Points caliper;
  for (int i = 0; i <= 8; ++i) {
    const float a = kPi * (0.05f + 0.40f * static_cast<float>(i) / 8);
    caliper.push_back(Vec2{0.46f, 0.46f} + Vec2{std::cos(a), std::sin(a)} * 0.50f);
  }
  for (int i = 8; i >= 0; --i) {
    const float a = kPi * (0.05f + 0.40f * static_cast<float>(i) / 8);
    caliper.push_back(Vec2{0.46f, 0.46f} + Vec2{std::cos(a), std::sin(a)} * 0.30f);
  }
  ui::Image& c = Poly(icon, "Caliper", caliper, kRed);
  c.outlineWidth = 2;
  c.outlineColor = kDark;
}

void FuelIcon(GameObject& icon) {
  ui::Image& can = Poly(icon, "Can",
                        {{0.16f, 0.06f}, {0.80f, 0.06f}, {0.80f, 0.80f}, {0.58f, 0.80f},
                         {0.34f, 0.62f}, {0.16f, 0.62f}},
                        kRed);
  can.outlineWidth = 2;
  can.outlineColor = kDark;
  Poly(icon, "Handle", {{0.42f, 0.80f}, {0.80f, 0.80f}, {0.80f, 0.94f}, {0.52f, 0.94f}}, kRed);
  Box(icon, "Grip", {0.56f, 0.83f}, {0.74f, 0.90f}, kDark, 2);
  Poly(icon, "Spout", Bar({0.22f, 0.64f}, {0.10f, 0.86f}, 0.09f), kSteel);
  // A white drop on the side.
  Points drop;
  for (int i = 0; i <= 16; ++i) {
    const float a = kPi * (-0.25f + 1.5f * static_cast<float>(i) / 16);
    drop.push_back(Vec2{0.48f, 0.28f} + Vec2{std::cos(a - kPi / 4), std::sin(a - kPi / 4)} * 0.12f);
  }
  drop.push_back({0.48f, 0.54f});
  Poly(icon, "Drop", drop, kInk);
}

}  // namespace

ui::Image& UpgradeIcon(GameObject& parent, UpgradeType kind) {
  GameObject& icon = Piece(parent, "Icon");
  ui::Image& root = Fill(icon, ui::ImageShape::Rect, Color(0, 0, 0, 0));
  switch (kind) {
    case UpgradeType::Engine: EngineIcon(icon); break;
    case UpgradeType::Transmission: TransmissionIcon(icon); break;
    case UpgradeType::Suspension: SuspensionIcon(icon); break;
    case UpgradeType::Wheels: WheelsIcon(icon); break;
    case UpgradeType::Breaks: BrakesIcon(icon); break;
    case UpgradeType::Fuel: FuelIcon(icon); break;
    case UpgradeType::None: break;
  }
  return root;
}

std::shared_ptr<Texture> MarkTexture(bool lit) {
  // A pill, drawn large and smoothed down, with a rim a shade darker than its fill.
  constexpr int kW = 96, kH = 40;
  const Color fill = lit ? style::Palette::Gold : Color(0.10f, 0.13f, 0.21f, 1);
  const Color rim = lit ? style::Palette::GoldDark : style::Palette::NavyRim;
  std::vector<uint8_t> px(kW * kH * 4);
  const float r = kH / 2.0f;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const float cx = std::clamp(x + 0.5f, r, kW - r);
      const float dx = x + 0.5f - cx, dy = y + 0.5f - r;
      const float d = std::sqrt(dx * dx + dy * dy);  // distance from the pill's spine
      const float coverage = std::clamp(r - d, 0.0f, 1.0f);
      const float rimMix = std::clamp(d - (r - 5.0f), 0.0f, 1.0f);
      Color c = Color::Lerp(fill, rim, rimMix);
      uint8_t* p = &px[static_cast<size_t>((y * kW + x) * 4)];
      p[0] = static_cast<uint8_t>(c.r * 255);
      p[1] = static_cast<uint8_t>(c.g * 255);
      p[2] = static_cast<uint8_t>(c.b * 255);
      p[3] = static_cast<uint8_t>(coverage * 255);
    }
  return Texture::FromPixels(kW, kH, px.data());
}

void Chevron(GameObject& parent, bool pointsRight, Color color) {
  Points p = {{0.30f, 0.12f}, {0.72f, 0.50f}, {0.30f, 0.88f}, {0.22f, 0.78f}, {0.52f, 0.50f},
              {0.22f, 0.22f}};
  if (!pointsRight)
    for (auto& v : p) v.x = 1 - v.x;
  Poly(parent, "Chevron", p, color);
}

void Padlock(GameObject& parent) {
  // Shackle: a thick arch above the body.
  Points shackle;
  for (int i = 0; i <= 16; ++i) {
    const float a = kPi * static_cast<float>(i) / 16;
    shackle.push_back(Vec2{0.5f, 0.56f} + Vec2{std::cos(a) * 0.27f, std::sin(a) * 0.30f});
  }
  for (int i = 16; i >= 0; --i) {
    const float a = kPi * static_cast<float>(i) / 16;
    shackle.push_back(Vec2{0.5f, 0.56f} + Vec2{std::cos(a) * 0.17f, std::sin(a) * 0.20f});
  }
  ui::Image& arch = Poly(parent, "Shackle", shackle, kSteel);
  arch.outlineWidth = 3;
  arch.outlineColor = kDark;
  ui::Image& body = Box(parent, "Body", {0.14f, 0.06f}, {0.86f, 0.58f}, style::Palette::Gold, 14);
  body.gradient = true;
  body.gradientTop = Color(1.0f, 0.86f, 0.45f, 1);
  body.gradientBottom = style::Palette::Gold.Scaled(0.85f);
  body.outlineWidth = 4;
  body.outlineColor = style::Palette::GoldDark;
  Disc(parent, "Keyhole", {0.5f, 0.36f}, 0.07f, kDark);
  Poly(parent, "KeySlot", {{0.46f, 0.34f}, {0.54f, 0.34f}, {0.57f, 0.16f}, {0.43f, 0.16f}}, kDark);
}

void Gear(GameObject& parent, Color color) {
  Poly(parent, "Gear", GearOutline({0.5f, 0.5f}, 0.46f, 0.35f, 8), color);
  Disc(parent, "Hole", {0.5f, 0.5f}, 0.16f, style::Palette::Slate);
}

void BackArrow(GameObject& parent, Color color) {
  Poly(parent, "Arrow",
       {{0.10f, 0.50f}, {0.46f, 0.86f}, {0.46f, 0.64f}, {0.90f, 0.64f}, {0.90f, 0.36f},
        {0.46f, 0.36f}, {0.46f, 0.14f}},
       color);
}

void Cross(GameObject& parent, Color color) {
  Poly(parent, "Bar1", Bar({0.18f, 0.18f}, {0.82f, 0.82f}, 0.16f), color);
  Poly(parent, "Bar2", Bar({0.18f, 0.82f}, {0.82f, 0.18f}, 0.16f), color);
}

void PlayTriangle(GameObject& parent, Color color) {
  Poly(parent, "Play", {{0.12f, 0.06f}, {0.94f, 0.50f}, {0.12f, 0.94f}}, color);
}

void Speaker(GameObject& parent, Color color) {
  Poly(parent, "Cone",
       {{0.06f, 0.36f}, {0.26f, 0.36f}, {0.50f, 0.14f}, {0.50f, 0.86f}, {0.26f, 0.64f},
        {0.06f, 0.64f}},
       color);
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
    Poly(parent, "Wave" + std::to_string(w), arc, color);
  }
}

void Note(GameObject& parent, Color color) {
  Fill(Piece(parent, "Head1", {0.08f, 0.08f}, {0.40f, 0.34f}), ui::ImageShape::Circle, color);
  Fill(Piece(parent, "Head2", {0.58f, 0.20f}, {0.90f, 0.46f}), ui::ImageShape::Circle, color);
  Box(parent, "Stem1", {0.32f, 0.20f}, {0.40f, 0.90f}, color);
  Box(parent, "Stem2", {0.82f, 0.32f}, {0.90f, 1.00f}, color);
  Poly(parent, "Beam", {{0.32f, 0.80f}, {0.90f, 0.92f}, {0.90f, 1.00f}, {0.32f, 0.90f}}, color);
}

}  // namespace rl::garage_art
