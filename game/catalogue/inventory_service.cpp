/*
 * Keeps the player's record in memory, answers questions about ownership and balance from it, and
 * runs the purchases. A purchase looks up the record entry, then the catalogue price, then the
 * balance; cars and levels go on through a popup whose callback does the charging, while upgrades
 * are charged at once. Listeners hear of a change after the record holds it. The first service to
 * initialise owns the save, and Init must have run before the record means anything.
 */
#include "game/catalogue/inventory_service.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/storage/key_value_store.h"
#include "game/catalogue/car_info.h"
#include "game/catalogue/cars_settings.h"
#include "game/catalogue/catalogue_bridge.h"
#include "game/catalogue/currency_info.h"
#include "game/catalogue/inventory_storage.h"
#include "game/catalogue/level_info.h"
#include "game/catalogue/level_settings.h"

namespace rl {

Ref<InventoryService> InventoryService::_instance;

InventoryService* InventoryService::Instance() {
  if (!_instance) {
    World& world = World::Get();
    GameObject* go = world.CreateObject("InventoryService", &world.PersistentScene());
    auto* service = go->AddComponent<InventoryService>();
    // Inside a scene builder's activation batch Awake would wait; the caller needs the save now.
    service->Init();
  }
  return _instance.get();
}

// For a service made by Instance this is the second call of Init, which the flag turns into a
// no-op; without it the record would be loaded again over live changes.
void InventoryService::Awake() { Init(); }

void InventoryService::Init() {
  if (_isInitialized) return;
  // Set before the check for a second service, so a rejected one does not repeat the warning if
  // Init is called again.
  _isInitialized = true;
  if (_instance && _instance.get() != this) {
    // A second service would read the store again and lose what the live one has not yet
    // written (a purchase waits for the next credit); the first one stays in charge.
    Log::Warn("A second InventoryService on \"{}\" was removed; the live one keeps the save",
              gameObject()->name());
    World::Get().Destroy(this);
    return;
  }
  _instance = this;
  World::Get().DontDestroyOnLoad(gameObject());
  _inventory = InventoryStorage::Load(KeyValueStore::Main());
}

void InventoryService::OnApplicationPause(bool paused) {
  if (paused) Sync();
}

void InventoryService::OnApplicationQuit() { Sync(); }

void InventoryService::Sync() {
  // Before Init the record is still empty, and a rejected service never loads one. Writing either
  // would replace the player's save with nothing.
  if (!_isInitialized || _instance.get() != this) return;
  InventoryStorage::Save(KeyValueStore::Main(), _inventory);
}

void InventoryService::LendCar(const std::string& carId, std::vector<std::string> upgradeIds) {
  _lent = LentCar{carId, std::move(upgradeIds)};
}

bool InventoryService::IsCarPurchased(const std::string& carId) {
  // The loan is asked before the record, so a lent car counts as owned even when its saved state
  // is Closed.
  if (_lent && _lent->carId == carId) return true;
  const CarConfig* car = _inventory.GetCarConfig(carId);
  return car && car->State == CarState::Opened;
}

bool InventoryService::IsLevelPurchased(const std::string& levelId) {
  const LevelProgress* level = _inventory.GetLevelConfig(levelId);
  return level && level->State == LevelState::Opened;
}

bool InventoryService::IsUpgradePurchased(const std::string& carId, const std::string& upgradeId) {
  // For a lent car the list decides alone: an upgrade bought in the record but absent from the
  // list counts as not owned.
  if (_lent && _lent->carId == carId)
    return std::find(_lent->upgradeIds.begin(), _lent->upgradeIds.end(), upgradeId) !=
           _lent->upgradeIds.end();
  const CarConfig* car = _inventory.GetCarConfig(carId);
  if (!car) return false;
  const UpgradeState state = car->GetUpgradeState(upgradeId);
  return state == UpgradeState::Opened || state == UpgradeState::Installed;
}

LevelProgress* InventoryService::GetLevelProgress(const std::string& levelId) {
  return _inventory.GetLevelConfig(levelId);
}

int64_t InventoryService::GetCurrencyBalance(const std::string& currencyId) {
  return _inventory.GetCurrencyBalance(currencyId);
}

int64_t InventoryService::GetCurrencyBalance(const CurrencyInfo& currency) {
  return GetCurrencyBalance(currency.Id());
}

void InventoryService::RaiseBalanceChanged(const std::string& currencyId) {
  // Call this after the change, since listeners are given the balance as it stands now. With no
  // listeners the lookup is skipped.
  if (OnCurrencyBalanceChanged.Count() > 0)
    OnCurrencyBalanceChanged.Invoke(currencyId, _inventory.GetCurrencyBalance(currencyId));
}

void InventoryService::GiveCurrency(const std::string& currencyId, int32_t amount) {
  _inventory.GiveCurrency(currencyId, amount);
  RaiseBalanceChanged(currencyId);
  // Comes after the event, so changes that listeners make to the record go into the same write.
  // The whole record is written, including purchases not yet stored.
  Sync();
}

void InventoryService::GiveCurrency(const CurrencyInfo& currency, int32_t amount) {
  GiveCurrency(currency.Id(), amount);
}

// Makes no balance check of its own; the buy flows ask CanAfford first. They also call this before
// marking the item Opened, so a write here could store the debit without the item.
void InventoryService::TakeCurrency(const CurrencyInfo& currency, int32_t amount) {
  _inventory.TakeCurrency(currency.Id(), amount);
  RaiseBalanceChanged(currency.Id());
}

void InventoryService::ProcessLowMoney(int64_t value) {
  CatalogueBridge::Get().ShowMoneyWarningPopup(value);
}

bool InventoryService::CanAfford(const CurrencyInfo& currency, int64_t price) {
  const int64_t balance = GetCurrencyBalance(currency);
  // An exact match is enough, and a negative price passes even with a balance of 0. With 30 coins
  // and a price of 100, the popup is told 70.
  if (balance >= price) return true;
  ProcessLowMoney(price - balance);
  return false;
}

void InventoryService::BuyCar(const std::string& carId) {
  const CarConfig* car = _inventory.GetCarConfig(carId);
  // Reads the record, not IsCarPurchased, so a car that is merely lent can still be bought.
  if (!car || car->State == CarState::Opened) return;
  const CarInfo* info = CarsSettings::Instance().GetCarInfoById(carId);
  if (!info) {
    Log::Error("BuyCar: car \"{}\" is not in the catalogue", carId);
    return;
  }
  if (!CanAfford(*info->Currency, info->Price)) return;
  // The confirmation may arrive after this call has returned. The callback therefore holds a Ref
  // and tests it, where a bare `this` could point to a destroyed service.
  Ref<InventoryService> self(this);
  CatalogueBridge::Get().ShowCarConfirmPopup(
      [self](const CarInfo& c) {
        if (self) self->OpenCarCallback(c);
      },
      *info);
}

void InventoryService::OpenCarCallback(const CarInfo& carInfo) {
  // Looked up afresh by id, because the record may have changed while the popup was open.
  CarConfig* car = _inventory.GetCarConfig(carInfo.Id);
  // Owning it already means this is a repeated confirmation: charging again would take the
  // price for nothing.
  if (!car || car->State == CarState::Opened) return;
  // A negative price means "free"; taking it would credit coins.
  TakeCurrency(*carInfo.Currency, std::max(carInfo.Price, 0));
  // Balance listeners have already run and saw the car still Closed; OnCarPurchased listeners see
  // both the debit and the open car.
  car->State = CarState::Opened;
  CatalogueBridge::Get().LogEvent("OpenCar", "CarName", carInfo.Id);
  if (OnCarPurchased.Count() > 0) OnCarPurchased.Invoke(carInfo.Id);
}

void InventoryService::BuyLevel(const std::string& levelId) {
  const LevelProgress* level = _inventory.GetLevelConfig(levelId);
  if (!level || level->State == LevelState::Opened) return;
  const LevelInfo* info = LevelSettings::Instance().GetLevelInfoById(levelId);
  if (!info) {
    Log::Error("BuyLevel: level \"{}\" is not in the catalogue", levelId);
    return;
  }
  if (!CanAfford(*info->Currency, info->Price)) return;
  Ref<InventoryService> self(this);
  CatalogueBridge::Get().ShowLevelConfirmPopup(
      [self](const LevelInfo& l) {
        if (self) self->OpenLevelCallback(l);
      },
      *info);
}

void InventoryService::OpenLevelCallback(const LevelInfo& levelInfo) {
  LevelProgress* level = _inventory.GetLevelConfig(levelInfo.Id);
  // Stops a repeated confirmation, as for cars: the first one set Opened, so the second charges
  // nothing.
  if (!level || level->State == LevelState::Opened) return;
  // A price of -5 takes 0 coins, yet the balance event is still raised.
  TakeCurrency(*levelInfo.Currency, std::max(levelInfo.Price, 0));
  level->State = LevelState::Opened;
  CatalogueBridge::Get().LogEvent("OpenLevel", "LevelName", levelInfo.Id);
  if (OnLevelPurchased.Count() > 0) OnLevelPurchased.Invoke(levelInfo.Id);
}

// False also covers an unknown car, an unknown upgrade and one already owned; of these refusals,
// only a short balance shows a popup.
bool InventoryService::BuyUpgrade(const std::string& carId, const std::string& upgradeId) {
  CarConfig* car = _inventory.GetCarConfig(carId);
  if (!car) return false;
  const CarInfo* info = CarsSettings::Instance().GetCarInfoById(carId);
  const UpgradeInfo* upgrade = info ? info->GetUpgradeById(upgradeId) : nullptr;
  if (!upgrade) {
    Log::Error("BuyUpgrade: car \"{}\" has no upgrade \"{}\" in the catalogue", carId, upgradeId);
    return false;
  }
  UpgradeConfig* entry = car->GetUpgradeConfig(upgradeId);
  if (entry && entry->IsOwned()) {
    Log::Warn("BuyUpgrade: {} of car {} is owned already; nothing charged", upgradeId, carId);
    return false;
  }
  if (!CanAfford(*info->Currency, upgrade->Price)) return false;
  // Done after the balance check, so a refused purchase leaves no new Closed entry in the record.
  if (!entry) {
    // A level the catalogue gained after this car's entry was made: record it in its kind's
    // list so that the coins never go without the upgrade.
    auto* list = car->ConfigsForType(info->GetUpgradeTypeById(upgradeId));
    entry = &list->emplace_back(upgradeId, UpgradeState::Closed);
  }
  TakeCurrency(*info->Currency, std::max(upgrade->Price, 0));
  entry->State = UpgradeState::Opened;
  if (OnUpgradePurchased.Count() > 0) OnUpgradePurchased.Invoke(carId, upgradeId);
  return true;
}

int32_t InventoryService::CurrentRewardValue() {
  int32_t value = 0;
  // Walks the catalogue but takes ownership from the record, so a lent car adds nothing. With
  // owned cars worth 50 and 80 and a closed one worth 200, the result is 80.
  for (const CarInfo& car : CarsSettings::Instance().CarsInfos) {
    const CarConfig* config = _inventory.GetCarConfig(car.Id);
    if (config && config->State == CarState::Opened && car.RewardAdsValue > value)
      value = car.RewardAdsValue;
  }
  return value;
}

}  // namespace rl
