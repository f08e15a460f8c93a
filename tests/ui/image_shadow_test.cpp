// A panel's drop shadow is filled only where it can show: never under an opaque, whole panel,
// always under one the shadow shows through.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/texture.h"
#include "engine/testing/test_runtime.h"
#include "tests/ui/ui_test_util.h"

namespace rl::ui {
namespace {

constexpr int kSize = 240;

// The panel drawn over a plain grey, through SDL's software renderer, as the game draws it.
struct Picture {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  explicit Picture(Image& img) {
    SDL_SetRenderDrawColor(renderer, 128, 128, 128, 255);
    SDL_RenderClear(renderer);
    DrawList list;
    list.SetView(Affine2::TRS({kSize / 2.0f, kSize / 2.0f}, 0, {1, -1}));  // canvas y up
    img.DrawGraphic(list, GraphicContext{});
    list.Submit(renderer);
    SDL_RenderFlush(renderer);
  }
  ~Picture() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  int Red(int x, int y) const { return static_cast<const uint8_t*>(surface->pixels)[y * surface->pitch + x * 4]; }
};

TEST(ImageShadow, OnlyAnOpaqueWholePanelHidesTheShadowUnderIt) {
  TestRuntime rt;
  rt.NewScene();
  Canvas& canvas = CreateCanvas("Hud");
  auto* img = test::Panel(*canvas.gameObject(), "Card", {0, 0}, {120, 100}).GetComponent<Image>();
  img->shadowOffset = {0, -10};
  img->shadowSoftness = 12;
  img->shadowColor = Color(0, 0, 0, 0.6f);
  const std::vector<uint8_t> faint(16, 100);
  const std::shared_ptr<Texture> see_through = Texture::FromPixels(2, 2, faint.data());
  struct Case {
    const char* name;
    ImageShape shape;
    Color color;
    bool gradient;        // top opaque, bottom half see-through
    bool textured;        // a picture with see-through pixels
    float fillAmount;     // horizontal gauge
    bool hides;
  };
  const Case cases[] = {
      {"opaque rounded", ImageShape::RoundedRect, Color(0.2f, 0.2f, 0.4f), false, false, 1, true},
      {"opaque rect", ImageShape::Rect, Color(0.2f, 0.2f, 0.4f), false, false, 1, true},
      {"see-through", ImageShape::RoundedRect, Color(0.2f, 0.2f, 0.4f, 0.86f), false, false, 1, false},
      {"gradient fading out", ImageShape::RoundedRect, Color(0.2f, 0.2f, 0.4f), true, false, 1, false},
      {"picture", ImageShape::RoundedRect, Color::White(), false, true, 1, false},
      {"half a gauge", ImageShape::Rect, Color(0.2f, 0.2f, 0.4f), false, false, 0.5f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    img->shape = c.shape;
    img->color = c.color;
    img->gradient = c.gradient;
    img->gradientTop = Color::White();
    img->gradientBottom = Color(1, 1, 1, 0.5f);
    img->texture = c.textured ? see_through : nullptr;
    img->fillMethod = c.fillAmount < 1 ? FillMethod::Horizontal : FillMethod::None;
    img->fillAmount = c.fillAmount;
    img->shadow = false;
    Picture plain(*img);
    img->shadow = true;
    Picture shaded(*img);
    EXPECT_EQ(img->CoversItsShadow(img->color), c.hides);
    // Below the panel the shadow shows either way.
    EXPECT_LT(shaded.Red(120, 120 + 54), plain.Red(120, 120 + 54));
    // Under the panel's lower middle (where the shadow lies) it shows only through a panel
    // that lets it.
    const int x = c.fillAmount < 1 ? 150 : 120, y = 120 + 35;  // a gauge: its empty half
    if (c.hides)
      EXPECT_EQ(shaded.Red(x, y), plain.Red(x, y));
    else
      EXPECT_LT(shaded.Red(x, y), plain.Red(x, y));
  }
}

}  // namespace
}  // namespace rl::ui
