#pragma once
// Pictures drawn once in code: a draw list rasterised by SDL's software renderer into a
// texture of its own, away from the window's renderer (the window may be accelerated, or
// absent when headless). Card pictures rendered at start-up use it.
//
//   auto tex = RenderToTexture(640, 360, sky, [&](DrawList& list) { DrawShapes(list, shapes); });
#include <functional>
#include <memory>

#include "engine/core/math.h"

namespace rl {

class DrawList;
class Texture;

// `draw` adds geometry in pixels (y down, as every draw list ends in) over a `clear`
// background. Throws TextureError when SDL cannot make the surface or the renderer.
std::shared_ptr<Texture> RenderToTexture(int width, int height, Color clear,
                                         const std::function<void(DrawList&)>& draw);

}  // namespace rl
