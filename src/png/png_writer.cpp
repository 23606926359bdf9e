// PNG encoding through libpng into memory, so that the file itself is written all or nothing.
#include "png/png_writer.h"

#include <png.h>

#include <csetjmp>

namespace pomvale {

namespace {

// Encodes an RGB picture as PNG through libpng, which passes its output piece by piece to a
// callback that appends it to the caller's vector. EncodePng creates libpng's two structures, sets
// the point errors return to, then writes header, rows and end in that order.
void AppendToVector(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void NoFlush(png_structp) {}

}  // namespace

bool EncodePng(const MapPicture& picture, std::vector<std::uint8_t>& png, std::string& error) {
  png.clear();
  png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (writer == nullptr) {
    error = "the PNG encoder could not start";
    return false;
  }
  png_infop info = png_create_info_struct(writer);
  // libpng reports an error by jumping back to this setjmp, which then returns non-zero, so a
  // failure in the calls below ends in this cleanup. The vector may by then hold part of a PNG.
  if (info == nullptr || setjmp(png_jmpbuf(writer))) {
    png_destroy_write_struct(&writer, &info);
    error = "the PNG encoder failed";
    return false;
  }
  png_set_write_fn(writer, &png, AppendToVector, NoFlush);
  png_set_IHDR(writer, info, static_cast<png_uint_32>(picture.width),
               static_cast<png_uint_32>(picture.height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(writer, info);
  const std::size_t stride = static_cast<std::size_t>(picture.width) * 3;
  for (int y = 0; y < picture.height; ++y) {
    png_write_row(writer, picture.rgb.data() + y * stride);
  }
  png_write_end(writer, nullptr);
  png_destroy_write_struct(&writer, &info);
  return true;
}

}  // namespace pomvale
