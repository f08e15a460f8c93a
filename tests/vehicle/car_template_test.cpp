/*
 * Checks how car templates are read: spoiled documents are refused with a precise message, shipped
 * files agree with the catalogue and build working cars, and shared templates are reused until
 * something that affects them changes. Failure shows in two ways: ParseCarTemplate throws
 * AssetError, while InstantiateCar returns null and writes to the log. The assets root and the
 * looks switch are shared by the whole process, so tests that change them set them again before
 * ending. The car factory is installed before any car is instantiated.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/asset_error.h"
#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "game/catalogue/cars_settings.h"
#include "game/vehicle/car_controller.h"
#include "game/vehicle/car_factory.h"
#include "game/vehicle/car_template.h"
#include "game/vehicle/engine_upgrade_controller.h"
#include "tests/vehicle/vehicle_test_support.h"

namespace rl {
namespace {

using namespace vehicle_test;

// One way to break a good document. The spoil function edits a copy in place, and message need
// only occur somewhere in the error text.
struct BadTemplate {
  std::string name;
  std::function<void(json&)> spoil;
  std::string message;  // part of the error
};

TEST(CarTemplate, BadTemplatesAreRefusedAtLoadNamingTheFileAndTheField) {
  // Each entry breaks one rule, and the expected text pins down where. Erasing one of the two
  // wheels in the second wheel set, for example, must be reported as Wheels[1] with that level's
  // id and "1 entries for 2 wheel positions".
  const std::vector<BadTemplate> cases = {
      {"missing upgrade kind", [](json& d) { d["Upgrades"].erase("Breaks"); }, "field \"Breaks\""},
      {"empty upgrade kind", [](json& d) { d["Upgrades"]["Fuel"] = json::array(); },
       "Upgrades: field \"Fuel\": needs at least one level"},
      {"wheel set short of wheels",
       [](json& d) { d["Upgrades"]["Wheels"][1]["Wheels"].erase(1); },
       "Upgrades.Wheels[1] \"rover_wheels_1\": field \"Wheels\": 1 entries for 2 wheel positions"},
      {"suspension short of items",
       [](json& d) { d["Upgrades"]["Suspension"][2]["Items"] = json::array(); },
       "field \"Items\": 0 entries for 2 wheel positions"},
      {"no driven wheel",
       [](json& d) { d["Upgrades"]["Transmission"][0]["TorqueDistribution"] = {0.0, 0.0}; },
       "drives no wheel"},
      {"shares only past the last wheel",
       [](json& d) { d["Upgrades"]["Transmission"][0]["TorqueDistribution"] = {0.0, 0.0, 1.0}; },
       "drives no wheel"},
      {"zero top speed", [](json& d) { d["Upgrades"]["Engine"][1]["MaxWheelRPM"] = 0; },
       "\"rover_engine_1\": field \"MaxWheelRPM\": must be above 0"},
      {"negative reverse speed",
       [](json& d) { d["Upgrades"]["Engine"][0]["ReverseMaxWheelRPM"] = -5; },
       "field \"ReverseMaxWheelRPM\": must be above 0"},
      {"wheel faster than a physics step can turn",
       [](json& d) { d["Upgrades"]["Engine"][2]["MaxWheelRPM"] = 1200; },
       "more than the physics step can turn"},
      {"non-positive threshold", [](json& d) { d["ReverseSpeedTreshold"] = 0; },
       "field \"ReverseSpeedTreshold\": must be above 0"},
      {"duplicate upgrade id",
       [](json& d) { d["Upgrades"]["Fuel"][1]["Id"] = "rover_engine_0"; }, "is used by another upgrade"},
      {"strut below its wheel", [](json& d) { d["Wheels"][0]["StrutTop"] = {1.0, -0.9}; },
       "Wheels[0]: field \"StrutTop\""},
      {"no wheel positions", [](json& d) { d["Wheels"] = json::array(); }, "needs at least one wheel"},
      {"broken looks",
       [](json& d) { d["Body"]["Looks"] = json::array({{{"type", "circle"}, {"radius", -1}}}); },
       "Body: field \"Looks\""},
      {"unknown engine clip", [](json& d) { d["EngineClip"] = "Vroom"; }, "unknown clip"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh document for each case keeps one case's damage out of the next.
    json doc = TestCarDoc();
    c.spoil(doc);
    try {
      ParseCarTemplate(doc, "Objects/Cars/test");
      // Reached only when parsing throws nothing. The failure isn't fatal, so the remaining cases
      // still run.
      ADD_FAILURE() << "accepted";
    } catch (const AssetError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find("Objects/Cars/test"), std::string::npos) << what;
      EXPECT_NE(what.find(c.message), std::string::npos) << what;
    }
  }
}

// The baseline for the cases above: if the unspoiled document were refused too, their errors would
// prove nothing about the spoiled field.
TEST(CarTemplate, TheTestCarItselfIsValid) { EXPECT_NO_THROW(ParseCarTemplate(TestCarDoc(), "test")); }

// Every shipped car loads, carries exactly the catalogue's upgrade ids in catalogue order,
// and builds into a car whose set-up succeeds.
TEST(CarTemplate, ShippedCarsMatchTheCatalogue) {
  RunStateGuard guard;
  TestRuntime rt;
  rt.NewScene();
  const CarsSettings& settings = CarsSettings::Instance();
  ASSERT_EQ(settings.CarsInfos.size(), 4u);
  for (const CarInfo& info : settings.CarsInfos) {
    SCOPED_TRACE(info.Id);
    CarTemplate t = LoadCarTemplate(info.Id);
    // Generic because each upgrade kind has its own level type; all it needs is an id member. The
    // vectors are compared whole, so a missing, extra or reordered level fails.
    auto ids = [](const auto& levels) {
      std::vector<std::string> out;
      for (const auto& l : levels) out.push_back(l.id);
      return out;
    };
    auto catalogue = [](const std::vector<UpgradeInfo>& infos) {
      std::vector<std::string> out;
      for (const auto& u : infos) out.push_back(u.Id);
      return out;
    };
    EXPECT_EQ(ids(t.engines), catalogue(info.EngineUpgradesInfo));
    EXPECT_EQ(ids(t.transmissions), catalogue(info.TransmissionUpgradesInfo));
    EXPECT_EQ(ids(t.suspensions), catalogue(info.SuspensionUpgradesInfo));
    EXPECT_EQ(ids(t.wheelSets), catalogue(info.WheelsUpgradesInfo));
    EXPECT_EQ(ids(t.breaks), catalogue(info.BreaksUpgradesInfo));
    EXPECT_EQ(ids(t.fuels), catalogue(info.FuelUpgradesInfo));
    // Each level is better than the one below it.
    for (size_t l = 1; l < t.engines.size(); ++l) {
      // The index runs over the engine levels for the other kinds too, so their lists must be at
      // least as long. Suspensions aren't ranked here.
      EXPECT_GT(t.engines[l].maxTorque, t.engines[l - 1].maxTorque);
      EXPECT_GT(t.engines[l].maxWheelRpm, t.engines[l - 1].maxWheelRpm);
      EXPECT_GT(t.transmissions[l].torqueMultiplier, t.transmissions[l - 1].torqueMultiplier);
      EXPECT_GT(t.wheelSets[l].friction, t.wheelSets[l - 1].friction);
      EXPECT_GT(t.breaks[l].breakTorque, t.breaks[l - 1].breakTorque);
      EXPECT_GT(t.fuels[l].capacity, t.fuels[l - 1].capacity);
    }
  }
  car_factory::Install();
  // All the cars are created before the single frame below, so their set-ups run side by side in
  // one world.
  for (const CarInfo& info : settings.CarsInfos) {
    GameObject* go = info.InstantiateCar();
    ASSERT_NE(go, nullptr) << info.Id;
    auto* car = go->GetComponent<CarController>();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->Id, info.Id);
  }
  rt.Frame();
  for (const CarInfo& info : settings.CarsInfos) {
    // Finding the object by the catalogue id relies on the factory naming each car after its id.
    auto* car = rt.world().Find(info.Id)->GetComponent<CarController>();
    // A newly built car starts with the first level installed.
    EXPECT_EQ(car->currentEngine(), car->_engineUpgrades[0].get()) << info.Id;
    EXPECT_EQ(car->wheelsControllers().size(), car->_wheelsJoints.size());
    EXPECT_FALSE(rt.log().Contains("Car \"" + info.Id + "\"")) << "set-up complained";
  }
}

// Every level start builds its car: the template is read once per car for the process, and
// again once the assets folder is set anew (a new folder may hold another car by that id).
TEST(CarTemplate, ATemplateIsReadOncePerCarUntilTheAssetsFolderChanges) {
  // The process id in the folder name keeps test processes running at the same time from
  // overwriting each other's files.
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("ridgeline-templates-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "Objects/Cars");
  auto write = [&](float mass) {
    json doc = TestCarDoc();
    doc["Body"]["Mass"] = mass;
    // The stream is a temporary, so it is closed and flushed at the end of this statement, before
    // anything reads the file.
    std::ofstream(root / "Objects/Cars/rover.json") << doc.dump();
  };
  write(200);
  Resources::SetRoot(root.string());
  const auto first = SharedCarTemplate("rover");
  EXPECT_EQ(first->body.mass, 200);
  Resources::UnloadUnusedAssets();  // what every car's instantiation does
  // Compares identity, not contents: a second read with equal values would still fail.
  EXPECT_EQ(SharedCarTemplate("rover"), first);
  EXPECT_EQ(LoadCarTemplate("rover").body.mass, 200);
  write(250);
  // The path is the same as before, yet setting it again is what makes the template be read anew.
  // The first template is still held here, so the two can be told apart.
  Resources::SetRoot(root.string());
  const auto again = SharedCarTemplate("rover");
  EXPECT_NE(again, first);
  EXPECT_EQ(again->body.mass, 250);
  // Leaves the temporary folder before it is deleted, so later tests don't look for assets there.
  Resources::SetRoot("");
  std::error_code ec;
  // The overload with an error code doesn't throw, so a failed clean-up can't fail the test.
  std::filesystem::remove_all(root, ec);
}

// A process that draws nothing reads the shipped templates without their looks: every other
// value is read from a document that is the whole file with its looks made null, and once
// looks are wanted again the template is read again with them.
TEST(CarTemplate, WithoutLooksEveryOtherValueIsTheFilesAndLooksComeBackWhenWanted) {
  // A named std::function lets the lambda call itself. It captures itself by reference, which
  // works because it is only called while this variable is in scope.
  std::function<void(json&)> nullLooks = [&](json& j) {
    for (auto& [key, value] : j.items()) {
      // Plain values have nothing nested to visit and are left as they are.
      if (!value.is_structured()) continue;
      // The name counts only inside objects, since items() gives an array's indices as keys. The
      // entry is set to null and not erased, because the lean read keeps the key and a missing one
      // would make the documents differ.
      if (j.is_object() && (key == "Looks" || key == "BackLooks")) value = nullptr;
      else nullLooks(value);
    }
  };
  for (const CarInfo& info : CarsSettings::Instance().CarsInfos) {
    SCOPED_TRACE(info.Id);
    const std::string path = "Objects/Cars/" + info.Id;
    // Takes a copy, so nulling the looks doesn't touch the document that Resources returned.
    json expected = *Resources::Load(path);
    nullLooks(expected);
    EXPECT_EQ(*Resources::LoadLeavingOut(path, {"Looks", "BackLooks"}), expected);
  }
  const std::string id = CarsSettings::Instance().CarsInfos.front().Id;
  Resources::SetRoot("");  // nothing cached from another test
  SetCarLooksNeeded(false);
  const auto lean = SharedCarTemplate(id);
  // Switched back right after the lean read, so that everything below, and any later test, gets
  // looks again.
  SetCarLooksNeeded(true);
  EXPECT_TRUE(lean->body.looks.is_null());
  EXPECT_TRUE(lean->wheelSets.front().wheels.front().looks.is_null());
  // Compares the lean template with a full read, to show that leaving out the looks didn't disturb
  // a neighbouring value.
  EXPECT_EQ(lean->body.mass, LoadCarTemplate(id).body.mass);
  // The lean template was already shared under this id, so finding looks here proves that it
  // wasn't simply handed out again.
  const auto full = SharedCarTemplate(id);
  EXPECT_FALSE(full->body.looks.is_null());
  EXPECT_FALSE(full->wheelSets.front().wheels.front().looks.is_null());
}

TEST(CarTemplate, AFactoryFailureNamesTheFileAndGivesNoCar) {
  RunStateGuard guard;
  TestRuntime rt;
  rt.NewScene();
  car_factory::Install();
  CarInfo ghost;
  ghost.Id = "no_such_car";
  // The missing file must not surface as an exception: the caller gets null, and the log line
  // checked below names the path.
  EXPECT_EQ(ghost.InstantiateCar(), nullptr);
  EXPECT_TRUE(rt.log().Contains("Objects/Cars/no_such_car"));
}

}  // namespace
}  // namespace rl
