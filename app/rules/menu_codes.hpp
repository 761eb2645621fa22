#pragma once
// The codes menu entries carry back to `on_click`. Ranges hold one entry per index:
// SCALE + i is the i-th scale step, TIME + i the i-th time mode, and so on.
#include <cstdint>

namespace kumiro::code {

inline constexpr std::uint32_t NONE = 0;  // separators and submenus: no callback
inline constexpr std::uint32_t PANNING = 1;
inline constexpr std::uint32_t PAUSE = 2;
inline constexpr std::uint32_t STATUS = 4;
inline constexpr std::uint32_t QUIT = 5;
inline constexpr std::uint32_t CHEAT_SHEET = 6;
inline constexpr std::uint32_t ALBUM = 7;
inline constexpr std::uint32_t CALL_FRIEND = 8;
inline constexpr std::uint32_t NEXT_SCENE = 10;
inline constexpr std::uint32_t SCALE = 100;
inline constexpr std::uint32_t TIME = 200;
inline constexpr std::uint32_t PEOPLE = 300;
inline constexpr std::uint32_t ACTION = 400;
inline constexpr std::uint32_t SCENE = 500;
inline constexpr std::uint32_t ROTATE = 600;

}  // namespace kumiro::code
