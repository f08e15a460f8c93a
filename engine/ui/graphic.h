#pragma once
// Base of every UI piece that draws (Image, RawImage, Label). A graphic fills its object's
// RectTransform. `color` is the game's colour; `tint` belongs to whatever control drives the
// graphic (a button's pressed look), so the two never overwrite each other: drawn colour =
// color * tint * the alpha of enclosing CanvasGroups.
//
// raycastTarget graphics catch pointers: the topmost one under a finger is where pointer
// events go, and it hides everything beneath it (a dimming backdrop blocks the screen).
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace rl {
class DrawList;
}

namespace rl::ui {

class RectTransform;
class Canvas;

// What a graphic needs to draw itself.
struct GraphicContext {
  float scaleFactor = 1;  // pixels per canvas unit
  float alpha = 1;        // product of the CanvasGroup alphas above
};

class Graphic : public Component {
 public:
  Color color = Color::White();
  Color tint = Color::White();
  bool raycastTarget = true;

  // The colour it is drawn with (alpha from CanvasGroups not included).
  Color drawColor() const;
  // Whether a screen point (pixels, y up) hits this graphic: inside its rectangle by default.
  virtual bool Raycast(Vec2 screenPoint) const;
  // Draws with the list's transform set to this object's local -> renderer pixels.
  virtual void DrawGraphic(DrawList& list, const GraphicContext& ctx) = 0;

  RectTransform& rectTransform() const;
  Canvas* canvas() const;

  void Awake() override;
};

// Alpha and raycast blocking shared by everything under an object (fading panels, popups
// that must not take touches while they animate).
class CanvasGroup : public ComponentT<CanvasGroup> {
 public:
  float alpha = 1;
  bool blocksRaycasts = true;  // false: nothing under this group catches pointers
  bool interactable = true;    // false: buttons and sliders under it ignore input

  // Product of the alphas of every enabled group from `go` up.
  static float AlphaAt(const GameObject& go);
  static bool BlocksRaycastsAt(const GameObject& go);
  static bool InteractableAt(const GameObject& go);
};

}  // namespace rl::ui
