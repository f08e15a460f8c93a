/*
 * Turns shape documents into checked Shape values and samples the outlines of finished shapes. The
 * public overloads for the two JSON types forward to the same templates: ParseShapesT finds the
 * list, FromJsonT builds one shape, and small readers handle colours, numbers and points. A
 * location string is passed down and extended on the way, so Fail can name the exact spot. Parsing
 * stops at the first error by throwing, and then no part of the list is handed back.
 */
#include "engine/render/shape.h"

#include <cmath>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace rl {
namespace {

// Being [[noreturn]] lets ParseColorT end on a call to this without a return value, and lets the
// callers go on as if the failed check had held.
template <class J>
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw ShapeFormatError(where + ": " + what);
}

template <class J>
Color ParseColorT(const J& j, const std::string& where) {
  if (j.is_string()) {
    Color c;
    std::string s = j.template get<std::string>();
    if (!Color::FromHex(s.c_str(), c))
      Fail<J>(where, "colour '" + s + "' is not #RRGGBB or #RRGGBBAA");
    return c;
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    // Alpha starts at 1, so a three-component colour is opaque: [1, 0, 0] gives {1, 0, 0, 1}.
    float v[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_number()) Fail<J>(where, "colour components must be numbers");
      v[i] = j[i].template get<float>();
      // Written as a negated range test so that NaN, which fails both comparisons, is rejected
      // too.
      if (!(v[i] >= 0 && v[i] <= 1)) Fail<J>(where, "colour components must be within 0..1");
    }
    return {v[0], v[1], v[2], v[3]};
  }
  Fail<J>(where, "expected a colour (\"#RRGGBB\" or [r, g, b])");
}

template <class J>
float Number(const J& j, const char* key, const std::string& where) {
  // The key must be known to exist before the lookup below, because operator[] on a const JSON
  // object has no defined result for a missing key.
  if (!j.contains(key)) Fail<J>(where, std::string("missing \"") + key + "\"");
  const J& v = j[key];
  if (!v.is_number()) Fail<J>(where + "." + key, "must be a number");
  float f = v.template get<float>();
  // Tested after the conversion: 1e300 is a valid JSON number but too large for a float.
  if (!std::isfinite(f)) Fail<J>(where + "." + key, "must be finite");
  return f;
}

template <class J>
Vec2 Point(const J& j, const std::string& where) {
  // The order of the tests matters: the elements are only looked at once j is known to be an array
  // of two.
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
    Fail<J>(where, "expected a point [x, y]");
  Vec2 p{j[0].template get<float>(), j[1].template get<float>()};
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) Fail<J>(where, "point must be finite");
  return p;
}

template <class J>
std::vector<Vec2> Points(const J& j, size_t minCount, const std::string& where) {
  if (!j.contains("points") || !j["points"].is_array())
    Fail<J>(where, "missing \"points\" (a list of [x, y])");
  const J& arr = j["points"];
  if (arr.size() < minCount)
    Fail<J>(where + ".points", fmt::format("needs at least {} points, has {}", minCount, arr.size()));
  std::vector<Vec2> out;
  out.reserve(arr.size());
  // Each point gets its own index in the location, so a bad third point of the first shape is
  // reported at "shapes[0].points[2]".
  for (size_t i = 0; i < arr.size(); ++i)
    out.push_back(Point(arr[i], fmt::format("{}.points[{}]", where, i)));
  return out;
}

Color Darkened(Color c) { return c.Scaled(0.55f); }
Color Lightened(Color c) {
  // Moves each channel 45% of the way to white and keeps alpha; 0.5 becomes 0.5 + 0.5 * 0.45 =
  // 0.725.
  return {c.r + (1 - c.r) * 0.45f, c.g + (1 - c.g) * 0.45f, c.b + (1 - c.b) * 0.45f, c.a};
}

