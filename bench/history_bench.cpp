// Undo history on the demo park: the memory that a hundred steps hold, and the time to record,
// undo and redo them.
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

#include "edits/edits.h"
#include "history/edit_history.h"
#include "park/tile_elements.h"
#include "support/demo_park.h"
#include "workflow/workflow.h"

namespace pomvale::bench {
namespace {

constexpr int kSteps = 100;
// Rides of the demo park that a player might bury, one after another.
constexpr std::array<std::uint8_t, 4> kBuriedRides = {test::kDemoCoasterSlot, 2, 4, 7};

const TileElementGrid& DemoGrid() {
  static const std::unique_ptr<TileElementGrid> grid = test::DemoParkBuilder().BuildGrid();
  return *grid;
}

// Step `n` of a long session at the window: the four one-shot edits first, then fence
// conversions, water tables and buried rides in turn, as the buttons allow them.
EditStep MakeStep(int n, TileElementGrid& grid) {
  EditStep step;
  switch (n) {
    case 0:
      step.kind = EditKind::kMakeRoads;
      MakeRoads(grid, &step.changes);
      return step;
    case 1:
      step.kind = EditKind::kSphinxToHouse;
      ConvertLargeScenery(grid, true, false, &step.changes);
      return step;
    case 2:
      step.kind = EditKind::kMineShaftToHouse;
      ConvertLargeScenery(grid, false, true, &step.changes);
      return step;
    case 3:
      step.kind = EditKind::kRepairVandalism;
      RepairVandalism(grid, &step.changes);
      return step;
  }
  const int round = (n - 4) / 3;
  switch ((n - 4) % 3) {
    case 0:
      step.kind = EditKind::kConvertFences;
      ConvertFences(grid, round % 9, round % 9 + 16, &step.changes);
      break;
    case 1:
      step.kind = EditKind::kWaterTable;
      SetWaterTable(grid, 3 + round % 6, &step.changes);
      break;
    default:
      step.kind = EditKind::kMakeUnderground;
      MakeRideUnderground(grid, kBuriedRides[static_cast<std::size_t>(round) % kBuriedRides.size()],
                          true, true, &step.changes);
      break;
  }
  return step;
}

// Records the hundred steps on `grid`; returns how many elements they changed in all.
std::size_t RecordSteps(TileElementGrid& grid, EditHistory& history) {
  std::size_t changed = 0;
  for (int n = 0; n < kSteps; ++n) {
    EditStep step = MakeStep(n, grid);
    changed += step.changes.size();
    history.Push(std::move(step));
  }
  return changed;
}

void ReportMemory(benchmark::State& state, const EditHistory& history, std::size_t changed) {
  const auto bytes = static_cast<double>(history.MemoryBytes());
  state.counters["history_bytes"] =
      benchmark::Counter(bytes, benchmark::Counter::kDefaults, benchmark::Counter::kIs1024);
  state.counters["bytes_per_step"] = benchmark::Counter(
      bytes / kSteps, benchmark::Counter::kDefaults, benchmark::Counter::kIs1024);
  // The yardstick: one copy of the grid, what a step would cost if it kept a snapshot.
  state.counters["grid_copies"] = bytes / static_cast<double>(sizeof(TileElementGrid));
  state.counters["elements_changed"] = static_cast<double>(changed);
}

bool SameGrid(const TileElementGrid& a, const TileElementGrid& b) {
  return std::memcmp(&a, &b, sizeof(TileElementGrid)) == 0;
}

// Applying and recording a hundred edits, from the opened demo park.
void HistoryRecordHundredSteps(benchmark::State& state) {
  auto grid = MakeTileElementGrid();
  EditHistory history;
  std::size_t changed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    *grid = DemoGrid();
    history.Clear();
    state.ResumeTiming();
    changed = RecordSteps(*grid, history);
    benchmark::DoNotOptimize(grid->data());
  }
  ReportMemory(state, history, changed);
}
BENCHMARK(HistoryRecordHundredSteps)
    ->Name("BM_History/record100/demo")
    ->Unit(benchmark::kMillisecond);

// Undoing all hundred steps and redoing them again.
void HistoryUndoRedoHundredSteps(benchmark::State& state) {
  auto grid = MakeTileElementGrid();
  *grid = DemoGrid();
  EditHistory history;
  const std::size_t changed = RecordSteps(*grid, history);
  auto edited = MakeTileElementGrid();
  *edited = *grid;
  for (auto _ : state) {
    while (history.CanUndo()) history.Undo(*grid);
    while (history.CanRedo()) history.Redo(*grid);
    benchmark::DoNotOptimize(grid->data());
  }
  while (history.CanUndo()) history.Undo(*grid);
  if (!SameGrid(*grid, DemoGrid())) state.SkipWithError("undoing every step missed the park");
  while (history.CanRedo()) history.Redo(*grid);
  if (!SameGrid(*grid, *edited)) state.SkipWithError("redoing every step missed the edits");
  ReportMemory(state, history, changed);
}
BENCHMARK(HistoryUndoRedoHundredSteps)
    ->Name("BM_History/undoRedo100/demo")
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pomvale::bench
