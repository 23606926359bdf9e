// In-memory TIFF files for libtiff's PackBits codec: client procedures over a byte vector.
#include "packbits_yardstick.h"

#include <tiffio.h>

#include <algorithm>
#include <cstring>

namespace pomvale::bench {
namespace {

// Lets libtiff work on TIFF files held in byte vectors: the handle it passes to each client
// procedure is a pointer to a MemoryTiffFile. The reader wraps ready-made packets in a file,
// reopens it for reading and decodes its strip as often as asked. The writer goes the other way,
// through Open, Encode and Close in that order, and Close cuts the encoded strip out of the
// finished file. The MemoryTiffFile must stay in place for as long as its TIFF handle is open.
MemoryTiffFile& FileOf(thandle_t handle) {
  return *static_cast<MemoryTiffFile*>(handle);
}

tmsize_t ReadProc(thandle_t handle, void* buffer, tmsize_t size) {
  MemoryTiffFile& file = FileOf(handle);
  // A seek may leave the position past the end, which reads as end of file. Otherwise the count is
  // clipped: at position 90 of 100 bytes, a request for 20 returns 10.
  if (size <= 0 || file.position >= file.bytes.size()) return 0;
  const std::size_t count =
      std::min<std::size_t>(static_cast<std::size_t>(size), file.bytes.size() - file.position);
  std::memcpy(buffer, file.bytes.data() + file.position, count);
  file.position += count;
  return static_cast<tmsize_t>(count);
}

tmsize_t WriteProc(thandle_t handle, void* buffer, tmsize_t size) {
  MemoryTiffFile& file = FileOf(handle);
  if (size <= 0) return 0;
  const std::size_t count = static_cast<std::size_t>(size);
  // Grows the file only when the write passes its end, so earlier bytes can be overwritten in
  // place. After a seek past the end, the gap is filled with zeros.
  if (file.position + count > file.bytes.size()) file.bytes.resize(file.position + count);
  std::memcpy(file.bytes.data() + file.position, buffer, count);
  file.position += count;
  return size;
}

toff_t SeekProc(thandle_t handle, toff_t offset, int whence) {
  MemoryTiffFile& file = FileOf(handle);
  // Offsets are unsigned, so a negative one arrives wrapped, and the addition wraps it back to the
  // intended position.
  if (whence == SEEK_CUR) offset += file.position;
  if (whence == SEEK_END) offset += file.bytes.size();
  file.position = offset;
  return offset;
}

// The bytes belong to the MemoryTiffFile and stay readable after libtiff closes its handle.
int CloseProc(thandle_t) {
  return 0;
}

toff_t SizeProc(thandle_t handle) {
  return FileOf(handle).bytes.size();
}

// Reading maps the file, so the decoder works straight on our bytes as it would on mmap.
int MapProc(thandle_t handle, void** base, toff_t* size) {
  MemoryTiffFile& file = FileOf(handle);
  *base = file.bytes.data();
  *size = file.bytes.size();
  return 1;
}

void UnmapProc(thandle_t, void*, toff_t) {}

TIFF* OpenMemoryTiff(MemoryTiffFile& file, const char* mode) {
  // Writing leaves the position wherever it ended; a reopened file must be read from its header.
  file.position = 0;
  return TIFFClientOpen("memory", mode, &file, ReadProc, WriteProc, SeekProc, CloseProc, SizeProc,
                        MapProc, UnmapProc);
}

// One row of `size` 8-bit grey samples in one PackBits strip.
void SetOneRowLayout(TIFF* tiff, std::size_t size) {
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(size));
  TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, 1u);
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
  TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
  TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 1u);
  TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_PACKBITS);
}

}  // namespace

PackBitsStripReader::PackBitsStripReader(std::span<const std::uint8_t> packets,
                                         std::size_t decodedSize) {
  TIFF* writer = OpenMemoryTiff(file_, "w");
  if (writer == nullptr) return;
  SetOneRowLayout(writer, decodedSize);
  // A raw strip is stored as given, without running the encoder over the packets.
  TIFFWriteRawStrip(writer, 0, const_cast<std::uint8_t*>(packets.data()),
                    static_cast<tmsize_t>(packets.size()));
  // Closing writes the directory, so the file is complete only now and may be copied and reopened.
  TIFFClose(writer);
  written_ = file_.bytes;
  // The M asks libtiff to map the file, which leads it to MapProc.
  tiff_ = OpenMemoryTiff(file_, "rM");
}

void PackBitsStripReader::CopyFileAgain() {
  // The mapping points into this vector, so the bytes are replaced without reallocating it. Both
  // vectors have the same size, as reading never resizes the file.
  std::memcpy(file_.bytes.data(), written_.data(), written_.size());
}

PackBitsStripReader::~PackBitsStripReader() {
  if (tiff_ != nullptr) TIFFClose(tiff_);
}

std::ptrdiff_t PackBitsStripReader::Decode(std::span<std::uint8_t> out) {
  if (tiff_ == nullptr) return -1;
  return TIFFReadEncodedStrip(tiff_, 0, out.data(), static_cast<tmsize_t>(out.size()));
}

PackBitsStripWriter::~PackBitsStripWriter() {
  if (tiff_ != nullptr) TIFFClose(tiff_);
}

bool PackBitsStripWriter::Open(std::size_t size) {
  // An unfinished file is closed before the clear, because closing can still write into these
  // bytes.
  if (tiff_ != nullptr) TIFFClose(tiff_);
  file_.bytes.clear();
  tiff_ = OpenMemoryTiff(file_, "w");
  if (tiff_ == nullptr) return false;
  SetOneRowLayout(tiff_, size);
  return true;
}

bool PackBitsStripWriter::Encode(std::span<const std::uint8_t> image) {
  if (tiff_ == nullptr) return false;
  return TIFFWriteEncodedStrip(tiff_, 0, const_cast<std::uint8_t*>(image.data()),
                               static_cast<tmsize_t>(image.size())) >= 0;
}

std::vector<std::uint8_t> PackBitsStripWriter::Close() {
  if (tiff_ == nullptr) return {};
  // The strip's place is known once it is written; the file is closed before it is read.
  std::uint64_t* offsets = nullptr;
  std::uint64_t* counts = nullptr;
  const bool placed = TIFFGetField(tiff_, TIFFTAG_STRIPOFFSETS, &offsets) == 1 &&
                      TIFFGetField(tiff_, TIFFTAG_STRIPBYTECOUNTS, &counts) == 1 &&
                      offsets != nullptr && counts != nullptr;
  // The arrays belong to libtiff and go away with TIFFClose, so their values are copied first.
  const std::uint64_t offset = placed ? offsets[0] : 0;
  const std::uint64_t count = placed ? counts[0] : 0;
  TIFFClose(tiff_);
  // Keeps the destructor and the next Open from closing the handle a second time.
  tiff_ = nullptr;
  // Subtracting avoids overflow in offset plus count: in a file of 100 bytes, offset 90 with count
  // 20 fails because 20 exceeds 10.
  if (!placed || offset > file_.bytes.size() || count > file_.bytes.size() - offset) return {};
  const auto start = file_.bytes.begin() + static_cast<std::ptrdiff_t>(offset);
  return std::vector<std::uint8_t>(start, start + static_cast<std::ptrdiff_t>(count));
}

}  // namespace pomvale::bench
