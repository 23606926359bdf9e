// Decode and encode, ours beside libtiff's PackBits and memcpy, on every benchmark input.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench_data.h"
#include "codec/decoder.h"
#include "codec/encoder.h"
#include "codec/portability.h"
#include "packbits_yardstick.h"

namespace pomvale::bench {
namespace {

// Copies `size` bytes, a multiple of 16, to `to`, which is 16-byte aligned, with stores that pass
// the caches where the processor has them: the yardsticks' other way of writing new memory, with
// no line read in first. StreamedWritesDone must follow before the memory is compared.
void StreamPastCaches(std::uint8_t* to, const std::uint8_t* from, std::size_t size) {
#if POMVALE_X86_64_SSE2
  for (std::size_t done = 0; done < size; done += kBytes16Size) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + done));
    _mm_stream_si128(reinterpret_cast<__m128i*>(to + done), bytes);
  }
#else
  std::memcpy(to, from, size);
#endif
}

// Orders the stores of StreamPastCaches before every later store.
void StreamedWritesDone() {
#if POMVALE_X86_64_SSE2
  _mm_sfence();
#endif
}

// Every codec benchmark counts decoded bytes, so throughputs compare directly.
void CountImageBytes(benchmark::State& state, const BenchInput& input) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(input.image.size()));
}

// Each decode starts, as an open does, from file bytes just read (copied) and makes a new image;
// the image before it is freed first. The yardstick's decode starts the same way, so both find
// their input and their memory alike: the file's bytes as a fresh copy leaves them in the caches,
// and the image in memory that the C library takes back from the image freed just before (after
// the first repetition neither comes fresh from the system: a freed block raises the library's
// threshold for new mappings to its own size).
void DecodeOurs(benchmark::State& state, std::size_t kind, std::size_t scale) {
  const BenchInput& input = BenchInputAt(kind, scale);
  MemoryStream saveData;
  float progress = 0.0f;
  for (auto _ : state) {
    state.PauseTiming();
    saveData = MemoryStream();
    saveData = MemoryStream(input.save);
    state.ResumeTiming();
    DecodeSave(saveData, progress);
    benchmark::DoNotOptimize(saveData.Buffer().data());
  }
  if (saveData.Buffer() != input.image) state.SkipWithError("decoded image differs");
  CountImageBytes(state, input);
}

void DecodeLibtiff(benchmark::State& state, std::size_t kind, std::size_t scale) {
  const BenchInput& input = BenchInputAt(kind, scale);
  // The same packets as ours decode: the save without its trailer.
  PackBitsStripReader reader(std::span(input.save).first(input.save.size() - 4),
                             input.image.size());
  std::unique_ptr<std::uint8_t[]> out;
  std::ptrdiff_t decoded = 0;
  for (auto _ : state) {
    state.PauseTiming();
    out.reset();
    reader.CopyFileAgain();
    state.ResumeTiming();
    out = std::make_unique_for_overwrite<std::uint8_t[]>(input.image.size());
    decoded = reader.Decode(std::span(out.get(), input.image.size()));
    benchmark::DoNotOptimize(decoded);
    benchmark::ClobberMemory();
  }
  if (decoded != static_cast<std::ptrdiff_t>(input.image.size()) ||
      std::memcmp(out.get(), input.image.data(), input.image.size()) != 0) {
    state.SkipWithError("libtiff's decoded image differs");
  }
  CountImageBytes(state, input);
}

// The save encodes a copy of the session's image, so each encode gets a copy of its own.
void EncodeOurs(benchmark::State& state, std::size_t kind) {
  const BenchInput& input = BenchInputAt(kind);
  MemoryStream image;
  float progress = 0.0f;
  for (auto _ : state) {
    state.PauseTiming();
    image = MemoryStream();
    image = MemoryStream(input.image);
    state.ResumeTiming();
    EncodeSave(image, TrailerRuleOf(input.variant), progress, input.variant);
    benchmark::DoNotOptimize(image.Buffer().data());
  }
  if (image.Buffer() != input.save) state.SkipWithError("encoded file differs");
  CountImageBytes(state, input);
}

void EncodeLibtiff(benchmark::State& state, std::size_t kind) {
  const BenchInput& input = BenchInputAt(kind);
  PackBitsStripWriter writer;
  std::vector<std::uint8_t> strip;
  for (auto _ : state) {
    state.PauseTiming();
    writer.Open(input.image.size());
    state.ResumeTiming();
    if (!writer.Encode(input.image)) state.SkipWithError("libtiff could not encode");
    state.PauseTiming();
    strip = writer.Close();
    state.ResumeTiming();
  }
  // libtiff's packets, decoded back by libtiff, must give the image.
  PackBitsStripReader reader(strip, input.image.size());
  std::vector<std::uint8_t> decoded(input.image.size());
  if (reader.Decode(decoded) != static_cast<std::ptrdiff_t>(decoded.size()) ||
      decoded != input.image) {
    state.SkipWithError("libtiff's encoded strip does not decode to the image");
  }
  state.counters["packed"] = static_cast<double>(strip.size());
  CountImageBytes(state, input);
}

