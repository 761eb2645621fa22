/*
 * Checks the PNG image rules: decoding files of several colour types into 8-bit RGBA rows, errors
 * shaped as "path: reason", a size guard on raw decoding, bounds-checked cropping, and saving
 * through a temporary ".tmp" file. The pixel helper copies four bytes from Image::at so whole
 * pixels compare and print at once. numbered builds pictures whose pixels encode their own
 * coordinates, so any misplaced copy shows up as a wrong value.
 */
#include "app/rules/image.hpp"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/files.hpp"
#include "tests/support/folders.hpp"

namespace kumiro {
namespace {

const std::filesystem::path fixtures = support::fixtures_folder / "image";

using Rgba = std::array<std::uint8_t, 4>;

// Reads four consecutive bytes at image.at(x, y), so x and y must lie inside the picture.
Rgba pixel(const Image& image, std::uint32_t x, std::uint32_t y) {
    const std::uint8_t* p = image.at(x, y);
    return {p[0], p[1], p[2], p[3]};
}

TEST(ImageLoad, EveryColourTypeBecomesEightBitRgba) {
    struct Case {
        const char* file;
        std::uint32_t width;
        std::vector<Rgba> row;
    };
    // Every fixture is a single row, so each case lists its expected pixels left to right.
    const Case cases[] = {
        {"grey_alpha.png", 2, {{40, 40, 40, 200}, {255, 255, 255, 0}}},
        {"grey_2bit.png",
         4,
         {{0, 0, 0, 255}, {85, 85, 85, 255}, {170, 170, 170, 255}, {255, 255, 255, 255}}},
        {"palette_4bit.png", 3, {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 255}}},
        // 16-bit samples keep their high byte.
        {"rgb16.png", 2, {{0x12, 0xAB, 0xFF, 255}, {0x00, 0xFF, 0x80, 255}}},
    };
    // ASSERT_TRUE inside the loop ends the whole test at the first file that fails to load, not
    // just that case.
    for (const Case& c : cases) {
        auto image = Image::load(fixtures / c.file);
        ASSERT_TRUE(image) << c.file << ": " << image.error();
        EXPECT_EQ(image->width, c.width) << c.file;
        EXPECT_EQ(image->height, 1u) << c.file;
        // The size is asserted before the per-pixel loop so that pixel() never reads past the end
        // of a short buffer.
        ASSERT_EQ(image->pixels.size(), c.width * 4) << c.file;
        for (std::uint32_t x = 0; x < c.width; ++x) {
            EXPECT_EQ(pixel(*image, x, 0), c.row[x]) << c.file << " x=" << x;
        }
    }
}

// The message is compared whole: the full fixture path, a colon and space, then the reason text.
TEST(ImageLoad, FailuresNameThePathAndTheReason) {
    struct Case {
        const char* file;
        std::string reason;
    };
    const Case cases[] = {
        {"truncated.png", "unexpected end of file"},
        {"not_png.png", "Not a PNG file"},
        {"missing.png", "No such file or directory"},
    };
    for (const Case& c : cases) {
        auto image = Image::load(fixtures / c.file);
        ASSERT_FALSE(image) << c.file;
        EXPECT_EQ(image.error(), (fixtures / c.file).string() + ": " + c.reason);
    }
}

TEST(ImageDecode, RefusesPicturesTooLargeToHold) {
    // A valid header announcing 100000 × 100000 pixels, with no pixel data at all.
    auto big = Image::filled(1, 1, 0, 0, 0, 255);
    ASSERT_TRUE(big);
    auto bytes = big->encode();
    ASSERT_TRUE(bytes);
    // Width and height live at bytes 16..23; the header's CRC follows at 29..32.
    std::vector<std::uint8_t> png = *bytes;
    // PNG stores the header's width and height big-endian, so the same four bytes are written over
    // both fields.
    const std::uint8_t side[4] = {0x00, 0x01, 0x86, 0xA0};
    std::copy(side, side + 4, png.begin() + 16);
    std::copy(side, side + 4, png.begin() + 20);
    // Recompute the header CRC so that only the size is unusual.
    std::uint32_t crc = 0xFFFFFFFFu;
    // Standard PNG CRC-32 over the chunk type and its 13 data bytes (offsets 12 to 28), in bitwise
    // reflected form; 0u - (crc & 1) is all ones when the low bit is set, so the polynomial is
    // XORed in only then.
    for (std::size_t i = 12; i < 29; ++i) {
        crc ^= png[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    crc ^= 0xFFFFFFFFu;
    // The CRC is stored big-endian: i = 0 takes bits 24..31, i = 3 takes bits 0..7.
    for (int i = 0; i < 4; ++i) png[29 + std::size_t(i)] = std::uint8_t(crc >> (24 - 8 * i));
    auto image = Image::decode(png);
    ASSERT_FALSE(image);
    EXPECT_EQ(image.error(), "image too large");
}

TEST(ImageDecode, EmptyAndGarbageInputAreErrors) {
    EXPECT_FALSE(Image::decode({}));
    // A valid PNG signature followed by three stray bytes, so only the signature check can pass.
    const std::uint8_t junk[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 1, 2, 3};
    EXPECT_FALSE(Image::decode(junk));
}

// Channels are x, y and x*y truncated to a byte, alpha 255; appended row-major, so pixel (x, y)
// starts at byte (y * width + x) * 4.
Image numbered(std::uint32_t width, std::uint32_t height) {
    Image image;
    image.width = width;
    image.height = height;
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            image.pixels.insert(image.pixels.end(),
                                {std::uint8_t(x), std::uint8_t(y), std::uint8_t(x * y), 255});
        }
    }
    return image;
}

TEST(ImageCrop, CopiesExactlyTheRectangle) {
    const Image image = numbered(6, 5);
    // Arguments are x, y, width and height: a 3 × 4 block whose top-left pixel is (2, 1).
    auto part = image.crop(2, 1, 3, 4);
    ASSERT_TRUE(part);
    EXPECT_EQ(part->width, 3u);
    EXPECT_EQ(part->height, 4u);
    for (std::uint32_t y = 0; y < 4; ++y) {
        for (std::uint32_t x = 0; x < 3; ++x) {
            EXPECT_EQ(pixel(*part, x, y), pixel(image, x + 2, y + 1)) << x << "," << y;
        }
    }
    auto whole = image.crop(0, 0, 6, 5);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->pixels, image.pixels);
}

