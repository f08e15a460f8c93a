/*
 * Runs a test against settings loaded from the fixture root and swaps the bridge's callbacks for
 * lambdas that write into one shared record. A buy call ends in a show-popup lambda, which keeps
 * the confirm callback and the item it was shown for; the test then answers for the player through
 * the confirm helpers. TearDown puts back the bridge, the resource root and the settings.
 */
#pragma once
// A headless runtime over the small test catalogue in fixtures/, with the popups and
// analytics of the buy flows recorded instead of shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/storage/key_value_store.h"
#include "engine/testing/test_runtime.h"
#include "game/catalogue/car_info.h"
#include "game/catalogue/cars_settings.h"
#include "game/catalogue/catalogue_bridge.h"
#include "game/catalogue/inventory_service.h"
#include "game/catalogue/inventory_storage.h"
#include "game/catalogue/level_info.h"
#include "game/catalogue/level_settings.h"
#include "game/catalogue/upgrade_settings.h"

namespace rl::testing {

// Called after the resource root changes, so that settings loaded under the old root are not
// served under the new one.
inline void ResetCatalogue() {
  CarsSettings::ResetInstance();
  LevelSettings::ResetInstance();
  UpgradeSettings::ResetInstance();
}

class CatalogueTest : public ::testing::Test {
 protected:
  struct Recorded {
    std::vector<std::string> carConfirms, levelConfirms, events;
    std::vector<int64_t> lowMoney;
    CatalogueBridge::CarCallback confirmCar;
    CatalogueBridge::LevelCallback confirmLevel;
    // Points at the item given to the popup and copies nothing, so that item must outlive the
    // confirmation.
    const CarInfo* car = nullptr;
    const LevelInfo* level = nullptr;
  };

  void SetUp() override {
    previousRoot_ = Resources::Root();
    Resources::SetRoot(CATALOGUE_FIXTURES);
    ResetCatalogue();
    auto& b = CatalogueBridge::Get();
    b.ShowCarConfirmPopup = [this](CatalogueBridge::CarCallback open, const CarInfo& car) {
      calls.carConfirms.push_back(car.Id);
      calls.confirmCar = std::move(open);
      calls.car = &car;
    };
    b.ShowLevelConfirmPopup = [this](CatalogueBridge::LevelCallback open, const LevelInfo& l) {
      calls.levelConfirms.push_back(l.Id);
      calls.confirmLevel = std::move(open);
      calls.level = &l;
    };
    b.ShowMoneyWarningPopup = [this](int64_t delta) { calls.lowMoney.push_back(delta); };
    b.LogEvent = [this](const std::string& n, const std::string& p, const std::string& v) {
      calls.events.push_back(n + " " + p + "=" + v);
    };
    b.LocalizedText = [](const std::string& key) { return "text of " + key; };
  }
  void TearDown() override {
    // The lambdas capture this fixture, so the bridge has to drop them before the fixture is
    // destroyed.
    CatalogueBridge::Reset();
    Resources::SetRoot(previousRoot_);
    ResetCatalogue();
  }

  // The player confirms the last confirmation popup.
  void ConfirmCar() { calls.confirmCar(*calls.car); }
  // Needs a recorded level popup, as the pointer is null until then.
  void ConfirmLevel() { calls.confirmLevel(*calls.level); }

  KeyValueStore& store() { return KeyValueStore::Main(); }
  InventoryService& service() { return *InventoryService::Instance(); }
  // The fallback text tells a missing key from a stored empty text.
  std::string stored() { return store().GetString(InventoryStorage::kKey, "<absent>"); }
  const CarInfo& car(const std::string& id) { return *CarsSettings::Instance().GetCarInfoById(id); }
  const LevelInfo& level(const std::string& id) {
    return *LevelSettings::Instance().GetLevelInfoById(id);
  }
  const CurrencyInfo& coin() { return *car("starter").Currency; }

  TestRuntime rt;
  Recorded calls;

 private:
  std::string previousRoot_;
};

}  // namespace rl::testing
