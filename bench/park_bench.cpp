// The whole open and the whole save of a park, as the window and the command line do them, and
// the decode of the two parks that the window opens in turn.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "bench_data.h"
#include "codec/checksum.h"
#include "codec/decoder.h"
#include "codec/encoder.h"
#include "codec/large_pages.h"
#include "packbits_yardstick.h"
#include "park/rides.h"
#include "park/tile_elements.h"
#include "workflow/park_io.h"
#include "workflow/session.h"

namespace pomvale::bench {
namespace {

void CountImageBytes(benchmark::State& state, const OpenedPark& park) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(park.image.size()));
}

// The open steps from the file on disk to the session's image, grid and ride list, with every
// check that decides whether the file is taken. Returns false when the park is refused.
bool OpenInto(Session& session, const std::string& path, const CodecCallbacks& callbacks) {
  OpenResult opened = OpenSaveFile(LocalFileSystem(), path, session.Progress, callbacks);
  if (!opened.file) return false;
  InstallOpenedFile(session, std::move(*opened.file));
  return true;
}

bool HoldsPark(const Session& session, const OpenedPark& park) {
  return session.SaveData.Buffer() == park.image && session.RideList.size() == park.rides &&
         std::memcmp(session.TileElements.get(), park.grid.get(), sizeof(TileElementGrid)) == 0;
}

// The window's open: one session opens the two parks in turn, so each open finds the grid and
// the memory that the open before it left. The window shows the decode's progress, so its file is
// checked by its trailer before it is decoded.
void OpenAtWindow(benchmark::State& state) {
  Session session;
  benchmark::IterationCount starts = 0;
  benchmark::IterationCount reports = 0;
  const CodecCallbacks window{[&] { ++starts; }, [&] { ++reports; }};
  std::size_t next = 0;
  for (auto _ : state) {
    if (!OpenInto(session, ParkAt(next).path, window)) state.SkipWithError("park refused");
    next = 1 - next;
  }
  if (!HoldsPark(session, ParkAt(1 - next))) state.SkipWithError("opened park differs");
  if (starts != state.iterations() || reports < starts) state.SkipWithError("progress not shown");
  CountImageBytes(state, ParkAt(0));
}

// The decode of the window's open alone: the two parks in turn, as the window opens them. A
// decoder's branches follow the packets' kinds, and a processor that decodes one file again and
// again learns their order; the window's open never meets a file it has just decoded.
void DecodeParksInTurn(benchmark::State& state) {
  MemoryStream saveData;
  float progress = 0.0f;
  std::size_t next = 0;
  for (auto _ : state) {
    state.PauseTiming();
    saveData = MemoryStream();
    saveData = MemoryStream(ParkAt(next).save);
    state.ResumeTiming();
    DecodeSave(saveData, progress);
    benchmark::DoNotOptimize(saveData.Buffer().data());
    next = 1 - next;
  }
  if (saveData.Buffer() != ParkAt(1 - next).image) state.SkipWithError("decoded image differs");
  CountImageBytes(state, ParkAt(0));
}

// libtiff's decode of the same two parks in the same order, started as its decode of one input
// is: from the file's bytes copied in again, into new memory.
void DecodeParksInTurnByLibtiff(benchmark::State& state) {
  std::vector<std::unique_ptr<PackBitsStripReader>> readers;
  for (std::size_t index = 0; index < 2; ++index) {
    const OpenedPark& park = ParkAt(index);
    readers.push_back(std::make_unique<PackBitsStripReader>(
        std::span(park.save).first(park.save.size() - kTrailerSize), park.image.size()));
  }
  std::unique_ptr<std::uint8_t[]> out;
  std::ptrdiff_t decoded = 0;
  std::size_t next = 0;
  for (auto _ : state) {
    state.PauseTiming();
    out.reset();
    readers[next]->CopyFileAgain();
    state.ResumeTiming();
    const std::size_t size = ParkAt(next).image.size();
    out = std::make_unique_for_overwrite<std::uint8_t[]>(size);
    decoded = readers[next]->Decode(std::span(out.get(), size));
    benchmark::DoNotOptimize(decoded);
    benchmark::ClobberMemory();
    next = 1 - next;
  }
  const std::vector<std::uint8_t>& last = ParkAt(1 - next).image;
  if (decoded != static_cast<std::ptrdiff_t>(last.size()) ||
      std::memcmp(out.get(), last.data(), last.size()) != 0) {
    state.SkipWithError("libtiff's decoded image differs");
  }
  CountImageBytes(state, ParkAt(0));
}

