/*
 * Turns vector shapes into draw list calls, with their colours multiplied by a tint. ShapeRenderer
 * keeps its shapes beside a list of fill triangles for each, which Draw rebuilds when the two
 * counts differ and then passes to DrawShape. DrawShapes serves callers without a component and
 * triangulates polygons afresh on each call.
 */
#include "engine/render/shape_renderer.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/render/draw_list.h"
#include "engine/render/triangulate.h"

namespace rl {
namespace {

Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The lighter band: the edges that face up on screen, drawn a little inside the outline.
// Worked out in pixels so "up" is the viewer's up whatever the object's rotation.
void Highlight(DrawList& list, const std::vector<Vec2>& local, const Shape& s, Color color) {
  const Affine2 t = list.transform();
  std::vector<Vec2> px;
  px.reserve(local.size());
  for (Vec2 p : local) px.push_back(t.Apply(p));
  const size_t n = px.size();
  if (n < 3) return;
  const float area = SignedArea(px);
  // With an area near zero the sign, which decides below which side is outside, is not reliable,
  // and the band would hardly show.
  if (std::fabs(area) < 1.0f) return;
  // Half the outline plus half the band puts the band just inside the outline's inner edge: 1.25 +
  // 1.5 = 2.75 pixels with the default widths.
  const float inset = (s.outline ? s.outlineWidth * 0.5f : 0.0f) + s.highlightWidth * 0.5f;
  // The points are already in pixels, so the object's transform must not apply again. It is
  // restored at the end for the outline and the shapes that follow.
  list.SetTransform(Affine2::Identity());
  std::vector<Vec2> run;
  // Draws the joined upward edges gathered so far as one open strip. It also has to run once after
  // the loop, or a run reaching the last edge would be lost.
  auto flush = [&] {
    if (run.size() >= 2) list.AddLineStrip(run, s.highlightWidth, color, false);
    run.clear();
  };
  for (size_t i = 0; i < n; ++i) {
    Vec2 a = px[i], b = px[(i + 1) % n], d = b - a;
    // The winding picks the side. For pixel points (0,0), (10,0), (10,10), (0,10) and a positive
    // area, the first edge has d = (10,0) and outward (0,-1), straight up. The limit of -0.5
    // accepts edges facing within 60 degrees of up.
    Vec2 outward = (area > 0 ? Vec2{d.y, -d.x} : Vec2{-d.y, d.x}).Normalized();
    // Edges whose outside looks up (y is down in pixels) catch the light.
    if (outward.y < -0.5f) {
      if (run.empty()) run.push_back(a + Vec2{0, inset});
      run.push_back(b + Vec2{0, inset});
    } else {
      flush();
    }
  }
  flush();
  list.SetTransform(t);
}

}  // namespace

void DrawShape(DrawList& list, const Shape& s, const std::vector<int>& triangles, Color tint) {
  if (!s.visible) return;
  if (s.type == ShapeType::Strip) {
    list.AddLineStrip(s.points, s.width, Mul(s.color, tint), s.closed,
                      s.widthInPixels ? LineUnits::Pixels : LineUnits::Local);
    return;
  }
  // Stays empty for a polygon, whose stored points serve as the edge below without a copy.
  std::vector<Vec2> outline;
  if (s.type == ShapeType::Circle) outline = list.CirclePoints(s.center, s.radius);
  else if (s.type == ShapeType::Rect) outline = s.Outline();
  if (s.fill) {
    // Without a gradient both ends get the fill colour, so the gradient calls cover flat fills as
    // well.
    Color top = Mul(*s.fill, tint), bottom = Mul(s.gradientBottom.value_or(*s.fill), tint);
    switch (s.type) {
      case ShapeType::Polygon: list.AddTriangulatedGradient(s.points, triangles, top, bottom); break;
      case ShapeType::Circle: list.AddCircleGradient(s.center, s.radius, top, bottom); break;
      case ShapeType::Rect:
        list.AddRectGradient({s.rectMin.x, s.rectMin.y, s.rectSize.x, s.rectSize.y}, top, bottom);
        break;
      default: break;
    }
  }
  const std::vector<Vec2>& edge = s.type == ShapeType::Polygon ? s.points : outline;
  // Drawn over the fill but before the outline, so the outline stays on top where the two touch.
  if (s.highlight && s.highlightWidth > 0) Highlight(list, edge, s, Mul(*s.highlight, tint));
  if (s.outline && s.outlineWidth > 0) list.AddOutline(edge, s.outlineWidth, Mul(*s.outline, tint));
}

void DrawShapes(DrawList& list, const std::vector<Shape>& shapes, Color tint) {
  const std::vector<int> none;
  for (const Shape& s : shapes) {
    if (s.type == ShapeType::Polygon) DrawShape(list, s, Triangulate(s.points), tint);
    else DrawShape(list, s, none, tint);
  }
}

std::vector<Shape> ShapeRenderer::FromJson(const nlohmann::json& j) { return ParseShapes(j); }
std::vector<Shape> ShapeRenderer::FromJson(const nlohmann::ordered_json& j) { return ParseShapes(j); }

template <class J>
static void LoadInto(ShapeRenderer& r, const J& j) {
  // Parsing comes first: if it throws, the renderer keeps its old shapes, layer and order.
  r.SetShapes(ParseShapes(j));
  if (j.is_object()) {
    if (j.contains("layer") && j["layer"].is_number_integer()) r.layer = j["layer"].template get<int>();
    if (j.contains("order") && j["order"].is_number_integer()) r.order = j["order"].template get<int>();
  }
}
void ShapeRenderer::LoadJson(const nlohmann::json& j) { LoadInto(*this, j); }
void ShapeRenderer::LoadJson(const nlohmann::ordered_json& j) { LoadInto(*this, j); }

void ShapeRenderer::SetShapes(std::vector<Shape> shapes) {
  shapes_ = std::move(shapes);
  ShapesChanged();
}

void ShapeRenderer::AddShape(Shape s) {
  shapes_.push_back(std::move(s));
  ShapesChanged();
}

Shape* ShapeRenderer::Find(std::string_view name) {
  // Returns the first match. The pointer goes stale when the shape list is replaced or grows.
  for (Shape& s : shapes_)
    if (s.name == name) return &s;
  return nullptr;
}

void ShapeRenderer::Draw(DrawList& list) {
  auto& tris = *triangulated_;
  // ShapesChanged empties the cache, so differing sizes mean it is out of date. Other shape types
  // keep an empty entry so that the indices of both lists match.
  if (tris.size() != shapes_.size()) {
    tris.assign(shapes_.size(), {});
    for (size_t i = 0; i < shapes_.size(); ++i) {
      const Shape& s = shapes_[i];
      if (s.type == ShapeType::Polygon) tris[i] = Triangulate(s.points);
    }
  }
  for (size_t i = 0; i < shapes_.size(); ++i) DrawShape(list, shapes_[i], tris[i], tint);
}

}  // namespace rl
