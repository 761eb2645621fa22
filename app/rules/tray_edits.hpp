#pragma once
// Bringing the status-bar menu the platform shows up to date with a new menu model by editing
// it in place. The platform's tray (SDL 3.2 on GTK) is fragile: removing an entry that carries
// a submenu corrupts it and can crash the program, so submenus are built once and only their
// contents change. Plain entries are relabelled, re-marked and re-coded where they stand;
// where the kind of an entry changes it is removed and the new one inserted at its place.
#include <cstddef>
#include <optional>
#include <vector>

#include "app/rules/menu.hpp"

namespace kumiro {

struct TrayEdit {
    enum class Kind : std::uint8_t {
        Update,  // the entry at `at` takes `entry`'s label, mark and code
        Remove,  // the entry at `at` goes
        Insert,  // `entry` is inserted at `at` (with its submenu, if it has one)
    };
    Kind kind = Kind::Update;
    std::vector<std::size_t> at;  // the position in the root menu, then in each submenu down
    MenuEntry entry;              // Update and Insert
};

// The edits, in the order they must be applied (positions are those at the moment each edit
// runs), that turn `shown` into `wanted`; none when that would remove or replace a submenu.
std::optional<std::vector<TrayEdit>> tray_edits(const std::vector<MenuEntry>& shown,
                                                const std::vector<MenuEntry>& wanted);

}  // namespace kumiro
