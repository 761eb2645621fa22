/*
 * Decodes PNG bytes into 8-bit RGBA `Image`s and encodes them back, using libpng with in-memory
 * callbacks instead of files. `decode` and `load` go through `decode_into`, which reads from a
 * `Reader` cursor over a byte span. `encode` and `save` go through `encode_into`, which appends to
 * a vector through a `Writer`. libpng errors land in `on_error`, which copies the message into the
 * caller's `ErrorText` and jumps back to the helper's setjmp, where everything is freed. `fits`
 * checks every size before pixel memory is allocated.
 */
#include "app/rules/image.hpp"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <system_error>

namespace kumiro {
namespace {

// libpng reports errors by longjmp. The functions below that call setjmp keep every C++
// object with a destructor either outside (in the caller) or fully constructed before the
// setjmp, and the callbacks hold none, so a jump never skips a destructor.

struct ErrorText {
    // snprintf cuts longer messages to 255 characters plus the terminator.
    char text[256] = {};
};

// The error pointer is the `ErrorText` given to png_create_*_struct. The message is copied through
// "%s" so it is never read as a format. png_longjmp does not return: control resumes at the setjmp
// in `decode_into` or `encode_into`.
void on_error(png_structp png, png_const_charp message) {
    auto* error = static_cast<ErrorText*>(png_get_error_ptr(png));
    std::snprintf(error->text, sizeof error->text, "%s", message ? message : "PNG error");
    png_longjmp(png, 1);
}

void on_warning(png_structp, png_const_charp) {
    // Warnings (a bad ancillary chunk, say) do not stop a picture from loading.
}

// `offset` only grows and never passes `size`, so `size - offset` is the number of bytes left.
struct Reader {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t offset = 0;
};

void read_bytes(png_structp png, png_bytep out, png_size_t count) {
    auto* reader = static_cast<Reader*>(png_get_io_ptr(png));
    // Written as a subtraction so the test cannot overflow. For example, with size 10, offset 8
    // and count 4, 2 < 4 raises a libpng error instead of reading past the buffer.
    if (reader->size - reader->offset < count) png_error(png, "unexpected end of file");
    std::memcpy(out, reader->data + reader->offset, count);
    reader->offset += count;
}

// The arguments are 64-bit, so the product cannot wrap. With max_pixels = 64 << 20 = 67108864,
// 16384×4096 passes but 16384×16384 fails even though each side is allowed.
bool fits(std::uint64_t width, std::uint64_t height) {
    return width <= Image::max_side && height <= Image::max_side &&
           width * height <= Image::max_pixels;
}

// TooLarge is kept apart from Failed so callers report "image too large". Failed means
// `error->text` holds the reason.
enum class Outcome { Done, Failed, TooLarge };

Outcome decode_into(Reader* reader, ErrorText* error, Image* out) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, error, on_error, on_warning);
    // This is before setjmp, so libpng cannot report it and the text is set by hand.
    if (!png) {
        std::snprintf(error->text, sizeof error->text, "out of memory");
        return Outcome::Failed;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        std::snprintf(error->text, sizeof error->text, "out of memory");
        return Outcome::Failed;
    }
    // Written after setjmp, read after a jump: must be volatile.
    png_bytep* volatile rows = nullptr;
    // setjmp returns nonzero only when `on_error` jumps back. free(nullptr) does nothing, so this
    // is also correct before `rows` is allocated.
    if (setjmp(png_jmpbuf(png))) {
        std::free(rows);
        png_destroy_read_struct(&png, &info, nullptr);
        return Outcome::Failed;
    }
    png_set_read_fn(png, reader, read_bytes);
    png_read_info(png, info);

    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    // The header's size is checked before any transform or allocation, so a huge declared picture
    // allocates nothing.
    if (!fits(width, height)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return Outcome::TooLarge;
    }
    // Everything becomes 8-bit RGBA: palettes and low depths expand, transparency chunks
    // become alpha, 16-bit samples keep their high byte, grey is copied into all three
    // colour channels, and pictures without alpha get an opaque one.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    // With interlace handling on, png_read_image delivers whole, deinterlaced rows.
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // The row pointers below assume exactly width×4 bytes per row. Any other layout would overrun
    // them, so it becomes a libpng error and takes the setjmp path.
    if (png_get_rowbytes(png, info) != png_size_t(width) * 4) {
        png_error(png, "unsupported pixel layout");
    }