void MemcpyImage(benchmark::State& state, std::size_t scale) {
  const BenchInput& input = BenchInputAt(0, scale);
  std::vector<std::uint8_t> copy(input.image.size());
  for (auto _ : state) {
    std::memcpy(copy.data(), input.image.data(), input.image.size());
    benchmark::ClobberMemory();
  }
  if (copy != input.image) state.SkipWithError("copy differs");
  CountImageBytes(state, input);
}

// The floor of a decode that writes the whole image: the image's bytes, just copied as a decode's
// file is, copied into new memory as a decode gets it, with the C library's copy or with stores
// that pass the caches.
void CopyIntoNewImage(benchmark::State& state, std::size_t scale, bool streamed) {
  const BenchInput& input = BenchInputAt(2, scale);
  const std::size_t size = input.image.size();
  std::vector<std::uint8_t> source(size);
  std::unique_ptr<std::uint8_t[]> out;
  for (auto _ : state) {
    state.PauseTiming();
    out.reset();
    std::memcpy(source.data(), input.image.data(), size);
    state.ResumeTiming();
    out = std::make_unique_for_overwrite<std::uint8_t[]>(size);
    if (streamed) {
      const std::size_t whole = size / kBytes16Size * kBytes16Size;
      StreamPastCaches(out.get(), source.data(), whole);
      std::memcpy(out.get() + whole, source.data() + whole, size - whole);
      StreamedWritesDone();
    } else {
      std::memcpy(out.get(), source.data(), size);
    }
    benchmark::ClobberMemory();
  }
  if (std::memcmp(out.get(), input.image.data(), size) != 0) state.SkipWithError("copy differs");
  CountImageBytes(state, input);
}

// The floor of a decode of runs: new memory as a decode gets it, filled with the runs image's one
// byte value without reading any of it, by the C library's fill of each run of 129 (as libtiff
// fills them) or by stores that pass the caches, from a block that stays in the first-level cache.
void FillNewImage(benchmark::State& state, std::size_t scale, bool streamed) {
  const BenchInput& input = BenchInputAt(3, scale);
  const std::size_t size = input.image.size();
  constexpr std::size_t kRun = 129;
  constexpr std::size_t kBlock = 4096;
  const std::vector<std::uint8_t> block(kBlock, input.image[0]);
  std::unique_ptr<std::uint8_t[]> out;
  for (auto _ : state) {
    state.PauseTiming();
    out.reset();
    state.ResumeTiming();
    out = std::make_unique_for_overwrite<std::uint8_t[]>(size);
    if (streamed) {
      std::size_t done = 0;
      for (; done + kBlock <= size; done += kBlock) {
        StreamPastCaches(out.get() + done, block.data(), kBlock);
      }
      std::memcpy(out.get() + done, block.data(), size - done);
      StreamedWritesDone();
    } else {
      for (std::size_t done = 0; done < size; done += kRun) {
        std::memset(out.get() + done, input.image[0], std::min(kRun, size - done));
      }
    }
    benchmark::ClobberMemory();
  }
  if (std::memcmp(out.get(), input.image.data(), size) != 0) state.SkipWithError("fill differs");
  CountImageBytes(state, input);
}

// The kinds that the decoder is measured on; the base-game demo save decodes like the other.
constexpr std::size_t kDecodedKinds[] = {0, 2, 3, 4};

const bool kRegistered = [] {
  for (const std::size_t scale : kInputScales) {
    for (const std::size_t kind : kDecodedKinds) {
      const std::string name =
          "BM_Decode/" + std::string(kInputKinds[kind]) + "/" + ScaleName(scale);
      benchmark::RegisterBenchmark((name + "/ours").c_str(), DecodeOurs, kind, scale)
          ->MeasureProcessCPUTime();
      benchmark::RegisterBenchmark((name + "/libtiff").c_str(), DecodeLibtiff, kind, scale)
          ->MeasureProcessCPUTime();
    }
    benchmark::RegisterBenchmark(("BM_Memcpy/image/" + ScaleName(scale)).c_str(), MemcpyImage,
                                 scale)
        ->MeasureProcessCPUTime();
    benchmark::RegisterBenchmark(("BM_Memcpy/new-image/" + ScaleName(scale)).c_str(),
                                 CopyIntoNewImage, scale, false)
        ->MeasureProcessCPUTime();
    benchmark::RegisterBenchmark(("BM_Memcpy/new-image-streamed/" + ScaleName(scale)).c_str(),
                                 CopyIntoNewImage, scale, true)
        ->MeasureProcessCPUTime();
    benchmark::RegisterBenchmark(("BM_Fill/new-image/" + ScaleName(scale)).c_str(), FillNewImage,
                                 scale, false)
        ->MeasureProcessCPUTime();
    benchmark::RegisterBenchmark(("BM_Fill/new-image-streamed/" + ScaleName(scale)).c_str(),
                                 FillNewImage, scale, true)
        ->MeasureProcessCPUTime();
  }
  for (std::size_t kind = 0; kind < kInputKinds.size(); ++kind) {
    const std::string name = "BM_Encode/" + std::string(kInputKinds[kind]);
    benchmark::RegisterBenchmark((name + "/ours").c_str(), EncodeOurs, kind)
        ->MeasureProcessCPUTime();
    benchmark::RegisterBenchmark((name + "/libtiff").c_str(), EncodeLibtiff, kind)
        ->MeasureProcessCPUTime();
  }
  return true;
}();

}  // namespace
}  // namespace pomvale::bench
