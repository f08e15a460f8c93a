/*
 * Turns a car template into lists of shapes and draws them scaled into a UI rectangle. SetCar
 * parses the looks and measures their bounding box; DrawGraphic maps that box into the rectangle
 * each time it runs. Drawing does not go back to the template, so a changed car needs another
 * SetCar. The box is measured with the wheels unturned and counts hidden shapes too.
 */
#include "game/ads/ad_car_picture.h"

#include <algorithm>
#include <cmath>

#include "engine/render/draw_list.h"
#include "engine/ui/rect_transform.h"
#include "game/vehicle/car_template.h"

namespace rl {

namespace {

std::vector<Shape> ShapesOf(const ShapeDoc& doc) {
  if (doc.is_null()) return {};
  return ParseShapes(doc);
}

Vec2 Rotate(Vec2 p, float a) {
  const float c = std::cos(a), s = std::sin(a);
  return {p.x * c - p.y * s, p.x * s + p.y * c};
}

}  // namespace

AdCarPicture::AdCarPicture() { raycastTarget = false; }

void AdCarPicture::SetCar(const CarTemplate& car) {
  _body.clear();
  _wheels.clear();
  // List order is drawing order: later looks cover earlier ones.
  for (const ShapeDoc* doc : {&car.body.backLooks, &car.driver.looks, &car.driver.headLooks,
                              &car.body.looks}) {
    std::vector<Shape> shapes = ShapesOf(*doc);
    // Head looks are relative to the head, so they are moved into the car's space. Points, centre
    // and rectMin all shift, whichever of them a shape uses.
    if (doc == &car.driver.headLooks)
      for (Shape& s : shapes) {
        for (Vec2& p : s.points) p = p + car.driver.headPosition;
        s.center = s.center + car.driver.headPosition;
        s.rectMin = s.rectMin + car.driver.headPosition;
      }
    _body.insert(_body.end(), shapes.begin(), shapes.end());
  }
  // Positions pair by index with the looks of the first wheel set, and the shorter list decides:
  // four positions with two looks give two wheels.
  if (!car.wheelSets.empty())
    for (size_t i = 0; i < car.wheels.size() && i < car.wheelSets[0].wheels.size(); ++i)
      _wheels.push_back({car.wheels[i].position, ShapesOf(car.wheelSets[0].wheels[i].looks)});

  // The box starts inside out, so the first point sets both corners.
  _min = {1e9f, 1e9f};
  _max = {-1e9f, -1e9f};
  auto grow = [this](Vec2 p) {
    _min = {std::min(_min.x, p.x), std::min(_min.y, p.y)};
    _max = {std::max(_max.x, p.x), std::max(_max.y, p.y)};
  };
  for (const Shape& s : _body)
    for (Vec2 p : s.type == ShapeType::Strip ? s.points : s.Outline(16)) grow(p);
  for (const Wheel& w : _wheels)
    for (const Shape& s : w.shapes)
      for (Vec2 p : s.type == ShapeType::Strip ? s.points : s.Outline(16)) grow(w.centre + p);
  // With no points the box is still inside out; zero size makes DrawGraphic return early.
  if (_min.x > _max.x) _min = _max = {0, 0};
}

void AdCarPicture::DrawGraphic(DrawList& list, const ui::GraphicContext& ctx) {
  const Rect r = rectTransform().rect();
  const Vec2 size = _max - _min;
  if (r.w <= 0 || r.h <= 0 || size.x <= 0 || size.y <= 0) return;
  // Fit, keeping the car's proportions, centred.
  const float scale = std::min(r.w / size.x, r.h / size.y);
  // A 4 x 1 car in a 200 x 100 rectangle gets scale 50, becomes 200 x 50 and leaves 25 above and
  // below.
  const Vec2 offset{r.x + (r.w - size.x * scale) / 2, r.y + (r.h - size.y * scale) / 2};
  auto map = [&](Vec2 p) { return offset + (p - _min) * scale; };
  const float alpha = drawColor().a * ctx.alpha;
  std::vector<Vec2> pts;

  auto draw = [&](const Shape& s, Vec2 origin, float turn) {
    if (!s.visible) return;
    // The turn comes first, about the shape's own origin, so a wheel spins around its centre and
    // not around the car.
    auto place = [&](Vec2 p) { return map(origin + Rotate(p, turn)); };
    if (s.type == ShapeType::Strip) {
      pts.clear();
      for (Vec2 p : s.points) pts.push_back(place(p));
      // Pixel widths stay as given; other widths shrink or grow with the car.
      const float width = s.widthInPixels ? s.width : s.width * scale;
      list.AddLineStrip(pts, width, s.color.WithAlpha(s.color.a * alpha), s.closed,
                        s.widthInPixels ? LineUnits::Pixels : LineUnits::Local);
      return;
    }
    pts.clear();
    for (Vec2 p : s.Outline(32)) pts.push_back(place(p));
    if (s.fill) {
      if (s.gradientBottom)
        list.AddPolygonGradient(pts, s.fill->WithAlpha(s.fill->a * alpha),
                                s.gradientBottom->WithAlpha(s.gradientBottom->a * alpha));
      else
        list.AddPolygon(pts, s.fill->WithAlpha(s.fill->a * alpha));
    }
    if (s.outline)
      list.AddOutline(pts, s.outlineWidth * ctx.scaleFactor,
                      s.outline->WithAlpha(s.outline->a * alpha));
  };
  // Wheels are drawn before the body, which therefore covers their tops where they overlap.
  for (const Wheel& w : _wheels)
    for (const Shape& s : w.shapes) draw(s, w.centre, -wheelTurn);
  for (const Shape& s : _body) draw(s, {0, 0}, 0);
}

}  // namespace rl
