/*
 * Loads the car catalogue from JSON, checks it and keeps one shared copy. Instance fills the slot
 * through FromJson, which reads each car's own fields and then its six upgrade lists through
 * ReadUpgrades. A context object travels along, narrowed from file to car to upgrade, so that a
 * failure can say where it happened. ResetInstance empties the slot, and the next Instance call
 * loads again.
 */
#include "game/catalogue/cars_settings.h"

#include <limits>
#include <optional>
#include <set>

#include "engine/assets/resources.h"
#include "game/catalogue/settings_reading.h"

namespace rl {
namespace {

using namespace settings_reading;
constexpr int32_t kMaxInt = std::numeric_limits<int32_t>::max();
constexpr int32_t kMinInt = std::numeric_limits<int32_t>::min();

std::optional<CarsSettings>& Slot() {
  static std::optional<CarsSettings> slot;
  return slot;
}

// The id set belongs to the caller and is passed to all six calls for a car, which is how a repeat
// in a different list is found.
std::vector<UpgradeInfo> ReadUpgrades(const nlohmann::ordered_json& car, const char* field,
                                      std::set<std::string>& carUpgradeIds,
                                      const JsonContext& carContext) {
  std::vector<UpgradeInfo> list;
  const auto& entries = RequireArray(car, field, carContext);
  for (size_t i = 0; i < entries.size(); ++i) {
    JsonContext where = carContext.Item(field, i);
    const auto& entry = entries[i];
    if (!entry.is_object()) where.Fail("", "expected an object, got " + json_read::Show(entry));
    // The id is read before the other fields so that the context can carry it when they are
    // checked.
    UpgradeInfo info(RequireText(entry, "Id", where));
    where = where.Named(info.Id);
    // Ids are searched over all six lists of the car, so they must be unique across them.
    RequireUnique(carUpgradeIds, info.Id, "Id", where);
    // The whole 32-bit range is accepted, negatives included: a price of 0 or less makes the level
    // start out opened in CarConfig.
    info.Price = RequireInRange<int>(entry, "Price", kMinInt, kMaxInt, where);
    list.push_back(std::move(info));
  }
  return list;
}

}  // namespace

const CarsSettings& CarsSettings::Instance() {
  auto& slot = Slot();
  // If loading throws, the assignment never happens and the slot stays empty, so the next call
  // tries again.
  if (!slot) slot = FromJson(Resources::LoadJson(kResourcePath), kResourcePath);
  return *slot;
}

void CarsSettings::ResetInstance() { Slot().reset(); }

CarsSettings CarsSettings::FromJson(const nlohmann::ordered_json& doc, const std::string& path) {
  JsonContext file(path);
  CarsSettings settings;
  const auto& cars = RequireArray(RequireDocument(doc, file), "CarsInfos", file);
  if (cars.empty()) file.Fail("CarsInfos", "the game needs at least one car");
  std::set<std::string> carIds;
  for (size_t i = 0; i < cars.size(); ++i) {
    JsonContext where = file.Item("CarsInfos", i);
    const auto& car = cars[i];
    if (!car.is_object()) where.Fail("", "expected an object, got " + json_read::Show(car));
    CarInfo info;
    info.Id = RequireText(car, "Id", where);
    where = where.Named(info.Id);
    RequireUnique(carIds, info.Id, "Id", where);
    info.Price = RequireInRange<int>(car, "Price", kMinInt, kMaxInt, where);
    // Unlike the price, this value may not be negative.
    info.RewardAdsValue = RequireInRange<int>(car, "RewardAdsValue", 0, kMaxInt, where);
    info.Currency = RequireCurrency(car, "Currency", where);
    info.NameLocalizationKey = RequireText(car, "NameLocalizationKey", where);
    info.DescriptionLocalizationKey = RequireText(car, "DescriptionLocalizationKey", where);
    // A new set for each car: two cars may use the same upgrade id, but one car may not use it
    // twice.
    std::set<std::string> upgradeIds;
    info.EngineUpgradesInfo = ReadUpgrades(car, "EngineUpgradesInfo", upgradeIds, where);
    info.TransmissionUpgradesInfo =
        ReadUpgrades(car, "TransmissionUpgradesInfo", upgradeIds, where);
    info.SuspensionUpgradesInfo = ReadUpgrades(car, "SuspensionUpgradesInfo", upgradeIds, where);
    info.WheelsUpgradesInfo = ReadUpgrades(car, "WheelsUpgradesInfo", upgradeIds, where);
    info.BreaksUpgradesInfo = ReadUpgrades(car, "BreaksUpgradesInfo", upgradeIds, where);
    info.FuelUpgradesInfo = ReadUpgrades(car, "FuelUpgradesInfo", upgradeIds, where);
    settings.CarsInfos.push_back(std::move(info));
  }
  return settings;
}

// The pointer leads into CarsInfos; one taken from the shared instance is invalid after
// ResetInstance.
const CarInfo* CarsSettings::GetCarInfoById(const std::string& carId) const {
  for (const auto& car : CarsInfos)
    if (car.Id == carId) return &car;
  return nullptr;
}

}  // namespace rl
