/*
 * Turns a label's text and style into a TextTexture at pixel scale and draws it as one tinted
 * quad. Measuring and drawing both run ApplyStyle first, so the size they read matches the current
 * fields, then divide by the same scale to return to canvas units.
 */
#include "engine/ui/label.h"

#include <cmath>

#include "engine/render/draw_list.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace rl::ui {

Label::Label() { raycastTarget = false; }

int Label::rasterizations() const { return texture_->rasterizations(); }

void Label::ApplyStyle(float scale) {
  // Glyphs are rasterised white and tinted when drawn: colour fades and flashes cost nothing.
  TextStyle style;
  style.weight = bold ? FontWeight::Bold : FontWeight::Regular;
  style.size = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
  style.color = Color::White();
  // A thin outline keeps at least one pixel: width 2 at scale 0.2 rounds to 0 and is raised to 1.
  style.outline = outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(outlineWidth * scale))) : 0;
  style.outlineColor = outlineColor;
  // Y changes sign because the field counts upwards: {0, -6} at scale 0.5 becomes {0, 3}.
  style.shadowOffset = {std::round(shadowOffset.x * scale), std::round(-shadowOffset.y * scale)};
  style.shadowColor = shadowColor;
  style.wrapWidth = wrap ? std::max(1, static_cast<int>(rectTransform().width() * scale)) : 0;
  TextTexture& t = *texture_;
  t.SetText(text);
  t.SetStyle(style);
  const float ax = AnchorX(alignment);
  t.SetAlign(ax < 0.25f ? TextAlign::Left : ax > 0.75f ? TextAlign::Right : TextAlign::Center);
}

Vec2 Label::preferredSize() {
  Canvas* c = canvas();
  const float scale = c ? c->scaleFactor() : 1.0f;
  ApplyStyle(scale);
  return texture_->size() / scale;
}

void Label::DrawGraphic(DrawList& list, const GraphicContext& ctx) {
  if (text.empty()) return;
  ApplyStyle(ctx.scaleFactor);
  TextTexture& t = *texture_;
  const Texture* tex = t.texture();
  if (!tex) return;
  const Vec2 px = t.size();
  const float w = px.x / ctx.scaleFactor, h = px.y / ctx.scaleFactor;
  const Rect r = rectTransform().rect();
  // Text wider than the rectangle makes the slack negative: 140 in 100 with an anchor of 0.5
  // starts 20 units left of r.x.
  const float x = r.x + (r.w - w) * AnchorX(alignment);
  const float y = r.y + (r.h - h) * AnchorY(alignment);
  Color c = drawColor();
  c.a *= ctx.alpha;
  list.AddTexturedQuad(tex, {Vec2{x, y + h}, Vec2{x + w, y + h}, Vec2{x + w, y}, Vec2{x, y}}, {0, 0, 1, 1},
                       c);
}

}  // namespace rl::ui
