#pragma once
// Draws a list of vector shapes (shape.h) in its object's local space: each with a fill or
// vertical gradient, a darker outline a few pixels wide and a lighter highlight band. The
// polygons are triangulated once and the result kept until the shape list changes.
//
//   auto* r = go->AddComponent<ShapeRenderer>();
//   r->SetShapes(ShapeRenderer::FromJson(carJson["body"]["look"]));
// or r->LoadJson(doc), which also takes "layer" and "order" from an object document.
#include <nlohmann/json_fwd.hpp>

#include <string_view>
#include <vector>

#include "engine/render/drawable.h"
#include "engine/render/shape.h"

namespace rl {

// One shape into `list` under its current transform; `triangles` are the polygon's fill
// triangles (Triangulate(shape.points)), unused for other kinds.
void DrawShape(DrawList& list, const Shape& shape, const std::vector<int>& triangles,
               Color tint = Color::White());
// Shapes drawn once, outside any renderer component (pictures made at start-up).
void DrawShapes(DrawList& list, const std::vector<Shape>& shapes, Color tint = Color::White());

class ShapeRenderer : public ComponentT<ShapeRenderer, Drawable> {
 public:
  // Multiplies every colour (fade, "locked" desaturation done by the caller's choice of tint).
  Color tint = Color::White();

  // The shapes of a shape document (see shape.h); throws ShapeFormatError.
  static std::vector<Shape> FromJson(const nlohmann::json& j);
  static std::vector<Shape> FromJson(const nlohmann::ordered_json& j);
  // Replaces this renderer's shapes, and layer/order when the document is an object with them.
  void LoadJson(const nlohmann::json& j);
  void LoadJson(const nlohmann::ordered_json& j);

  const std::vector<Shape>& shapes() const { return shapes_; }
  void SetShapes(std::vector<Shape> shapes);
  void AddShape(Shape s);
  // Mutable access; call ShapesChanged() after editing points.
  std::vector<Shape>& mutableShapes() { return shapes_; }
  void ShapesChanged() { triangulated_->clear(); }
  Shape* Find(std::string_view name);

  void Draw(DrawList& list) override;

 private:
  std::vector<Shape> shapes_;
  // Per shape: indices of its fill triangles (local geometry never changes between frames).
  Transient<std::vector<std::vector<int>>> triangulated_;
};

}  // namespace rl
