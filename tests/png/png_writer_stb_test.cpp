// PNG output through stb's writer, the one Windows builds use: the bytes decode to the picture's
// pixels, as libpng's do, so both builds' maps show the same picture.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <memory>

#include "codec/memory_stream.h"
#include "park/tile_elements.h"
#include "png/png_writer.h"
#include "support/demo_park.h"

namespace pomvale {
namespace {

// The pixels that stb's reader finds in `png`, or nothing when it cannot read it as 8-bit RGB.
std::vector<std::uint8_t> DecodeRgb(const std::vector<std::uint8_t>& png, int& width, int& height) {
  int channels = 0;
  stbi_uc* pixels = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &width, &height,
                                          &channels, 3);
  if (pixels == nullptr) return {};
  std::vector<std::uint8_t> rgb(pixels, pixels + static_cast<std::size_t>(width) * height * 3);
  stbi_image_free(pixels);
  return rgb;
}

MapPicture DemoMap(int scale) {
  MemoryStream image(test::DemoParkImage());
  std::unique_ptr<TileElementGrid> grid = MakeTileElementGrid();
  EXPECT_EQ(LoadTileElements(image, *grid), MapFault::kNone);
  MapRenderOptions options;
  options.scale = scale;
  options.highlightRide = test::kDemoCoasterSlot;
  options.previewWaterLevel = 6;
  return RenderParkMap(*grid, options);
}

MapPicture Tiny() {
  MapPicture picture;
  picture.width = 3;
  picture.height = 2;
  picture.rgb = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 255};
  return picture;
}

TEST(StbPngWriter, DecodesBackToThePicture) {
  for (const MapPicture& picture : {Tiny(), DemoMap(1), DemoMap(5)}) {
    SCOPED_TRACE(std::to_string(picture.width) + "x" + std::to_string(picture.height));
    std::vector<std::uint8_t> png;
    std::string error;
    ASSERT_TRUE(EncodePng(picture, png, error)) << error;
    int width = 0;
    int height = 0;
    const std::vector<std::uint8_t> pixels = DecodeRgb(png, width, height);
    EXPECT_EQ(width, picture.width);
    EXPECT_EQ(height, picture.height);
    EXPECT_TRUE(pixels == picture.rgb);
  }
}

TEST(StbPngWriter, RefusesAPictureWhosePixelsDoNotMatchItsSize) {
  MapPicture shortOfPixels = Tiny();
  shortOfPixels.rgb.pop_back();
  MapPicture empty;
  for (const MapPicture& picture : {shortOfPixels, empty}) {
    std::vector<std::uint8_t> png = {1};
    std::string error;
    EXPECT_FALSE(EncodePng(picture, png, error));
    EXPECT_TRUE(png.empty());
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace pomvale
