/*
 * Looks up the localized text afresh at each showing and writes the missing amount into it, if a
 * label is set.
 */
#include "game/widgets/ui_low_money_popup_controller.h"

#include "engine/assets/localization.h"
#include "engine/ui/label.h"

namespace rl {

// The search resumes after each placeholder, so inserted digits are not scanned again: "Need {0}
// of {1}" with 250 gives "Need 250 of {1}".
std::string UILowMoneyPopupController::FormatMissing(const std::string& format, int64_t delta) {
  const std::string placeholder = "{0}";
  const std::string value = std::to_string(delta);
  std::string out;
  size_t from = 0;
  for (size_t at; (at = format.find(placeholder, from)) != std::string::npos;
       from = at + placeholder.size())
    out.append(format, from, at - from).append(value);
  out.append(format, from, std::string::npos);
  return out;
}

void UILowMoneyPopupController::ApplyParameters() {
  const std::string format = Localization::Get().Text(_labelLocalizationKey);
  auto* p = ParametersAs<LowMoneyPopupParameters>();
  if (p && _label) _label->text = FormatMissing(format, p->Delta);
}

void UILowMoneyPopupController::RemapRefs(const RefRemapper& r) { r(_label); }

}  // namespace rl
