// Screen pictures and their PNG form.
#include <gtest/gtest.h>
#include <png.h>

#include "platform/services/capture.h"

using namespace platform;

TEST(Png, EncodesFullSizeRgbaThatDecodesToTheSamePixels) {
  RgbaImage image(7, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 7; ++x)
      image.set(x, y,
                {static_cast<std::uint8_t>(x * 36), static_cast<std::uint8_t>(y * 100),
                 static_cast<std::uint8_t>(x ^ y), static_cast<std::uint8_t>(255 - x * y)});
  const std::vector<std::uint8_t> png = encodePng(image);
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(std::vector<std::uint8_t>(png.begin(), png.begin() + 8),
            (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}));

  // The header says 8-bit RGBA of the full size, read with libpng directly.
  png_image info{};
  info.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_memory(&info, png.data(), png.size()));
  EXPECT_EQ(info.width, 7u);
  EXPECT_EQ(info.height, 3u);
  EXPECT_EQ(info.format, static_cast<png_uint_32>(PNG_FORMAT_RGBA));
  png_image_free(&info);

  const auto back = decodePng(png);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 7);
  EXPECT_EQ(back->height, 3);
  EXPECT_EQ(back->pixels, image.pixels);
}

TEST(Png, BadInputGivesNothingNotACrash) {
  EXPECT_TRUE(encodePng(RgbaImage()).empty());
  RgbaImage wrongSize(2, 2);
  wrongSize.pixels.resize(3);
  EXPECT_TRUE(encodePng(wrongSize).empty());

  const std::vector<std::uint8_t> junk = {1, 2, 3, 4, 5};
  EXPECT_FALSE(decodePng(junk));
  auto png = encodePng(RgbaImage(16, 16, {1, 2, 3, 4}));
  png.resize(png.size() / 2);
  EXPECT_FALSE(decodePng(png));
}

TEST(PlainCapture, GivesAPictureOfTheScreenSize) {
  PlainCapture capture(540, 960, {10, 20, 30, 255});
  const RgbaImage shot = capture.readScreen();
  EXPECT_EQ(shot.width, 540);
  EXPECT_EQ(shot.height, 960);
  EXPECT_EQ(shot.at(539, 959), (std::array<std::uint8_t, 4>{10, 20, 30, 255}));
  capture.resize(1080, 1920);
  EXPECT_EQ(capture.readScreen().pixels.size(), 1080u * 1920u * 4u);
  EXPECT_EQ(capture.captures(), 2);
}
