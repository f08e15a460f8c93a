/*
 * Finds or creates the player's entries for cars, levels and currencies. A car or level missing
 * from the save is built from its catalogue record and appended, while a currency needs no record
 * and gets a zero balance. Both balance changes go through BalanceEntry and SaturatingAdd.
 */
#include "game/catalogue/inventory.h"

#include <limits>

#include "engine/core/log.h"
#include "game/catalogue/cars_settings.h"
#include "game/catalogue/level_settings.h"

namespace rl {

CarConfig* Inventory::GetCarConfig(const std::string& carId) {
  for (auto& car : CarConfigs)
    if (car.Id == carId) {
      // Applied at each lookup because the saved state may predate a price change: a car saved as
      // Closed and now priced 0 comes back Opened. A new entry needs no such step, as its
      // constructor tests the price.
      car.UpdateLockState();
      return &car;
    }
  const CarInfo* info = CarsSettings::Instance().GetCarInfoById(carId);
  if (!info) {
    Log::Error("Inventory: no car \"{}\" in the save or the catalogue", carId);
    return nullptr;
  }
  return &AddOrUpdateNewConfig(*info);
}

LevelProgress* Inventory::GetLevelConfig(const std::string& levelId) {
  for (auto& level : LevelConfigs)
    if (level.Id == levelId) return &level;
  const LevelInfo* info = LevelSettings::Instance().GetLevelInfoById(levelId);
  if (!info) {
    Log::Error("Inventory: no level \"{}\" in the save or the catalogue", levelId);
    return nullptr;
  }
  return &AddOrUpdateNewConfig(*info);
}

CarConfig& Inventory::AddOrUpdateNewConfig(const CarInfo& carInfo) {
  return CarConfigs.emplace_back(carInfo);
}

LevelProgress& Inventory::AddOrUpdateNewConfig(const LevelInfo& levelInfo) {
  return LevelConfigs.emplace_back(levelInfo);
}

CurrencyBalance& Inventory::AddOrUpdateNewCurrency(const std::string& currencyId) {
  return CurrencyBalances.emplace_back(currencyId);
}

CurrencyBalance& Inventory::BalanceEntry(const std::string& currencyId) {
  for (auto& balance : CurrencyBalances)
    if (balance.Id == currencyId) return balance;
  return AddOrUpdateNewCurrency(currencyId);
}

// Not const, because asking about an unknown currency appends its entry.
int64_t Inventory::GetCurrencyBalance(const std::string& currencyId) {
  return BalanceEntry(currencyId).Balance;
}

namespace {
// A stored balance is taken as stored and may sit anywhere in 64 bits; adding to it must not
// overflow (undefined, and a wrapped balance would turn a fortune into a debt).
int64_t SaturatingAdd(int64_t balance, int64_t delta) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  // The limit is moved instead of the sum being tried, so the test cannot overflow. With balance
  // kMax - 5 and delta 10, the balance exceeds kMax - 10 and the result is kMax.
  if (delta > 0 && balance > kMax - delta) return kMax;
  if (delta < 0 && balance < kMin - delta) return kMin;
  return balance + delta;
}
}  // namespace

void Inventory::GiveCurrency(const std::string& currencyId, int32_t amount) {
  auto& entry = BalanceEntry(currencyId);
  entry.Balance = SaturatingAdd(entry.Balance, amount);
}

void Inventory::TakeCurrency(const std::string& currencyId, int32_t amount) {
  auto& entry = BalanceEntry(currencyId);
  // Widened before negating: the lowest 32-bit amount, -2147483648, has no positive 32-bit
  // counterpart.
  entry.Balance = SaturatingAdd(entry.Balance, -static_cast<int64_t>(amount));
}

}  // namespace rl
