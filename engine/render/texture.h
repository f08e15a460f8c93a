#pragma once
// A picture the renderer can draw. The pixels are kept in memory (an RGBA surface) and the
// GPU-side SDL_Texture is made on first use for whichever renderer draws it: SDL textures
// belong to one renderer, and the window's renderer can be recreated (fallback to software,
// a new window) without anyone reloading art.
//
// Textures.Load caches by asset path ("UI/Coin" is <assets>/UI/Coin.png, resolved through
// Resources::ResolveFile); bad paths and unreadable files give a clear error, never a crash.

#include <SDL_surface.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

// The renderer's types by name only: the files that call SDL include it themselves.
struct SDL_Renderer;
struct SDL_Texture;

namespace rl {

class TextureError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Texture {
 public:
  // Takes ownership of `surface` (converted to RGBA32 if needed). Null gives an empty texture.
  explicit Texture(SDL_Surface* surface = nullptr);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // From tightly packed RGBA8 pixels (row 0 at the top).
  static std::shared_ptr<Texture> FromPixels(int width, int height, const uint8_t* rgba);
  // From a PNG file on disk; throws TextureError naming the file.
  static std::shared_ptr<Texture> FromFile(const std::string& file);

  // Replaces the pixels (text re-rasterisation); the SDL texture is refreshed on next use.
  void SetSurface(SDL_Surface* surface);

  int width() const { return surface_ ? surface_->w : 0; }
  int height() const { return surface_ ? surface_->h : 0; }
  bool empty() const { return surface_ == nullptr; }
  const SDL_Surface* surface() const { return surface_; }

  // The SDL texture for `renderer`, created or re-uploaded as needed; null when empty.
  SDL_Texture* Get(SDL_Renderer* renderer) const;
  // Smooth (linear) scaling for art, nearest for pixel-exact tests. Default linear.
  void SetSmooth(bool smooth) { smooth_ = smooth; }

 private:
  SDL_Surface* surface_ = nullptr;
  bool smooth_ = true;
  mutable SDL_Texture* texture_ = nullptr;
  mutable SDL_Renderer* owner_ = nullptr;
  mutable uint64_t owner_generation_ = 0;
  mutable bool dirty_ = true;
};

// The renderer textures are made for. The render module registers its renderer here and
// retires it before destroying it, so no texture ever frees into a dead renderer.
namespace RenderContext {
void SetRenderer(SDL_Renderer* renderer);  // null: none
SDL_Renderer* Renderer();
uint64_t Generation();  // bumps on every SetRenderer
}  // namespace RenderContext

namespace Textures {
// PNG by asset path without extension, cached; throws TextureError (bad path, missing or
// unreadable file).
std::shared_ptr<Texture> Load(const std::string& assetPath);
// Puts a texture made in code (a picture rendered at start-up) under an asset path, so that
// Load(assetPath) finds it as if it were a file there.
void Provide(const std::string& assetPath, std::shared_ptr<Texture> texture);
// Whether Load(assetPath) would be served from the cache.
bool IsCached(const std::string& assetPath);
// Drops cache entries nobody else holds.
void UnloadUnused();
void Clear();
}  // namespace Textures

}  // namespace rl
