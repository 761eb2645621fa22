/*
 * Looks entries up in the fixed scene, time-mode and rotation tables: by key when reading
 * settings, by index for menus and commands. Two shared templates do the work for all three
 * tables.
 */
#include "app/rules/tables.hpp"

namespace kumiro {
namespace {

template <typename Table>
std::optional<std::uint32_t> index_of(const Table& table, std::string_view key) {
    // A linear scan returns the first entry whose key matches exactly.
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].key == key) return static_cast<std::uint32_t>(i);
    }
    return std::nullopt;
}

template <typename Table>
const auto& entry_at(const Table& table, std::size_t index) {
    // An index past the end falls back to entry 0, e.g. scene_at(7) gives "street"; each table is
    // non-empty, so table[0] exists.
    return index < table.size() ? table[index] : table[0];
}

}  // namespace

std::optional<std::uint32_t> scene_index_of(std::string_view key) {
    return index_of(SCENES, key);
}
std::optional<std::uint32_t> time_mode_index_of(std::string_view key) {
    return index_of(TIME_MODES, key);
}
std::optional<std::uint32_t> rotation_index_of(std::string_view key) {
    return index_of(ROTATIONS, key);
}

const SceneEntry& scene_at(std::size_t index) {
    return entry_at(SCENES, index);
}
const TimeMode& time_mode_at(std::size_t index) {
    return entry_at(TIME_MODES, index);
}
const RotationMode& rotation_at(std::size_t index) {
    return entry_at(ROTATIONS, index);
}

}  // namespace kumiro
