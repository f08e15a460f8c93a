/*
 * Rasterises one caller-filled draw list into a fresh RGBA surface through a temporary software
 * renderer, then builds a Texture from that surface.
 */
#include "engine/render/offscreen.h"

#include <SDL.h>

#include <fmt/format.h>

#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

namespace rl {

std::shared_ptr<Texture> RenderToTexture(int width, int height, Color clear,
                                         const std::function<void(DrawList&)>& draw) {
  if (width <= 0 || height <= 0)
    throw TextureError(fmt::format("offscreen picture: bad size {}x{}", width, height));
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) throw TextureError(fmt::format("offscreen picture: {}", SDL_GetError()));
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    SDL_FreeSurface(surface);
    throw TextureError(fmt::format("offscreen picture: {}", SDL_GetError()));
  }
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  // Rounds to the nearest byte after clamping: 0.5 gives 127.5 + 0.5 = 128, and 1.0 gives 255.
  auto ch = [](float v) { return static_cast<Uint8>(mathf::Clamp01(v) * 255.0f + 0.5f); };
  SDL_SetRenderDrawColor(renderer, ch(clear.r), ch(clear.g), ch(clear.b), ch(clear.a));
  SDL_RenderClear(renderer);
  DrawList list;
  draw(list);
  list.Submit(renderer);
  SDL_RenderFlush(renderer);  // batched draws land in the surface only when flushed
  // The renderer goes first because it draws into the surface, which must outlive it and is passed
  // on below.
  SDL_DestroyRenderer(renderer);
  return std::make_shared<Texture>(surface);
}

}  // namespace rl
