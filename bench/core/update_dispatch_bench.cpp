// Per-frame cost of the Update pass over many components, and how little idle ones cost.
#include <benchmark/benchmark.h>

#include "engine/core/world.h"
#include "engine/testing/test_runtime.h"

namespace {

struct Ticker : rl::ComponentT<Ticker> {
  int ticks = 0;
  void Update() override { ++ticks; }
};
struct Idle : rl::ComponentT<Idle> {};

void BM_UpdateDispatch(benchmark::State& state) {
  rl::TestRuntime rt;
  rt.NewScene();
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    auto* go = rt.world().CreateObject("T");
    go->AddComponent<Ticker>();
    go->AddComponent<Idle>();  // never listed: must not show in the figure
  }
  rt.world().RunStarts();
  for (auto _ : state) rt.world().RunUpdate();
  state.counters["ns_per_component"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateDispatch)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_WholeFrame(benchmark::State& state) {
  rl::TestRuntime rt;
  rt.NewScene();
  for (int i = 0; i < 10000; ++i) rt.world().CreateObject("T")->AddComponent<Ticker>();
  for (auto _ : state) rt.Frame();
}
BENCHMARK(BM_WholeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
