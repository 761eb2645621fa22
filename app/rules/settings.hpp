#pragma once
// The settings record and its text in "settings.txt": one "key=value" line per setting.
// Reading never fails: missing, malformed and unknown lines fall back line by line.
// The shell loads it once at start-up with `load_settings(read_file(folder, SETTINGS_FILE))`
// and saves it with `write_file(folder, SETTINGS_FILE, settings_text(settings))`.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kumiro {

inline constexpr std::string_view SETTINGS_FILE = "settings.txt";

// How busy a scene may be: the quietest and the most bustling density level.
inline constexpr std::uint32_t FEWEST_PEOPLE = 1;
inline constexpr std::uint32_t MOST_PEOPLE = 5;

struct WindowPosition {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const WindowPosition&, const WindowPosition&) = default;
};

struct Settings {
    std::uint32_t time = 0;    // index into TIME_MODES ("real")
    std::uint32_t people = 2;  // density FEWEST_PEOPLE..MOST_PEOPLE
    std::uint32_t scene = 0;   // index into SCENES ("street")
    std::uint32_t rotate = 0;  // index into ROTATIONS ("off")
    float scale = 2.0f;        // window points per scene pixel; clamped where it is used
    std::optional<WindowPosition> position;  // window position in screen points
    friend bool operator==(const Settings&, const Settings&) = default;
};

// Starts from the defaults; later lines override earlier ones.
Settings parse_settings(std::string_view text);
// The settings from the file's text, if there is a file: no file means the defaults.
inline Settings load_settings(const std::optional<std::string>& text) {
    return text ? parse_settings(*text) : Settings{};
}

// The file's text: scale, time, scene keys and so on, each line ending with a line feed;
// x and y only when the position is known.
std::string settings_text(const Settings& settings);

// The saved file of the scene with this key: "friends_{}.json".
std::string scene_file_name(std::string_view scene_key);

}  // namespace kumiro
