#pragma once
// The play button of the level screen. Its label says "unlock" while the card nearest the
// middle is locked and "play" otherwise, following the row as it moves; a tap does what a tap
// on the focused card does, and nothing while the row is still moving.
#include <string>

#include "engine/core/ref.h"
#include "game/widgets/ui_base_button.h"

namespace rl {

namespace ui {
class Label;
}
class UILevelScrollController;

class UIGotoGarageButton : public ComponentT<UIGotoGarageButton, UIBaseButton> {
 public:
  void SetLockState(bool value);

  void Start() override;
  void Update() override;
  void RemapRefs(const RefRemapper& r) override;

  bool _locked = false;
  // Set in the scene.
  Ref<ui::Label> _labelText;
  Ref<UILevelScrollController> _scrollController;
  // Read at start, in the current language.
  std::string _lockedText, _startText;

 protected:
  void OnClick(const PointerEventData& eventData) override;
};

}  // namespace rl
