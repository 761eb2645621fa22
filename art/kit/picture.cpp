/*
 * Holds RGBA pictures as row-major pixel vectors and builds on them: palette rendering of an
 * indexed canvas, source-over blending, integer upscaling, rectangle fills, and PNG encoding and
 * decoding through libpng. Pixel access goes through get and set, which clip, so the helpers may
 * pass coordinates that fall off the picture. The libpng calls sit in encode_raw and decode_raw,
 * whose callbacks report errors through a PngError and a longjmp back to their setjmp. The public
 * functions convert between Picture and interleaved RGBA bytes around them, and the file functions
 * prefix errors with the path.
 */
#include "art/kit/picture.hpp"

#include <fmt/format.h>
#include <png.h>

#include <cstring>
#include <fstream>
#include <system_error>

namespace kumiro::art {

// Negative sizes become 0, so a bad size gives an empty picture; the pixel count is multiplied in
// size_t.
Picture::Picture(std::int32_t w, std::int32_t h, Rgba fill_colour)
    : width(w > 0 ? w : 0),
      height(h > 0 ? h : 0),
      pixels(std::size_t(width) * std::size_t(height), fill_colour) {}

// Out-of-range reads return a default Rgba instead of failing. Inside, the index is y * width + x,
// so in a 4-wide picture (1, 2) is pixels[9].
Rgba Picture::get(std::int32_t x, std::int32_t y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
}

// Writes outside the picture are dropped, which lets fill and scaled pass any coordinates.
void Picture::set(std::int32_t x, std::int32_t y, Rgba c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] = c;
}

// Copies by flat position, canvas pixel i to picture pixel i. The first index the palette lacks
// ends the render with an error and no picture.
std::expected<Picture, std::string> render(const Canvas& c, const Palette& palette) {
    Picture out(c.width, c.height);
    for (std::size_t i = 0; i < c.pixels.size(); ++i) {
        const std::uint8_t index = c.pixels[i];
        if (index >= palette.colours.size())
            return std::unexpected(fmt::format("colour index {} has no colour in palette \"{}\"",
                                               index, palette.name));
        out.pixels[i] = palette.colours[index];
    }
    return out;
}

void blend(Picture& dst, const Picture& src, std::int32_t x, std::int32_t y, std::uint8_t alpha) {
    for (std::int32_t sy = 0; sy < src.height; ++sy)
        for (std::int32_t sx = 0; sx < src.width; ++sx) {
            const Rgba s = src.get(sx, sy);
            const std::int32_t dx = x + sx;
            const std::int32_t dy = y + sy;
            if (s.a == 0 || dx < 0 || dy < 0 || dx >= dst.width || dy >= dst.height) continue;
            // The effective source opacity is the pixel alpha times the `alpha` argument. For s.a
            // = 255 and alpha = 128, a ≈ 0.502; over an opaque dst, out_a = 1 and each channel is
            // about half source, half destination.
            const double a = s.a / 255.0 * alpha / 255.0;
            const Rgba d = dst.get(dx, dy);
            const double out_a = a + d.a / 255.0 * (1 - a);
            // Guards the division in ch: out_a is 0 only when alpha is 0 and the destination pixel
            // is transparent.
            if (out_a <= 0) continue;
            auto ch = [&](std::uint8_t sc, std::uint8_t dc) {
                // Each colour is weighted by its alpha and divided by the result alpha, so a
                // translucent destination's colour counts for less; + 0.5 rounds to nearest.
                return std::uint8_t((sc * a + dc * (d.a / 255.0) * (1 - a)) / out_a + 0.5);
            };
            dst.set(
                dx, dy,
                Rgba{ch(s.r, d.r), ch(s.g, d.g), ch(s.b, d.b), std::uint8_t(out_a * 255 + 0.5)});
        }
}

Picture scaled(const Picture& p, std::int32_t factor) {
    // A factor below 1 is treated as 1, giving a copy. With factor 3, output (5, 2) reads source
    // (1, 0).
    if (factor < 1) factor = 1;
    Picture out(p.width * factor, p.height * factor);
    for (std::int32_t y = 0; y < out.height; ++y)
        for (std::int32_t x = 0; x < out.width; ++x) out.set(x, y, p.get(x / factor, y / factor));
    return out;
}

// A w or h of 0 or less draws nothing; set clips the rest.
void fill(Picture& p, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, Rgba c) {
    for (std::int32_t j = y; j < y + h; ++j)
        for (std::int32_t i = x; i < x + w; ++i) p.set(i, j, c);
}

namespace {

struct PngError {
    std::string message;
};

// The error pointer is the PngError passed when the struct was created. After the message is
// stored, png_longjmp returns to the setjmp in encode_raw or decode_raw.
void on_error(png_structp png, png_const_charp message) {
    auto* err = static_cast<PngError*>(png_get_error_ptr(png));
    err->message = message ? message : "png error";
    png_longjmp(png, 1);
}
void on_warning(png_structp, png_const_charp) {}

// The io pointer is the output vector given to png_set_write_fn; each chunk of encoded bytes is
// appended to it.
void append_bytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}
void no_flush(png_structp) {}

struct Reader {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
};
void read_bytes(png_structp png, png_bytep data, png_size_t length) {
    auto* r = static_cast<Reader*>(png_get_io_ptr(png));
    // Asking for more than remains raises a libpng error, so truncated data fails through on_error
    // rather than reading past the span.
    if (r->bytes.size() - r->at < length) png_error(png, "truncated PNG data");
    std::memcpy(data, r->bytes.data() + r->at, length);
    r->at += length;
}

