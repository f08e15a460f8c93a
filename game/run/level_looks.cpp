/*
 * Builds the coins, fuel canisters, finish arch and pit walls as lists of plain shapes, computed
 * afresh from the arguments on each call with no shared state. Two helpers make the circles and
 * polygons and derive their outline from the fill. Order within a list matters: later shapes are
 * laid over earlier ones.
 */
#include "game/run/level_looks.h"

namespace rl::level_looks {

namespace {

// For the fixed colours written in this file. FromHex's result is not looked at, so text from a
// level file goes through ReadColor in level_data.cpp, which reports a bad value.
Color Hex(const char* text) {
  Color c;
  Color::FromHex(text, c);
  return c;
}

// With lines set, the edge is the fill at 60 % brightness and the highlight lies halfway to white;
// without, the disc is flat, for marks inside another shape.
Shape MakeCircle(Vec2 c, float r, Color fill, bool lines = true) {
  Shape s;
  s.type = ShapeType::Circle;
  s.center = c;
  s.radius = r;
  s.fill = fill;
  if (lines) {
    s.outline = fill.Scaled(0.6f);
    s.outlineWidth = 2;
    s.highlight = Color::Lerp(fill, Color::White(), 0.5f);
  }
  return s;
}

Shape MakePolygon(std::vector<Vec2> pts, Color fill, bool outline = true) {
  Shape s;
  s.type = ShapeType::Polygon;
  s.points = std::move(pts);
  s.fill = fill;
  if (outline) {
    s.outline = fill.Scaled(0.6f);
    s.outlineWidth = 2;
  }
  return s;
}

}  // namespace

std::vector<Shape> Coin(int32_t value) {
  const Color bronze = Hex("#CD7F32"), silver = Hex("#C9CED6"), gold = Hex("#FFC93C");
  // Anything but 5 and 10 is gold, so 25 and 100 share a colour and are told apart by the radius
  // and the gem.
  const Color face = value == 5 ? bronze : value == 10 ? silver : gold;
  const float r = value == 100 ? 0.45f : 0.35f;
  std::vector<Shape> shapes{MakeCircle({0, 0}, r, face), MakeCircle({0, 0}, r * 0.62f, face.Scaled(0.88f), false)};
  if (value == 100) {
    // The gem: a cut stone in the middle of the big coin.
    shapes.push_back(MakePolygon({{0, 0.22f}, {0.17f, 0.05f}, {0, -0.2f}, {-0.17f, 0.05f}}, Hex("#3FD0E8")));
    // The light upper facet shares the stone's top point and has no outline, so no dark line cuts
    // across the gem.
    shapes.push_back(MakePolygon({{0, 0.22f}, {0.07f, 0.05f}, {-0.07f, 0.05f}}, Hex("#B8F4FF"), false));
  }
  return shapes;
}

std::vector<Shape> Jerrycan() {
  const Color red = Hex("#D62828");
  Shape body = MakePolygon({{-0.36f, -0.45f}, {0.36f, -0.45f}, {0.36f, 0.3f}, {0.2f, 0.45f}, {-0.36f, 0.45f}}, red);
  body.gradientBottom = red.Scaled(0.75f);
  body.highlight = Hex("#FF7A7A");
  Shape handle;
  handle.type = ShapeType::Strip;
  handle.points = {{-0.3f, 0.45f}, {-0.25f, 0.6f}, {0.05f, 0.6f}, {0.1f, 0.45f}};
  handle.color = red.Scaled(0.7f);
  handle.width = 0.08f;
  // The first two points are the ends of the body's cut corner, so the spout sits flush on it.
  Shape spout = MakePolygon({{0.2f, 0.45f}, {0.36f, 0.3f}, {0.46f, 0.42f}, {0.3f, 0.57f}}, Hex("#3A3A3A"));
  // The white drop: a circle with a point on top.
  Shape drop = MakeCircle({0, -0.12f}, 0.15f, Color::White(), false);
  // The base is nearly a chord of the circle, whose half width at that height is about 0.133, so
  // the two white shapes join without a step.
  Shape tip = MakePolygon({{-0.13f, -0.05f}, {0.13f, -0.05f}, {0, 0.2f}}, Color::White(), false);
  return {body, handle, spout, drop, tip};
}

std::vector<Shape> Finish(float leftGround, float rightGround, float top) {
  const Color post = Hex("#5B6472"), dark = Hex("#20242B");
  std::vector<Shape> shapes;
  for (auto [x, ground] : {std::pair{-2.6f, leftGround}, std::pair{2.4f, rightGround}}) {
    Shape s;
    s.type = ShapeType::Rect;
    s.rectMin = {x, ground - 1};
    // The foot is 1 m below the ground and the head at top + 0.6 whatever the ground height. With
    // ground 2 and top 6 the post runs from 1 to 6.6, ending behind the board, which covers 6 to
    // 6.9.
    s.rectSize = {0.2f, top - ground + 1.6f};
    s.fill = post;
    s.outline = post.Scaled(0.6f);
    shapes.push_back(s);
  }
  constexpr int kColumns = 10, kRows = 2;
  const float w = 5.2f / kColumns, h = 0.45f;
  for (int row = 0; row < kRows; ++row)
    for (int col = 0; col < kColumns; ++col) {
      Shape s;
      s.type = ShapeType::Rect;
      s.rectMin = {-2.6f + col * w, top + row * h};
      s.rectSize = {w, h};
      // Row plus column changes by one between neighbours, so colours alternate both ways.
      s.fill = (row + col) % 2 ? dark : Color::White();
      shapes.push_back(s);
    }
  Shape frame;
  frame.type = ShapeType::Strip;
  frame.points = {{-2.6f, top}, {2.6f, top}, {2.6f, top + kRows * h}, {-2.6f, top + kRows * h}};
  frame.closed = true;
  frame.color = dark;
  // The frame's 2 counts pixels, so it stays as thin at any zoom, unlike the canister's handle,
  // which is 0.08 m wide.
  frame.widthInPixels = true;
  frame.width = 2;
  shapes.push_back(frame);
  return shapes;
}

std::vector<Shape> PitBack(const LevelLooks& looks, Vec2 lipTop, Vec2 farTop, float floor) {
  // Earth in shadow: the fill's own colour, darker, and darker still toward the floor.
  Shape wall;
  wall.type = ShapeType::Polygon;
  // Down from the near rim, along the floor and up to the far one; the top edge slopes when the
  // rims differ in height.
  wall.points = {lipTop, {lipTop.x, floor}, {farTop.x, floor}, farTop};
  wall.fill = looks.fillTop.Scaled(0.62f);
  wall.gradientBottom = looks.fillBottom.Scaled(0.62f);
  return {wall};
}

}  // namespace rl::level_looks
