#pragma once
// One canvas's layout pass with its object tree flattened once per change of the tree
// (GameObject::StructureVersion), not walked again every pass. The pass runs twice a frame,
// and asking every object of a menu for each kind of component it might have was most of a
// menu frame's time. What can change between passes without touching the tree (active and
// enabled flags, anchors, sizes, the screen) is read live, so a pass lays out exactly what
// RebuildLayout and the sliders' UpdateVisuals would.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace rl {
class GameObject;
}

namespace rl::ui {

class Canvas;
class ContentSizeFitter;
class HorizontalLayoutGroup;
class RectTransform;
class Slider;

class LayoutPlan {
 public:
  LayoutPlan() = default;
  // A copied canvas (a cloned template) plans its own tree.
  LayoutPlan(const LayoutPlan&) {}
  LayoutPlan& operator=(const LayoutPlan&) {
    version_ = 0;
    return *this;
  }

  // Sliders' fills and handles, then layout groups and fitters (children first), then every
  // transform from its rectangle.
  void Run(GameObject& root);

 private:
  void Build(GameObject& root);
  void Visit(GameObject& go, int parentRect);

  struct Fitting {
    GameObject* go;
    std::vector<HorizontalLayoutGroup*> groups;
    std::vector<ContentSizeFitter*> fitters;
  };
  struct Node {
    RectTransform* rect;
    Canvas* own;  // a canvas on the node's own object: its rectangle is the screen's
    int parent;   // index of the parent object's rectangle, -1 when it has none
  };

  uint64_t version_ = 0;
  GameObject* root_ = nullptr;
  std::vector<Slider*> sliders_;   // tree order
  std::vector<Fitting> fittings_;  // children before parents, siblings in order
  std::vector<Node> nodes_;        // parents before children
  std::vector<Vec2> sizes_;        // per node, this pass
};

}  // namespace rl::ui
