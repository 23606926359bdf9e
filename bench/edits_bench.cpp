// Each map edit on the demo park's full grid, beside one memcpy of the grid.
#include <benchmark/benchmark.h>

#include <cstring>
#include <functional>
#include <string>

#include "bench_data.h"
#include "edits/edits.h"
#include "support/demo_park.h"

namespace pomvale::bench {
namespace {

void CountGridBytes(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(sizeof(TileElementGrid)));
}

// Every edit starts from the freshly loaded grid, so each run does the same work.
void RunEdit(benchmark::State& state, const std::function<int(TileElementGrid&)>& edit) {
  const LoadedPark& park = LoadedDemoPark();
  const std::unique_ptr<TileElementGrid> grid = MakeTileElementGrid();
  int changed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::memcpy(grid.get(), park.grid.get(), sizeof(TileElementGrid));
    state.ResumeTiming();
    changed = edit(*grid);
    benchmark::DoNotOptimize(changed);
  }
  state.counters["changed"] = static_cast<double>(changed);
  CountGridBytes(state);
}

void MemcpyGrid(benchmark::State& state) {
  const LoadedPark& park = LoadedDemoPark();
  const std::unique_ptr<TileElementGrid> grid = MakeTileElementGrid();
  for (auto _ : state) {
    std::memcpy(grid.get(), park.grid.get(), sizeof(TileElementGrid));
    benchmark::ClobberMemory();
  }
  CountGridBytes(state);
}

const bool kRegistered = [] {
  const std::pair<std::string, std::function<int(TileElementGrid&)>> edits[] = {
      {"roads", [](TileElementGrid& grid) { return MakeRoads(grid); }},
      {"houses", [](TileElementGrid& grid) { return ConvertLargeScenery(grid, true, true); }},
      {"vandalism", [](TileElementGrid& grid) { return RepairVandalism(grid); }},
      {"water", [](TileElementGrid& grid) { return SetWaterTable(grid, 6); }},
      {"fences", [](TileElementGrid& grid) { return ConvertFences(grid, 3, 19); }},
      {"underground",
       [](TileElementGrid& grid) {
         return MakeRideUnderground(grid, testing::kDemoCoasterSlot, true, true);
       }},
  };
  for (const auto& [name, edit] : edits) {
    benchmark::RegisterBenchmark(("BM_Edit/" + name + "/ours").c_str(), RunEdit, edit);
  }
  benchmark::RegisterBenchmark("BM_Memcpy/grid", MemcpyGrid);
  return true;
}();

}  // namespace
}  // namespace pomvale::bench
