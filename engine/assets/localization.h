#pragma once
// Player-visible texts per language, one language loaded at a time.
//
// Data: assets/Localization/languages.json lists the languages in menu order and names the
// default one; assets/Localization/<code>.json is a language's table:
//   { "GaragePrice": "Price", ..., "textures": { "LanguageIcon": "Localization/Flags/en" } }
// Every member but "textures" is a text key; "textures" maps keys to asset paths (without
// extension) of pictures that differ per language.
//
// Lookup: the loaded language's table, then the default language's (a key not translated yet
// still reads sensibly), then the key itself, so a missing text is visible but never empty.
// Codes are compared exactly: "es-ES" and "es" are two languages.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/event.h"

namespace rl {

// The device's culture matched against our languages.
struct CultureInfo {
  std::string name;          // as the device reports it: "pt-PT", "en-US"
  std::string languageCode;  // the supported code it maps to: "pt", "en"
};

class Localization {
 public:
  static Localization& Get();

  // Text of `key` in the loaded language (see Lookup above).
  std::string Text(const std::string& key);
  // Asset path of the picture for `key` in the loaded language, or "" when there is none.
  std::string Texture(const std::string& key);

  // The code last passed to SetLanguage (the default language before any).
  const std::string& CurrentLanguage();
  // Loads `code`'s table; later lookups answer in it. An unsupported code is logged and
  // answers with the default language's texts. Raises OnLanguageChanged when the code changes.
  void SetLanguage(const std::string& code);
  Event<const std::string&> OnLanguageChanged;

  // True when `code` is listed and its table exists.
  bool IsSupported(const std::string& code);
  const std::string& DefaultLanguage();
  // The listed codes, in menu order.
  const std::vector<std::string>& SupportedLanguages();

  // The device culture (Platform::PreferredLocale()) if one of our languages serves it:
  // the exact code first ("pt-BR", "es-ES"), else its language alone ("pt-PT" -> "pt",
  // "es-MX" -> "es"), compared without regard to case or '_' versus '-'.
  std::optional<CultureInfo> DeviceCulture();
  // The same matching for any locale text.
  std::optional<CultureInfo> MatchCulture(const std::string& locale);

  // Forgets loaded tables and the language list (after the assets changed or the assets root
  // moved) and goes back to the default language without raising OnLanguageChanged.
  void Reset();

 private:
  Localization() = default;
  struct Table {
    std::unordered_map<std::string, std::string> texts;
    std::unordered_map<std::string, std::string> textures;
  };
  void EnsureLanguages();
  const Table* TableFor(const std::string& code);  // null when the code has no table
  // The loaded language's table and the default's (either may be null).
  std::pair<const Table*, const Table*> Lookups();

  bool languages_loaded_ = false;
  bool language_chosen_ = false;
  std::vector<std::string> languages_;
  std::string default_ = "en";
  std::string current_ = "en";
  std::unordered_map<std::string, std::unique_ptr<const Table>> tables_;
  std::unordered_set<std::string> warned_;
};

}  // namespace rl
