/*
 * Turns simple shapes into polygons in fractions of a rectangle and stretches them over the
 * object's own rectangle at each draw. Circles and boxes become point lists that go through
 * AddPolygon, so DrawGraphic can reuse the indices stored there: scaling and shifting points does
 * not change which of them form a triangle.
 */
#include "game/garage/vector_icon.h"

#include <algorithm>
#include <cmath>

#include "engine/render/draw_list.h"
#include "engine/render/triangulate.h"
#include "engine/ui/rect_transform.h"

namespace rl {

VectorIcon::VectorIcon() { raycastTarget = false; }

// The returned reference lets the caller set an outline. It holds only until the next piece is
// added, because the vector may then move its elements.
VectorIcon::Piece& VectorIcon::AddPolygon(std::vector<Vec2> points, Color color) {
  Piece& piece = _pieces.emplace_back();
  // This must come before the move, which takes the points away.
  piece.triangles = Triangulate(points);
  piece.points = std::move(points);
  piece.color = color;
  return piece;
}

VectorIcon::Piece& VectorIcon::AddCircle(Vec2 centre, float radius, Color color, int segments) {
  std::vector<Vec2> points;
  for (int i = 0; i < segments; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    points.push_back(centre + Vec2{std::cos(a), std::sin(a)} * radius);
  }
  return AddPolygon(std::move(points), color);
}

VectorIcon::Piece& VectorIcon::AddBox(Vec2 min, Vec2 max, Color color, float corner) {
  if (corner <= 0) return AddPolygon({min, {max.x, min.y}, max, {min.x, max.y}}, color);
  // Quarter circles at the corners, `corner` a fraction of the shorter side.
  const float r = std::min(corner, std::min(max.x - min.x, max.y - min.y) / 2);
  std::vector<Vec2> points;
  const Vec2 centres[] = {{max.x - r, max.y - r}, {min.x + r, max.y - r}, {min.x + r, min.y + r},
                          {max.x - r, min.y + r}};
  // Five points per corner, counter-clockwise, with the centres listed in the same order. For c =
  // 1 and i = 2 the angle is 90 * 1.5 = 135 degrees, up and left from the top left centre.
  for (int c = 0; c < 4; ++c)
    for (int i = 0; i <= 4; ++i) {
      const float a = kPi / 2 * (static_cast<float>(c) + static_cast<float>(i) / 4);
      points.push_back(centres[c] + Vec2{std::cos(a), std::sin(a)} * r);
    }
  return AddPolygon(std::move(points), color);
}

void VectorIcon::DrawGraphic(DrawList& list, const ui::GraphicContext& ctx) {
  const Rect r = rectTransform().rect();
  if (r.w <= 0 || r.h <= 0) return;
  const Color tintNow = drawColor();
  std::vector<Vec2>& mapped = *_scratch;
  for (const Piece& piece : _pieces) {
    mapped.clear();
    for (Vec2 p : piece.points) mapped.push_back({r.x + p.x * r.w, r.y + p.y * r.h});
    const Color c{piece.color.r * tintNow.r, piece.color.g * tintNow.g, piece.color.b * tintNow.b,
                  piece.color.a * tintNow.a * ctx.alpha};
    // A piece without triangles can still draw its outline.
    if (!piece.triangles.empty()) list.AddTriangulated(mapped, piece.triangles, c);
    if (piece.outlineWidth > 0)
      list.AddOutline(mapped, piece.outlineWidth * ctx.scaleFactor,
                      piece.outlineColor.WithAlpha(piece.outlineColor.a * tintNow.a * ctx.alpha));
  }
}

}  // namespace rl
