#pragma once
// One vector shape of a ShapeRenderer, and its JSON form. Cars, pickups, terrain decorations
// and icons are all lists of these.
//
// JSON (one object per shape; coordinates in the object's local units, y up):
//   {
//     "type": "polygon" | "circle" | "strip" | "rect",
//     "name": "roof",                       optional; ShapeRenderer::Find uses it
//     "points": [[x, y], ...],              polygon (>= 3, any winding, may be concave), strip (>= 2)
//     "center": [x, y], "radius": r,        circle (radius > 0)
//     "rect": [x, y, w, h],                 rect (x, y = bottom-left corner; w, h > 0)
//     "fill": "#RRGGBB[AA]",                fill colour (polygon, circle, rect); omit for no fill
//     "gradient": ["#top", "#bottom"],      vertical gradient on screen instead of "fill"
//     "outline": "#RRGGBB" | true,          outline colour; true = the fill darkened
//     "outlineWidth": 2.5,                  pixels (default 2.5 when an outline is given)
//     "highlight": "#RRGGBB" | true,        lighter band along the upper edges (true = fill lightened)
//     "highlightWidth": 3,                  pixels (default 3)
//     "color": "#RRGGBB",                   strip colour
//     "width": 0.08,                        strip width in local units ...
//     "widthPx": 3,                         ... or in pixels (one of the two)
//     "closed": false,                      strip: join the last point to the first
//     "visible": true
//   }
// Colours are "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] with components 0..1. A document is
// either a list of shapes or {"shapes": [...]}. Every error throws ShapeFormatError naming the
// shape index and field ("shapes[2].radius: must be above 0").
#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace rl {

class ShapeFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class ShapeType { Polygon, Circle, Strip, Rect };

struct Shape {
  ShapeType type = ShapeType::Polygon;
  std::string name;
  std::vector<Vec2> points;  // polygon outline or strip path
  Vec2 center{};             // circle
  float radius = 0;          // circle
  Vec2 rectMin{}, rectSize{};  // rect

  std::optional<Color> fill;
  std::optional<Color> gradientBottom;  // set: vertical gradient from *fill (top) to this
  std::optional<Color> outline;
  float outlineWidth = 2.5f;  // pixels
  std::optional<Color> highlight;
  float highlightWidth = 3.0f;  // pixels

  Color color = Color::White();  // strip
  float width = 0.1f;            // strip, local units unless widthInPixels
  bool widthInPixels = false;
  bool closed = false;
  bool visible = true;

  // The outline of a polygon, rect or circle (circles sampled at `segments`) in local units.
  std::vector<Vec2> Outline(int segments = 32) const;

  static Shape FromJson(const nlohmann::json& j, const std::string& where = "shape");
  static Shape FromJson(const nlohmann::ordered_json& j, const std::string& where = "shape");
};

// Parses "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)]; throws ShapeFormatError with `where`.
Color ParseColor(const nlohmann::json& j, const std::string& where);
// Shape lists: an array, or an object with "shapes".
std::vector<Shape> ParseShapes(const nlohmann::json& j);
std::vector<Shape> ParseShapes(const nlohmann::ordered_json& j);

}  // namespace rl
