// The Misaki font's glyphs, read through FreeType from the TrueType file Debian ships
// (fonts-misaki). The file carries an 8-pixel bitmap strike, so every pixel taken here is the
// designer's own; nothing is scaled or smoothed.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <memory>

#include "art/font/sources.hpp"
#include "core/utf8.hpp"

namespace kumiro::art {
namespace {

constexpr int misaki_size = 8;

enum class Cut { Cell, Ink };

// Which characters are taken, and how: kana, kanji and full-width forms keep their cell
// (one pixel of it is the spacing the font adds anyway); Greek and Cyrillic are cut to ink.
std::optional<Cut> taken(char32_t c) {
    if (c >= 0x391 && c <= 0x3C9) return Cut::Ink;  // Greek
    if (c >= 0x401 && c <= 0x451) return Cut::Ink;  // Cyrillic
    if (c >= 0x3000 && c <= 0x30FF) return Cut::Cell;  // CJK marks, hiragana, katakana
    if (c >= 0x4E00 && c <= 0x9FFF) return Cut::Cell;  // kanji
    if (c >= 0xF900 && c <= 0xFAFF) return Cut::Cell;
    if (c >= 0xFF01 && c <= 0xFFEF) return Cut::Cell;  // full-width and half-width forms
    return std::nullopt;
}

std::string utf8(char32_t c) {
    std::string out;
    append_utf8(out, c);
    return out;
}

struct LibraryDone {
    void operator()(FT_Library l) const { FT_Done_FreeType(l); }
};
struct FaceDone {
    void operator()(FT_Face f) const { FT_Done_Face(f); }
};

}  // namespace

std::expected<std::vector<GlyphArt>, std::string> misaki_glyphs(const std::string& path) {
    FT_Library raw_library = nullptr;
    if (FT_Init_FreeType(&raw_library) != 0) return std::unexpected("FreeType did not start");
    std::unique_ptr<FT_LibraryRec_, LibraryDone> library(raw_library);
    FT_Face raw_face = nullptr;
    if (FT_New_Face(library.get(), path.c_str(), 0, &raw_face) != 0)
        return std::unexpected("cannot read the font " + path);
    std::unique_ptr<FT_FaceRec_, FaceDone> face(raw_face);
    if (FT_Set_Pixel_Sizes(face.get(), 0, misaki_size) != 0)
        return std::unexpected(path + " has no " + std::to_string(misaki_size) + "-pixel size");
    // The cell's top row is this far above the baseline.
    const int ascent = int(face->size->metrics.ascender >> 6);

    std::vector<GlyphArt> out;
    FT_UInt index = 0;
    for (FT_ULong code = FT_Get_First_Char(face.get(), &index); index != 0;
         code = FT_Get_Next_Char(face.get(), code, &index)) {
        const auto c = char32_t(code);
        const auto cut = taken(c);
        if (!cut) continue;
        if (FT_Load_Glyph(face.get(), index, FT_LOAD_RENDER | FT_LOAD_MONOCHROME |
                                                 FT_LOAD_TARGET_MONO) != 0)
            continue;
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO)
            return std::unexpected(path + ": the glyphs are not one-bit bitmaps");
        const int advance = int(slot->advance.x >> 6);
        const int cell = std::max(advance, int(bitmap.width) + slot->bitmap_left);
        std::vector<std::string> rows(std::size_t(font_height), std::string(std::size_t(cell), '.'));
        bool any = false;
        for (unsigned r = 0; r < bitmap.rows; ++r) {
            const int row = ascent - slot->bitmap_top + int(r);
            if (row < 0 || row >= font_height) continue;
            const unsigned char* bits = bitmap.buffer + std::ptrdiff_t(r) * bitmap.pitch;
            for (unsigned x = 0; x < bitmap.width; ++x) {
                if ((bits[x >> 3] & (0x80 >> (x & 7))) == 0) continue;
                const int col = slot->bitmap_left + int(x);
                if (col < 0 || col >= cell) continue;
                rows[std::size_t(row)][std::size_t(col)] = '#';
                any = true;
            }
        }
        GlyphArt g;
        g.character = utf8(c);
        if (*cut == Cut::Ink) {
            if (!any) continue;
            std::size_t left = std::string::npos;
            std::size_t right = 0;
            for (const auto& r : rows) {
                const auto first = r.find('#');
                if (first == std::string::npos) continue;
                left = std::min(left, first);
                right = std::max(right, r.rfind('#'));
            }
            for (auto& r : rows) r = r.substr(left, right - left + 1);
            g.width = std::int32_t(right - left + 1);
        } else {
            // The cell's last column is the designer's spacing, which the font adds itself;
            // it stays when a glyph reaches into it.
            bool last_column_inked = false;
            for (const auto& r : rows) last_column_inked |= r.back() == '#';
            g.width = last_column_inked ? cell : cell - 1;
            for (auto& r : rows) r.resize(std::size_t(g.width));
        }
        g.rows = std::move(rows);
        out.push_back(std::move(g));
    }
    if (out.size() < 1000) return std::unexpected(path + " holds too few kana and kanji");
    return out;
}

}  // namespace kumiro::art
