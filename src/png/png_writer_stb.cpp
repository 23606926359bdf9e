// PNG encoding through stb's header-only writer into memory, for builds without libpng.
#include "png/png_writer.h"

#include <climits>

#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace pomvale {

namespace {

void AppendToVector(void* context, void* data, int length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + length);
}

}  // namespace

bool EncodePng(const MapPicture& picture, std::vector<std::uint8_t>& png, std::string& error) {
  png.clear();
  constexpr int kChannels = 3;
  // stb counts in int; a picture whose row or size does not fit is refused, not wrapped.
  const std::size_t row = static_cast<std::size_t>(picture.width) * kChannels;
  if (picture.width <= 0 || picture.height <= 0 ||
      (row + 1) * static_cast<std::size_t>(picture.height) > INT_MAX ||
      picture.rgb.size() != row * static_cast<std::size_t>(picture.height)) {
    error = "the PNG encoder was given a picture of no size or of the wrong size";
    return false;
  }
  if (stbi_write_png_to_func(AppendToVector, &png, picture.width, picture.height, kChannels,
                             picture.rgb.data(), static_cast<int>(row)) == 0) {
    png.clear();
    error = "the PNG encoder failed";
    return false;
  }
  return true;
}

}  // namespace pomvale
