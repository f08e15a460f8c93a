// The shipped language tables: every key in every language, the same "{0}" placeholders as the
// English text, no English left behind in a longer text, and a flag of its own per language.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <regex>
#include <set>
#include <string>

#include "engine/assets/localization.h"
#include "engine/assets/resources.h"
#include "engine/testing/test_runtime.h"

namespace rl {
namespace {

using Json = nlohmann::ordered_json;

// Placeholders are kept with their format part, such as {0} or {1:0.0}. A multiset ignores their
// order, which may differ between languages, but still notices when one is used twice in one text
// and once in the other.
std::multiset<std::string> Placeholders(const std::string& text) {
  static const std::regex placeholder(R"(\{\d+(:[^}]*)?\})");
  std::multiset<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it)
    found.insert(it->str());
  return found;
}

int Words(const std::string& text) {
  int words = 0;
  bool in = false;
  for (char c : text) {
    const bool space = c == ' ';
    // A word counts at its first character, so "a  b" with two spaces gives 2.
    words += !space && !in;
    in = !space;
  }
  return words;
}

struct Tables {
  std::map<std::string, Json> byCode;
  std::set<std::string> textKeys, textureKeys;  // union over all languages
};

// Reads the tables as plain JSON, past the fallbacks of Localization, so that a gap shows as a
// gap. The key sets join all languages: a key found in a single table is then demanded of the
// others.
Tables LoadTables() {
  Tables t;
  for (const auto& code : Localization::Get().SupportedLanguages()) {
    Json table = *Resources::Load("Localization/" + code);
    for (const auto& [key, value] : table.items()) {
      if (key == "textures")
        for (const auto& [tkey, path] : value.items()) t.textureKeys.insert(tkey);
      else
        t.textKeys.insert(key);
    }
    t.byCode.emplace(code, std::move(table));
  }
  return t;
}

class LocalizationTablesTest : public ::testing::Test {
 protected:
  // The Localization object outlives each test, so it is reset on both sides of it. TearDown runs
  // while rt still exists.
  void SetUp() override { Localization::Get().Reset(); }
  void TearDown() override { Localization::Get().Reset(); }
  TestRuntime rt;
};

TEST_F(LocalizationTablesTest, EveryLanguageHasEveryKeyWithTheSamePlaceholders) {
  const Tables t = LoadTables();
  // The loop below sees just the listed languages, so one dropped from the list would otherwise go
  // unnoticed.
  ASSERT_EQ(t.byCode.size(), 11u);
  const Json& en = t.byCode.at(Localization::Get().DefaultLanguage());
  for (const auto& [code, table] : t.byCode) {
    for (const auto& key : t.textKeys) {
      if (!table.contains(key)) {
        ADD_FAILURE() << code << " has no text for \"" << key << "\"";
        continue;
      }
      const std::string text = table[key].get<std::string>();
      EXPECT_FALSE(text.empty()) << code << " " << key;
      if (!en.contains(key)) continue;  // reported as missing from the default table above
      const std::string english = en[key].get<std::string>();
      EXPECT_EQ(Placeholders(text), Placeholders(english))
          << code << " \"" << key << "\": \"" << text << "\" against \"" << english << "\"";
      // One or two words may rightly be the same in both languages. "Distance: {0} m" counts as
      // three words, so an exact copy of it is reported.
      if (code != "en" && Words(english) >= 3)
        EXPECT_NE(text, english) << code << " \"" << key << "\" is still in English";
    }
    for (const auto& key : t.textureKeys)
      EXPECT_TRUE(table.contains("textures") && table["textures"].contains(key))
          << code << " has no picture for \"" << key << "\"";
  }
}

TEST_F(LocalizationTablesTest, EachLanguageShowsAFlagOfItsOwn) {
  Localization& loc = Localization::Get();
  std::set<std::string> flags;
  for (const auto& code : loc.SupportedLanguages()) {
    loc.SetLanguage(code);
    const std::string path = loc.Texture("LanguageIcon");
    EXPECT_EQ(path, "Localization/Flags/" + code);
    EXPECT_NO_THROW(Resources::ResolveFile(path, ".png")) << code;
    flags.insert(path);
  }
  // The set drops repeats, so equal sizes mean that no two languages share a path.
  EXPECT_EQ(flags.size(), loc.SupportedLanguages().size());
}

}  // namespace
}  // namespace rl
