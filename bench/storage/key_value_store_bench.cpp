// What a durable prefs write costs (every Set is its own fsync'd transaction), and reads.
// Writes happen on pause, quit and after each credit, never per frame; reads happen at screen
// builds. Both figures are per call.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/storage/key_value_store.h"
#include "engine/testing/test_runtime.h"

namespace {

// The size of a save record with a full garage, about what "Inventory" holds late in a game.
std::string SaveRecord() {
  std::string s = "{\"Cars\":[";
  while (s.size() < 4096) s += "{\"Id\":\"Car\",\"State\":2,\"Upgrades\":[{\"Id\":\"U\",\"State\":1}]},";
  s.back() = ']';
  return s + "}";
}

void BM_SetIntDurable(benchmark::State& state) {
  rl::TestRuntime rt;
  rl::KeyValueStore store(rt.dataDir() + "bench.db");
  int i = 0;
  for (auto _ : state) store.SetInt("AppStatSessionsCount", ++i);
}
BENCHMARK(BM_SetIntDurable)->Unit(benchmark::kMicrosecond);

void BM_SetSaveRecordDurable(benchmark::State& state) {
  rl::TestRuntime rt;
  rl::KeyValueStore store(rt.dataDir() + "bench.db");
  std::string record = SaveRecord();
  // A changed balance each time: SQLite skips rewriting pages whose bytes are unchanged.
  uint32_t n = 0;
  for (auto _ : state) {
    std::string balance = std::to_string(++n);
    record.replace(1, balance.size(), balance);
    store.SetString("Inventory", record);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * record.size()));
}
BENCHMARK(BM_SetSaveRecordDurable)->Unit(benchmark::kMicrosecond);

void BM_GetInt(benchmark::State& state) {
  rl::TestRuntime rt;
  rl::KeyValueStore store(rt.dataDir() + "bench.db");
  for (int k = 0; k < 100; ++k) store.SetInt("key" + std::to_string(k), k);
  const std::string key = "key42";
  for (auto _ : state) benchmark::DoNotOptimize(store.GetInt(key));
}
BENCHMARK(BM_GetInt)->Unit(benchmark::kMicrosecond);

void BM_GetSaveRecord(benchmark::State& state) {
  rl::TestRuntime rt;
  rl::KeyValueStore store(rt.dataDir() + "bench.db");
  store.SetString("Inventory", SaveRecord());
  for (auto _ : state) benchmark::DoNotOptimize(store.GetString("Inventory"));
}
BENCHMARK(BM_GetSaveRecord)->Unit(benchmark::kMicrosecond);

void BM_GetMissingKey(benchmark::State& state) {
  rl::TestRuntime rt;
  rl::KeyValueStore store(rt.dataDir() + "bench.db");
  const std::string key = "lang";
  for (auto _ : state) benchmark::DoNotOptimize(store.GetString(key, "none"));
}
BENCHMARK(BM_GetMissingKey)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