template <class J>
Shape FromJsonT(const J& j, const std::string& where) {
  if (!j.is_object()) Fail<J>(where, "a shape must be an object");
  Shape s;
  // A missing type, or one that is not text, becomes an empty string and so ends in the same error
  // as an unknown name.
  std::string type = j.contains("type") && j["type"].is_string() ? j["type"].template get<std::string>() : "";
  if (type == "polygon") s.type = ShapeType::Polygon;
  else if (type == "circle") s.type = ShapeType::Circle;
  else if (type == "strip") s.type = ShapeType::Strip;
  else if (type == "rect") s.type = ShapeType::Rect;
  else Fail<J>(where + ".type", "must be \"polygon\", \"circle\", \"strip\" or \"rect\", got '" + type + "'");

  if (j.contains("name")) {
    if (!j["name"].is_string()) Fail<J>(where + ".name", "must be text");
    s.name = j["name"].template get<std::string>();
  }
  if (j.contains("visible")) {
    if (!j["visible"].is_boolean()) Fail<J>(where + ".visible", "must be true or false");
    s.visible = j["visible"].template get<bool>();
  }
  // Reads the geometry the type requires. Fields belonging to another type are ignored, not
  // reported.
  switch (s.type) {
    case ShapeType::Polygon: s.points = Points(j, 3, where); break;
    case ShapeType::Strip: s.points = Points(j, 2, where); break;
    case ShapeType::Circle:
      if (!j.contains("center")) Fail<J>(where, "missing \"center\"");
      s.center = Point(j["center"], where + ".center");
      s.radius = Number(j, "radius", where);
      if (!(s.radius > 0)) Fail<J>(where + ".radius", "must be above 0");
      break;
    case ShapeType::Rect: {
      if (!j.contains("rect") || !j["rect"].is_array() || j["rect"].size() != 4)
        Fail<J>(where + ".rect", "expected [x, y, w, h]");
      float v[4];
      for (int i = 0; i < 4; ++i) {
        if (!j["rect"][i].is_number()) Fail<J>(where + ".rect", "expected numbers");
        v[i] = j["rect"][i].template get<float>();
      }
      if (!(v[2] > 0) || !(v[3] > 0)) Fail<J>(where + ".rect", "width and height must be above 0");
      s.rectMin = {v[0], v[1]};
      s.rectSize = {v[2], v[3]};
      break;
    }
  }

  // Strips take their own colour and width keys and return early, so fill, gradient, outline and
  // highlight keys have no effect on them.
  if (s.type == ShapeType::Strip) {
    if (j.contains("color")) s.color = ParseColorT(j["color"], where + ".color");
    bool hasW = j.contains("width"), hasPx = j.contains("widthPx");
    if (hasW && hasPx) Fail<J>(where, "give \"width\" or \"widthPx\", not both");
    if (hasW) s.width = Number(j, "width", where);
    if (hasPx) { s.width = Number(j, "widthPx", where); s.widthInPixels = true; }
    // Checks whichever width was given. With neither key the default of 0.1 local units stands and
    // passes.
    if (!(s.width > 0)) Fail<J>(where + (hasPx ? ".widthPx" : ".width"), "must be above 0");
    if (j.contains("closed")) {
      if (!j["closed"].is_boolean()) Fail<J>(where + ".closed", "must be true or false");
      s.closed = j["closed"].template get<bool>();
    }
    return s;
  }

  if (j.contains("fill") && j.contains("gradient"))
    Fail<J>(where, "give \"fill\" or \"gradient\", not both");
  if (j.contains("fill")) s.fill = ParseColorT(j["fill"], where + ".fill");
  if (j.contains("gradient")) {
    const J& g = j["gradient"];
    if (!g.is_array() || g.size() != 2) Fail<J>(where + ".gradient", "expected [top, bottom] colours");
    // The top colour is stored in fill, so code that tests fill handles flat and gradient shapes
    // alike; only gradientBottom tells them apart.
    s.fill = ParseColorT(g[0], where + ".gradient[0]");
    s.gradientBottom = ParseColorT(g[1], where + ".gradient[1]");
  }
  // Must come after fill and gradient are read, since "true" for outline or highlight derives its
  // colour from this. A gradient counts with its top colour and a shape without fill as mid grey,
  // so its automatic highlight is 0.725 in each channel.
  Color base = s.fill.value_or(Color(0.5f, 0.5f, 0.5f, 1));
  if (j.contains("outline")) {
    const J& o = j["outline"];
    // A value of false leaves the colour unset, which means no outline, the same as omitting the
    // key.
    if (o.is_boolean()) {
      if (o.template get<bool>()) s.outline = Darkened(base);
    } else {
      s.outline = ParseColorT(o, where + ".outline");
    }
  }
  if (j.contains("outlineWidth")) {
    s.outlineWidth = Number(j, "outlineWidth", where);
    // Zero is accepted and turns the outline off, because DrawShape draws it only for widths above
    // 0.
    if (!(s.outlineWidth >= 0)) Fail<J>(where + ".outlineWidth", "must not be negative");
  }
  if (j.contains("highlight")) {
    const J& h = j["highlight"];
    if (h.is_boolean()) {
      if (h.template get<bool>()) s.highlight = Lightened(base);
    } else {
      s.highlight = ParseColorT(h, where + ".highlight");
    }
  }
  if (j.contains("highlightWidth")) {
    s.highlightWidth = Number(j, "highlightWidth", where);
    if (!(s.highlightWidth >= 0)) Fail<J>(where + ".highlightWidth", "must not be negative");
  }
  return s;
}

