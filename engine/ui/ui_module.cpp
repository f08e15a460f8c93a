#include "engine/ui/ui_module.h"

#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/keyboard_focus.h"

namespace rl::ui {

// A new application starts with no keyboard focus (a test's runtime after another's).
UiModule::UiModule() { KeyboardFocus::Current().Reset(); }

void UiModule::PollEvents(Application&) {
  // Touches are tested against this frame's layout, not last frame's.
  Canvas::ForceUpdateCanvases();
  EventSystem::Current().Process();
  // Before any component's Update, so a key the focus acts on is used up for the screens.
  KeyboardFocus::Current().Process();
}

void UiModule::AfterUpdate() {
  Canvas::ForceUpdateCanvases();
  KeyboardFocus::Current().UpdateRing();
}

}  // namespace rl::ui
