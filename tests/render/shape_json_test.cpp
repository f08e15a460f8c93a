/*
 * Feeds literal JSON to the shape loader and checks both what comes out and how bad input is
 * refused. ShapeRenderer::FromJson is given an object with a "shapes" key; ParseShapes is given a
 * bare list, and must ask for that key when handed an object without it. Refusals have to arrive
 * as a ShapeFormatError whose text says where the fault lies or which rule it breaks.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "engine/render/shape.h"
#include "engine/render/shape_renderer.h"

namespace rl {
namespace {

using nlohmann::json;

TEST(ShapeJson, ReadsEveryKindOfShape) {
  auto shapes = ShapeRenderer::FromJson(json::parse(R"({"shapes": [
    {"type": "polygon", "name": "body", "points": [[0,0],[2,0],[2,1],[0,1]],
     "gradient": ["#FF0000", "#800000"], "outline": true, "highlight": true},
    {"type": "circle", "center": [1, 2], "radius": 0.4, "fill": [0, 0, 1], "outline": "#000000",
     "outlineWidth": 3},
    {"type": "strip", "points": [[0,0],[1,1]], "color": "#FFFFFF80", "widthPx": 2, "closed": false},
    {"type": "rect", "rect": [0, 0, 1, 2], "fill": "#00FF00", "visible": false}
  ]})"));
  // Asserted, since the indexing below would run past the end of a shorter list.
  ASSERT_EQ(shapes.size(), 4u);
  const Shape& body = shapes[0];
  EXPECT_EQ(body.name, "body");
  // The body has a gradient but no fill key, so its fill has to come from the gradient.
  ASSERT_TRUE(body.fill && body.gradientBottom && body.outline && body.highlight);
  EXPECT_LT(body.outline->r, body.fill->r);      // outline: true is the fill darkened
  // Neither gradient colour has any green, so lightening shows in green, while darkening has to be
  // looked for in red.
  EXPECT_GT(body.highlight->g, body.fill->g);    // highlight: true is the fill lightened
  EXPECT_FLOAT_EQ(body.outlineWidth, 2.5f);      // the house default
  EXPECT_EQ(shapes[1].type, ShapeType::Circle);
  EXPECT_FLOAT_EQ(shapes[1].outlineWidth, 3);
  EXPECT_EQ(shapes[1].center, Vec2(1, 2));
  EXPECT_TRUE(shapes[2].widthInPixels);
  // The last two hex digits are alpha: 0x80 is 128, about 0.502.
  EXPECT_NEAR(shapes[2].color.a, 128 / 255.0f, 1e-3f);
  EXPECT_FALSE(shapes[3].visible);
  EXPECT_EQ(shapes[3].Outline().size(), 4u);
  // A bare list works too.
  EXPECT_EQ(ParseShapes(json::parse(R"([{"type":"circle","center":[0,0],"radius":1}])")).size(), 1u);
}

TEST(ShapeJson, ErrorsNameTheShapeAndField) {
  struct Case {
    const char* doc;
    // Matched as a substring, so a case may pin the path, the reason or both.
    const char* message;
  };
  // Indexes count from 0: points[2] is the third point, the one with a single number. The
  // shapes[1] case puts a valid circle first, so the index must follow the bad shape.
  const Case cases[] = {
      {R"([{"type": "blob"}])", "shapes[0].type"},
      {R"([{"type": "polygon", "points": [[0,0],[1,1]]}])", "shapes[0].points: needs at least 3"},
      {R"([{"type": "polygon", "points": [[0,0],[1,1],[2]]}])", "shapes[0].points[2]"},
      {R"([{"type":"circle","center":[0,0],"radius":1},{"type":"circle","center":[0,0],"radius":-1}])",
       "shapes[1].radius: must be above 0"},
      {R"([{"type": "circle", "radius": 1}])", "missing \"center\""},
      {R"([{"type": "rect", "rect": [0, 0, 0, 1], "fill": "#fff"}])", "shapes[0].rect"},
      {R"([{"type": "circle", "center": [0,0], "radius": 1, "fill": "orange"}])", "shapes[0].fill"},
      {R"([{"type": "circle", "center": [0,0], "radius": 1, "fill": [2, 0, 0]}])", "within 0..1"},
      {R"([{"type": "strip", "points": [[0,0],[1,1]], "width": 1, "widthPx": 2}])", "not both"},
      {R"({"look": []})", "missing \"shapes\""},
      {R"("polygon")", "list of shapes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.doc);
    try {
      ParseShapes(json::parse(c.doc));
      // Reached only when nothing was thrown; it does not stop the loop, so the remaining cases
      // still run.
      ADD_FAILURE() << "accepted";
    } catch (const ShapeFormatError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace rl
