// The catalogue files: the game's own data, the lookups, and the load checks that stop a
// malformed file with a message pointing at the entry.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <set>

#include "catalogue_fixture.h"
#include "engine/assets/localization.h"
#include "engine/assets/resources.h"

namespace rl::testing {
namespace {

using Json = nlohmann::ordered_json;

// Stand-ins for the car's upgrade component classes.
struct FuelUpgrade {
  // The templated GetUpgradeForType picks its list from this constant alone, so the struct needs
  // no base class and no other member.
  static constexpr UpgradeType kUpgradeType = UpgradeType::Fuel;
};
// Without a kUpgradeType the templated lookup must still compile, and it answers null.
struct NotAnUpgrade {};

// Reads the game's own assets rather than the small fixture files, so a change to the ids, their
// order or the two prices quoted here must be made in both places. The checks by index further
// down rely on the order asserted first.
TEST_F(CatalogueTest, GameCatalogueHoldsTheCarsLevelsAndUpgradesInOrder) {
  Resources::SetRoot(RIDGELINE_ASSETS_DIR);
  // Settings load on the first Instance() after a reset, so the root has to be set before anything
  // asks for them; otherwise data kept from another root could answer.
  ResetCatalogue();
  const auto& cars = CarsSettings::Instance().CarsInfos;
  std::vector<std::string> carIds;
  for (const auto& c : cars) carIds.push_back(c.Id);
  EXPECT_EQ(carIds, (std::vector<std::string>{"rover", "dirtbike", "buggy", "hauler"}));
  EXPECT_LE(cars[0].Price, 0) << "the starter car must be free";
  for (const auto& c : cars) {
    EXPECT_EQ(c.Currency->Id(), "Coin");
    // None is left out on purpose: its lookup answers null, and the result is dereferenced
    // straight away.
    for (UpgradeType t : {UpgradeType::Engine, UpgradeType::Transmission, UpgradeType::Suspension,
                          UpgradeType::Wheels, UpgradeType::Breaks, UpgradeType::Fuel}) {
      const auto& list = *c.GetUpgradeForType(t);
      // A fatal check, because the lines below read list[0] and would run past the end of an empty
      // list.
      ASSERT_EQ(list.size(), 5u) << c.Id;
      EXPECT_LE(list[0].Price, 0) << c.Id << " level 0 is free";
      // Prices must rise strictly, so two equal neighbours fail. Starting at 1 gives every level a
      // predecessor to compare with.
      for (size_t i = 1; i < list.size(); ++i) EXPECT_GT(list[i].Price, list[i - 1].Price);
    }
  }
  // Upgrade ids spell "brakes" in the usual way, while the enum value and the list are called
  // Breaks.
  EXPECT_EQ(cars[0].GetUpgradeById("rover_engine_2")->Price, 400);
  EXPECT_EQ(cars[3].GetUpgradeById("hauler_brakes_4")->Price, 7500);

  const auto& levels = LevelSettings::Instance().LevelsInfo;
  std::vector<std::string> levelIds, scenes;
  for (const auto& l : levels) {
    levelIds.push_back(l.Id);
    scenes.push_back(l.SceneName);
  }
  EXPECT_EQ(levelIds, (std::vector<std::string>{"meadow", "dunes", "arctic", "moon"}));
  EXPECT_EQ(scenes, (std::vector<std::string>{"Level_Meadow", "Level_Dunes", "Level_Arctic",
                                              "Level_Moon"}));
  EXPECT_LE(levels[0].Price, 0);
  // A set counts a repeated kind once, so six entries without None means six different real kinds,
  // not merely six rows.
  std::set<UpgradeType> titled;
  for (const auto& k : UpgradeSettings::Instance().UpgradeTypeInfos) titled.insert(k.UpgradeType);
  EXPECT_EQ(titled.size(), 6u);
  EXPECT_FALSE(titled.count(UpgradeType::None));
}

// Gathers the text keys of cars, levels and upgrade kinds first, then looks each one up in
// English, so a failure prints the key that has no text.
TEST_F(CatalogueTest, EveryCatalogueTextHasEnglish) {
  Resources::SetRoot(RIDGELINE_ASSETS_DIR);
  ResetCatalogue();
  // Other tests here get "text of <key>" as the answer to a key. After this reset LocalizedName()
  // and its relatives give the real texts, which the "Rover", "Moon" and "Brakes" checks need.
  CatalogueBridge::Reset();
  Localization::Get().Reset();
  Localization::Get().SetLanguage("en");
  std::vector<std::string> keys;
  for (const auto& c : CarsSettings::Instance().CarsInfos) {
    keys.push_back(c.NameLocalizationKey);
    keys.push_back(c.DescriptionLocalizationKey);
  }
  for (const auto& l : LevelSettings::Instance().LevelsInfo) keys.push_back(l.LocalizationKey);
  for (const auto& k : UpgradeSettings::Instance().UpgradeTypeInfos) {
    keys.push_back(k.TitleKey);
    keys.push_back(k.DescKey);
  }
  // The lookup answers the key itself when a text is missing.
  for (const auto& key : keys) EXPECT_NE(Localization::Get().Text(key), key);
  // These three go through the settings' own methods instead of asking Localization directly, so
  // they also cover the path from an entry to its text.
  EXPECT_EQ(CarsSettings::Instance().CarsInfos[0].LocalizedName(), "Rover");
  EXPECT_EQ(LevelSettings::Instance().LevelsInfo[3].GetLocalizedName(), "Moon");
  EXPECT_EQ(UpgradeSettings::Instance().GetUpgradeTitle(UpgradeType::Breaks), "Brakes");
  // Localization is shared by the whole process; resetting it keeps the language chosen here from
  // reaching later tests.
  Localization::Get().Reset();
}

TEST_F(CatalogueTest, LookupsFollowTheKindTable) {
  const CarInfo& c = car("starter");
  // The expected list is held as a pointer, so the comparison is by address: a copy with equal
  // contents would fail.
  struct Case {
    UpgradeType type;
    const std::vector<UpgradeInfo>* list;
  };
  // The numbers 7 and -1, cast to the enum, must answer null just as None does, which covers
  // values past both ends of the table.
  for (const Case& k : std::vector<Case>{{UpgradeType::None, nullptr},
                                         {UpgradeType::Engine, &c.EngineUpgradesInfo},
                                         {UpgradeType::Fuel, &c.FuelUpgradesInfo},
                                         {UpgradeType::Breaks, &c.BreaksUpgradesInfo},
                                         {static_cast<UpgradeType>(7), nullptr},
                                         {static_cast<UpgradeType>(-1), nullptr}})
    EXPECT_EQ(c.GetUpgradeForType(k.type), k.list) << static_cast<int>(k.type);

  EXPECT_EQ(c.GetUpgradeForType<FuelUpgrade>(), &c.FuelUpgradesInfo);
  EXPECT_EQ(c.GetUpgradeForType<NotAnUpgrade>(), nullptr);

  // Brakes come before fuel in the flat list even though Fuel has the smaller number.
  std::vector<std::string> all;
  // Suspension has no upgrades on this car and adds nothing, so the eight ids step from
  // transmission straight to wheels.
  for (const UpgradeInfo* u : c.AllUpgrades()) all.push_back(u->Id);
  EXPECT_EQ(all,
            (std::vector<std::string>{"starter_engine_0", "starter_engine_1", "starter_engine_2",
                                      "starter_transmission_0", "starter_wheels_0",
                                      "starter_brakes_0", "starter_fuel_0", "starter_fuel_1"}));
  // The id lookup must return the element inside the car's own list, and it searches that car
  // only: an id of the racer gives null on the starter.
  EXPECT_EQ(c.GetUpgradeById("starter_fuel_1"), &c.FuelUpgradesInfo[1]);
  EXPECT_EQ(c.GetUpgradeById("racer_engine_0"), nullptr);
  EXPECT_EQ(CarsSettings::Instance().GetCarInfoById("Starter"), nullptr) << "ids are exact";
  EXPECT_EQ(LevelSettings::Instance().GetLevelInfoById("canyon")->SceneName, "Level_Canyon");

  const auto& kinds = UpgradeSettings::Instance();
  EXPECT_EQ(kinds.GetUpgradeTitle(UpgradeType::Breaks), "text of UpgradeBreaksTitle");
  EXPECT_EQ(kinds.GetUpgradeDescription(UpgradeType::Engine), "text of UpgradeEngineDescription");
  // A kind without a title gives an empty string, not the key and not an error.
  EXPECT_EQ(kinds.GetUpgradeTitle(UpgradeType::Wheels), "");
  EXPECT_EQ(kinds.GetUpgradeTitle(UpgradeType::None), "");
  EXPECT_EQ(c.LocalizedName(), "text of CarStarterName");
}

TEST_F(CatalogueTest, InstantiateCarNeedsTheFactory) {
  const CarInfo& c = car("racer");
  // With no factory installed the call fails softly: it returns null and leaves a line in the log.
  EXPECT_EQ(c.InstantiateCar(), nullptr);
  EXPECT_TRUE(rt.log().Contains("no car factory installed"));

  rt.NewScene();
  std::string asked;
  // The factory receives the very car it was called on, and whatever object it makes is handed
  // back to the caller.
  CarInfo::SetCarFactory([&](const CarInfo& info) {
    asked = info.Id;
    return rt.world().CreateObject(info.Id);
  });
  GameObject* made = c.InstantiateCar();
  // Cleared before the fatal check below: the factory is static and holds references to this
  // test's locals, and a failing ASSERT_NE would leave the function with it still installed.
  CarInfo::SetCarFactory(nullptr);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(asked, "racer");
  EXPECT_EQ(made->name(), "racer");
}

// Each case breaks one thing in a valid document and names what the message must point at.
struct BadSettings {
  const char* what;
  // Edits the parsed document in place.
  std::function<void(Json&)> spoil;
  // Every one of these must occur somewhere in the message; their order does not matter.
  std::vector<std::string> mentions;
};

// Returns a fresh document by value, so what one case spoils cannot reach the next.
Json Fixture(const std::string& path) { return Resources::LoadJson(path); }

TEST_F(CatalogueTest, CarsSettingsErrorsNameTheFileAndTheCar) {
  // An entry is pointed at by its index and, where given, its quoted id: erasing Price from the
  // second car must yield "CarsInfos[1]", "racer" and "Price". The price 3000000000 lies above the
  // 32-bit signed limit of 2147483647. Upgrade ids must be unique across a car's lists, not only
  // within one, so an engine id reused under fuel is refused.
  const std::vector<BadSettings> cases = {
      {"missing field",
       [](Json& d) { d["CarsInfos"][1].erase("Price"); },
       {"CarsInfos[1]", "\"racer\"", "Price"}},
      {"wrong type",
       [](Json& d) { d["CarsInfos"][0]["RewardAdsValue"] = "fifty"; },
       {"CarsInfos[0]", "\"starter\"", "RewardAdsValue"}},
      {"price beyond 32 bits",
       [](Json& d) { d["CarsInfos"][1]["Price"] = 3000000000LL; },
       {"\"racer\"", "Price"}},
      {"duplicate car",
       [](Json& d) { d["CarsInfos"][2]["Id"] = "starter"; },
       {"CarsInfos[2]", "duplicate id \"starter\""}},
      {"duplicate upgrade across kinds",
       [](Json& d) { d["CarsInfos"][0]["FuelUpgradesInfo"][1]["Id"] = "starter_engine_1"; },
       {"FuelUpgradesInfo[1]", "duplicate id \"starter_engine_1\""}},
      {"unknown currency",
       [](Json& d) { d["CarsInfos"][3]["Currency"] = "Diamond"; },
       {"CarsInfos[3]", "\"truck\"", "unknown currency \"Diamond\""}},
      {"upgrade list not an array",
       [](Json& d) { d["CarsInfos"][0]["WheelsUpgradesInfo"] = 3; },
       {"\"starter\"", "WheelsUpgradesInfo"}},
      {"no cars", [](Json& d) { d["CarsInfos"] = Json::array(); }, {"at least one car"}},
  };
  for (const auto& c : cases) {
    Json doc = Fixture(CarsSettings::kResourcePath);
    c.spoil(doc);
    // Only AssetError is caught. Any other exception, such as one from the JSON library itself,
    // escapes and fails the test, so the loader has to turn those into its own error.
    try {
      CarsSettings::FromJson(doc, CarsSettings::kResourcePath);
      // Reached only when the spoiled document was accepted.
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const AssetError& e) {
      const std::string msg = e.what();
      EXPECT_NE(msg.find("Settings/Cars/CarsSettings"), std::string::npos) << c.what << ": " << msg;
      for (const auto& m : c.mentions)
        EXPECT_NE(msg.find(m), std::string::npos) << c.what << ": " << msg << " lacks " << m;
    }
  }
}

TEST_F(CatalogueTest, LevelAndUpgradeSettingsErrorsNameTheFileAndTheEntry) {
  struct Case {
    // Chooses both the document to spoil and the loader to run on it.
    const char* path;
    BadSettings bad;
  };
  // Names are matched exactly: "coin" is no currency although "Coin" is, and the kind must be
  // written "Breaks", so "Brakes" is unknown.
  const std::vector<Case> cases = {
      {LevelSettings::kResourcePath,
       {"missing scene",
        [](Json& d) { d["LevelsInfo"][1].erase("SceneName"); },
        {"LevelsInfo[1]", "\"canyon\"", "SceneName"}}},
      {LevelSettings::kResourcePath,
       {"gold below silver",
        [](Json& d) { d["LevelsInfo"][0]["GoldCupDistance"] = 150; },
        {"\"hills\"", "GoldCupDistance", "largest"}}},
      {LevelSettings::kResourcePath,
       {"duplicate level",
        [](Json& d) { d["LevelsInfo"][2]["Id"] = "hills"; },
        {"LevelsInfo[2]", "duplicate id \"hills\""}}},
      {LevelSettings::kResourcePath,
       {"unknown currency",
        [](Json& d) { d["LevelsInfo"][0]["Currency"] = "coin"; },
        {"\"hills\"", "unknown currency \"coin\""}}},
      {UpgradeSettings::kResourcePath,
       {"unknown kind",
        [](Json& d) { d["UpgradeTypeInfos"][1]["UpgradeType"] = "Brakes"; },
        {"UpgradeTypeInfos[1]", "unknown upgrade kind \"Brakes\""}}},
      {UpgradeSettings::kResourcePath,
       {"duplicate kind",
        [](Json& d) { d["UpgradeTypeInfos"][1]["UpgradeType"] = "Engine"; },
        {"UpgradeTypeInfos[1]", "duplicate"}}},
      {UpgradeSettings::kResourcePath,
       {"key of wrong type",
        [](Json& d) { d["UpgradeTypeInfos"][0]["DescKey"] = Json::array(); },
        {"UpgradeTypeInfos[0]", "DescKey"}}},
  };
  for (const auto& c : cases) {
    Json doc = Fixture(c.path);
    c.bad.spoil(doc);
    try {
      // Compared as a std::string so that the characters decide, not the addresses of two
      // literals.
      if (std::string(c.path) == LevelSettings::kResourcePath)
        LevelSettings::FromJson(doc, c.path);
      else
        UpgradeSettings::FromJson(doc, c.path);
      ADD_FAILURE() << c.bad.what << ": accepted";
    } catch (const AssetError& e) {
      const std::string msg = e.what();
      EXPECT_NE(msg.find(c.path), std::string::npos) << c.bad.what << ": " << msg;
      for (const auto& m : c.bad.mentions)
        EXPECT_NE(msg.find(m), std::string::npos) << c.bad.what << ": " << msg << " lacks " << m;
    }
  }
}

TEST_F(CatalogueTest, MissingSettingsFileFailsLoudly) {
  Resources::SetRoot(std::string(CATALOGUE_FIXTURES) + "/Settings");  // no Settings/ below it
  // Without the reset, settings loaded under an earlier root could be returned and no load would
  // be tried.
  ResetCatalogue();
  EXPECT_THROW(CarsSettings::Instance(), AssetError);
}

}  // namespace
}  // namespace rl::testing
