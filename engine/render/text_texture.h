#pragma once
// A piece of text turned into a texture, redone ONLY when what it shows changes: the text,
// font weight, size, colour, outline, shadow or wrap width. Setting a value to what it already
// is costs nothing, so a label may set its text every frame. rasterizations() counts the real
// work for tests and profiling.
//
// Rasterisation is lazy: the first texture()/size()/Draw after a change does it.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/affine.h"
#include "engine/render/font.h"

namespace rl {

class DrawList;
class Texture;

struct TextStyle {
  FontWeight weight = FontWeight::Regular;
  int size = 24;  // pixels
  Color color = Color::White();
  int outline = 0;  // pixels of outline around the glyphs (0: none)
  Color outlineColor = Color::Black();
  Vec2 shadowOffset{0, 0};  // pixels, y down; {0,0}: no shadow
  Color shadowColor = Color(0, 0, 0, 0.6f);
  int wrapWidth = 0;  // pixels; 0: one line per '\n'
  bool operator==(const TextStyle&) const = default;
};

enum class TextAlign { Left, Center, Right };

class TextTexture {
 public:
  TextTexture();
  explicit TextTexture(std::string text, TextStyle style = {});
  ~TextTexture();
  TextTexture(const TextTexture& o);
  TextTexture& operator=(const TextTexture& o);

  void SetText(std::string_view utf8);
  void SetStyle(const TextStyle& style);
  void SetSize(int pixels);
  void SetColor(Color c);
  void SetWeight(FontWeight w);
  void SetOutline(int pixels, Color color);
  void SetShadow(Vec2 offset, Color color);
  void SetWrapWidth(int pixels);
  void SetAlign(TextAlign a);

  const std::string& text() const { return text_; }
  const TextStyle& style() const { return style_; }

  // Size of the rasterised text in pixels (rasterises if needed); {0,0} for empty text.
  Vec2 size();
  // The texture (rasterises if needed); null for empty text or without a font.
  const Texture* texture();
  // Draws with the top-left corner at `topLeft` (local space of the draw list).
  void Draw(DrawList& list, Vec2 topLeft, Color tint = Color::White());
  // Draws aligned inside `box`: horizontally by `align`, vertically centred.
  void DrawInRect(DrawList& list, const Rect& box, TextAlign align, Color tint = Color::White());

  int rasterizations() const { return rasterizations_; }

 private:
  void Refresh();

  std::string text_;
  TextStyle style_;
  TextAlign align_ = TextAlign::Left;
  bool dirty_ = true;
  int rasterizations_ = 0;
  std::shared_ptr<Texture> texture_;
};

}  // namespace rl
