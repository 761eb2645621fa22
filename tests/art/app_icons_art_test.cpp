#include <gtest/gtest.h>

#include <fmt/format.h>

#include "art/kit/picture.hpp"
#include "tests/support/expected.hpp"
#include "tests/support/files.hpp"

namespace kumiro::art {
namespace {

Picture icon(std::int32_t size) {
    const auto path = support::assets_folder / fmt::format("app_icons/kumiro_{}.png", size);
    return support::value_or_failure(read_png(path));
}

constexpr std::int32_t sizes[] = {16, 32, 48, 64, 128, 256};

TEST(AppIconsArt, EverySizeIsASquareFaceWithRoomAround) {
    for (const std::int32_t size : sizes) {
        const Picture p = icon(size);
        ASSERT_EQ(p.width, size);
        ASSERT_EQ(p.height, size);
        // A face on a clear ground: the corners are clear, the middle is solid.
        for (const auto& [x, y] : {std::pair{0, size - 1}, std::pair{size - 1, size - 1}})
            EXPECT_EQ(p.get(x, y).a, 0) << size << " at " << x << "," << y;
        EXPECT_EQ(p.get(size / 2, size / 2).a, 255) << size;
        // No soft edges: pixel art is either there or not.
        for (const Rgba& c : p.pixels) ASSERT_TRUE(c.a == 0 || c.a == 255) << size;
    }
}

TEST(AppIconsArt, TheFaceIsSymmetricApartFromTheGlints) {
    // The silhouette mirrors exactly; the eyes' glints sit on the same side of each eye (one
    // light from the upper left), so the colours may differ only in a few pixels.
    for (const std::int32_t size : sizes) {
        const Picture p = icon(size);
        std::int32_t differing = 0;
        for (std::int32_t y = 0; y < size; ++y)
            for (std::int32_t x = 0; x < size / 2; ++x) {
                const Rgba a = p.get(x, y);
                const Rgba b = p.get(size - 1 - x, y);
                ASSERT_EQ(a.a, b.a) << size << " at " << x << "," << y;
                if (!(a == b)) ++differing;
            }
        // Shading from the upper left differs between the halves; it stays a minority.
        EXPECT_LT(differing, size * size / 4) << size;
    }
}

TEST(AppIconsArt, EachSizeIsDrawnNotScaled) {
    // A size drawn for itself is not its smaller neighbour blown up: compare with the nearest
    // neighbour enlargement wherever the factor is whole.
    const std::pair<std::int32_t, std::int32_t> pairs[] = {{16, 32}, {32, 64}, {64, 128}, {128, 256}};
    for (const auto& [small, big] : pairs) {
        EXPECT_NE(scaled(icon(small), big / small).pixels, icon(big).pixels) << small << " -> " << big;
    }
}

TEST(AppIconsArt, SixteenPixelsStillShowTwoEyesAndANose) {
    const Picture p = icon(16);
    const Rgba eye = hex(0x2a1410);
    const Rgba nose = hex(0xe67f86);
    std::int32_t eyes_left = 0, eyes_right = 0, noses = 0;
    for (std::int32_t y = 0; y < 16; ++y)
        for (std::int32_t x = 0; x < 16; ++x) {
            if (p.get(x, y) == eye) ++(x < 8 ? eyes_left : eyes_right);
            if (p.get(x, y) == nose) ++noses;
        }
    EXPECT_GE(eyes_left, 2);
    EXPECT_EQ(eyes_left, eyes_right);
    EXPECT_GE(noses, 2);
}

}  // namespace
}  // namespace kumiro::art
