#pragma once
// A car drawn from its template's own looks (body, driver, base wheels) as one UI graphic,
// fitted into its rectangle: the star of a house ad. The wheels turn with `wheelTurn`.
#include <vector>

#include "engine/render/shape.h"
#include "engine/ui/graphic.h"

namespace rl {

struct CarTemplate;

class AdCarPicture : public ComponentT<AdCarPicture, ui::Graphic> {
 public:
  AdCarPicture();
  void SetCar(const CarTemplate& car);
  bool empty() const { return _body.empty(); }

  float wheelTurn = 0;  // radians

  void DrawGraphic(DrawList& list, const ui::GraphicContext& ctx) override;

 private:
  struct Wheel {
    Vec2 centre;
    std::vector<Shape> shapes;
  };
  std::vector<Shape> _body;  // back looks, driver, body, in drawing order
  std::vector<Wheel> _wheels;
  Vec2 _min{}, _max{};
};

}  // namespace rl
