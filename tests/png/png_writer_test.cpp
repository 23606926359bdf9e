// PNG output: the bytes read back through libpng give the picture's pixels.
#include "png/png_writer.h"

#include <gtest/gtest.h>
#include <png.h>

namespace pomvale {
namespace {

// Encodes a 3 by 2 picture with EncodePng and reads the bytes back through libpng's simplified
// read calls, then compares size and pixels.
TEST(PngWriter, DecodesBackToThePicture) {
  MapPicture picture;
  picture.width = 3;
  picture.height = 2;
  picture.rgb = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
  std::vector<std::uint8_t> png;
  std::string error;
  ASSERT_TRUE(EncodePng(picture, png, error)) << error;

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size()));
  image.format = PNG_FORMAT_RGB;
  // The size macro needs the dimensions filled in by the begin call and the format set above: 3 *
  // 2 * 3 gives 18 bytes.
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
  EXPECT_EQ(image.width, 3u);
  EXPECT_EQ(image.height, 2u);
  EXPECT_EQ(pixels, picture.rgb);
}

}  // namespace
}  // namespace pomvale
