// Flat and vertical-gradient fills reach SDL's software renderer as rows of filled rectangles
// rather than as triangles. The picture must be the one the triangles would give: same coverage, same colours,
// same drawing order, same clipping.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/draw_list.h"

namespace rl {
namespace {

constexpr int kSize = 200;

struct Canvas {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  Canvas() {
    SDL_SetRenderDrawColor(renderer, 0, 0, 255, 255);
    SDL_RenderClear(renderer);
  }
  ~Canvas() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  const uint8_t* At(int x, int y) const {
    return static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
  }
};

// What the triangles alone draw: every batch straight to SDL_RenderGeometry.
void DrawTriangles(const DrawList& list, SDL_Renderer* r) {
  for (const auto& b : list.batches()) {
    SDL_RenderSetClipRect(r, b.clipped ? &b.clip : nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(r, nullptr, list.vertices().data() + b.firstVertex, b.vertexCount,
                       list.indices().data() + b.firstIndex, b.indexCount);
  }
  SDL_RenderSetClipRect(r, nullptr);
  SDL_RenderFlush(r);
}

TEST(FillRows, SoftwareRowsMatchTheTriangles) {
  struct Case {
    const char* name;
    std::function<void(DrawList&)> add;
  };
  const Color top = Color(0.9f, 0.8f, 0.1f), bottom = Color(0.1f, 0.3f, 0.6f);
  const Case cases[] = {
      {"wavy ground",
       [&](DrawList& l) {
         std::vector<Vec2> pts;
         for (int i = 0; i <= 40; ++i)
           pts.push_back({5.0f * static_cast<float>(i), 80.0f + 20.0f * std::sin(static_cast<float>(i) * 0.5f)});
         pts.push_back({200, 190});
         pts.push_back({0, 190});
         l.AddPolygonGradient(pts, top, bottom);
       }},
      {"rect past the edges", [&](DrawList& l) { l.AddRectGradient({-30, 20, 260, 150}, top, bottom); }},
      {"circle", [&](DrawList& l) { l.AddCircleGradient({100, 100}, 63.3f, top, bottom); }},
      {"rotated rounded rect",
       [&](DrawList& l) {
         l.PushTransform(Affine2::TRS({100, 100}, 30, {1, 1}));
         l.AddRoundedRectGradient({-60, -30, 120, 60}, 12, top, bottom);
         l.PopTransform();
       }},
      {"clipped",
       [&](DrawList& l) {
         l.PushClipRect({30, 40, 90, 70});
         l.AddRectGradient({0, 0, 200, 200}, top, bottom);
         l.PopClipRect();
       }},
      {"drawn over and under solid shapes",
       [&](DrawList& l) {
         l.AddRect({20, 20, 100, 100}, Color(1, 0, 0));
         l.AddCircleGradient({100, 100}, 50, top, bottom);
         l.AddRect({90, 90, 60, 20}, Color(0, 1, 0));
       }},
      {"outline with sharp turns and a ring",
       [&](DrawList& l) {
         std::vector<Vec2> zigzag{{10, 10}, {190, 30}, {20, 60}, {180, 120}, {100, 190}, {95, 20}};
         l.AddOutline(zigzag, 5, Color(0.2f, 0.9f, 0.4f));
         l.AddRing({100, 100}, 40, 55, Color(0.9f, 0.2f, 0.7f));
       }},
      // Slivers this narrow are cheaper as triangles: they must still be drawn.
      {"hairlines",
       [&](DrawList& l) {
         for (int i = 0; i < 40; ++i) {
           std::vector<Vec2> line{{5.0f + 4.7f * static_cast<float>(i), 5}, {5.0f + 4.7f * static_cast<float>(i), 195}};
           l.AddLineStrip(line, 1.5f, Color(1, 0.5f, 0));
         }
       }},
      {"flat concave polygon under a rotated transform",
       [&](DrawList& l) {
         l.PushTransform(Affine2::TRS({100, 100}, 17, {40, 40}));
         std::vector<Vec2> L{{-1.5f, -1.5f}, {1.5f, -1.5f}, {1.5f, -0.5f}, {-0.5f, -0.5f}, {-0.5f, 1.5f}, {-1.5f, 1.5f}};
         l.AddPolygon(L, Color(1, 1, 1));
         l.PopTransform();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DrawList list;
    c.add(list);
    Canvas rows, triangles;
    list.Submit(rows.renderer);
    SDL_RenderFlush(rows.renderer);
    DrawTriangles(list, triangles.renderer);
    auto close = [](const uint8_t* p, const uint8_t* q) {
      for (int k = 0; k < 3; ++k)
        if (std::abs(p[k] - q[k]) > 4) return false;
      return true;
    };
    int covered = 0, differing = 0, misplaced = 0;
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        const uint8_t *a = rows.At(x, y), *b = triangles.At(x, y);
        if (!(b[0] == 0 && b[1] == 0 && b[2] == 255)) ++covered;
        if (close(a, b)) continue;
        ++differing;
        // An edge may fall a pixel the other way; nothing may be further off than that.
        bool neighbour = false;
        for (int dy = -1; dy <= 1 && !neighbour; ++dy)
          for (int dx = -1; dx <= 1 && !neighbour; ++dx) {
            int nx = x + dx, ny = y + dy;
            neighbour = nx >= 0 && ny >= 0 && nx < kSize && ny < kSize && close(a, triangles.At(nx, ny));
          }
        if (!neighbour) ++misplaced;
      }
    }
    ASSERT_GT(covered, 1000);
    EXPECT_LT(differing, covered / 30);
    EXPECT_EQ(misplaced, 0);
  }
}

// Blending is chosen per fill: translucent fills mix with what lies below, opaque ones cover it,
// whatever else shares their batch — rows and the thin fills that stay triangles alike.
TEST(FillRows, EachFillBlendsAsItsOwnAlphaSays) {
  DrawList list;
  const Color clearGreen(0, 1, 0, 0.5f);
  list.AddRect({10, 10, 40, 40}, Color(1, 0, 0));  // opaque, before anything translucent
  list.AddRect({60, 10, 40, 40}, clearGreen);
  list.AddRect({80, 30, 40, 40}, Color(1, 1, 1));  // opaque over the translucent one
  // Thin and slanted, so it stays triangles (SDL turns an upright one into a rectangle).
  std::vector<Vec2> hairline{{150, 5}, {151, 195}};
  list.AddLineStrip(hairline, 2.0f, clearGreen);
  list.AddRectGradient({10, 120, 100, 60}, Color(1, 1, 0), Color(1, 1, 0, 0.0f));
  ASSERT_EQ(list.batches().size(), 1u);
  Canvas canvas;
  list.Submit(canvas.renderer);
  SDL_RenderFlush(canvas.renderer);
  auto expect = [&](int x, int y, int r, int g, int b) {
    const uint8_t* p = canvas.At(x, y);
    EXPECT_NEAR(p[0], r, 2) << "at " << x << "," << y;
    EXPECT_NEAR(p[1], g, 2) << "at " << x << "," << y;
    EXPECT_NEAR(p[2], b, 2) << "at " << x << "," << y;
  };
  expect(30, 30, 255, 0, 0);       // opaque red over the blue
  expect(65, 20, 0, 128, 127);     // half green over the blue
  expect(100, 60, 255, 255, 255);  // opaque white covers the half green
  expect(150, 100, 0, 128, 127);   // the hairline, half green
  expect(60, 120, 253, 253, 2);    // the gradient's top row, all but opaque
  expect(60, 179, 2, 2, 253);      // ... fading to almost nothing at the bottom
}

// A fill under a promised opaque cover leaves out only the pixels well inside the promise;
// everywhere else it is the whole fill, and a fill added after the promise ends is whole.
TEST(FillRows, ACoveredFillLeavesOutOnlyThePixelsWellInside) {
  const Color shade(0, 0, 0, 0.3f);
  const Rect cover{40, 40, 100, 80};
  auto build = [&](DrawList& l, bool promise) {
    if (promise) l.BeginCovered(std::span<const Rect>(&cover, 1));
    l.AddRoundedRect({20, 25, 160, 150}, 12, shade);
    if (promise) l.EndCovered();
    l.AddRect({50, 50, 20, 20}, shade);  // after the promise: whole
  };
  DrawList promised, whole;
  build(promised, true);
  build(whole, false);
  Canvas a, b;
  promised.Submit(a.renderer);
  whole.Submit(b.renderer);
  SDL_RenderFlush(a.renderer);
  SDL_RenderFlush(b.renderer);
  auto blue = [](const uint8_t* p) { return p[0] == 0 && p[1] == 0 && p[2] == 255; };
  int leftOut = 0;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const uint8_t *p = a.At(x, y), *q = b.At(x, y);
      const bool inside = x >= 42 && x < 138 && y >= 42 && y < 118;  // two pixels in
      const bool later = x >= 50 && x < 70 && y >= 50 && y < 70;
      if (inside && later) continue;  // under the later fill only (checked below)
      if (inside) {
        EXPECT_TRUE(blue(p)) << "at " << x << "," << y;
        leftOut += blue(p);
      } else {
        ASSERT_TRUE(p[0] == q[0] && p[1] == q[1] && p[2] == q[2]) << "at " << x << "," << y;
      }
    }
  }
  EXPECT_GT(leftOut, 5000);
  EXPECT_FALSE(blue(a.At(60, 60)));  // the later fill, shaded once
}

}  // namespace
}  // namespace rl
