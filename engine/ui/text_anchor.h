#pragma once
// Where content sits inside a rectangle: text in a label, children in a layout group.
namespace rl::ui {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

// 0, 0.5 or 1 along x (left to right) and y (bottom to top) for an anchor.
inline float AnchorX(TextAnchor a) { return static_cast<int>(a) % 3 * 0.5f; }
inline float AnchorY(TextAnchor a) { return 1.0f - static_cast<int>(a) / 3 * 0.5f; }

}  // namespace rl::ui
