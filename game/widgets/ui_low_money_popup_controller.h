#pragma once
// Tells the player how many coins are missing.
#include <string>

#include "engine/core/ref.h"
#include "game/widgets/ui_popup_controller.h"

namespace rl {

namespace ui {
class Label;
}

class UILowMoneyPopupController : public ComponentT<UILowMoneyPopupController, UIPopupController> {
 public:
  void Cancel() { Hide(); }
  void RemapRefs(const RefRemapper& r) override;

  // Every "{0}" in `format` replaced by `delta`; nothing else in the text is touched, so a
  // translation with a stray brace still reads as written.
  static std::string FormatMissing(const std::string& format, int64_t delta);

  std::string _labelLocalizationKey;
  Ref<ui::Label> _label;

 protected:
  void ApplyParameters() override;
};

}  // namespace rl
