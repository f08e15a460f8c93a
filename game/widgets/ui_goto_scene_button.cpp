/*
 * Locks itself, then asks the scene loader for TargetScene, passing UseLoader along.
 */
#include "game/widgets/ui_goto_scene_button.h"

#include "game/shell/scene_loader.h"

namespace rl {

void UIGotoSceneButton::OnClick(const PointerEventData&) {
  _isLocked = true;
  SceneLoader::Instance()->LoadLevel(TargetScene, UseLoader);
}

}  // namespace rl
