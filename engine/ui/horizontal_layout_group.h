#pragma once
// Lines up the active children of its object left to right: padding around, spacing between,
// the row placed by childAlignment when it is narrower than the space. With childControlWidth
// / childControlHeight the group sets the children's sizes (childForceExpand* shares the
// space out equally; otherwise a child keeps its own width / height). Children are anchored to
// the group's top-left corner. Runs in the canvas layout pass, or at once with Apply().
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/text_anchor.h"

namespace rl::ui {

struct Padding {
  int left = 0, right = 0, top = 0, bottom = 0;
};

class HorizontalLayoutGroup : public ComponentT<HorizontalLayoutGroup> {
 public:
  Padding padding;
  float spacing = 0;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;

  // Positions (and sizes) the children now.
  void Apply();
  // Width and height the row needs: paddings, children and spacing.
  Vec2 preferredSize() const;
};

// Sizes its object to the preferred size of the layout group on it, on the chosen axes: a
// scroll view's content that grows with its cards.
class ContentSizeFitter : public ComponentT<ContentSizeFitter> {
 public:
  bool fitWidth = true;
  bool fitHeight = false;

  void Apply();
};

// Runs the layout groups and fitters of a subtree (children first, so a row knows its
// cards' sizes), then syncs the transforms.
void RebuildLayout(GameObject& root);

}  // namespace rl::ui