    // The pixel vector belongs to the caller's `Image`, so a later jump skips no destructor. A
    // failed allocation is reported as TooLarge, not Failed.
    bool allocated = false;
    try {
        out->pixels.assign(std::size_t(width) * height * 4, 0);
        allocated = true;
    } catch (const std::bad_alloc&) {
    }
    // The `height ? height : 1` guard keeps malloc from being asked for zero bytes, where a null
    // result would look like a failure.
    rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * (height ? height : 1)));
    if (!allocated || !rows) {
        std::free(rows);
        png_destroy_read_struct(&png, &info, nullptr);
        return Outcome::TooLarge;
    }
    // Each pointer aims into the contiguous pixel buffer, so libpng decodes straight into
    // `out->pixels`. With width 10, row 3 starts at byte 3×10×4 = 120.
    for (png_uint_32 y = 0; y < height; ++y) {
        rows[y] = out->pixels.data() + std::size_t(y) * width * 4;
    }
    png_read_image(png, rows);
    std::free(rows);
    // Cleared so that a jump after this point cannot free the rows a second time.
    rows = nullptr;
    png_destroy_read_struct(&png, &info, nullptr);
    // Width and height are set only on success.
    out->width = width;
    out->height = height;
    return Outcome::Done;
}

struct Writer {
    std::vector<std::uint8_t>* bytes = nullptr;
};

// A bad_alloc is caught here and turned into png_error after the catch block ends. No C++
// exception then unwinds through libpng's C frames, and the jump never leaves an active handler.
void write_bytes(png_structp png, png_bytep data, png_size_t count) {
    auto* writer = static_cast<Writer*>(png_get_io_ptr(png));
    bool grown = false;
    try {
        writer->bytes->insert(writer->bytes->end(), data, data + count);
        grown = true;
    } catch (const std::bad_alloc&) {
    }
    if (!grown) png_error(png, "out of memory");
}

// Output goes to memory, so there is nothing to flush.
void flush_nothing(png_structp) {}

// `encode` has already checked the size and the buffer length. `Writer` holds only a pointer and
// is built before setjmp.
bool encode_into(const Image* image, std::vector<std::uint8_t>* bytes, ErrorText* error) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, error, on_error, on_warning);
    if (!png) {
        std::snprintf(error->text, sizeof error->text, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        std::snprintf(error->text, sizeof error->text, "out of memory");
        return false;
    }
    Writer writer{bytes};
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &writer, write_bytes, flush_nothing);
    // 8-bit RGBA without interlacing matches the pixel layout, so each row is `image->at(0, y)`
    // for width×4 bytes.
    png_set_IHDR(png, info, image->width, image->height, 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (std::uint32_t y = 0; y < image->height; ++y) {
        // libpng's row type is not const, though writing never changes the row.
        png_write_row(png, const_cast<png_bytep>(image->at(0, y)));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

std::string with_path(const std::filesystem::path& path, std::string_view reason) {
    std::string text = path.string();
    text += ": ";
    text += reason;
    return text;
}

}  // namespace

// `fits` runs before resize, so oversized requests fail without allocating. A zero side gives an
// empty buffer and the fill loop does not run.
std::expected<Image, std::string> Image::filled(std::uint32_t width, std::uint32_t height,
                                                std::uint8_t red, std::uint8_t green,
                                                std::uint8_t blue, std::uint8_t alpha) {
    if (!fits(width, height)) return std::unexpected("image too large");
    Image image;
    image.width = width;
    image.height = height;
    try {
        image.pixels.resize(std::size_t(width) * height * 4);
    } catch (const std::bad_alloc&) {
        return std::unexpected("image too large");
    }
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
        image.pixels[i] = red;
        image.pixels[i + 1] = green;
        image.pixels[i + 2] = blue;
        image.pixels[i + 3] = alpha;
    }
    return image;
}

// `decode_into` moves the reader forward from offset 0. On Failed, its libpng message is returned
// as is.
std::expected<Image, std::string> Image::decode(std::span<const std::uint8_t> png) {
    Reader reader{png.data(), png.size(), 0};
    ErrorText error;
    Image image;
    switch (decode_into(&reader, &error, &image)) {
        case Outcome::Done:
            return image;
        case Outcome::TooLarge:
            return std::unexpected("image too large");
        case Outcome::Failed:
            break;
    }
    return std::unexpected(std::string(error.text));
}

