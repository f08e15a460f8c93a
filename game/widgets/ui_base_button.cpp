#include "game/widgets/ui_base_button.h"

#include "game/shell/scene_loader.h"
#include "game/shell/sound_manager.h"

namespace rl {

void UIBaseButton::OnPointerClick(const PointerEventData& eventData) {
  // Checked at the moment of the click: every button is inert for a whole scene load
  // without anyone having to lock it.
  if (_isLocked || SceneLoader::Instance()->InProgress()) return;
  OnClickEvent.Invoke(eventData);
  SoundManager::Instance()->PlayButtonClick();
  OnClick(eventData);
}

}  // namespace rl
