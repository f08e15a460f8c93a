#pragma once
// Loads a scene through the scene loader. It locks itself on the first click for good: the
// scene it leaves goes away with it.
#include <string>

#include "game/widgets/ui_base_button.h"

namespace rl {

class UIGotoSceneButton : public ComponentT<UIGotoSceneButton, UIBaseButton> {
 public:
  bool UseLoader = true;
  std::string TargetScene;

 protected:
  void OnClick(const PointerEventData& eventData) override;
};

}  // namespace rl
