/*
 * Renders styled text into a texture and draws it through a draw list. The setters only record a
 * change and mark the texture dirty; Refresh does the costly work when size(), texture() or a draw
 * call next needs the result. It renders the body, adds outline and shadow as further layers, and
 * hands the combined surface to the texture.
 */
#include "engine/render/text_texture.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

namespace rl {
namespace {

SDL_Color ToSdl(Color c) {
  // Clamping first keeps values beyond 1 from wrapping around in the 8-bit channel; 0.5 becomes
  // 127.5 and rounds to 128.
  auto ch = [](float v) { return static_cast<Uint8>(std::lround(mathf::Clamp01(v) * 255.0f)); };
  return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

int ToTtfAlign(TextAlign a) {
  switch (a) {
    case TextAlign::Center: return TTF_WRAPPED_ALIGN_CENTER;
    case TextAlign::Right: return TTF_WRAPPED_ALIGN_RIGHT;
    default: return TTF_WRAPPED_ALIGN_LEFT;
  }
}

// One rendering of the text with `font` in `color`: wrapped on '\n' (and at wrapWidth).
SDL_Surface* RenderWith(TTF_Font* font, const std::string& text, Color color, int wrap,
                        TextAlign align) {
  // Alignment is stored in the font itself, so it is set before each rendering in case another
  // text left a different one.
  TTF_SetFontWrappedAlign(font, ToTtfAlign(align));
  // A wrap of 0 breaks at newlines only. Negative widths are raised to 0, as the unsigned cast
  // would make them huge.
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), ToSdl(color),
                                                  static_cast<Uint32>(std::max(wrap, 0)));
  if (!s) return nullptr;
  // Brings the surface to the pixel format of the layer canvas. The first surface is freed even if
  // the conversion fails, and the caller then gets null.
  if (s->format->format != SDL_PIXELFORMAT_RGBA32) {
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    s = c;
  }
  return s;
}

void Blit(SDL_Surface* src, SDL_Surface* dst, int x, int y) {
  SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
  SDL_Rect at{x, y, src->w, src->h};
  SDL_BlitSurface(src, nullptr, dst, &at);
}

}  // namespace

TextTexture::TextTexture() = default;
TextTexture::TextTexture(std::string text, TextStyle style)
    : text_(std::move(text)), style_(style) {}
TextTexture::~TextTexture() = default;

// A copy shares nothing: it rasterises its own texture when first drawn.
TextTexture::TextTexture(const TextTexture& o) : text_(o.text_), style_(o.style_), align_(o.align_) {}
TextTexture& TextTexture::operator=(const TextTexture& o) {
  if (this != &o) {
    // Going through the setters means that assigning equal content keeps the current texture and
    // causes no new rendering.
    SetText(o.text_);
    SetStyle(o.style_);
    SetAlign(o.align_);
  }
  return *this;
}

void TextTexture::SetText(std::string_view utf8) {
  if (utf8 == text_) return;
  text_.assign(utf8);
  dirty_ = true;
}

void TextTexture::SetStyle(const TextStyle& style) {
  if (style == style_) return;
  style_ = style;
  dirty_ = true;
}

void TextTexture::SetSize(int pixels) {
  // This and the setters below edit a copy and leave the comparison to SetStyle, so setting the
  // same value again costs no rendering.
  TextStyle s = style_;
  s.size = pixels;
  SetStyle(s);
}
void TextTexture::SetColor(Color c) {
  TextStyle s = style_;
  s.color = c;
  SetStyle(s);
}
void TextTexture::SetWeight(FontWeight w) {
  TextStyle s = style_;
  s.weight = w;
  SetStyle(s);
}
void TextTexture::SetOutline(int pixels, Color color) {
  TextStyle s = style_;
  s.outline = pixels;
  s.outlineColor = color;
  SetStyle(s);
}
void TextTexture::SetShadow(Vec2 offset, Color color) {
  TextStyle s = style_;
  s.shadowOffset = offset;
  s.shadowColor = color;
  SetStyle(s);
}
void TextTexture::SetWrapWidth(int pixels) {
  TextStyle s = style_;
  s.wrapWidth = pixels;
  SetStyle(s);
}
void TextTexture::SetAlign(TextAlign a) {
  if (a == align_) return;
  align_ = a;
  dirty_ = true;
}

