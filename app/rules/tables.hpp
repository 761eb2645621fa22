#pragma once
// The fixed tables of scenes, time modes and rotation modes. Their order is the menu's
// order, and an entry's index is what commands carry; the keys are what settings.txt stores.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kumiro {

struct SceneEntry {
    std::string_view key;
    std::string_view title;
};

enum class TimeKind : std::uint8_t {
    Cycle,  // a whole simulated day lasts `value` seconds
    Fixed,  // the hour is always `value`
};

struct TimeMode {
    std::string_view key;
    std::string_view label;
    TimeKind kind = TimeKind::Cycle;
    double value = 0;
};

struct RotationMode {
    std::string_view key;
    std::string_view label;
    std::optional<std::int64_t> period;  // seconds between scene changes; none stays put
};

inline constexpr std::array<SceneEntry, 4> SCENES{{
    {"street", "Kumiro's Street"},
    {"reef", "The Reef"},
    {"pop", "Bubble Pop"},
    {"fractals", "Fractals"},
}};
inline constexpr std::uint32_t LAST_SCENE = SCENES.size() - 1;

inline constexpr std::array<TimeMode, 10> TIME_MODES{{
    {"real", "Real Clock (24 hours)", TimeKind::Cycle, 86400},
    {"8h", "Full Day Every 8 Hours", TimeKind::Cycle, 28800},
    {"4h", "Full Day Every 4 Hours", TimeKind::Cycle, 14400},
    {"2h", "Full Day Every 2 Hours", TimeKind::Cycle, 7200},
    {"1h", "Full Day Every Hour", TimeKind::Cycle, 3600},
    {"fast", "Full Day Every 4 Minutes", TimeKind::Cycle, 240},
    {"dawn", "Always Dawn", TimeKind::Fixed, 6.0},
    {"day", "Always Day", TimeKind::Fixed, 12.5},
    {"dusk", "Always Dusk", TimeKind::Fixed, 18.6},
    {"night", "Always Night", TimeKind::Fixed, 22.5},
}};

inline constexpr std::array<RotationMode, 4> ROTATIONS{{
    {"off", "Stay on This Scene", std::nullopt},
    {"30m", "New Scene Every 30 Minutes", 1800},
    {"2h", "New Scene Every 2 Hours", 7200},
    {"day", "New Scene Every Day", 86400},
}};

// The index of `key` in a table, or none. Keys match exactly (case-sensitive).
std::optional<std::uint32_t> scene_index_of(std::string_view key);
std::optional<std::uint32_t> time_mode_index_of(std::string_view key);
std::optional<std::uint32_t> rotation_index_of(std::string_view key);

// Entries by index. An index outside its table means the table's first entry, the same
// fallback the settings file uses, so a stray index can never read past the end.
const SceneEntry& scene_at(std::size_t index);
const TimeMode& time_mode_at(std::size_t index);
const RotationMode& rotation_at(std::size_t index);

}  // namespace kumiro
