/*
 * Builds the HUD's pictures as small trees of UI objects, mostly images made by Shape or, with a
 * point list added, by Poly. Every image made here has raycastTarget off. Children are created
 * back to front, so the order of the calls is also the order of overlap. Where the caller has to
 * move or wire something, the builder returns that part, such as the dial's needle or the pedal's
 * controller.
 */
#include "game/hud/hud_art.h"

#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"
#include "game/session/input_controller.h"
#include "game/widgets/widget_style.h"

namespace rl::hud_art {

namespace {

constexpr Color kOutline{0.05f, 0.07f, 0.12f, 1};

ui::Image& Shape(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                 ui::ImageShape shape, Color color, float outline = 0) {
  GameObject& go = ui::CreateUiObject(parent, name, anchor, position, size);
  auto* img = go.AddComponent<ui::Image>();
  img->shape = shape;
  img->color = color;
  img->raycastTarget = false;
  img->outlineWidth = outline;
  img->outlineColor = kOutline;
  return *img;
}

// The points are fractions of the image's rectangle with y up, so the same list fits any `size`.
ui::Image& Poly(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                std::vector<Vec2> points, Color color, float outline = 0) {
  ui::Image& img = Shape(parent, name, anchor, position, size, ui::ImageShape::Polygon, color, outline);
  img.polygon = std::move(points);
  return img;
}

}  // namespace

// The spout and the drop take their sizes from `size` and hang under the can, so the picture keeps
// its proportions. At 58 by 66 the drop is about 19.7 by 27.7.
ui::Image& Jerrycan(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
                    Vec2 size) {
  ui::Image& can = Poly(parent, name, anchor, position, size,
                        {{0.08f, 0}, {0.92f, 0}, {0.92f, 0.78f}, {0.72f, 1}, {0.34f, 1},
                         {0.34f, 0.86f}, {0.08f, 0.86f}},
                        Color(0.86f, 0.16f, 0.14f, 1), 3);
  can.gradient = true;
  can.gradientTop = Color(1, 0.55f, 0.5f, 1);
  can.gradientBottom = Color(0.85f, 0.85f, 0.85f, 1);
  GameObject& go = *can.gameObject();
  // The spout, then the white drop on the side.
  Poly(go, "Spout", {0, 1}, {size.x * 0.1f, -size.y * 0.05f}, {size.x * 0.28f, size.y * 0.2f},
       {{0, 0}, {0.7f, 0}, {1, 1}, {0.3f, 1}}, Color(0.25f, 0.25f, 0.28f, 1), 2);
  Poly(go, "Drop", {0.5f, 0.4f}, {0, 0}, {size.x * 0.34f, size.y * 0.42f},
       {{0.5f, 1}, {0.95f, 0.35f}, {0.8f, 0.08f}, {0.5f, 0}, {0.2f, 0.08f}, {0.05f, 0.35f}},
       Color(1, 1, 1, 0.95f));
  return can;
}

// The object's left edge is the mark, and its foot sits 16 below the middle of the parent's left
// side. Moving anchoredPosition.x therefore slides the whole flag along a bar without touching its
// height.
ui::RectTransform& CupFlag(GameObject& parent, const std::string& name, Color color) {
  GameObject& go = ui::CreateUiObject(parent, name, {0, 0.5f}, {0, -16}, {60, 76});
  ui::RectTransform& rect = ui::RectOf(go);
  rect.pivot = {0, 0};
  Shape(go, "Pole", {0, 0}, {-3, 0}, {6, 76}, ui::ImageShape::Rect, Color(0.92f, 0.93f, 0.96f, 1), 1.5f);
  // With the pivot on its left edge, the 6 wide pole at x = -3 covers -3 to 3 and so stands
  // centred on the mark. The pennant starts at 3, where the pole ends.
  ui::RectOf(*go.Find("Pole")).pivot = {0, 0};
  ui::Image& pennant = Poly(go, "Pennant", {0, 1}, {3, -4}, {52, 34},
                            {{0, 0}, {1, 0.5f}, {0, 1}}, color, 2.5f);
  ui::RectOf(*pennant.gameObject()).pivot = {0, 1};
  return rect;
}

// As with the flags, anchoredPosition.x counts from the parent's left edge, but here it places the
// middle of the car.
ui::RectTransform& CarSilhouette(GameObject& parent, const std::string& name) {
  GameObject& go = ui::CreateUiObject(parent, name, {0, 0.5f}, {0, -6}, {84, 46});
  ui::RectTransform& rect = ui::RectOf(go);
  rect.pivot = {0.5f, 0};
  Poly(go, "Body", {0.5f, 0.5f}, {0, 2}, {84, 42},
       {{0, 0.22f}, {1, 0.22f}, {1, 0.55f}, {0.84f, 0.62f}, {0.66f, 0.98f}, {0.3f, 0.98f},
        {0.2f, 0.62f}, {0, 0.55f}},
       Color(0.92f, 0.22f, 0.2f, 1), 3);
  // The car faces right, so the wheel left of the middle is the rear one. Both are made after the
  // body and cover its lower edge.
  for (float x : {0.22f, 0.78f}) {
    ui::Image& wheel = Shape(go, x < 0.5f ? "RearWheel" : "FrontWheel", {x, 0}, {0, 8}, {22, 22},
                             ui::ImageShape::Circle, Color(0.12f, 0.13f, 0.16f, 1), 2);
    wheel.outlineColor = Color(0.85f, 0.86f, 0.9f, 1);
  }
  return rect;
}

// The bars have a fixed size and do not follow the parent's: centres 32 apart and 18 wide, they
// leave a gap of 14.
void PauseGlyph(GameObject& parent) {
  for (float x : {-16.0f, 16.0f})
    Shape(parent, x < 0 ? "BarLeft" : "BarRight", {0.5f, 0.5f}, {x, 0}, {18, 56},
          ui::ImageShape::RoundedRect, style::Palette::Text)
        .cornerRadius = 5;
}

// The pedal object itself carries no image. It holds two complete looks as children, idle and
// pressed, and the PedalController gets references to both.
PedalController& Pedal(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pivot,
                       Vec2 position, Vec2 size, bool gas) {
  GameObject& go = ui::CreateUiObject(parent, name, anchor, position, size);
  ui::RectOf(go).pivot = pivot;
  auto* pedal = go.AddComponent<PedalController>();
  pedal->_image = &go;
  const Color rim = gas ? Color(0.35f, 0.85f, 0.45f, 1) : Color(0.95f, 0.35f, 0.3f, 1);
  // Builds one look. `shade` darkens its colours; `sink` both lowers the plate and makes it
  // smaller. A 260 by 300 pedal with a sink of 16 gets a pressed plate of 244 by 284, moved down
  // by 16.
  auto look = [&](const char* lookName, float shade, float sink) -> GameObject& {
    ui::Image& plate = Shape(go, lookName, {0.5f, 0.5f}, {0, -sink}, {size.x - sink, size.y - sink},
                             ui::ImageShape::RoundedRect, Color::White(), 4);
    plate.cornerRadius = 30;
    plate.gradient = true;
    plate.gradientTop = Color(0.42f, 0.48f, 0.58f, 0.92f).Scaled(shade);
    plate.gradientBottom = Color(0.22f, 0.26f, 0.34f, 0.92f).Scaled(shade);
    plate.outlineColor = rim.Scaled(shade);
    // No soft shadow: its layered fills would cost more than the rest of the HUD together on
    // the software renderer. The pressed look sinks and darkens instead.
    GameObject& p = *plate.gameObject();
    // Grip ribs, and an arrow that says which way the pedal drives.
    for (int i = 0; i < 4; ++i)
      Shape(p, "Rib" + std::to_string(i), {0.5f, 0.2f + 0.12f * i}, {0, 0},
            {(size.x - sink) * 0.62f, 10}, ui::ImageShape::RoundedRect,
            Color(0.1f, 0.12f, 0.16f, 0.55f))
          .cornerRadius = 5;
    // The ribs end at 0.56 of the height, which leaves the upper part of the plate free for the
    // arrow: up for gas, down for the brake.
    Poly(p, "Arrow", {0.5f, 0.82f}, {0, 0}, {56, 40},
         gas ? std::vector<Vec2>{{0, 0}, {1, 0}, {0.5f, 1}}
             : std::vector<Vec2>{{0, 1}, {1, 1}, {0.5f, 0}},
         rim.Scaled(shade), 2);
    return p;
  };
  pedal->_idle = &look("Idle", 1.0f, 0);
  GameObject& pressed = look("Pressed", 0.55f, 16);
  // A new pedal starts released, so only the idle look is active.
  pressed.SetActive(false);
  pedal->_pressed = &pressed;
  return *pedal;
}

// Angles are in degrees, counter-clockwise from straight up, and minAngle must be the larger one
// because the scale runs clockwise. The dial object needs its size before this call: the radius
// and the parts placed by it come from sizeDelta.x.
ui::RectTransform& Dial(GameObject& dial, float minAngle, float maxAngle) {
  const float d = ui::RectOf(dial).sizeDelta.x;
  const float r = d * 0.5f;
  auto* face = dial.AddComponent<ui::Image>();
  face->shape = ui::ImageShape::Circle;
  face->gradient = true;
  face->gradientTop = style::Palette::NavyRim;
  face->gradientBottom = style::Palette::Navy;
  face->outlineWidth = 5;
  face->outlineColor = Color(0.75f, 0.8f, 0.9f, 1);
  face->raycastTarget = false;

  // The red zone: a clockwise sweep from 6,000 to the end of the scale, turned so that its
  // start (the top of the circle) lies on the 6,000 mark; a face-coloured disc leaves a ring.
  const float redStart = minAngle + (maxAngle - minAngle) * 0.75f;
  ui::Image& red = Shape(dial, "RedZone", {0.5f, 0.5f}, {0, 0}, {d - 16, d - 16},
                         ui::ImageShape::Circle, Color(0.95f, 0.2f, 0.2f, 1));
  red.fillMethod = ui::FillMethod::Radial360;
  red.fillClockwise = true;
  // The angle falls along the scale, so start minus end is positive: (-67.5 + 135) / 360 = 0.1875
  // of a circle.
  red.fillAmount = (redStart - maxAngle) / 360.0f;
  red.gameObject()->transform().SetLocalRotation(redStart);
  // Its diameter is 32 less than the red disc's, so a ring 16 wide stays visible. It has to come
  // after the red disc and before the ticks, or it would hide them.
  Shape(dial, "Inner", {0.5f, 0.5f}, {0, 0}, {d - 48, d - 48}, ui::ImageShape::Circle,
        style::Palette::Navy);

  for (int i = 0; i <= 8; ++i) {
    const float angle = minAngle + (maxAngle - minAngle) * static_cast<float>(i) / 8;
    const Vec2 dir = Vec2{0, 1}.Rotated(angle);
    // The pivot at the tick's lower end makes it grow outwards from r - 46. On a 250 dial it runs
    // from 79 to 101, just up to the inner edge of the red ring.
    ui::Image& tick = Shape(dial, "Tick" + std::to_string(i), {0.5f, 0.5f}, dir * (r - 46), {6, 22},
                            ui::ImageShape::Rect, i >= 6 ? Color(1, 0.6f, 0.55f, 1) : style::Palette::Text);
    ui::RectOf(*tick.gameObject()).pivot = {0.5f, 0};
    tick.gameObject()->transform().SetLocalRotation(angle);
    // The number sits further in on the same ray. It is not turned like the tick, so the digits
    // stay upright.
    GameObject& num = ui::CreateUiObject(dial, "Number" + std::to_string(i), {0.5f, 0.5f},
                                         dir * (r - 72), {40, 32});
    auto* label = num.AddComponent<ui::Label>();
    label->text = std::to_string(i);
    label->fontSize = 24;
    label->bold = true;
    label->color = i >= 6 ? Color(1, 0.6f, 0.55f, 1) : style::Palette::TextMuted;
  }
  ui::Image& needle = Poly(dial, "Needle", {0.5f, 0.5f}, {0, 0}, {16, r * 0.86f},
                           {{0.1f, 0}, {0.9f, 0}, {0.62f, 1}, {0.38f, 1}}, Color(1, 0.42f, 0.1f, 1), 1.5f);
  // A tenth of the needle lies behind the pivot as a tail. With r = 125 it is 107.5 long and its
  // tip reaches 96.75, just short of the ring. The hub, made next, covers the turning point.
  ui::RectOf(*needle.gameObject()).pivot = {0.5f, 0.1f};
  Shape(dial, "Hub", {0.5f, 0.5f}, {0, 0}, {34, 34}, ui::ImageShape::Circle,
        Color(0.85f, 0.87f, 0.92f, 1), 3);
  return ui::RectOf(*needle.gameObject());
}

}  // namespace rl::hud_art