// Memory given back to the system comes back as new pages, as a process's first use does.
void GiveBackFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

// The command line's open for the verbs that only read (info, rides, decode): the open alone and
// the ride list, without a session or grid, once per process; info also has the open sum the
// image's inner checksum, which it shows.
void OpenImageAtCommandLine(benchmark::State& state, bool freshMemory, OpenSums sums) {
  const OpenedPark& park = ParkAt(0);
  std::optional<OpenResult> opened;
  std::size_t rides = 0;
  float progress = 0.0f;
  for (auto _ : state) {
    state.PauseTiming();
    opened.reset();
    if (freshMemory) GiveBackFreedMemory();
    state.ResumeTiming();
    opened = OpenSaveFile(LocalFileSystem(), park.path, progress, {}, sums);
    if (!opened->file) {
      state.SkipWithError("park refused");
      break;
    }
    rides = FillRideList(opened->file->image.Bytes()).size();
  }
  if (opened && opened->file &&
      (opened->file->image.Buffer() != park.image || rides != park.rides)) {
    state.SkipWithError("opened park differs");
  }
  const bool summed = sums == OpenSums::kInnerChecksum;
  if (opened && opened->file &&
      opened->file->innerChecksum !=
          (summed ? std::optional(InnerChecksumOf(park.image)) : std::nullopt)) {
    state.SkipWithError("inner checksum differs");
  }
  CountImageBytes(state, park);
}

// The command line's open for the verbs that edit or draw the map (edit, render): a new session,
// as a new process makes it, with its grid. The command line shows no progress.
void OpenIntoNewSession(benchmark::State& state) {
  std::optional<Session> session;
  for (auto _ : state) {
    state.PauseTiming();
    session.reset();
    state.ResumeTiming();
    session.emplace();
    if (!OpenInto(*session, ParkAt(0).path, {})) state.SkipWithError("park refused");
  }
  if (!HoldsPark(*session, ParkAt(0))) state.SkipWithError("opened park differs");
  CountImageBytes(state, ParkAt(0));
}

// The yardstick of every open's acceptance: the outer checksum of the demo save, one serial chain
// of about a cycle a byte, which must end before the window may decode.
void OuterChecksumOfSave(benchmark::State& state) {
  const BenchInput& input = BenchInputAt(0);
  std::optional<SaveVariant> variant;
  for (auto _ : state) {
    variant = ValidateSave(input.save);
    benchmark::DoNotOptimize(variant);
  }
  if (variant != input.variant) state.SkipWithError("demo save refused");
}

// Yardsticks of the steps that every open takes besides the checksum and the decode, and that no
// decode can hide: the file read whole from the system's cache into a new buffer of the open's,
// and the check of the decoded image's map with each tile's count of elements.
void ReadSaveFile(benchmark::State& state) {
  const OpenedPark& park = ParkAt(0);
  std::optional<ByteBuffer> bytes;
  for (auto _ : state) {
    state.PauseTiming();
    bytes.reset();
    state.ResumeTiming();
    bytes.emplace();
    if (!LocalFileSystem().ReadWholeFileInto(park.path, *bytes)) {
      state.SkipWithError("park not read");
      break;
    }
  }
  if (bytes) {
    MemoryStream decoded{std::span<const std::uint8_t>(*bytes)};
    float progress = 0.0f;
    DecodeSave(decoded, progress);
    if (decoded.Buffer() != park.image) state.SkipWithError("read park differs");
  }
}

void CheckMapOfImage(benchmark::State& state) {
  const OpenedPark& park = ParkAt(0);
  TileLengths lengths;
  MapCheck check;
  for (auto _ : state) {
    check = CheckMapRegion(park.image, &lengths);
    benchmark::DoNotOptimize(lengths);
  }
  std::size_t counted = 0;
  for (const std::uint8_t length : lengths) counted += length;
  if (check.fault != MapFault::kNone || counted != check.elementCount) {
    state.SkipWithError("map check differs");
  }
}

