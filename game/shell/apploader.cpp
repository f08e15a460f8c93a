#include "game/shell/apploader.h"

#include "engine/assets/localization.h"
#include "engine/core/log.h"
#include "engine/storage/key_value_store.h"
#include "game/shell/scene_loader.h"

namespace rl {

std::string Apploader::ChooseLanguage() {
  Localization& loc = Localization::Get();
  auto culture = loc.DeviceCulture();
  const std::string candidate = culture ? culture->languageCode : loc.DefaultLanguage();
  KeyValueStore& store = KeyValueStore::Main();
  const std::string stored = store.GetString(kLanguageKey, "none");
  if (stored == "none") {
    const std::string chosen = loc.IsSupported(candidate) ? candidate : loc.DefaultLanguage();
    store.SetString(kLanguageKey, chosen);
    return chosen;
  }
  if (loc.IsSupported(stored)) return stored;
  // An update may have dropped a language: speak the default but keep the player's choice,
  // so a later build that has it again picks it back up.
  Log::Warn("stored language '{}' is not available; using '{}'", stored, loc.DefaultLanguage());
  return loc.DefaultLanguage();
}

void Apploader::Start() { StartRoutine(Boot()); }

Routine Apploader::Boot() {
  Localization::Get().SetLanguage(ChooseLanguage());
  co_await EndOfFrame{};
  co_await RealSeconds{_splashTimeout};
  SceneLoader::Instance()->LoadLevels(_scenesToLoad, true);
}

}  // namespace rl
