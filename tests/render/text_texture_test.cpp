#include <gtest/gtest.h>

#include "engine/render/draw_list.h"
#include "engine/render/font.h"
#include "engine/render/text_texture.h"
#include "engine/render/texture.h"
#include "engine/testing/test_runtime.h"

namespace rl {
namespace {

TEST(TextTexture, RasterisesOnlyWhenWhatItShowsChanges) {
  TestRuntime rt;
  TextTexture t("Distance: 120 m", {.weight = FontWeight::Bold, .size = 32});
  EXPECT_EQ(t.rasterizations(), 0);  // lazy
  DrawList list;
  t.Draw(list, {0, 0});
  EXPECT_EQ(t.rasterizations(), 1);
  // Setting everything to what it already is, every frame, costs nothing.
  for (int frame = 0; frame < 5; ++frame) {
    t.SetText("Distance: 120 m");
    t.SetSize(32);
    t.SetWeight(FontWeight::Bold);
    t.SetColor(Color::White());
    t.Draw(list, {0, 0});
  }
  EXPECT_EQ(t.rasterizations(), 1);

  struct Change {
    const char* what;
    void (*apply)(TextTexture&);
  };
  const Change changes[] = {
      {"text", [](TextTexture& x) { x.SetText("Distance: 121 m"); }},
      {"size", [](TextTexture& x) { x.SetSize(40); }},
      {"colour", [](TextTexture& x) { x.SetColor(Color(1, 0.79f, 0.24f)); }},
      {"weight", [](TextTexture& x) { x.SetWeight(FontWeight::Regular); }},
      {"outline", [](TextTexture& x) { x.SetOutline(2, Color::Black()); }},
  };
  int expected = 1;
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.apply(t);
    c.apply(t);  // twice: still one rasterisation
    t.Draw(list, {0, 0});
    EXPECT_EQ(t.rasterizations(), ++expected);
  }
}

TEST(TextTexture, RendersEveryShippedAlphabet) {
  TestRuntime rt;
  // Cyrillic, Turkish and Polish letters must come out as glyphs, never missing boxes: the
  // texture of a word in them has the width of real text.
  for (const char* word : {"М", "Меню гаража", "Garaj menüsü ığüşöç", "Zażółć gęślą jaźń"}) {
    SCOPED_TRACE(word);
    TextTexture t(word, {.size = 28});
    Vec2 s = t.size();
    EXPECT_GT(s.x, 10);
    EXPECT_GT(s.y, 20);
    const Texture* tex = t.texture();
    ASSERT_NE(tex, nullptr);
    // Some pixel is opaque: the glyphs were drawn.
    const SDL_Surface* surf = tex->surface();
    bool ink = false;
    for (int y = 0; y < surf->h && !ink; ++y)
      for (int x = 0; x < surf->w && !ink; ++x)
        ink = static_cast<const uint8_t*>(surf->pixels)[y * surf->pitch + x * 4 + 3] > 200;
    EXPECT_TRUE(ink);
  }
}

TEST(TextTexture, OutlineAndShadowGrowTheTexture) {
  TestRuntime rt;
  TextTexture plain("1250", {.weight = FontWeight::Bold, .size = 30});
  TextTexture outlined("1250", {.weight = FontWeight::Bold, .size = 30, .outline = 2});
  TextTexture shadowed("1250", {.weight = FontWeight::Bold, .size = 30, .shadowOffset = {3, 4}});
  Vec2 p = plain.size(), o = outlined.size(), s = shadowed.size();
  EXPECT_NEAR(o.x, p.x + 4, 1);
  EXPECT_NEAR(o.y, p.y + 4, 1);
  EXPECT_EQ(s.x, p.x + 3);
  EXPECT_EQ(s.y, p.y + 4);
}

TEST(TextTexture, EmptyBrokenAndOddTextIsSafe) {
  TestRuntime rt;
  TextTexture empty;
  DrawList list;
  empty.Draw(list, {0, 0});
  EXPECT_EQ(list.triangleCount(), 0u);
  EXPECT_EQ(empty.texture(), nullptr);

  // Broken bytes and absurd sizes draw something sane instead of failing.
  TextTexture broken("ok \xff\xfe\xc3", {.size = 0});
  EXPECT_GE(broken.size().x, 0);
  TextTexture huge("A", {.size = 100000});
  EXPECT_LE(huge.size().y, 1024);
  EXPECT_GT(huge.size().y, 100);

  // An override folder without the fonts falls back to the system ones.
  Fonts::SetOverrideDirectory(rt.dataDir());
  TextTexture fallback("ok", {});
  EXPECT_GT(fallback.size().x, 0);
  Fonts::SetOverrideDirectory("");
}

}  // namespace
}  // namespace rl
