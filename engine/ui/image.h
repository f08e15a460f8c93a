#pragma once
// A filled shape or a picture filling its rectangle. Vector shapes keep the UI crisp at any
// resolution: rectangle, rounded rectangle, circle (ellipse inscribed in the rectangle) or a
// polygon given in 0..1 fractions of the rectangle. Optional vertical gradient (top to bottom
// colour, multiplied by `color`), outline and drop shadow for the panel look; or a texture.
//
// Fill (gauges, bars): fillAmount 0..1 shows that part of the shape, cut horizontally (from
// the left or right), vertically (from the bottom or top) or radially (a sweep around the
// centre, counter-clockwise from the top unless fillClockwise).
#include <memory>
#include <vector>

#include "engine/render/affine.h"
#include "engine/ui/graphic.h"

namespace rl {
class Texture;
}

namespace rl::ui {

enum class ImageShape { Rect, RoundedRect, Circle, Polygon };
enum class FillMethod { None, Horizontal, Vertical, Radial360 };
enum class FillOrigin { Start, End };  // left/bottom, or right/top; radial: top, or bottom

class Image : public ComponentT<Image, Graphic> {
 public:
  ImageShape shape = ImageShape::Rect;
  float cornerRadius = 24;      // RoundedRect, canvas units
  std::vector<Vec2> polygon;    // Polygon: points in 0..1 of the rectangle, y up

  bool gradient = false;
  Color gradientTop = Color::White();
  Color gradientBottom = Color::White();

  float outlineWidth = 0;  // canvas units; 0 = none
  Color outlineColor = Color::Black();

  bool shadow = false;
  Vec2 shadowOffset{0, -6};  // canvas units, y up
  float shadowSoftness = 8;  // canvas units of blur-like spread
  Color shadowColor{0, 0, 0, 0.35f};

  std::shared_ptr<Texture> texture;  // drawn over the whole rectangle when set
  bool preserveAspect = false;       // texture: fit inside the rectangle keeping its aspect

  FillMethod fillMethod = FillMethod::None;
  FillOrigin fillOrigin = FillOrigin::Start;
  bool fillClockwise = false;
  float fillAmount = 1;  // clamped to 0..1 when drawn

  // The whole shape's outline in local space (the rectangle's own coordinates).
  std::vector<Vec2> ShapePoints() const;
  // What the fill shows: convex-ish pieces of the shape (one, or two for a radial fill past
  // half a turn); nothing at fillAmount 0.
  std::vector<std::vector<Vec2>> FilledParts() const;

  // Whether the shape drawn in `drawn` (its colour with the group's alpha) is an opaque,
  // whole panel that hides the part of its shadow under it.
  bool CoversItsShadow(Color drawn) const;

  bool Raycast(Vec2 screenPoint) const override;
  void DrawGraphic(DrawList& list, const GraphicContext& ctx) override;
};

// A texture with a chosen part of it (uvRect, 0..1, y down as in the picture) stretched over
// the rectangle. Level pictures and the raw level marks of the upgrade buttons use it.
class RawImage : public ComponentT<RawImage, Graphic> {
 public:
  std::shared_ptr<Texture> texture;
  Rect uvRect{0, 0, 1, 1};

  void DrawGraphic(DrawList& list, const GraphicContext& ctx) override;
};

}  // namespace rl::ui
