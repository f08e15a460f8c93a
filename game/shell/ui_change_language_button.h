#pragma once
// The menu's language button: each press moves to the next language of `langList` (after the
// last, or from a language not in the list, back to the first), stores the choice under "lang"
// so the next launch starts in it, and shows the new language's flag. Screens that are already
// filled keep their texts until they build their view again.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace rl {

class GameObject;
namespace ui {
class Image;
}

class UIChangeLanguageButton : public ComponentT<UIChangeLanguageButton> {
 public:
  std::vector<std::string> langList{"en", "de", "fr", "es-ES", "es", "it",
                                    "pt", "pt-BR", "tr", "ru", "pl"};
  Ref<ui::Image> _langIcon;

  void Awake() override;
  void RemapRefs(const RefRemapper& r) override;

  void ChangeNextLanguage();

 private:
  void ShowIcon();
};

// Makes `button` a language button showing its flag in `flag`; the caller wires its click to
// ChangeNextLanguage (screens have their own button looks and click sounds).
UIChangeLanguageButton& AttachLanguageButton(GameObject& button, ui::Image& flag);

// A ready language button (rounded slate frame, the flag, the click wired) under `parent`;
// `size` in canvas units.
UIChangeLanguageButton& BuildLanguageButton(GameObject& parent, Vec2 size = {180, 120});

}  // namespace rl
