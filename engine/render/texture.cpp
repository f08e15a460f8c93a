/*
 * Keeps decoded pixels in memory and builds SDL textures from them on demand. Load turns an asset
 * path into a file, decodes it and stores the shared result in a process-wide map; Get uploads the
 * pixels when a renderer first needs them. The two halves meet in the renderer generation: each
 * SetRenderer bumps it, which makes earlier SDL textures stale without visiting the Texture
 * objects that hold them.
 */
#include "engine/render/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <map>

#include "engine/assets/resources.h"
#include "engine/core/log.h"

namespace rl {
namespace {

SDL_Renderer* g_renderer = nullptr;
// Starts at 1 so that the owner_generation_ of 0 in a new Texture matches no generation.
uint64_t g_generation = 1;

// Consumes its argument: the surface is either handed back or freed after conversion, so the
// caller must drop the old pointer. A failed conversion gives null, which FromFile detects through
// empty().
SDL_Surface* ToRgba(SDL_Surface* s) {
  if (!s || s->format->format == SDL_PIXELFORMAT_RGBA32) return s;
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  return c;
}

std::map<std::string, std::shared_ptr<Texture>>& Cache() {
  static std::map<std::string, std::shared_ptr<Texture>> cache;
  return cache;
}

}  // namespace

namespace RenderContext {
void SetRenderer(SDL_Renderer* renderer) {
  g_renderer = renderer;
  // Counting matters because a new renderer can be allocated at the old one's address, where
  // comparing pointers alone would take a stale texture for a current one.
  ++g_generation;
}
SDL_Renderer* Renderer() { return g_renderer; }
uint64_t Generation() { return g_generation; }
}  // namespace RenderContext

Texture::Texture(SDL_Surface* surface) : surface_(ToRgba(surface)) {}

Texture::~Texture() {
  // A texture made for a renderer that has since been retired was freed with that renderer.
  if (texture_ && owner_generation_ == RenderContext::Generation()) SDL_DestroyTexture(texture_);
  if (surface_) SDL_FreeSurface(surface_);
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, const uint8_t* rgba) {
  if (width <= 0 || height <= 0 || !rgba)
    throw TextureError(fmt::format("texture from pixels: bad size {}x{}", width, height));
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) throw TextureError(fmt::format("texture from pixels: {}", SDL_GetError()));
  // Copied row by row because the surface's pitch may be larger than width * 4.
  for (int y = 0; y < height; ++y)
    SDL_memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, rgba + y * width * 4,
               static_cast<size_t>(width) * 4);
  return std::make_shared<Texture>(s);
}

std::shared_ptr<Texture> Texture::FromFile(const std::string& file) {
  SDL_Surface* s = IMG_Load(file.c_str());
  if (!s) throw TextureError(fmt::format("cannot load image '{}': {}", file, IMG_GetError()));
  auto t = std::make_shared<Texture>(s);
  if (t->empty()) throw TextureError(fmt::format("cannot convert image '{}'", file));
  return t;
}

void Texture::SetSurface(SDL_Surface* surface) {
  if (surface_) SDL_FreeSurface(surface_);
  surface_ = ToRgba(surface);
  dirty_ = true;
}

SDL_Texture* Texture::Get(SDL_Renderer* renderer) const {
  if (!surface_ || !renderer) return nullptr;
  uint64_t gen = RenderContext::Generation();
  bool valid = texture_ && owner_ == renderer && owner_generation_ == gen;
  if (valid && !dirty_) return texture_;
  if (texture_ && owner_generation_ == gen) SDL_DestroyTexture(texture_);
  texture_ = SDL_CreateTextureFromSurface(renderer, surface_);
  owner_ = renderer;
  owner_generation_ = gen;
  // Cleared even if creation failed: the null texture_ keeps `valid` false, so the next call tries
  // again.
  dirty_ = false;
  if (!texture_) {
    Log::Error("cannot create texture {}x{}: {}", surface_->w, surface_->h, SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture_, smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  return texture_;
}

namespace Textures {
std::shared_ptr<Texture> Load(const std::string& assetPath) {
  auto& cache = Cache();
  if (auto it = cache.find(assetPath); it != cache.end()) return it->second;
  std::string file;
  try {
    file = Resources::ResolveFile(assetPath, "png");
  } catch (const std::exception& e) {
    throw TextureError(fmt::format("texture '{}': {}", assetPath, e.what()));
  }
  auto t = Texture::FromFile(file);
  cache.emplace(assetPath, t);
  return t;
}

void Provide(const std::string& assetPath, std::shared_ptr<Texture> texture) {
  if (texture) Cache()[assetPath] = std::move(texture);
  else Cache().erase(assetPath);
}

bool IsCached(const std::string& assetPath) { return Cache().count(assetPath) != 0; }

void UnloadUnused() {
  auto& cache = Cache();
  // A count of 1 is the map's own reference. erase returns the following entry, so the loop must
  // not advance again after it.
  for (auto it = cache.begin(); it != cache.end();)
    it = it->second.use_count() == 1 ? cache.erase(it) : std::next(it);
}

void Clear() { Cache().clear(); }
}  // namespace Textures

}  // namespace rl
