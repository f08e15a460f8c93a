/*
 * Checks the lookup of texts and pictures by language, first against small tables in a temp assets
 * folder and at the end against the shipped ones. The fixture writes the files, points Resources
 * at them and resets the shared Localization object, which its tests then drive. A lookup tries
 * the current language, then the default one, and a text found in neither comes back as its key.
 * Documents are cached once loaded, so tests that rewrite files set the root and reset again
 * before they read.
 */
#include "engine/assets/localization.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/platform.h"
#include "engine/assets/resources.h"
#include "engine/testing/test_files.h"
#include "engine/testing/test_runtime.h"

namespace rl {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Small tables of our own, so that fallbacks can be checked key by key.
class LocalizationTest : public ::testing::Test {
 protected:
  // Members are built in the order of their declaration, and root is made from rt's data folder,
  // so rt has to stay declared first.
  LocalizationTest() : root(fs::path(rt.dataDir()) / "assets") {
    // The tables differ in how complete they are: "en" has all the keys, "de" has one text and a
    // picture, "es-ES" and "es" have one text and no pictures.
    WriteFile(root / "Localization/languages.json",
              R"({"default": "en", "languages": ["en", "de", "es-ES", "es", "pl"]})");
    WriteFile(root / "Localization/en.json", R"({
      "GaragePrice": "Price", "MenuBest": "Best", "ResultDistance": "Distance: {0} m",
      "textures": {"LanguageIcon": "Localization/Flags/en"}})");
    WriteFile(root / "Localization/de.json", R"({
      "GaragePrice": "Preis", "textures": {"LanguageIcon": "Localization/Flags/de"}})");
    // The longer delimiter is needed because the text contains a closing bracket followed by a
    // quote, which would end a plain raw string early.
    WriteFile(root / "Localization/es-ES.json", R"json({"GaragePrice": "Precio (ES)"})json");
    WriteFile(root / "Localization/es.json", R"({"GaragePrice": "Precio"})");
    // "pl" is listed but has no table yet; "it" has a table but is not listed.
    WriteFile(root / "Localization/it.json", R"({"GaragePrice": "Prezzo"})");
    Resources::SetRoot(root.string());
    loc.Reset();
  }
  // This body runs before the members are destroyed, so the root and the shared object are put
  // back while rt still exists.
  ~LocalizationTest() override {
    Resources::SetRoot("");
    loc.Reset();
  }

  TestRuntime rt;
  fs::path root;
  Localization& loc = Localization::Get();
};

TEST_F(LocalizationTest, TextsComeFromTheLoadedLanguageThenTheDefaultThenTheKey) {
  EXPECT_EQ(loc.CurrentLanguage(), "en");
  EXPECT_EQ(loc.Text("GaragePrice"), "Price");
  // The lookup leaves {0} in the text; filling it in is a separate step.
  EXPECT_EQ(loc.Text("ResultDistance"), "Distance: {0} m");

  loc.SetLanguage("de");
  EXPECT_EQ(loc.CurrentLanguage(), "de");
  EXPECT_EQ(loc.Text("GaragePrice"), "Preis");
  EXPECT_EQ(loc.Text("MenuBest"), "Best");  // not translated yet: English, never blank
  // Neither "de" nor "en" has this key, so the key itself is the answer. Asking twice is what
  // gives the log count of 1 below its meaning.
  EXPECT_EQ(loc.Text("NoSuchKey"), "NoSuchKey");
  EXPECT_EQ(loc.Text("NoSuchKey"), "NoSuchKey");
  EXPECT_EQ(rt.log().Count("no text for key \"NoSuchKey\""), 1u);  // said once, not per frame

  EXPECT_EQ(loc.Texture("LanguageIcon"), "Localization/Flags/de");
  // "es" has no "textures" at all, so its picture comes from "en". A picture found nowhere gives
  // an empty string, while a text gives its key.
  loc.SetLanguage("es");
  EXPECT_EQ(loc.Texture("LanguageIcon"), "Localization/Flags/en");
  EXPECT_EQ(loc.Texture("NoPicture"), "");
}

