#pragma once
// RGBA pictures decoded from and encoded to PNG. Shared by the program's renderer and by
// kumiro-shot, so it stays free of any window system.
#include <cstdint>
#include <expected>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace kumiro {

struct Image {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    // 4 bytes per pixel (red, green, blue, alpha), rows top to bottom, no padding.
    std::vector<std::uint8_t> pixels;

    // The largest picture we agree to hold; anything bigger is "image too large".
    static constexpr std::uint32_t max_side = 16384;
    static constexpr std::uint64_t max_pixels = std::uint64_t(64) << 20;

    // A width × height picture filled with one colour. Fails with "image too large".
    static std::expected<Image, std::string> filled(std::uint32_t width, std::uint32_t height,
                                                    std::uint8_t red, std::uint8_t green,
                                                    std::uint8_t blue, std::uint8_t alpha);
    // Decodes PNG bytes of any colour type and bit depth into 8-bit RGBA. Errors are the
    // decoder's message, or "image too large".
    static std::expected<Image, std::string> decode(std::span<const std::uint8_t> png);
    // Reads and decodes a PNG file. Errors are "{path}: {reason}", or "image too large".
    static std::expected<Image, std::string> load(const std::filesystem::path& path);

    // Copies the rectangle (x, y, width, height); it must lie inside the picture.
    [[nodiscard]] std::expected<Image, std::string> crop(std::uint32_t x, std::uint32_t y,
                                                         std::uint32_t crop_width,
                                                         std::uint32_t crop_height) const;

    // PNG bytes of this picture (8-bit RGBA).
    [[nodiscard]] std::expected<std::vector<std::uint8_t>, std::string> encode() const;
    // Writes the PNG to "{path}.tmp" and renames it over `path`, so a failed write leaves an
    // existing file whole. Errors are "{path}: {reason}".
    [[nodiscard]] std::expected<void, std::string> save(const std::filesystem::path& path) const;

    // The pixel at (x, y); the caller keeps inside the picture.
    [[nodiscard]] std::uint8_t* at(std::uint32_t x, std::uint32_t y) {
        return pixels.data() + (std::size_t(y) * width + x) * 4;
    }
    [[nodiscard]] const std::uint8_t* at(std::uint32_t x, std::uint32_t y) const {
        return pixels.data() + (std::size_t(y) * width + x) * 4;
    }
};

}  // namespace kumiro
