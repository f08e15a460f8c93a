#pragma once
// Mouse wheel and keyboard on the level screen: Left/Right or one turn of the wheel step one
// card (through the carousel's focus routine, so the row never rests between cards), and
// Enter presses the play button through the button base, so it does nothing while a load runs
// or the button is locked. Nothing while a popup is up: the row behind it stands still. Taps,
// drags and flings need nothing here: the mouse is a finger.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace rl {

class UIBaseButton;
class UILevelScrollController;

class UILevelMenuKeys : public ComponentT<UILevelMenuKeys> {
 public:
  void Update() override;
  void RemapRefs(const RefRemapper& r) override;

  // One card to the left (-1) or right (+1) of the one in the middle; ignored at the ends
  // and while the row is dragged or easing.
  void Step(int direction);

  // Set in the scene.
  Ref<UILevelScrollController> _scrollController;
  Ref<UIBaseButton> _playButton;
  // Shown while any popup is open (the popup layer's dimming tilt).
  Ref<GameObject> _popupTilt;
};

}  // namespace rl
