/*
 * Places a textured quad around the pivot; without a texture, or with an empty one, it draws
 * nothing.
 */
#include "engine/render/sprite_renderer.h"

#include <SDL.h>

#include "engine/render/draw_list.h"

namespace rl {

void SpriteRenderer::SetTexture(const std::string& assetPath) { texture = Textures::Load(assetPath); }

void SpriteRenderer::Draw(DrawList& list) {
  if (!texture || texture->empty()) return;
  float x0 = -pivot.x * size.x, x1 = x0 + size.x;
  float y0 = -pivot.y * size.y, y1 = y0 + size.y;  // y up: y1 is the top edge
  // Mirroring starts at the far edge and runs backwards: flipX gives x = 1 and w = -1.
  Rect uv{flipX ? 1.0f : 0.0f, flipY ? 1.0f : 0.0f, flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f};
  list.AddTexturedQuad(texture.get(), {Vec2{x0, y1}, Vec2{x1, y1}, Vec2{x1, y0}, Vec2{x0, y0}}, uv,
                       tint);
}

}  // namespace rl
