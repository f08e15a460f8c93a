#pragma once
// Draws a texture as a rectangle of `size` world units around `pivot` in its object's local
// space (pivot {0.5, 0.5} is the centre), tinted and optionally mirrored.
#include <memory>
#include <string>

#include "engine/render/drawable.h"
#include "engine/render/texture.h"

namespace rl {

class SpriteRenderer : public ComponentT<SpriteRenderer, Drawable> {
 public:
  std::shared_ptr<Texture> texture;
  Vec2 size{1, 1};
  Vec2 pivot{0.5f, 0.5f};
  Color tint = Color::White();
  bool flipX = false, flipY = false;

  // Loads through the texture cache (asset path without ".png"); throws TextureError.
  void SetTexture(const std::string& assetPath);

  void Draw(DrawList& list) override;
};

}  // namespace rl
