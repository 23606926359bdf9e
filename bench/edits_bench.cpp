// Each map edit on the demo park's full grid with the undo log the window keeps, beside one
// memcpy of the grid.
#include <benchmark/benchmark.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "bench_data.h"
#include "edits/edits.h"
#include "history/edit_history.h"
#include "support/demo_park.h"

namespace pomvale::bench {
namespace {

using Edit = std::function<int(TileElementGrid&, ChangeLog*)>;

// Times each map edit together with its undo log, and a plain copy of the grid as the yardstick.
// The registration at the end gives the edits one common signature and hands each to RunEdit,
// which works on a private copy of the demo grid. RunEdit first makes the edit once without a log
// to learn the expected grid and count, then checks and undoes every timed edit while the clock is
// stopped. Throughput counts the whole grid per iteration, however few elements an edit changes,
// so edits and copy compare directly.
void CountGridBytes(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(sizeof(TileElementGrid)));
}

// An edit as the window makes it: the edit writes its log, which goes into the undo history. Every
// edit starts from the opened park: the one before it is undone, so each does the same work.
void RunEdit(benchmark::State& state, const Edit& edit) {
  // The park is shared by other benchmarks, so the edit runs on copies and the park stays as the
  // reference for the undo check.
  const OpenedPark& park = ParkAt(0);
  const std::unique_ptr<TileElementGrid> grid = MakeTileElementGrid();
  std::memcpy(grid.get(), park.grid.get(), sizeof(TileElementGrid));
  const std::unique_ptr<TileElementGrid> expected = MakeTileElementGrid();
  std::memcpy(expected.get(), park.grid.get(), sizeof(TileElementGrid));
  // Running without a log here means the comparison also shows that logging does not alter the
  // result.
  const int expectedCount = edit(*expected, nullptr);

  EditHistory history;
  int changed = 0;
  bool sameResult = true;
  for (auto _ : state) {
    EditStep step;
    changed = edit(*grid, &step.changes);
    // The move leaves the step's changes with the history, which is why the check below reads them
    // through NextUndo.
    history.Push(std::move(step));
    state.PauseTiming();
    // One failed round keeps this false to the end. The log must have one entry per changed
    // element: a count of 3 needs 3 entries.
    sameResult = sameResult && changed == expectedCount &&
                 history.NextUndo().changes.size() == static_cast<std::size_t>(changed) &&
                 std::memcmp(grid.get(), expected.get(), sizeof(TileElementGrid)) == 0;
    // Undo must come before Clear, which drops the step that Undo needs.
    history.Undo(*grid);
    history.Clear();
    state.ResumeTiming();
  }
  if (!sameResult) state.SkipWithError("edit result differs");
  if (std::memcmp(grid.get(), park.grid.get(), sizeof(TileElementGrid)) != 0) {
    state.SkipWithError("undo does not restore the park");
  }
  state.counters["changed"] = static_cast<double>(changed);
  CountGridBytes(state);
}

void MemcpyGrid(benchmark::State& state) {
  const OpenedPark& park = ParkAt(0);
  const std::unique_ptr<TileElementGrid> grid = MakeTileElementGrid();
  for (auto _ : state) {
    std::memcpy(grid.get(), park.grid.get(), sizeof(TileElementGrid));
    benchmark::ClobberMemory();
  }
  if (std::memcmp(grid.get(), park.grid.get(), sizeof(TileElementGrid)) != 0) {
    state.SkipWithError("copy differs");
  }
  CountGridBytes(state);
}

// The initializer does the work: it registers the benchmarks during static initialization, before
// main runs them.
const bool kRegistered = [] {
  const std::pair<std::string, Edit> edits[] = {
      {"roads", [](TileElementGrid& grid, ChangeLog* log) { return MakeRoads(grid, log); }},
      {"houses", [](TileElementGrid& grid,
                    ChangeLog* log) { return ConvertLargeScenery(grid, true, true, log); }},
      {"vandalism",
       [](TileElementGrid& grid, ChangeLog* log) { return RepairVandalism(grid, log); }},
      {"water", [](TileElementGrid& grid, ChangeLog* log) { return SetWaterTable(grid, 6, log); }},
      {"fences",
       [](TileElementGrid& grid, ChangeLog* log) { return ConvertFences(grid, 3, 19, log); }},
      {"underground",
       [](TileElementGrid& grid, ChangeLog* log) {
         return MakeRideUnderground(grid, test::kDemoCoasterSlot, true, true, log);
       }},
  };
  for (const auto& [name, edit] : edits) {
    // The library keeps its own copies of the name and the edit, so both may outlive this local
    // array.
    benchmark::RegisterBenchmark(("BM_Edit/" + name + "/ours").c_str(), RunEdit, edit)
        ->MeasureProcessCPUTime();
  }
  benchmark::RegisterBenchmark("BM_Memcpy/grid", MemcpyGrid)->MeasureProcessCPUTime();
  return true;
}();

}  // namespace
}  // namespace pomvale::bench
