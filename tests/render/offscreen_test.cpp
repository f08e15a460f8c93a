// Pictures drawn in code: shapes rasterised into a texture of their own, and a texture made
// that way standing in for an asset path.
#include <gtest/gtest.h>

#include "engine/render/affine.h"
#include "engine/render/draw_list.h"
#include "engine/render/offscreen.h"
#include "engine/render/shape_renderer.h"
#include "engine/render/texture.h"
#include "engine/testing/test_runtime.h"

namespace rl {
namespace {

Color PixelAt(const Texture& t, int x, int y) {
  const auto* s = t.surface();
  const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// Shapes land where the draw list's transform puts them, over the clear colour.
TEST(Offscreen, ShapesRasteriseIntoATexture) {
  TestRuntime rt;
  Shape square;
  square.type = ShapeType::Polygon;
  square.points = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  square.fill = Color(1, 0, 0, 1);
  auto picture = RenderToTexture(40, 20, Color(0, 0, 1, 1), [&](DrawList& list) {
    list.SetView(Affine2::Scale({20, 20}));  // the unit square fills the left half
    DrawShapes(list, {square});
  });
  ASSERT_EQ(picture->width(), 40);
  ASSERT_EQ(picture->height(), 20);
  EXPECT_EQ(PixelAt(*picture, 5, 10), Color(1, 0, 0, 1));
  EXPECT_EQ(PixelAt(*picture, 35, 10), Color(0, 0, 1, 1));
  EXPECT_THROW(RenderToTexture(0, 20, Color::Black(), [](DrawList&) {}), TextureError);
}

// A provided texture is what Load gives for its path, with no file behind it; providing none
// takes it back.
TEST(Offscreen, ProvidedTextureServesItsPath) {
  TestRuntime rt;
  auto made = RenderToTexture(4, 4, Color::White(), [](DrawList&) {});
  Textures::Provide("Objects/Made/picture", made);
  EXPECT_TRUE(Textures::IsCached("Objects/Made/picture"));
  EXPECT_EQ(Textures::Load("Objects/Made/picture"), made);
  Textures::Provide("Objects/Made/picture", nullptr);
  EXPECT_FALSE(Textures::IsCached("Objects/Made/picture"));
  EXPECT_THROW(Textures::Load("Objects/Made/picture"), TextureError);
}

}  // namespace
}  // namespace rl
