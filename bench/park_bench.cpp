// The whole open and the whole save of the demo park, as the window and the command line do them.
#include <benchmark/benchmark.h>

#include "bench_data.h"
#include "codec/checksum.h"
#include "codec/decoder.h"
#include "codec/encoder.h"
#include "park/rides.h"
#include "park/tile_elements.h"

namespace pomvale::bench {
namespace {

void CountDemoBytes(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(BenchInputAt(0).image.size()));
}

// From the file's bytes in memory to a filled grid and ride list, with every check that decides
// whether the file is taken; one grid is loaded again and again, as a session's is.
void WholeOpen(benchmark::State& state) {
  const BenchInput& input = BenchInputAt(0);
  const std::unique_ptr<TileElementGrid> grid = MakeTileElementGrid();
  MemoryStream saveData;
  std::uint32_t trailer = 0;
  float progress = 0.0f;
  std::size_t rides = 0;
  for (auto _ : state) {
    state.PauseTiming();
    saveData.Buffer() = input.save;
    state.ResumeTiming();
    if (!ValidateSave(saveData.Bytes())) state.SkipWithError("demo save refused");
    DecodeSave(saveData, trailer, progress);
    if (CheckMapRegion(saveData.Bytes()).fault != MapFault::kNone ||
        saveData.Size() < kRideTableEnd) {
      state.SkipWithError("demo image refused");
    }
    ReloadTileElements(saveData, *grid);
    rides = FillRideList(saveData.Bytes()).size();
    benchmark::DoNotOptimize(rides);
  }
  state.counters["rides"] = static_cast<double>(rides);
  CountDemoBytes(state);
}

// The grid written back into the image, and a copy of the image encoded into a file.
void WholeSave(benchmark::State& state) {
  const LoadedPark& park = LoadedDemoPark();
  MemoryStream saveData(park.image);
  float progress = 0.0f;
  std::size_t fileSize = 0;
  for (auto _ : state) {
    StoreTileElements(saveData, *park.grid);
    MemoryStream file(saveData.Buffer());
    EncodeSave(file, "bench.SV4", progress, BenchInputAt(0).variant);
    fileSize = file.Size();
    benchmark::DoNotOptimize(file.Buffer().data());
  }
  if (fileSize != BenchInputAt(0).save.size()) state.SkipWithError("saved file differs in size");
  CountDemoBytes(state);
}

BENCHMARK(WholeOpen)->Name("BM_Open/demo/ours");
BENCHMARK(WholeSave)->Name("BM_Save/demo/ours");

}  // namespace
}  // namespace pomvale::bench