TEST_F(LocalizationTest, RegionalAndPlainCodesAreDistinctLanguages) {
  loc.SetLanguage("es-ES");
  EXPECT_EQ(loc.Text("GaragePrice"), "Precio (ES)");
  loc.SetLanguage("es");
  EXPECT_EQ(loc.Text("GaragePrice"), "Precio");
  EXPECT_EQ(loc.CurrentLanguage(), "es");
}

TEST_F(LocalizationTest, ChangingLanguageRaisesTheEventOncePerChange) {
  std::vector<std::string> seen;
  // The handler looks up a text itself, so the recorded pairs also show that the new table is
  // already in use when the event is raised.
  auto token = loc.OnLanguageChanged.Subscribe([&](const std::string& code) {
    seen.push_back(code + ":" + Localization::Get().Text("GaragePrice"));
  });
  loc.SetLanguage("de");
  // Setting the current code again is no change and adds nothing to seen.
  loc.SetLanguage("de");
  loc.SetLanguage("en");
  token.Unsubscribe();
  EXPECT_EQ(seen, (std::vector<std::string>{"de:Preis", "en:Price"}));
}

TEST_F(LocalizationTest, SupportNeedsBothTheListAndATable) {
  EXPECT_TRUE(loc.IsSupported("en"));
  EXPECT_TRUE(loc.IsSupported("es-ES"));
  EXPECT_FALSE(loc.IsSupported("pl"));     // listed, no table
  EXPECT_FALSE(loc.IsSupported("it"));     // table, not listed
  EXPECT_FALSE(loc.IsSupported("ES-es"));  // codes are exact
  EXPECT_FALSE(loc.IsSupported("../en"));
  EXPECT_FALSE(loc.IsSupported("none"));
  EXPECT_EQ(loc.DefaultLanguage(), "en");
  // The list comes back as languages.json has it: "pl" stays in it although IsSupported refuses
  // it.
  EXPECT_EQ(loc.SupportedLanguages(), (std::vector<std::string>{"en", "de", "es-ES", "es", "pl"}));
}

// A stored code from an older version of the game must not break the texts.
TEST_F(LocalizationTest, UnsupportedLanguageIsKeptAsCodeButAnswersInTheDefault) {
  // "it" does have a table with "Prezzo", yet the answer is "Price", because a table counts only
  // for a listed language.
  loc.SetLanguage("it");
  EXPECT_EQ(loc.CurrentLanguage(), "it");
  EXPECT_EQ(loc.Text("GaragePrice"), "Price");
  EXPECT_TRUE(rt.log().Contains("language \"it\" is not supported"));
}

TEST_F(LocalizationTest, DeviceCultureMapsToTheClosestSupportedCode) {
  // With "pt" beside "pt-BR", a region that has its own entry can be told from one that has not.
  // Tables without any text are enough for a match.
  WriteFile(root / "Localization/languages.json",
            R"({"default": "en", "languages": ["en", "de", "es-ES", "es", "pt", "pt-BR"]})");
  WriteFile(root / "Localization/pt.json", "{}");
  WriteFile(root / "Localization/pt-BR.json", "{}");
  Resources::SetRoot(root.string());
  loc.Reset();
  // Separator and case do not matter, so "pt_BR" and "pt-br" both find "pt-BR". A region without
  // an entry falls back to the plain language: "pt-PT" gives "pt", and "de_AT.UTF-8" gives "de"
  // with its encoding ignored. An unlisted language, an empty locale or a single letter gives no
  // match.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"pt-BR", "pt-BR"}, {"pt_BR", "pt-BR"}, {"pt-br", "pt-BR"}, {"pt-PT", "pt"},
      {"pt", "pt"},       {"es-ES", "es-ES"}, {"es-MX", "es"},    {"es", "es"},
      {"en-US", "en"},    {"de_AT.UTF-8", "de"}, {"DE", "de"},
      {"ja-JP", ""},      {"", ""},           {"e", ""},
  };
  for (const auto& [locale, expected] : cases) {
    SCOPED_TRACE(locale);
    auto culture = loc.MatchCulture(locale);
    EXPECT_EQ(culture ? culture->languageCode : "", expected);
    if (culture) {
      // The name keeps the locale as it was passed in: "pt_BR" stays "pt_BR" although its code is
      // "pt-BR".
      EXPECT_EQ(culture->name, locale);
    }
  }
  Platform::SetPreferredLocaleOverride("pt-BR");
  ASSERT_TRUE(loc.DeviceCulture());
  EXPECT_EQ(loc.DeviceCulture()->languageCode, "pt-BR");
  Platform::SetPreferredLocaleOverride("");
  EXPECT_FALSE(loc.DeviceCulture());
}

