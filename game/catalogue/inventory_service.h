#pragma once
// The one owner of the player's progress and of the coin economy. It lives on the persistent
// object "InventoryService", loads the save when it starts and writes it after every credit,
// when the application is paused and when it quits. Debits are not written on their own: a
// purchase reaches the store with the next credit, pause or quit.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/catalogue/inventory.h"

namespace rl {

struct CarInfo;
struct LevelInfo;
class CurrencyInfo;

class InventoryService : public ComponentT<InventoryService> {
 public:
  // The live service; made (on a new persistent object "InventoryService") on first use.
  static InventoryService* Instance();

  bool IsCarPurchased(const std::string& carId);
  bool IsLevelPurchased(const std::string& levelId);
  // Owned means the saved state is Opened or Installed.
  bool IsUpgradePurchased(const std::string& carId, const std::string& upgradeId);
  // The level's live entry (its ReachedDistance is raised in place by the run); null for an
  // id the catalogue does not know.
  LevelProgress* GetLevelProgress(const std::string& levelId);

  int64_t GetCurrencyBalance(const std::string& currencyId);
  int64_t GetCurrencyBalance(const CurrencyInfo& currency);
  // Credit, event, write.
  void GiveCurrency(const std::string& currencyId, int32_t amount);
  void GiveCurrency(const CurrencyInfo& currency, int32_t amount);
  // Debit and event; written with the next Sync.
  void TakeCurrency(const CurrencyInfo& currency, int32_t amount);

  // Buy flows: already owned does nothing; short of coins shows the low-balance popup with
  // the missing amount; otherwise the confirmation popup, and the purchase on confirming.
  void BuyCar(const std::string& carId);
  void BuyLevel(const std::string& levelId);
  // No confirmation; false (after the low-balance popup) when the balance is short.
  bool BuyUpgrade(const std::string& carId, const std::string& upgradeId);

  // Coins one rewarded video gives: the largest RewardAdsValue of the owned cars, or 0.
  int32_t CurrentRewardValue();

  // Writes the record under "Inventory".
  void Sync();

  // A car set up for a test drive (the autopilot) without anything bought: while lent, the car
  // counts as owned and exactly `upgradeIds` count as its owned upgrades. Nothing of it enters
  // the record, so the save gets only what the run itself earns. A later call replaces it.
  void LendCar(const std::string& carId, std::vector<std::string> upgradeIds);

  // The live record, for screens that list it and for tests.
  Inventory& inventory() { return _inventory; }

  Event<const std::string&, int64_t> OnCurrencyBalanceChanged;
  Event<const std::string&> OnCarPurchased;
  Event<const std::string&> OnLevelPurchased;
  Event<const std::string&, const std::string&> OnUpgradePurchased;

  void Awake() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  void Init();
  void OpenCarCallback(const CarInfo& carInfo);
  void OpenLevelCallback(const LevelInfo& levelInfo);
  void ProcessLowMoney(int64_t value);
  // True when the balance covers `price`; otherwise the low-balance popup says what is missing.
  bool CanAfford(const CurrencyInfo& currency, int64_t price);
  void RaiseBalanceChanged(const std::string& currencyId);

  struct LentCar {
    std::string carId;
    std::vector<std::string> upgradeIds;
  };

  static Ref<InventoryService> _instance;
  std::optional<LentCar> _lent;
  Inventory _inventory;
  bool _isInitialized = false;
};

}  // namespace rl
