#pragma once
// A line (or lines) of UTF-8 text in its rectangle. The text is rasterised at the screen's
// real pixel size (fontSize canvas units * the canvas scale), and only again when the text,
// size, weight, outline, shadow or wrap width actually changes: a HUD may set the same text
// every frame for free. The colour is a tint applied when drawing, so colour flashes and fades
// never rasterise. Text never auto-sizes; it is placed by `alignment` and may overflow.
#include <string>

#include "engine/core/object.h"
#include "engine/render/text_texture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_anchor.h"

namespace rl::ui {

class Label : public ComponentT<Label, Graphic> {
 public:
  // Labels are read, not clicked: by default they let pointers through to what is beneath.
  Label();

  std::string text;
  float fontSize = 36;  // canvas units
  bool bold = false;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  float outlineWidth = 0;  // canvas units; 0 = none (2 over the world per the look)
  Color outlineColor{0.05f, 0.07f, 0.12f, 1};
  Vec2 shadowOffset{0, 0};  // canvas units, y up; {0,0} = none
  Color shadowColor{0, 0, 0, 0.6f};
  bool wrap = false;  // wrap at the rectangle's width

  // How many times the text was really rasterised (tests, profiling).
  int rasterizations() const;
  // The text's size in canvas units at the current screen (rasterises when needed).
  Vec2 preferredSize();

  void DrawGraphic(DrawList& list, const GraphicContext& ctx) override;

 private:
  void ApplyStyle(float scaleFactor);
  Transient<TextTexture> texture_;
};

}  // namespace rl::ui