void TextTexture::Refresh() {
  if (!dirty_) return;
  // Cleared before the work, so a failed rendering is not retried, or logged, every frame but only
  // after the next change.
  dirty_ = false;
  if (text_.empty()) {
    texture_.reset();
    return;
  }
  ++rasterizations_;
  TTF_Font* font = Fonts::Get(style_.weight, style_.size);
  if (!font) {
    texture_.reset();
    return;
  }
  SDL_Surface* body = RenderWith(font, text_, style_.color, style_.wrapWidth, align_);
  if (!body) {
    Log::Error("cannot render text '{}': {}", text_, TTF_GetError());
    texture_.reset();
    return;
  }
  const int outline = std::max(style_.outline, 0);
  SDL_Surface* ring = nullptr;
  if (outline > 0) {
    // If the outline font is not available, ring stays null and the text is drawn without an
    // outline.
    if (TTF_Font* of = Fonts::Get(style_.weight, style_.size, outline))
      ring = RenderWith(of, text_, style_.outlineColor, style_.wrapWidth, align_);
  }
  const int sx = static_cast<int>(std::lround(style_.shadowOffset.x));
  const int sy = static_cast<int>(std::lround(style_.shadowOffset.y));
  // Uses the rounded offset: a shadow at (0.4, 0.4) rounds to (0, 0) and is skipped, since the
  // body would cover it.
  const bool shadow = (sx != 0 || sy != 0) && style_.shadowColor.a > 0;
  SDL_Surface* result = body;
  if (ring || shadow) {
    // Layers, back to front: shadow (the outlined silhouette when there is an outline),
    // outline, body. The outlined glyphs are `outline` pixels larger on every side.
    int w = (ring ? ring->w : body->w), h = (ring ? ring->h : body->h);
    // A shadow to the left or above pushes the text right or down to make room. With sx = -3 and
    // sy = 2 the canvas grows by 3 and 2, the text sits at (3, 0) and the shadow at (0, 2).
    int ox = std::max(-sx, 0), oy = std::max(-sy, 0);
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, w + std::abs(sx), h + std::abs(sy), 32,
                                                         SDL_PIXELFORMAT_RGBA32);
    if (canvas) {
      SDL_FillRect(canvas, nullptr, 0);
      if (shadow) {
        TTF_Font* sf = ring ? Fonts::Get(style_.weight, style_.size, outline) : font;
        if (SDL_Surface* sh = RenderWith(sf, text_, style_.shadowColor, style_.wrapWidth, align_)) {
          Blit(sh, canvas, ox + sx, oy + sy);
          SDL_FreeSurface(sh);
        }
      }
      if (ring) Blit(ring, canvas, ox, oy);
      // Shifted by the outline width so the glyphs sit in the middle of their ring.
      Blit(body, canvas, ox + (ring ? outline : 0), oy + (ring ? outline : 0));
      // The body now lives in the canvas and result is switched over. Without a canvas, body
      // itself stays the result and must not be freed.
      SDL_FreeSurface(body);
      result = canvas;
    }
    if (ring) SDL_FreeSurface(ring);
  }
  // Reuses the Texture object, so a pointer from texture() survives a change of text, though not a
  // reset for empty text or a failure. The surface passes to the texture and is not freed here.
  if (!texture_) texture_ = std::make_shared<Texture>(result);
  else texture_->SetSurface(result);
}

Vec2 TextTexture::size() {
  Refresh();
  if (!texture_) return {};
  return {static_cast<float>(texture_->width()), static_cast<float>(texture_->height())};
}

const Texture* TextTexture::texture() {
  Refresh();
  return texture_.get();
}

void TextTexture::Draw(DrawList& list, Vec2 topLeft, Color tint) {
  const Texture* t = texture();
  if (!t) return;
  list.AddTexture(t, {topLeft.x, topLeft.y, static_cast<float>(t->width()),
                      static_cast<float>(t->height())}, tint);
}

void TextTexture::DrawInRect(DrawList& list, const Rect& box, TextAlign align, Color tint) {
  Vec2 s = size();
  // A zero size means there is no texture to draw.
  if (s.x <= 0) return;
  float x = box.x;
  // Moves the whole block within the box, apart from the alignment of lines inside the texture.
  // Text 150 wide in a box 200 wide starts 25 in; wider text sticks out equally on both sides, as
  // nothing is scaled here.
  if (align == TextAlign::Center) x = box.x + (box.w - s.x) * 0.5f;
  else if (align == TextAlign::Right) x = box.x + box.w - s.x;
  // Whole pixels keep glyphs sharp on the software renderer.
  Draw(list, {std::round(x), std::round(box.y + (box.h - s.y) * 0.5f)}, tint);
}

}  // namespace rl
