#pragma once
// The UI's place in the frame: after input, route this frame's touches to widgets
// (EventSystem), then the keys to the keyboard focus (KeyboardFocus); after Update/LateUpdate,
// lay out every canvas so the renderer draws up-to-date rectangles, and put the focus ring on
// its widget.
#include "engine/app/engine_module.h"

namespace rl::ui {

class UiModule : public EngineModule {
 public:
  UiModule();
  void PollEvents(Application& app) override;
  void AfterUpdate() override;
};

}  // namespace rl::ui
