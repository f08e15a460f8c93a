/*
 * Builds a hill silhouette as a polygon image by sampling a sum of two sine waves across the
 * width. CreateBottomRidge makes and anchors the object, then AddRidge fills in the outline from
 * RidgeHeight.
 */
#include "engine/ui/ridge_builder.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"

namespace rl::ui {

float RidgeHeight(const RidgeShape& shape, float seed, float x) {
  const float y = shape.base + shape.amplitude * std::sin(x * shape.frequency + seed) +
                  shape.detail * std::sin(x * shape.detailFrequency + seed * shape.detailSeedScale);
  // The upper limit is applied last, so it wins if low exceeds high.
  return std::min(shape.high, std::max(shape.low, y));
}

Image& AddRidge(GameObject& go, const RidgeShape& shape, float seed, Color top, Color bottom) {
  auto* img = go.AddComponent<Image>();
  img->shape = ImageShape::Polygon;
  img->gradient = true;
  img->gradientTop = top;
  img->gradientBottom = bottom;
  img->raycastTarget = false;
  // Right to left along the line, closed through the two bottom corners.
  const int steps = std::max(1, shape.steps);
  // The steps + 1 samples and the two bottom corners: 64 steps make 67 points.
  img->polygon.reserve(static_cast<size_t>(steps) + 3);
  img->polygon.push_back({1, 0});
  for (int i = steps; i >= 0; --i) {
    const float x = static_cast<float>(i) / steps;
    img->polygon.push_back({x, RidgeHeight(shape, seed, x)});
  }
  img->polygon.push_back({0, 0});
  return *img;
}

Image& CreateBottomRidge(GameObject& parent, const std::string& name, float height,
                         const RidgeShape& shape, float seed, Color top, Color bottom) {
  GameObject& go = CreateUiObject(parent, name);
  RectTransform& rect = RectOf(go);
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 0};
  rect.pivot = {0.5f, 0};
  // Width 0 on top of anchors 0 to 1 is exactly the parent's width.
  rect.sizeDelta = {0, height};
  rect.anchoredPosition = {0, 0};
  return AddRidge(go, shape, seed, top, bottom);
}

}  // namespace rl::ui