// The libpng calls, kept free of C++ objects with destructors because of its longjmp.
bool encode_raw(const Picture& p, const std::vector<png_bytep>& rows,
                std::vector<std::uint8_t>& out, PngError& err) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &err, on_error, on_warning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // setjmp returns non-zero when on_error jumps back. This branch then frees both structs and
    // reports failure, with err holding the message.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, append_bytes, no_flush);
    png_set_IHDR(png, info, png_uint_32(p.width), png_uint_32(p.height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    // libpng takes non-const row pointers; they point into the caller's raw buffer.
    png_write_image(png, const_cast<png_bytepp>(rows.data()));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool decode_raw(Reader& reader, std::vector<std::uint8_t>& rgba, png_uint_32& w, png_uint_32& h,
                PngError& err) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &err, on_error, on_warning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &reader, read_bytes);
    png_read_info(png, info);
    w = png_get_image_width(png, info);
    h = png_get_image_height(png, info);
    // Caps each side at 16384, so the RGBA buffer is at most 16384 × 16384 × 4 bytes (1 GiB); zero
    // sizes are rejected too.
    if (w == 0 || h == 0 || w > 16384 || h > 16384) png_error(png, "image too large");
    // These transforms make every input 8-bit RGBA. Palette and low-bit grey expand to 8 bits and
    // transparency chunks become alpha. 16-bit channels drop to 8, grey becomes RGB, and a missing
    // alpha is added as opaque 0xff after the colour.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    // Interlaced files need every pass; reading row by row keeps no owned memory here.
    const int passes = png_set_interlace_handling(png);
    // Must follow the transforms so that libpng's row layout matches the 4 bytes per pixel assumed
    // below.
    png_read_update_info(png, info);
    // Zero-filled and kept across passes, since each interlace pass fills in only part of the
    // rows.
    rgba.assign(std::size_t(w) * h * 4, 0);
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < h; ++y)
            png_read_row(png, rgba.data() + std::size_t(y) * w * 4, nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace

std::expected<std::vector<std::uint8_t>, std::string> encode_png(const Picture& p) {
    // Width or height 0 is rejected; PNG headers cannot hold a zero size.
    if (p.width <= 0 || p.height <= 0) return std::unexpected(std::string("empty picture"));
    // raw must outlive encode_raw because rows point into it, one pointer every width × 4 bytes.
    std::vector<std::uint8_t> raw(p.pixels.size() * 4);
    for (std::size_t i = 0; i < p.pixels.size(); ++i) {
        raw[i * 4 + 0] = p.pixels[i].r;
        raw[i * 4 + 1] = p.pixels[i].g;
        raw[i * 4 + 2] = p.pixels[i].b;
        raw[i * 4 + 3] = p.pixels[i].a;
    }
    std::vector<png_bytep> rows(std::size_t(p.height));
    for (std::size_t y = 0; y < rows.size(); ++y)
        rows[y] = raw.data() + y * std::size_t(p.width) * 4;
    std::vector<std::uint8_t> out;
    PngError err;
    if (!encode_raw(p, rows, out, err)) return std::unexpected(err.message);
    return out;
}

std::expected<Picture, std::string> decode_png(std::span<const std::uint8_t> bytes) {
    // Checks the 8-byte PNG signature before libpng sees the data, so short or foreign input gets
    // a plain message.
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0)
        return std::unexpected(std::string("not a PNG file"));
    Reader reader{bytes, 0};
    std::vector<std::uint8_t> rgba;
    png_uint_32 w = 0;
    png_uint_32 h = 0;
    PngError err;
    if (!decode_raw(reader, rgba, w, h, err)) return std::unexpected(err.message);
    // decode_raw bounded both sides to 16384, so the casts to int32 keep their values.
    Picture p{std::int32_t(w), std::int32_t(h)};
    for (std::size_t i = 0; i < p.pixels.size(); ++i)
        p.pixels[i] = Rgba{rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2], rgba[i * 4 + 3]};
    return p;
}

std::expected<void, std::string> write_file(const std::filesystem::path& path,
                                            std::span<const std::uint8_t> bytes) {
    std::error_code ec;
    // ec stays clear when there is no parent or the folders already exist.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) return std::unexpected(fmt::format("{}: {}", path.string(), ec.message()));
    // Writing to a .tmp sibling and then renaming means a failed write leaves any existing file at
    // path unchanged.
    std::filesystem::path tmp = path;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // Closing before the check makes a failed flush show up in the stream state.
        out.close();
        if (!out) {
            std::filesystem::remove(tmp, ec);
            return std::unexpected(fmt::format("{}: could not write", path.string()));
        }
    }
    // On failure the temp file is removed and the rename error is reported.
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(tmp, ignored);
        return std::unexpected(fmt::format("{}: {}", path.string(), ec.message()));
    }
    return {};
}

std::expected<void, std::string> write_png(const std::filesystem::path& path, const Picture& p) {
    auto bytes = encode_png(p);
    // encode_png errors carry no path, so it is added here; write_file adds its own.
    if (!bytes) return std::unexpected(fmt::format("{}: {}", path.string(), bytes.error()));
    return write_file(path, *bytes);
}

std::expected<Picture, std::string> read_png(const std::filesystem::path& path) {
    // Reads the whole file into memory, then prefixes any decode error with the path.
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::unexpected(fmt::format("{}: cannot open", path.string()));
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    auto p = decode_png(bytes);
    if (!p) return std::unexpected(fmt::format("{}: {}", path.string(), p.error()));
    return p;
}

}  // namespace kumiro::art
