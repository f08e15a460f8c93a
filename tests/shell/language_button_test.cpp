// The language button: the cycling order with its wrap-arounds, the stored choice that the next
// launch starts in, the flag it shows, and the one-line lookup.
#include <gtest/gtest.h>

#include "engine/app/platform.h"
#include "engine/assets/localization.h"
#include "engine/core/world.h"
#include "engine/render/texture.h"
#include "engine/storage/key_value_store.h"
#include "engine/testing/test_runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_builder.h"
#include "game/shell/apploader.h"
#include "game/shell/string_extensions.h"
#include "game/shell/ui_change_language_button.h"

namespace rl {
namespace {

class LanguageButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Localization::Get().Reset();
    rt.NewScene("Menu");
    ui::Canvas& canvas = ui::CreateCanvas("Canvas");
    button = &BuildLanguageButton(*canvas.gameObject());
  }
  void TearDown() override { Localization::Get().Reset(); }

  TestRuntime rt;
  UIChangeLanguageButton* button = nullptr;
};

TEST_F(LanguageButtonTest, CyclesThroughTheElevenCodesInOrder) {
  const std::vector<std::string> order{"en", "de", "fr", "es-ES", "es", "it",
                                       "pt", "pt-BR", "tr", "ru", "pl"};
  EXPECT_EQ(button->langList, order);
  // Every code of the list is one the tables serve.
  for (const auto& code : order) EXPECT_TRUE(Localization::Get().IsSupported(code)) << code;

  struct Case {
    const char* loaded;
    const char* next;
  };
  const Case cases[] = {
      {"en", "de"},
      {"es-ES", "es"},  // the two Spanish tables are separate steps
      {"pt", "pt-BR"},
      {"ru", "pl"},
      {"pl", "en"},     // the last wraps to the first
      {"xx", "en"},     // a language outside the list moves to the first
  };
  for (const Case& c : cases) {
    Localization::Get().SetLanguage(c.loaded);
    button->ChangeNextLanguage();
    EXPECT_EQ(Localization::Get().CurrentLanguage(), c.next) << "from " << c.loaded;
    EXPECT_EQ(KeyValueStore::Main().GetString("lang", "none"), c.next) << "from " << c.loaded;
  }
}

TEST_F(LanguageButtonTest, ShowsTheLoadedLanguagesFlagAndTheNextLaunchStartsInTheChoice) {
  ui::Image* flag = button->_langIcon;
  ASSERT_NE(flag, nullptr);
  EXPECT_EQ(flag->texture, Textures::Load("Localization/Flags/en")) << "icon set at creation";

  Localization::Get().SetLanguage("es-ES");
  button->ChangeNextLanguage();
  EXPECT_EQ(flag->texture, Textures::Load("Localization/Flags/es"));
  EXPECT_NE(flag->texture, Textures::Load("Localization/Flags/es-ES"));

  // A new launch on a German device still speaks the stored choice.
  Platform::SetPreferredLocaleOverride("de-DE");
  Localization::Get().Reset();
  EXPECT_EQ(Apploader::ChooseLanguage(), "es");
  Platform::SetPreferredLocaleOverride("");
}

TEST_F(LanguageButtonTest, LocalizeGivesTheLookupsTextInTheLoadedLanguage) {
  Localization::Get().SetLanguage("de");
  EXPECT_EQ(StringExtensions::Localize("MenuPlayButton"), "Spielen");
  EXPECT_EQ(StringExtensions::Localize("MenuPlayButton"), Localization::Get().Text("MenuPlayButton"));
  button->ChangeNextLanguage();
  EXPECT_EQ(StringExtensions::Localize("MenuPlayButton"), "Jouer");
}

}  // namespace
}  // namespace rl
