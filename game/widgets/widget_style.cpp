/*
 * Builds the game's widgets in code by attaching engine UI components to game objects and filling
 * in their look. Panel and Knob decorate an object the caller already has, while the buttons,
 * labels and coin first create a child under the given parent. Both button builders go through one
 * shared helper and differ in the three colours they hand it. Apart from the focus ring, which is
 * a plain value, each builder returns a reference to the component or object it made, so the
 * caller can go on adjusting it.
 */
#include "game/widgets/widget_style.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"

namespace rl::style {

namespace {

// Corner radius and caption size both follow the height up to a cap. A 50-high button gets a
// radius of 25 and a font of 21; a 110-high one stops at 28 and 44.
ui::Button& RoundedButton(GameObject& parent, const std::string& name, const std::string& caption,
                          Vec2 anchor, Vec2 position, Vec2 size, Color top, Color bottom,
                          Color rim) {
  GameObject& go = ui::CreateUiObject(parent, name, anchor, position, size);
  auto* face = go.AddComponent<ui::Image>();
  face->shape = ui::ImageShape::RoundedRect;
  // Half the height gives fully round ends. Above a height of 56 the cap takes over and the sides
  // keep a straight stretch.
  face->cornerRadius = std::min(size.y * 0.5f, 28.0f);
  face->gradient = true;
  face->gradientTop = top;
  face->gradientBottom = bottom;
  face->outlineWidth = 3;
  face->outlineColor = rim;
  face->shadow = true;
  face->shadowOffset = {0, -6};
  face->shadowSoftness = 6;
  auto* button = go.AddComponent<ui::Button>();
  button->targetGraphic = face;

  GameObject& text = ui::CreateUiObject(go, "Caption");
  // The caption fills the button's rectangle, so it needs no size of its own.
  ui::RectOf(text).StretchToParent();
  auto* label = text.AddComponent<ui::Label>();
  label->text = caption;
  label->bold = true;
  // Width plays no part here, so a long caption is not shrunk to fit.
  label->fontSize = std::min(44.0f, size.y * 0.42f);
  label->color = Palette::Text;
  label->shadowOffset = {0, -2};
  label->shadowColor = Color(0, 0, 0, 0.35f);
  return *button;
}

}  // namespace

// Adds the image to the object as it stands; position and size stay the caller's job.
ui::Image& Panel(GameObject& go) {
  auto* panel = go.AddComponent<ui::Image>();
  panel->shape = ui::ImageShape::RoundedRect;
  panel->cornerRadius = 24;
  panel->color = Palette::Navy;
  panel->outlineWidth = 4;
  panel->outlineColor = Palette::NavyRim;
  panel->shadow = true;
  panel->shadowOffset = {0, -12};
  panel->shadowSoftness = 18;
  panel->shadowColor = Color(0, 0, 0, 0.45f);
  return *panel;
}

ui::Button& PrimaryButton(GameObject& parent, const std::string& name, const std::string& caption,
                          Vec2 anchor, Vec2 position, Vec2 size) {
  return RoundedButton(parent, name, caption, anchor, position, size, Palette::OrangeTop,
                       Palette::OrangeBottom, Color(0.62f, 0.27f, 0.0f, 1));
}

ui::Button& SecondaryButton(GameObject& parent, const std::string& name,
                            const std::string& caption, Vec2 anchor, Vec2 position, Vec2 size) {
  // Top and rim are both derived from Slate, so changing that one colour shifts the whole button.
  // The primary button's rim is a constant of its own and has to be changed by hand.
  return RoundedButton(parent, name, caption, anchor, position, size, Palette::Slate.Scaled(1.12f),
                       Palette::Slate, Palette::Slate.Scaled(0.6f));
}

ui::Label& Title(GameObject& parent, const std::string& name, const std::string& text, Vec2 anchor,
                 Vec2 position, Vec2 size, float fontSize) {
  GameObject& go = ui::CreateUiObject(parent, name, anchor, position, size);
  auto* label = go.AddComponent<ui::Label>();
  label->text = text;
  label->bold = true;
  label->fontSize = fontSize;
  label->color = Palette::Text;
  label->outlineWidth = 2;
  label->outlineColor = Palette::Outline;
  return *label;
}

ui::Label& Body(GameObject& parent, const std::string& name, const std::string& text, Vec2 anchor,
                Vec2 position, Vec2 size, float fontSize) {
  GameObject& go = ui::CreateUiObject(parent, name, anchor, position, size);
  auto* label = go.AddComponent<ui::Label>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = Palette::TextMuted;
  label->wrap = true;
  return *label;
}

ui::Image& Knob(GameObject& go) {
  auto* knob = go.AddComponent<ui::Image>();
  knob->shape = ui::ImageShape::Circle;
  knob->gradient = true;
  knob->gradientTop = Color::White();
  knob->gradientBottom = Color(0.82f, 0.86f, 0.93f, 1);
  knob->outlineWidth = 3;
  knob->outlineColor = Palette::Outline;
  knob->raycastTarget = false;
  return *knob;
}

ui::FocusRingStyle FocusRing() {
  ui::FocusRingStyle ring;
  ring.color = Palette::Gold;
  ring.width = 7;
  ring.padding = 9;
  ring.glow = Palette::Gold.WithAlpha(0.3f);
  return ring;
}

// The inner ring scales with the diameter (50 gives a ring of 29), but the outline widths are
// fixed, so small coins look heavier at the rim.
GameObject& CoinGlyph(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
                      float diameter) {
  GameObject& coin = ui::CreateUiObject(parent, name, anchor, position, {diameter, diameter});
  auto* face = coin.AddComponent<ui::Image>();
  face->shape = ui::ImageShape::Circle;
  face->gradient = true;
  face->gradientTop = Color(1.0f, 0.88f, 0.45f, 1);
  face->gradientBottom = Palette::Gold;
  face->outlineWidth = 3;
  face->outlineColor = Palette::GoldDark;
  face->raycastTarget = false;
  GameObject& ring = ui::CreateUiObject(coin, "Ring", {0.5f, 0.5f}, {0, 0},
                                        {diameter * 0.58f, diameter * 0.58f});
  auto* inner = ring.AddComponent<ui::Image>();
  inner->shape = ui::ImageShape::Circle;
  // A transparent fill leaves just the outline, with the coin's gradient showing through.
  inner->color = Color(0, 0, 0, 0);
  inner->outlineWidth = 2.5f;
  inner->outlineColor = Palette::GoldDark;
  // Both circles opt out of raycasts, so a coin laid over a button does not take its press.
  inner->raycastTarget = false;
  return coin;
}

}  // namespace rl::style