std::expected<Image, std::string> Image::load(const std::filesystem::path& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return std::unexpected(with_path(path, std::strerror(errno)));
    std::vector<std::uint8_t> bytes;
    // The file is read in 64 KiB chunks through this stack buffer, then decoded from memory.
    std::uint8_t chunk[65536];
    bool failed = false;
    bool too_large = false;
    for (;;) {
        const std::size_t got = std::fread(chunk, 1, sizeof chunk, file);
        if (got > 0) {
            // A compressed file never needs to be bigger than its pixels.
            if (bytes.size() + got > max_pixels * 4) {
                too_large = true;
                break;
            }
            bytes.insert(bytes.end(), chunk, chunk + got);
        }
        // A short read means end of file or an error, and ferror tells the two apart. A file that
        // is an exact multiple of 64 KiB ends with one more fread that returns 0.
        if (got < sizeof chunk) {
            failed = std::ferror(file) != 0;
            break;
        }
    }
    // errno is kept before fclose, which may change it.
    const int read_error = errno;
    std::fclose(file);
    if (too_large) return std::unexpected("image too large");
    if (failed) return std::unexpected(with_path(path, std::strerror(read_error)));
    auto image = decode(bytes);
    // "image too large" passes through without the path, while other decode errors get the
    // "{path}: " prefix.
    if (!image && image.error() != "image too large") {
        return std::unexpected(with_path(path, image.error()));
    }
    return image;
}

std::expected<Image, std::string> Image::crop(std::uint32_t x, std::uint32_t y,
                                              std::uint32_t crop_width,
                                              std::uint32_t crop_height) const {
    // The sums are taken in 64 bits so they cannot wrap. For example, x = 0xFFFFFFFF plus width 2
    // would wrap to 1 in 32 bits and pass. An empty rectangle inside the picture is allowed.
    if (std::uint64_t(x) + crop_width > width || std::uint64_t(y) + crop_height > height) {
        return std::unexpected("crop rectangle outside the image");
    }
    Image out;
    out.width = crop_width;
    out.height = crop_height;
    out.pixels.resize(std::size_t(crop_width) * crop_height * 4);
    for (std::uint32_t row = 0; row < crop_height; ++row) {
        // Each output row is one memcpy from source row y + row, starting at column x.
        std::memcpy(out.at(0, row), at(x, y + row), std::size_t(crop_width) * 4);
    }
    return out;
}

std::expected<std::vector<std::uint8_t>, std::string> Image::encode() const {
    if (width == 0 || height == 0 || !fits(width, height)) {
        return std::unexpected("image size out of range");
    }
    // A buffer of the wrong length would let `encode_into` read rows past its end.
    if (pixels.size() != std::size_t(width) * height * 4) {
        return std::unexpected("pixel buffer does not match the image size");
    }
    std::vector<std::uint8_t> bytes;
    ErrorText error;
    if (!encode_into(this, &bytes, &error)) return std::unexpected(std::string(error.text));
    return bytes;
}

std::expected<void, std::string> Image::save(const std::filesystem::path& path) const {
    auto bytes = encode();
    if (!bytes) return std::unexpected(with_path(path, bytes.error()));
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) return std::unexpected(with_path(path, std::strerror(errno)));
    const bool written = std::fwrite(bytes->data(), 1, bytes->size(), file) == bytes->size();
    // errno is taken right after fwrite and again after fclose, because each call can overwrite
    // it.
    const int write_error = errno;
    const bool closed = std::fclose(file) == 0;
    const int close_error = errno;
    std::error_code ignored;
    // fclose flushes buffered data, so a failed close can also mean lost bytes. Either failure
    // removes the temporary file. The error_code overload of remove throws nothing.
    if (!written || !closed) {
        std::filesystem::remove(temporary, ignored);
        return std::unexpected(
            with_path(path, std::strerror(!written ? write_error : close_error)));
    }
    std::error_code renamed;
    // The error_code overload reports failure instead of throwing. On failure the temporary file
    // is removed and `path` is left untouched.
    std::filesystem::rename(temporary, path, renamed);
    if (renamed) {
        std::filesystem::remove(temporary, ignored);
        return std::unexpected(with_path(path, renamed.message()));
    }
    return {};
}

}  // namespace kumiro
