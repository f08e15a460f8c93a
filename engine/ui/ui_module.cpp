#include "engine/ui/ui_module.h"

#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"

namespace rl::ui {

void UiModule::PollEvents(Application&) {
  // Touches are tested against this frame's layout, not last frame's.
  Canvas::ForceUpdateCanvases();
  EventSystem::Current().Process();
}

void UiModule::AfterUpdate() { Canvas::ForceUpdateCanvases(); }

}  // namespace rl::ui