template <class J>
std::vector<Shape> ParseShapesT(const J& j) {
  // Points at the array in either document form, which avoids copying it.
  const J* list = &j;
  if (j.is_object()) {
    if (!j.contains("shapes")) Fail<J>("shapes", "missing \"shapes\"");
    list = &j["shapes"];
  }
  if (!list->is_array()) Fail<J>("shapes", "must be a list of shapes");
  std::vector<Shape> out;
  out.reserve(list->size());
  for (size_t i = 0; i < list->size(); ++i)
    out.push_back(FromJsonT((*list)[i], fmt::format("shapes[{}]", i)));
  return out;
}

}  // namespace

std::vector<Vec2> Shape::Outline(int segments) const {
  switch (type) {
    case ShapeType::Circle: {
      // Fewer than three points enclose nothing; the clamp also keeps the division below away from
      // zero.
      segments = std::max(segments, 3);
      std::vector<Vec2> pts(segments);
      for (int i = 0; i < segments; ++i) {
        // Starts at angle 0 and runs counter-clockwise with y up, without repeating the first
        // point. Radius 2 around the origin with 4 segments gives, up to rounding, (2,0), (0,2),
        // (-2,0), (0,-2).
        float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        pts[i] = center + Vec2{std::cos(a), std::sin(a)} * radius;
      }
      return pts;
    }
    case ShapeType::Rect:
      // Counter-clockwise from the bottom-left corner, the same direction as the circle.
      return {rectMin, {rectMin.x + rectSize.x, rectMin.y}, rectMin + rectSize,
              {rectMin.x, rectMin.y + rectSize.y}};
    default:
      // Polygons return their stored points; a strip ends up here too and returns its path.
      return points;
  }
}

Shape Shape::FromJson(const nlohmann::json& j, const std::string& where) { return FromJsonT(j, where); }
Shape Shape::FromJson(const nlohmann::ordered_json& j, const std::string& where) {
  return FromJsonT(j, where);
}
Color ParseColor(const nlohmann::json& j, const std::string& where) { return ParseColorT(j, where); }
std::vector<Shape> ParseShapes(const nlohmann::json& j) { return ParseShapesT(j); }
std::vector<Shape> ParseShapes(const nlohmann::ordered_json& j) { return ParseShapesT(j); }

}  // namespace rl
