#pragma once
// A screen-space root for UI: one full-screen rectangle in canvas units (see CanvasScaling),
// drawn in the renderer's screen pass. Canvases draw in order of sortingOrder, then the order
// they were enabled; inside a canvas, parents before children and siblings in order, so later
// is on top. The event system uses exactly that order to find the topmost widget.
//
// Put Canvas on a root object (it also gets a RectTransform); nested canvases are not
// supported and log an error (their widgets are drawn by the outer canvas).
#include <vector>

#include "engine/core/component.h"
#include "engine/render/drawable.h"
#include "engine/ui/canvas_scaling.h"
#include "engine/ui/layout_plan.h"

namespace rl::ui {

class Graphic;
class RectTransform;

class Canvas : public ComponentT<Canvas, Drawable> {
 public:
  Canvas();

  int sortingOrder = 0;
  CanvasScaling scaling;

  // Pixels per canvas unit for the current screen.
  float scaleFactor() const;
  // The canvas size in canvas units (screen / scaleFactor).
  Vec2 canvasSize() const;
  Vec2 screenSize() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Draw(DrawList& list) override;

  // Layout of this canvas: layout groups, fitters, sliders, then every transform's position.
  void UpdateLayout();
  // Every enabled graphic under this canvas in draw order (back to front).
  std::vector<Graphic*> GraphicsInDrawOrder() const;

  // Enabled root canvases, back to front (sortingOrder, then enable order).
  static std::vector<Canvas*> AllInDrawOrder();
  // Runs every canvas's layout now (after building a screen, before measuring it).
  static void ForceUpdateCanvases();

 private:
  LayoutPlan layout_;
};

}  // namespace rl::ui
