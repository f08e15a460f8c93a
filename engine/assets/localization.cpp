/*
 * Answers text and picture keys from one JSON table per language, read when first needed and kept
 * until Reset(). Text() and Texture() go through Lookups(), which makes sure the language list is
 * loaded and then fetches the current and the default table. SetLanguage() switches the current
 * code and tells the listeners. MatchCulture() only finds a listed code for a locale and leaves
 * the switch to the caller.
 */
#include "engine/assets/localization.h"

#include <algorithm>
#include <cctype>

#include "engine/app/platform.h"
#include "engine/assets/json_read.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"

namespace rl {

namespace {

constexpr const char* kLanguagesAsset = "Localization/languages";
constexpr const char* kTexturesMember = "textures";

std::string TableAsset(const std::string& code) { return "Localization/" + code; }

// A code becomes part of an asset name in TableAsset(), so slashes, dots and spaces are refused.
// The characters are taken as unsigned because isalnum is undefined for negative values.
bool ValidCode(const std::string& code) {
  return !code.empty() && std::all_of(code.begin(), code.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '-';
  });
}

// "pt_br.UTF-8" -> "pt-br"; case is left to the comparison.
std::string NormaliseLocale(std::string s) {
  // With neither mark in the text the search gives npos, and substr then keeps all of it.
  s = s.substr(0, s.find_first_of(".@"));
  std::replace(s.begin(), s.end(), '_', '-');
  return s;
}

bool SameCode(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// "pt-BR" gives "pt"; a code without a hyphen comes back whole.
std::string LanguagePart(const std::string& code) { return code.substr(0, code.find('-')); }

}  // namespace

Localization& Localization::Get() {
  static Localization instance;
  return instance;
}

void Localization::EnsureLanguages() {
  if (languages_loaded_) return;
  const JsonContext where(kLanguagesAsset);
  auto doc = Resources::Load(kLanguagesAsset);
  const auto& list = RequireArray(*doc, "languages", where);
  std::vector<std::string> codes;
  for (size_t i = 0; i < list.size(); ++i) {
    auto code = As<std::string>(list[i], where.Item("languages", i));
    if (!ValidCode(code)) where.Item("languages", i).Fail("", "not a language code: \"" + code + "\"");
    if (std::find(codes.begin(), codes.end(), code) != codes.end())
      where.Item("languages", i).Fail("", "\"" + code + "\" is listed twice");
    codes.push_back(code);
  }
  auto def = Require<std::string>(*doc, "default", where);
  if (std::find(codes.begin(), codes.end(), def) == codes.end())
    where.Fail("default", "\"" + def + "\" is not one of the listed languages");
  // The members are set only after every check above has passed, so a bad list throws with the old
  // state intact and the next call reads it again.
  languages_ = std::move(codes);
  default_ = def;
  if (!language_chosen_) current_ = default_;
  languages_loaded_ = true;
}

// The pointer stays valid until Reset(): each table has its own allocation, which does not move
// when the map grows.
const Localization::Table* Localization::TableFor(const std::string& code) {
  if (auto it = tables_.find(code); it != tables_.end()) return it->second.get();
  if (!IsSupported(code)) return nullptr;
  const std::string asset = TableAsset(code);
  const JsonContext where(asset);
  auto doc = Resources::Load(asset);
  if (!doc->is_object()) where.Fail("", "expected an object of texts by key");
  // Filled apart and stored only when complete, so a bad value leaves no half-read table behind
  // and the next call starts over.
  auto table = std::make_unique<Table>();
  for (const auto& [key, value] : doc->items()) {
    if (key == kTexturesMember) {
      const JsonContext textures = where.Field(kTexturesMember);
      if (!value.is_object()) where.Fail(kTexturesMember, "expected an object of asset paths by key");
      for (const auto& [tkey, tvalue] : value.items()) {
        auto path = As<std::string>(tvalue, textures, tkey);
        // The resolved path is dropped; the call is there to find an unusable path while the table
        // loads. Its error is raised again with the table and the picture's key, so the message
        // leads to the entry.
        try {
          Resources::ResolveFile(path, "");
        } catch (const AssetError& e) {
          textures.Fail(tkey, e.what());
        }
        table->textures.emplace(tkey, std::move(path));
      }
      continue;
    }
    table->texts.emplace(key, As<std::string>(value, where, key));
  }
  return tables_.emplace(code, std::move(table)).first->second.get();
}

std::pair<const Localization::Table*, const Localization::Table*> Localization::Lookups() {
  // Must come first, because reading the list can change current_ from its initial value to the
  // listed default.
  EnsureLanguages();
  return {TableFor(current_), TableFor(default_)};
}

std::string Localization::Text(const std::string& key) {
  auto [table, fallback] = Lookups();
  for (const Table* t : {table, fallback}) {
    if (!t) continue;
    if (auto it = t->texts.find(key); it != t->texts.end()) return it->second;
  }
  // insert() reports true only for a new key, so a missing text is logged once until Reset(), even
  // if it is asked for every frame or the language changes.
  if (warned_.insert(key).second) Log::Warn("no text for key \"{}\" (language {})", key, current_);
  return key;
}

std::string Localization::Texture(const std::string& key) {
  auto [table, fallback] = Lookups();
  for (const Table* t : {table, fallback}) {
    if (!t) continue;
    if (auto it = t->textures.find(key); it != t->textures.end()) return it->second;
  }
  // Unlike a missing text, a missing picture is not logged; the caller has to handle the empty
  // path.
  return "";
}

const std::string& Localization::CurrentLanguage() {
  EnsureLanguages();
  return current_;
}

void Localization::SetLanguage(const std::string& code) {
  EnsureLanguages();
  if (!IsSupported(code))
    Log::Error("language \"{}\" is not supported; texts come from \"{}\"", code, default_);
  else
    TableFor(code);  // load now, so a broken table fails at the switch and not mid-frame
  // Reached for an unsupported code too: current_ then names a language without a table,
  // TableFor() gives null for it and lookups fall to the default. If loading the table throws,
  // this is not reached and the old language stays.
  language_chosen_ = true;
  if (code == current_) return;
  // Changed before the event, so a listener that asks for texts gets the new language.
  current_ = code;
  OnLanguageChanged.Invoke(current_);
}

bool Localization::IsSupported(const std::string& code) {
  EnsureLanguages();
  if (std::find(languages_.begin(), languages_.end(), code) == languages_.end()) return false;
  // A loaded table answers without a look at the assets. A code that is listed but has no table
  // file is not supported.
  return tables_.count(code) || Resources::Exists(TableAsset(code));
}

const std::string& Localization::DefaultLanguage() {
  EnsureLanguages();
  return default_;
}

const std::vector<std::string>& Localization::SupportedLanguages() {
  EnsureLanguages();
  return languages_;
}

std::optional<CultureInfo> Localization::DeviceCulture() {
  return MatchCulture(Platform::PreferredLocale());
}

std::optional<CultureInfo> Localization::MatchCulture(const std::string& locale) {
  EnsureLanguages();
  const std::string wanted = NormaliseLocale(locale);
  if (wanted.empty()) return std::nullopt;
  // Tries the codes in menu order, so the first listed wins when several match, and passes over
  // those without a table. The result keeps the locale text as it was given.
  auto pick = [&](auto matches) -> std::optional<CultureInfo> {
    for (const auto& code : languages_)
      if (matches(code) && IsSupported(code)) return CultureInfo{locale, code};
    return std::nullopt;
  };
  if (auto c = pick([&](const std::string& code) { return SameCode(code, wanted); })) return c;
  // If only "es-ES" and "es-AR" are listed, "es-MX" fails the exact pass and the "es" pass; the
  // last pass compares language parts and takes whichever of the two is listed first.
  const std::string language = LanguagePart(wanted);
  if (auto c = pick([&](const std::string& code) { return SameCode(code, language); })) return c;
  // "es" on a device when only a regional Spanish existed: any code of the same language.
  return pick([&](const std::string& code) { return SameCode(LanguagePart(code), language); });
}

void Localization::Reset() {
  languages_loaded_ = false;
  language_chosen_ = false;
  languages_.clear();
  tables_.clear();
  warned_.clear();
  // Stand until the list is next read, when EnsureLanguages() sets both from the file.
  default_ = "en";
  current_ = "en";
}

}  // namespace rl
