// Decode and encode, ours beside libtiff's PackBits and memcpy, on every benchmark input.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "bench_data.h"
#include "codec/decoder.h"
#include "codec/encoder.h"
#include "packbits_yardstick.h"

namespace pomvale::bench {
namespace {

// Every codec benchmark counts decoded bytes, so throughputs compare directly.
void CountImageBytes(benchmark::State& state, const BenchInput& input) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(input.image.size()));
}

void DecodeOurs(benchmark::State& state, std::size_t index) {
  const BenchInput& input = BenchInputAt(index);
  MemoryStream saveData;
  std::uint32_t trailer = 0;
  float progress = 0.0f;
  for (auto _ : state) {
    state.PauseTiming();
    saveData.Buffer() = input.save;
    state.ResumeTiming();
    DecodeSave(saveData, trailer, progress);
    benchmark::DoNotOptimize(saveData.Buffer().data());
  }
  if (saveData.Buffer() != input.image) state.SkipWithError("decoded image differs");
  CountImageBytes(state, input);
}

void DecodeLibtiff(benchmark::State& state, std::size_t index) {
  const BenchInput& input = BenchInputAt(index);
  // The same packets as ours decode: the save without its trailer.
  PackBitsStripReader reader(std::span(input.save).first(input.save.size() - 4),
                             input.image.size());
  std::vector<std::uint8_t> out(input.image.size());
  for (auto _ : state) {
    benchmark::DoNotOptimize(reader.Decode(out));
    benchmark::ClobberMemory();
  }
  if (out != input.image) state.SkipWithError("libtiff's decoded image differs");
  CountImageBytes(state, input);
}

void EncodeOurs(benchmark::State& state, std::size_t index) {
  const BenchInput& input = BenchInputAt(index);
  MemoryStream image;
  float progress = 0.0f;
  for (auto _ : state) {
    state.PauseTiming();
    image.Buffer() = input.image;
    state.ResumeTiming();
    EncodeSave(image, "bench.SV4", progress, input.variant);
    benchmark::DoNotOptimize(image.Buffer().data());
  }
  if (image.Buffer() != input.save) state.SkipWithError("encoded file differs");
  CountImageBytes(state, input);
}

void EncodeLibtiff(benchmark::State& state, std::size_t index) {
  const BenchInput& input = BenchInputAt(index);
  PackBitsStripWriter writer;
  std::size_t encodedSize = 0;
  for (auto _ : state) {
    state.PauseTiming();
    writer.Open(input.image.size());
    state.ResumeTiming();
    if (!writer.Encode(input.image)) state.SkipWithError("libtiff could not encode");
    state.PauseTiming();
    encodedSize = writer.Close();
    state.ResumeTiming();
  }
  state.counters["packed"] = static_cast<double>(encodedSize);
  CountImageBytes(state, input);
}

void MemcpyImage(benchmark::State& state) {
  const BenchInput& input = BenchInputAt(0);
  std::vector<std::uint8_t> copy(input.image.size());
  for (auto _ : state) {
    std::memcpy(copy.data(), input.image.data(), input.image.size());
    benchmark::ClobberMemory();
  }
  CountImageBytes(state, input);
}

const bool kRegistered = [] {
  for (std::size_t index = 0; index < kBenchInputNames.size(); ++index) {
    const std::string name(kBenchInputNames[index]);
    benchmark::RegisterBenchmark(("BM_Decode/" + name + "/ours").c_str(), DecodeOurs, index);
    benchmark::RegisterBenchmark(("BM_Decode/" + name + "/libtiff").c_str(), DecodeLibtiff, index);
  }
  for (std::size_t index = 0; index < kBenchInputNames.size(); ++index) {
    const std::string name(kBenchInputNames[index]);
    benchmark::RegisterBenchmark(("BM_Encode/" + name + "/ours").c_str(), EncodeOurs, index);
    benchmark::RegisterBenchmark(("BM_Encode/" + name + "/libtiff").c_str(), EncodeLibtiff, index);
  }
  benchmark::RegisterBenchmark("BM_Memcpy/image", MemcpyImage);
  return true;
}();

}  // namespace
}  // namespace pomvale::bench