TEST(ImageCrop, RectanglesReachingOutsideAreErrors) {
    const Image image = numbered(6, 5);
    // 4 + 3 = 7 exceeds the width of 6 by one column.
    EXPECT_FALSE(image.crop(4, 0, 3, 1));
    EXPECT_FALSE(image.crop(0, 5, 1, 1));
    // x + 2 would wrap past zero in 32-bit arithmetic, so this case checks that a wrapped sum is
    // still refused.
    EXPECT_FALSE(image.crop(0xFFFFFFFFu, 0, 2, 1));
    // An empty rectangle at the far corner lies within bounds and is accepted.
    EXPECT_TRUE(image.crop(6, 5, 0, 0));
}

TEST(ImageSave, RoundTripsThroughAFile) {
    const Image image = numbered(7, 3);
    const support::ScratchFolder scratch("kumiro-image");
    const auto path = scratch.path() / "numbered.png";
    ASSERT_TRUE(image.save(path));
    auto back = Image::load(path);
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(back->width, 7u);
    EXPECT_EQ(back->height, 3u);
    EXPECT_EQ(back->pixels, image.pixels);
    // The temporary file used while saving must be gone after a successful save.
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
}

TEST(ImageSave, AFailedWriteLeavesTheOldFileWhole) {
    const support::ScratchFolder scratch("kumiro-image-dir");
    const auto path = scratch.path() / "keep.png";
    { std::ofstream(path) << "old"; }
    // The temporary file cannot be created where a folder of that name already stands.
    std::filesystem::create_directories(scratch.path() / "keep.png.tmp");
    auto saved = numbered(2, 2).save(path);
    std::string kept;
    { std::ifstream(path) >> kept; }
    ASSERT_FALSE(saved);
    // rfind with position 0 is a prefix test: the error must begin with the target path.
    EXPECT_EQ(saved.error().rfind(path.string() + ": ", 0), 0u) << saved.error();
    EXPECT_EQ(kept, "old");
}

TEST(ImageEncode, RefusesAnEmptyOrInconsistentPicture) {
    EXPECT_FALSE(Image{}.encode());
    Image broken = numbered(3, 3);
    // Dropping one byte leaves the buffer one short of width * height * 4.
    broken.pixels.pop_back();
    EXPECT_FALSE(broken.encode());
}

}  // namespace
}  // namespace kumiro
