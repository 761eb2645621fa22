#pragma once
// A key given to the friends album: a typed character (its code point) or one of the
// commands placed just above the Unicode range. The shell decides which key means what.
#include <cstdint>

namespace kumiro {

enum class AlbumKey : std::uint32_t {
    Prev = 0x110000,
    Next = 0x110001,
    Call = 0x110002,
    Rename = 0x110003,
    LetGo = 0x110004,
    Close = 0x110005,
    Enter = 0x110006,
    Escape = 0x110007,
    Erase = 0x110008,
    Help = 0x110009,
};

constexpr AlbumKey typed_key(char32_t character) {
    return AlbumKey(std::uint32_t(character));
}

}  // namespace kumiro
