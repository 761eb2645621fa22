#pragma once
// Small sprites are placed pixel by pixel: at seven pixels a drawn shape cannot be left to a
// primitive's rounding, so each frame is written out as rows of letters, one letter a colour.
//
//   const Canvas heart = pixels(ink, {".oo.oo.",
//                                "ollommo"}, {{'o', ink(0x8a1e3c)}, {'l', ...}});
//
// '.' and ' ' are transparent; a letter missing from the keys is a mistake and shows as
// magenta in the previews instead of vanishing.
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "art/kit/canvas.hpp"
#include "art/kit/inks.hpp"

namespace kumiro::art::props {

struct Key {
    char letter;
    std::uint8_t ink;
};

inline Canvas pixels(Inks& ink, const std::vector<std::string_view>& rows,
                     std::initializer_list<Key> keys) {
    std::int32_t width = 0;
    for (const std::string_view row : rows) width = std::max(width, std::int32_t(row.size()));
    Canvas c(width, std::int32_t(rows.size()));
    std::int32_t y = 0;
    for (const std::string_view row : rows) {
        for (std::int32_t x = 0; x < std::int32_t(row.size()); ++x) {
            const char letter = row[std::size_t(x)];
            if (letter == '.' || letter == ' ') continue;
            std::uint8_t index = 0;
            for (const Key& k : keys)
                if (k.letter == letter) index = k.ink;
            c.set(x, y, index != 0 ? index : ink(0xff00ff));
        }
        ++y;
    }
    return c;
}

// A frame of the given size with `art` stamped so that its own point (ax, ay) lands on the
// sheet's anchor (sheet_ax, sheet_ay): every frame of a sheet shares one anchor.
inline Canvas on_anchor(const Canvas& art, std::int32_t ax, std::int32_t ay, std::int32_t sheet_ax,
                        std::int32_t sheet_ay, std::int32_t w, std::int32_t h) {
    Canvas c(w, h);
    stamp(c, art, sheet_ax - ax, sheet_ay - ay);
    return c;
}

}  // namespace kumiro::art::props
