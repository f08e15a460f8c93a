#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/draw_list.h"
#include "engine/render/texture.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shape_geometry.h"

namespace rl::ui {
namespace {

Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
Color WithAlpha(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

bool InsidePolygon(const std::vector<Vec2>& poly, Vec2 p) {
  bool in = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Vec2 a = poly[i], b = poly[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

// A pie slice (at most half a turn) around `c`, counter-clockwise from `from` to `to` degrees,
// reaching far enough to cover the whole rectangle.
std::vector<Vec2> Sector(Vec2 c, float reach, float from, float to) {
  std::vector<Vec2> s{c};
  const int steps = std::max(1, static_cast<int>(std::ceil((to - from) / 15.0f)));
  for (int i = 0; i <= steps; ++i) {
    const float a = (from + (to - from) * static_cast<float>(i) / static_cast<float>(steps)) * kDeg2Rad;
    s.push_back({c.x + std::cos(a) * reach, c.y + std::sin(a) * reach});
  }
  return s;
}

// Rectangles, rounded rectangles, ellipses and every cut of them are convex: a fan is
// exact, and much cheaper than ear clipping every frame.
void FillConvex(DrawList& list, const std::vector<Vec2>& pts, Color top, Color bottom) {
  thread_local std::vector<int> fan;
  fan.clear();
  for (int i = 1; i + 1 < static_cast<int>(pts.size()); ++i) fan.insert(fan.end(), {0, i, i + 1});
  list.AddTriangulatedGradient(pts, fan, top, bottom);
}

}  // namespace

std::vector<Vec2> Image::ShapePoints() const {
  const Rect r = rectTransform().rect();
  switch (shape) {
    case ImageShape::Rect: return shapes::RectPoints(r);
    case ImageShape::RoundedRect: return shapes::RoundedRectPoints(r, cornerRadius, 8);
    case ImageShape::Circle: return shapes::EllipsePoints(r, 64);
    case ImageShape::Polygon: {
      if (polygon.size() < 3) return {};
      std::vector<Vec2> out;
      for (Vec2 p : polygon) out.push_back({r.x + p.x * r.w, r.y + p.y * r.h});
      return out;
    }
  }
  return {};
}

std::vector<std::vector<Vec2>> Image::FilledParts() const {
  std::vector<Vec2> full = ShapePoints();
  if (full.size() < 3) return {};
  const float amount = std::isnan(fillAmount) ? 0.0f : std::clamp(fillAmount, 0.0f, 1.0f);
  if (fillMethod == FillMethod::None || amount >= 1) return {full};
  if (amount <= 0) return {};
  const Rect r = rectTransform().rect();
  const bool start = fillOrigin == FillOrigin::Start;
  std::vector<Vec2> part;
  switch (fillMethod) {
    case FillMethod::Horizontal: {
      const float x = start ? r.x + amount * r.w : r.x + r.w - amount * r.w;
      part = start ? shapes::ClipLeftOf(full, {x, 0}, {x, 1}) : shapes::ClipLeftOf(full, {x, 0}, {x, -1});
      break;
    }
    case FillMethod::Vertical: {
      const float y = start ? r.y + amount * r.h : r.y + r.h - amount * r.h;
      part = start ? shapes::ClipLeftOf(full, {0, y}, {-1, y}) : shapes::ClipLeftOf(full, {0, y}, {1, y});
      break;
    }
    case FillMethod::Radial360: {
      const Vec2 c = r.center();
      const float reach = (r.w + r.h) * 2 + 1;
      const float origin = start ? 90.0f : 270.0f;
      const float sweep = amount * 360.0f;
      std::vector<std::vector<Vec2>> parts;
      for (float done = 0; done < sweep - 1e-4f;) {
        const float piece = std::min(180.0f, sweep - done);
        const float a0 = fillClockwise ? origin - done - piece : origin + done;
        auto clipped = shapes::ClipConvex(full, Sector(c, reach, a0, a0 + piece));
        if (clipped.size() >= 3) parts.push_back(std::move(clipped));
        done += piece;
      }
      return parts;
    }
    case FillMethod::None: break;
  }
  if (part.size() < 3) return {};
  return {part};
}

bool Image::CoversItsShadow(Color drawn) const {
  // Only a plain, whole, opaque rectangle or rounded rectangle is sure to hide every pixel of
  // the shadow inside it: a picture may have see-through pixels, a gauge shows only part.
  if (shape != ImageShape::Rect && shape != ImageShape::RoundedRect) return false;
  if (texture && !texture->empty()) return false;
  const float amount = std::isnan(fillAmount) ? 0.0f : fillAmount;
  if (fillMethod != FillMethod::None && amount < 1) return false;
  // Opaque once it is a byte: what the renderer's fill decides by.
  constexpr float kOpaque = 1.0f - 0.5f / 255.0f;
  const float top = gradient ? gradientTop.a * drawn.a : drawn.a;
  const float bottom = gradient ? gradientBottom.a * drawn.a : drawn.a;
  return top >= kOpaque && bottom >= kOpaque;
}

bool Image::Raycast(Vec2 screenPoint) const {
  const RectTransform& rt = rectTransform();
  if (!rt.ContainsScreenPoint(screenPoint)) return false;
  if (shape == ImageShape::Rect || shape == ImageShape::RoundedRect) return true;
  const std::vector<Vec2> poly = ShapePoints();
  return poly.size() >= 3 && InsidePolygon(poly, rt.ScreenToLocalPoint(screenPoint));
}

void Image::DrawGraphic(DrawList& list, const GraphicContext& ctx) {
  const Rect r = rectTransform().rect();
  if (r.w <= 0 || r.h <= 0) return;
  const Color c = WithAlpha(drawColor(), ctx.alpha);

  if (shadow && shadowColor.a > 0 && shape != ImageShape::Polygon) {
    // Under an opaque panel the shadow never shows: the layers are filled only around it.
    const bool covers = CoversItsShadow(c);
    if (covers) {
      const float cr = shape == ImageShape::RoundedRect
                           ? std::clamp(cornerRadius, 0.0f, std::min(r.w, r.h) * 0.5f)
                           : 0.0f;
      const Rect inside[2] = {{r.x + cr, r.y, r.w - 2 * cr, r.h}, {r.x, r.y + cr, r.w, r.h - 2 * cr}};
      list.BeginCovered(inside);
    }
    // A few widening layers read as a soft shadow without any blur pass.
    constexpr int kLayers = 3;
    const Color layer = WithAlpha(shadowColor, c.a / kLayers);
    for (int k = 0; k < kLayers; ++k) {
      Rect sr = shapes::Inflate(r, shadowSoftness * static_cast<float>(kLayers - k) / kLayers);
      sr.x += shadowOffset.x;
      sr.y += shadowOffset.y;
      const float grow = shadowSoftness * static_cast<float>(kLayers - k) / kLayers;
      if (shape == ImageShape::Circle)
        FillConvex(list, shapes::EllipsePoints(sr, 64), layer, layer);
      else
        FillConvex(list,
                   shapes::RoundedRectPoints(sr, shape == ImageShape::RoundedRect ? cornerRadius + grow : grow, 6),
                   layer, layer);
    }
    if (covers) list.EndCovered();
  }

  if (texture && !texture->empty()) {
    Rect q = r;
    if (preserveAspect && texture->height() > 0) {
      const float aspect = static_cast<float>(texture->width()) / static_cast<float>(texture->height());
      if (q.w / q.h > aspect) {
        const float w = q.h * aspect;
        q.x += (q.w - w) * 0.5f;
        q.w = w;
      } else {
        const float h = q.w / aspect;
        q.y += (q.h - h) * 0.5f;
        q.h = h;
      }
    }
    Rect uv{0, 0, 1, 1};
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (fillMethod == FillMethod::Horizontal && amount < 1) {
      if (fillOrigin == FillOrigin::End) {
        q.x += q.w * (1 - amount);
        uv.x = 1 - amount;
      }
      q.w *= amount;
      uv.w = amount;
    } else if (fillMethod == FillMethod::Vertical && amount < 1) {
      if (fillOrigin == FillOrigin::Start) uv.y = 1 - amount;  // picture rows run top down
      else q.y += q.h * (1 - amount);
      q.h *= amount;
      uv.h = amount;
    }
    if (q.w > 0 && q.h > 0)
      list.AddTexturedQuad(texture.get(),
                           {Vec2{q.x, q.y + q.h}, Vec2{q.x + q.w, q.y + q.h}, Vec2{q.x + q.w, q.y},
                            Vec2{q.x, q.y}},
                           uv, c);
  } else if (const Color top = gradient ? Times(gradientTop, c) : c,
             bottom = gradient ? Times(gradientBottom, c) : c;
             top.a > 0 || bottom.a > 0) {
    // A clear body (a widget that only catches touches) is not blended at all: the software
    // fill would spend a whole rectangle of per-pixel blending on no change.
    for (const auto& part : FilledParts()) {
      if (shape == ImageShape::Polygon)
        list.AddPolygonGradient(part, top, bottom);  // authored outlines may be concave
      else
        FillConvex(list, part, top, bottom);
    }
  }

  if (outlineWidth > 0 && outlineColor.a > 0) {
    const auto outline = ShapePoints();
    if (outline.size() >= 3)
      list.AddOutline(outline, outlineWidth * ctx.scaleFactor, WithAlpha(outlineColor, ctx.alpha * tint.a));
  }
}

}  // namespace rl::ui
