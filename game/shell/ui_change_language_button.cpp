/*
 * Steps the game through a list of languages and keeps a flag picture in line with the current
 * one. A press reaches ChangeNextLanguage, which stores the code, switches Localization and then
 * refreshes the icon; that order matters, since ShowIcon asks Localization for the current
 * language's picture. AttachLanguageButton adds this to an existing button, and
 * BuildLanguageButton makes the button too and wires its click.
 */
#include "game/shell/ui_change_language_button.h"

#include <algorithm>

#include "engine/assets/localization.h"
#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_builder.h"
#include "game/shell/apploader.h"

namespace rl {

void UIChangeLanguageButton::Awake() { ShowIcon(); }

void UIChangeLanguageButton::RemapRefs(const RefRemapper& r) { r(_langIcon); }

void UIChangeLanguageButton::ChangeNextLanguage() {
  if (langList.empty()) return;
  Localization& loc = Localization::Get();
  const auto it = std::find(langList.begin(), langList.end(), loc.CurrentLanguage());
  const auto found = it == langList.end() ? -1 : it - langList.begin();
  // With the 11 default languages, "pl" at index 10 gives 11, which is past the end, so 0. A
  // language not in the list has -1 and also gives 0.
  const auto next = found + 1 < static_cast<std::ptrdiff_t>(langList.size()) ? found + 1 : 0;
  const std::string code = langList[static_cast<size_t>(next)];
  KeyValueStore::Main().SetString(Apploader::kLanguageKey, code);
  loc.SetLanguage(code);
  ShowIcon();
}

void UIChangeLanguageButton::ShowIcon() {
  if (!_langIcon) return;
  const std::string path = Localization::Get().Texture("LanguageIcon");
  if (path.empty()) {
    Log::Warn("language {} has no \"LanguageIcon\" picture", Localization::Get().CurrentLanguage());
    return;
  }
  try {
    _langIcon->texture = Textures::Load(path);
  } catch (const TextureError& e) {
    // A broken flag is no reason to lose the button: the old picture stays.
    Log::Error("language icon: {}", e.what());
  }
}

UIChangeLanguageButton& AttachLanguageButton(GameObject& button, ui::Image& flag) {
  // The icon is set at creation: wire it before Awake runs.
  const bool active = button.activeSelf();
  button.SetActive(false);
  auto* lang = button.AddComponent<UIChangeLanguageButton>();
  lang->_langIcon = &flag;
  // Awake runs on activation and shows the flag. A button that came in inactive stays so, and gets
  // its flag when first activated.
  button.SetActive(active);
  return *lang;
}

UIChangeLanguageButton& BuildLanguageButton(GameObject& parent, Vec2 size) {
  GameObject& go = ui::CreateUiObject(parent, "LanguageButton", {0.5f, 0.5f}, {0, 0}, size);
  auto* frame = go.AddComponent<ui::Image>();
  frame->shape = ui::ImageShape::RoundedRect;
  frame->cornerRadius = size.y * 0.2f;
  frame->color = Color(0x4A / 255.0f, 0x5B / 255.0f, 0x7A / 255.0f, 1);
  frame->outlineWidth = 3;
  frame->outlineColor = Color(0x33 / 255.0f, 0x47 / 255.0f, 0x6E / 255.0f, 1);
  frame->shadow = true;
  auto* button = go.AddComponent<ui::Button>();
  // Flags are 3:2, inside a margin of the frame.
  GameObject& flagGo = ui::CreateUiObject(go, "Flag", {0.5f, 0.5f}, {0, 0}, size * 0.78f);
  auto* flag = flagGo.AddComponent<ui::Image>();
  flag->preserveAspect = true;
  // The flag lies over the button, so it must let touches through to it.
  flag->raycastTarget = false;
  UIChangeLanguageButton& lang = AttachLanguageButton(go, *flag);
  // The click handler holds a Ref and checks it, so a press after the component is destroyed does
  // nothing.
  Ref<UIChangeLanguageButton> ref = &lang;
  button->onClick.Subscribe([ref] {
    if (ref) ref->ChangeNextLanguage();
  });
  return lang;
}

}  // namespace rl
