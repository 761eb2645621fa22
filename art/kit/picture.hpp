#pragma once
// RGBA pictures: what a canvas becomes through a palette, what PNG files hold, and what the
// previews are composed of.
#include <cstdint>
#include <expected>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "art/kit/canvas.hpp"
#include "art/kit/colour.hpp"

namespace kumiro::art {

struct Picture {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<Rgba> pixels;  // row-major

    Picture() = default;
    Picture(std::int32_t w, std::int32_t h, Rgba fill = {});

    [[nodiscard]] Rgba get(std::int32_t x, std::int32_t y) const;  // transparent outside
    void set(std::int32_t x, std::int32_t y, Rgba c);              // clipped
};

// The canvas through the palette. Fails, naming the index and the palette, when the canvas
// uses an index the palette has no colour for.
std::expected<Picture, std::string> render(const Canvas& c, const Palette& palette);

// Source-over blend of `src` with its top-left at (x, y), clipped; `alpha` scales src.
void blend(Picture& dst, const Picture& src, std::int32_t x, std::int32_t y,
           std::uint8_t alpha = 255);
// Every pixel repeated factor × factor times (nearest neighbour, no smoothing).
Picture scaled(const Picture& p, std::int32_t factor);
// Fills a rectangle with a colour (replacing, not blending).
void fill(Picture& p, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, Rgba c);

// PNG bytes (8-bit RGBA, no time or text chunks: the same picture gives the same bytes).
std::expected<std::vector<std::uint8_t>, std::string> encode_png(const Picture& p);
std::expected<Picture, std::string> decode_png(std::span<const std::uint8_t> bytes);

// Writes bytes to "{path}.tmp", then renames over `path`, making folders as needed; a failed
// write leaves an existing file whole. Errors are "{path}: {reason}".
std::expected<void, std::string> write_file(const std::filesystem::path& path,
                                            std::span<const std::uint8_t> bytes);
std::expected<void, std::string> write_png(const std::filesystem::path& path, const Picture& p);
std::expected<Picture, std::string> read_png(const std::filesystem::path& path);

}  // namespace kumiro::art
