#pragma once
// A small picture made of filled polygons, drawn by one UI object: the garage's icons and
// glyphs. Points are fractions of the object's rectangle, y up. Each piece is triangulated
// once, when it is added, so a frame only maps its points onto the rectangle; a picture of
// twenty pieces costs one object in the layout pass instead of twenty.
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/graphic.h"

namespace rl {

class VectorIcon : public ComponentT<VectorIcon, ui::Graphic> {
 public:
  struct Piece {
    std::vector<Vec2> points;
    Color color;
    float outlineWidth = 0;  // canvas units; 0: none
    Color outlineColor = Color::Black();
    std::vector<int> triangles;
  };

  VectorIcon();

  // Pieces draw in the order added, each over the ones before.
  Piece& AddPolygon(std::vector<Vec2> points, Color color);
  Piece& AddCircle(Vec2 centre, float radius, Color color, int segments = 32);
  Piece& AddBox(Vec2 min, Vec2 max, Color color, float corner = 0);

  const std::vector<Piece>& pieces() const { return _pieces; }

  void DrawGraphic(DrawList& list, const ui::GraphicContext& ctx) override;

 private:
  std::vector<Piece> _pieces;
  Transient<std::vector<Vec2>> _scratch;
};

}  // namespace rl
