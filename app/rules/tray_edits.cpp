/*
 * Compares the shown and wanted menu trees position by position and collects the edits that turn
 * one into the other, descending into submenus with one shared path stack. Any change that would
 * remove or swap a submenu aborts the whole comparison, and tray_edits then answers none.
 */
#include "app/rules/tray_edits.hpp"

namespace kumiro {
namespace {

bool same_look(const MenuEntry& a, const MenuEntry& b) {
    return a.label == b.label && a.checked == b.checked && a.code == b.code;
}

bool edit(const std::vector<MenuEntry>& shown, const std::vector<MenuEntry>& wanted,
          std::vector<std::size_t>& path, std::vector<TrayEdit>& out) {
    // Copies the current path and appends i, so each edit carries its full position from the root.
    const auto at = [&path](std::size_t i) {
        std::vector<std::size_t> where = path;
        where.push_back(i);
        return where;
    };
    const std::size_t common = std::min(shown.size(), wanted.size());
    for (std::size_t i = 0; i < common; ++i) {
        const MenuEntry& old = shown[i];
        const MenuEntry& now = wanted[i];
        const bool old_sub = old.kind == EntryKind::Submenu;
        const bool new_sub = now.kind == EntryKind::Submenu;
        if (old_sub || new_sub) {
            // A submenu turning into a plain entry, or back, cannot be edited in place.
            if (!(old_sub && new_sub)) return false;
            if (old.label != now.label) out.push_back({TrayEdit::Kind::Update, at(i), now});
            // Pushed before and popped after the recursion, so later siblings see the same prefix.
            path.push_back(i);
            const bool ok = edit(old.children, now.children, path, out);
            path.pop_back();
            if (!ok) return false;
        } else if (old.kind != now.kind) {
            // Remove then insert at the same index, which leaves every later position unchanged.
            out.push_back({TrayEdit::Kind::Remove, at(i), {}});
            out.push_back({TrayEdit::Kind::Insert, at(i), now});
        } else if (!same_look(old, now)) {
            out.push_back({TrayEdit::Kind::Update, at(i), now});
        }
    }
    // Surplus entries go from the end backwards, so earlier positions stay put.
    for (std::size_t i = shown.size(); i-- > common;) {
        if (shown[i].kind == EntryKind::Submenu) return false;
        out.push_back({TrayEdit::Kind::Remove, at(i), {}});
    }
    // Inserts follow all removals at rising positions, e.g. shown 3 and wanted 5 insert at 3, then
    // 4.
    for (std::size_t i = common; i < wanted.size(); ++i)
        out.push_back({TrayEdit::Kind::Insert, at(i), wanted[i]});
    return true;
}

}  // namespace

std::optional<std::vector<TrayEdit>> tray_edits(const std::vector<MenuEntry>& shown,
                                                const std::vector<MenuEntry>& wanted) {
    std::vector<TrayEdit> out;
    std::vector<std::size_t> path;
    if (!edit(shown, wanted, path, out)) return std::nullopt;
    return out;
}

}  // namespace kumiro