// The yardstick of the command line's grid: a block the grid's size, taken as a new session's
// grid is (with the large-page hint) from memory given back to the system, and first touched, one
// byte in each 4 KiB page. A new process pays this before any element is in its grid.
void FirstTouchOfGrid(benchmark::State& state) {
  std::unique_ptr<TileElementGrid> grid;
  constexpr std::size_t kPage = 4096;
  for (auto _ : state) {
    state.PauseTiming();
    grid.reset();
    GiveBackFreedMemory();
    state.ResumeTiming();
    grid.reset(new TileElementGrid);
    AdviseLargePages(grid.get(), sizeof(TileElementGrid));
    auto* const bytes = reinterpret_cast<std::uint8_t*>(grid.get());
    for (std::size_t offset = 0; offset < sizeof(TileElementGrid); offset += kPage) {
      bytes[offset] = 1;
    }
    benchmark::ClobberMemory();
  }
  const auto* const bytes = reinterpret_cast<const std::uint8_t*>(grid.get());
  for (std::size_t offset = 0; offset < sizeof(TileElementGrid); offset += kPage) {
    if (bytes[offset] != 1) state.SkipWithError("touched byte lost");
  }
}

// The window's save: the grid written back into the image, and a copy of the image encoded into
// a file.
void SaveAtWindow(benchmark::State& state) {
  const OpenedPark& park = ParkAt(0);
  Session session;
  session.SaveData = MemoryStream(park.image);
  std::memcpy(session.TileElements.get(), park.grid.get(), sizeof(TileElementGrid));
  float progress = 0.0f;
  ByteBuffer saved;
  for (auto _ : state) {
    StoreTileElements(session.SaveData, *session.TileElements);
    MemoryStream file(session.SaveData.Buffer());
    EncodeSave(file, TrailerRule::kExpansion, progress, SaveVariant::kExpansion);
    state.PauseTiming();
    saved = std::move(file.Buffer());
    state.ResumeTiming();
  }
  MemoryStream check(park.image);
  EncodeSave(check, TrailerRule::kExpansion, progress, SaveVariant::kExpansion);
  if (saved != check.Buffer()) state.SkipWithError("saved file differs");
  CountImageBytes(state, park);
}

const bool kRegistered = [] {
  benchmark::RegisterBenchmark("BM_Open/window/demo", OpenAtWindow)->MeasureProcessCPUTime();
  benchmark::RegisterBenchmark("BM_Open/cli/demo", OpenImageAtCommandLine, false, OpenSums::kNone)
      ->MeasureProcessCPUTime();
  benchmark::RegisterBenchmark("BM_Open/cli-first-touch/demo", OpenImageAtCommandLine, true,
                               OpenSums::kNone)
      ->MeasureProcessCPUTime();
  benchmark::RegisterBenchmark("BM_Open/cli-info-first-touch/demo", OpenImageAtCommandLine, true,
                               OpenSums::kInnerChecksum)
      ->MeasureProcessCPUTime();
  benchmark::RegisterBenchmark("BM_Open/cli-grid/demo", OpenIntoNewSession)
      ->MeasureProcessCPUTime();
  benchmark::RegisterBenchmark("BM_Decode/parks-in-turn/ours", DecodeParksInTurn)
      ->MeasureProcessCPUTime();
  benchmark::RegisterBenchmark("BM_Decode/parks-in-turn/libtiff", DecodeParksInTurnByLibtiff)
      ->MeasureProcessCPUTime();
  benchmark::RegisterBenchmark("BM_Validate/demo", OuterChecksumOfSave)->MeasureProcessCPUTime();
  benchmark::RegisterBenchmark("BM_FirstTouch/grid", FirstTouchOfGrid)->MeasureProcessCPUTime();
  benchmark::RegisterBenchmark("BM_Read/demo", ReadSaveFile)->MeasureProcessCPUTime();
  benchmark::RegisterBenchmark("BM_CheckMap/demo", CheckMapOfImage)->MeasureProcessCPUTime();
  benchmark::RegisterBenchmark("BM_Save/window/demo", SaveAtWindow)->MeasureProcessCPUTime();
  return true;
}();

}  // namespace
}  // namespace pomvale::bench
