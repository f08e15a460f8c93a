// What the save record costs with the whole game catalogue looked up (every car with all its
// upgrade levels, every level): turning it into text, reading it back at start-up, and a
// whole Sync, which runs after every credit and on pause and quit.
#include <benchmark/benchmark.h>

#include "engine/storage/key_value_store.h"
#include "engine/testing/test_runtime.h"
#include "game/catalogue/cars_settings.h"
#include "game/catalogue/inventory_json.h"
#include "game/catalogue/inventory_service.h"
#include "game/catalogue/level_settings.h"

namespace {

rl::Inventory FullRecord() {
  rl::Inventory inv;
  for (const auto& car : rl::CarsSettings::Instance().CarsInfos) inv.GetCarConfig(car.Id);
  for (const auto& level : rl::LevelSettings::Instance().LevelsInfo) inv.GetLevelConfig(level.Id);
  inv.GiveCurrency("Coin", 123456);
  return inv;
}

void BM_WriteSaveText(benchmark::State& state) {
  rl::TestRuntime rt;
  const rl::Inventory inv = FullRecord();
  size_t bytes = 0;
  for (auto _ : state) {
    std::string text = rl::InventoryJson::Write(inv);
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteSaveText)->Unit(benchmark::kMicrosecond);

void BM_ReadSaveText(benchmark::State& state) {
  rl::TestRuntime rt;
  const std::string text = rl::InventoryJson::Write(FullRecord());
  for (auto _ : state) benchmark::DoNotOptimize(rl::InventoryJson::Read(text));
}
BENCHMARK(BM_ReadSaveText)->Unit(benchmark::kMicrosecond);

void BM_CreditAndSync(benchmark::State& state) {
  rl::TestRuntime rt;
  rl::InventoryService* service = rl::InventoryService::Instance();
  service->CurrentRewardValue();  // every car gets its entry
  for (const auto& level : rl::LevelSettings::Instance().LevelsInfo)
    service->GetLevelProgress(level.Id);
  for (auto _ : state) service->GiveCurrency("Coin", 1);
}
BENCHMARK(BM_CreditAndSync)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
