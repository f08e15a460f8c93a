#pragma once
// The player's whole progress. Entries are made from the catalogue the first time an id is
// looked up and are never removed or reordered, so each list keeps first-lookup order. The
// lists are deques: a reference handed out by a lookup stays valid when later lookups append.
#include <cstdint>
#include <deque>
#include <string>

#include "game/catalogue/car_config.h"
#include "game/catalogue/currency_balance.h"
#include "game/catalogue/level_progress.h"

namespace rl {

struct CarInfo;
struct LevelInfo;

class Inventory {
 public:
  Inventory() = default;

  std::deque<CurrencyBalance> CurrencyBalances;
  std::deque<CarConfig> CarConfigs;
  std::deque<LevelProgress> LevelConfigs;

  // The car's entry (UpdateLockState applied to an existing one), made from the catalogue
  // when missing. Null, with an error logged, for an id neither the save nor the catalogue
  // knows.
  CarConfig* GetCarConfig(const std::string& carId);
  // The level's entry, made from the catalogue when missing; null for an unknown id.
  LevelProgress* GetLevelConfig(const std::string& levelId);
  // Always append a new entry (callers look for an existing one first).
  CarConfig& AddOrUpdateNewConfig(const CarInfo& carInfo);
  LevelProgress& AddOrUpdateNewConfig(const LevelInfo& levelInfo);

  // The balance, making a 0 entry first when the currency has none.
  int64_t GetCurrencyBalance(const std::string& currencyId);
  // Add / subtract an amount; the result saturates at the 64-bit limits instead of wrapping.
  // The sign is not checked: the buy flows test the balance first.
  void GiveCurrency(const std::string& currencyId, int32_t amount);
  void TakeCurrency(const std::string& currencyId, int32_t amount);
  CurrencyBalance& AddOrUpdateNewCurrency(const std::string& currencyId);

 private:
  CurrencyBalance& BalanceEntry(const std::string& currencyId);
};

}  // namespace rl