TEST_F(LocalizationTest, BadTablesStopWithTheFileAndKey) {
  WriteFile(root / "Localization/de.json", R"({"GaragePrice": 12})");
  WriteFile(root / "Localization/es.json", R"({"textures": {"LanguageIcon": "../../flag"}})");
  Resources::SetRoot(root.string());
  loc.Reset();
  // A try block is used because the message has to be examined. The error comes from SetLanguage
  // itself, so a bad table shows at the change of language and not at some later lookup.
  try {
    loc.SetLanguage("de");
    FAIL() << "no error";
  } catch (const AssetError& e) {
    EXPECT_THAT(e.what(), HasSubstr("Localization/de: field \"GaragePrice\": expected a string"));
  }
  try {
    loc.SetLanguage("es");
    FAIL() << "no error";
  } catch (const AssetError& e) {
    EXPECT_THAT(e.what(), HasSubstr("Localization/es: textures: field \"LanguageIcon\""));
    EXPECT_THAT(e.what(), HasSubstr("'..'"));
  }

  WriteFile(root / "Localization/languages.json", R"({"default": "xx", "languages": ["en"]})");
  Resources::SetRoot(root.string());
  // Reset does not throw on the bad list; the error comes with the first lookup after it.
  loc.Reset();
  try {
    loc.Text("GaragePrice");
    FAIL() << "no error";
  } catch (const AssetError& e) {
    EXPECT_THAT(e.what(), HasSubstr("field \"default\": \"xx\" is not one of the listed"));
  }
}

// The shipped data: every listed language has a loadable table with its menu icon.
TEST(ShippedLocalizationTest, EveryListedLanguageLoadsWithItsIcon) {
  TestRuntime rt;
  Localization& loc = Localization::Get();
  // The comparison includes the order, so adding or moving a language in the shipped list needs
  // the same change here.
  const std::vector<std::string> expected = {"en", "de", "fr", "es-ES", "es", "it",
                                             "pt", "pt-BR", "tr", "ru", "pl"};
  EXPECT_EQ(loc.SupportedLanguages(), expected);
  EXPECT_EQ(loc.DefaultLanguage(), "en");
  for (const auto& code : expected) {
    SCOPED_TRACE(code);
    EXPECT_TRUE(loc.IsSupported(code));
    loc.SetLanguage(code);
    EXPECT_EQ(loc.Texture("LanguageIcon"), "Localization/Flags/" + code);
    // A text missing everywhere would come back as its key. This still passes when the text comes
    // from the default table.
    EXPECT_NE(loc.Text("GaragePrice"), "GaragePrice");
  }
  // The test runtime reports an "en-US" device.
  ASSERT_TRUE(loc.DeviceCulture());
  // "en-US" is not in the list, so it is matched by its language part.
  EXPECT_EQ(loc.DeviceCulture()->languageCode, "en");
}

}  // namespace
}  // namespace rl
