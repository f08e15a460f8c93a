/*
 * Polls keys and wheel each frame and turns them into single steps of the carousel or a click on
 * the play button. Step finds the closest card in the row and asks the carousel to focus its
 * neighbour.
 */
#include "game/levels/ui_level_menu_keys.h"

#include <SDL_keycode.h>

#include "engine/input/input.h"
#include "engine/ui/pointer_event_data.h"
#include "game/levels/ui_level_scroll_controller.h"
#include "game/levels/ui_level_view.h"
#include "game/widgets/ui_base_button.h"

namespace rl {

void UILevelMenuKeys::Update() {
  if (_popupTilt && _popupTilt->activeInHierarchy()) return;
  if (Input::GetKeyDown(SDLK_LEFT)) Step(-1);
  if (Input::GetKeyDown(SDLK_RIGHT)) Step(1);
  // Wheel down or to the right moves on through the row, as reading does.
  const Vec2 wheel = Input::mouseWheel();
  // Sideways movement wins over vertical. Only the sign counts: a wheel y of -3 gives a turn of 3
  // and still one step.
  const float turn = wheel.x != 0 ? wheel.x : -wheel.y;
  if (turn > 0) Step(1);
  if (turn < 0) Step(-1);
  if ((Input::GetKeyDown(SDLK_RETURN) || Input::GetKeyDown(SDLK_KP_ENTER)) && _playButton)
    _playButton->OnPointerClick(ui::PointerEventData{});
}

void UILevelMenuKeys::RemapRefs(const RefRemapper& r) {
  r(_scrollController);
  r(_playButton);
  r(_popupTilt);
}

void UILevelMenuKeys::Step(int direction) {
  UILevelScrollController* carousel = _scrollController.get();
  if (!carousel) return;
  UILevelView* from = carousel->ClosestItem();
  const auto& items = carousel->items();
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].get() != from) continue;
    // Signed, so that a step left from card 0 gives -1 and is dropped by the range check.
    const long next = static_cast<long>(i) + direction;
    if (next >= 0 && next < static_cast<long>(items.size()))
      carousel->FocusOnViewItem(items[static_cast<size_t>(next)].get(), true);
    return;
  }
}

}  // namespace rl
