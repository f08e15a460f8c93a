/*
 * Draws a picture into the object's own rectangle, or a flat tile in the same tint while the
 * texture is null or empty; the group's alpha fades both.
 */
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace rl::ui {

void RawImage::DrawGraphic(DrawList& list, const GraphicContext& ctx) {
  const Rect r = rectTransform().rect();
  if (r.w <= 0 || r.h <= 0) return;
  Color c = drawColor();
  c.a *= ctx.alpha;
  if (!texture || texture->empty()) {
    list.AddRect(r, c);  // no picture yet: a plain tile of the colour
    return;
  }
  // Corners go clockwise from the top-left, with y up.
  list.AddTexturedQuad(texture.get(),
                       {Vec2{r.x, r.y + r.h}, Vec2{r.x + r.w, r.y + r.h}, Vec2{r.x + r.w, r.y},
                        Vec2{r.x, r.y}},
                       uvRect, c);
}

}  // namespace rl::ui
