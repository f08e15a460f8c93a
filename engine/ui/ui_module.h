#pragma once
// The UI's place in the frame: after input, route this frame's touches to widgets
// (EventSystem); after Update/LateUpdate, lay out every canvas so the renderer draws
// up-to-date rectangles.
#include "engine/app/engine_module.h"

namespace rl::ui {

class UiModule : public EngineModule {
 public:
  void PollEvents(Application& app) override;
  void AfterUpdate() override;
};

}  // namespace rl::ui
