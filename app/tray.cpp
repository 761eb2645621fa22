/*
 * Keeps an SDL status-bar tray in step with a menu model. The constructor makes the icon and an
 * empty root menu, then `rebuild` edits the platform menu in place using the list that
 * `tray_edits` computes from the shown model and the new one; each edit reaches its submenu by an
 * index path. After editing, `m_shown` becomes the new model and `m_checkable` is gathered again
 * by walking the platform menu and the model side by side. A click passes the entry's code to
 * `on_click` through the callback's user pointer, and `apply` sets check marks by code.
 */
#include "app/tray.hpp"

#include <span>

#include "app/rules/command_queue.hpp"
#include "app/rules/tray_edits.hpp"

namespace kumiro {
namespace {

// The surface borrows the icon's pixels rather than copying them; the pitch is 4 bytes per ABGR
// pixel times the width.
SDL_Surface* surface_of(IconPicture& icon) {
    return SDL_CreateSurfaceFrom(int(icon.width), int(icon.height), SDL_PIXELFORMAT_ABGR8888,
                                 icon.pixels.data(), int(icon.width) * 4);
}

// The entry's code travels as the callback's user pointer and is cast back through `uintptr_t`.
void SDLCALL clicked(void* code, SDL_TrayEntry*) {
    on_click(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(code)));
}

// Code 0 means no callback, so such entries are not clickable.
void set_code(SDL_TrayEntry* entry, std::uint32_t code) {
    if (code != 0)
        SDL_SetTrayEntryCallback(entry, clicked, reinterpret_cast<void*>(std::uintptr_t{code}));
}

// Out-of-range positions return null, so callers skip the edit.
SDL_TrayEntry* entry_at(SDL_TrayMenu* menu, std::size_t i) {
    int count = 0;
    const SDL_TrayEntry** entries = SDL_GetTrayEntries(menu, &count);
    if (entries == nullptr || i >= std::size_t(count)) return nullptr;
    return const_cast<SDL_TrayEntry*>(entries[i]);
}

// The menu that holds the entry at `path` (its last position is the entry's own).
SDL_TrayMenu* menu_of(SDL_TrayMenu* root, std::span<const std::size_t> path) {
    SDL_TrayMenu* menu = root;
    // For path {2,0,5} this goes to root entry 2, then entry 0 of its submenu, and returns that
    // menu; 5 is the entry's own position. A path of length one or zero returns root.
    for (std::size_t i = 0; menu != nullptr && i + 1 < path.size(); ++i) {
        SDL_TrayEntry* entry = entry_at(menu, path[i]);
        menu = entry == nullptr ? nullptr : SDL_GetTraySubmenu(entry);
    }
    return menu;
}

}  // namespace

Tray::Tray(IconPicture icon, const std::vector<MenuEntry>& menu) : m_icon(std::move(icon)) {
    SDL_Surface* surface = surface_of(m_icon);
    m_tray = SDL_CreateTray(surface, "Kumiro");
    SDL_DestroySurface(surface);
    // With no tray host, nothing else is created: `present()` is false and every later call
    // returns early.
    if (m_tray == nullptr) return;
    // `rebuild` needs this root; `SDL_GetTrayMenu` would otherwise return null and nothing would
    // be built.
    SDL_CreateTrayMenu(m_tray);
    rebuild(menu);
}

Tray::~Tray() {
    if (m_tray != nullptr) SDL_DestroyTray(m_tray);
}

void Tray::insert_entry(SDL_TrayMenu* menu, int at, const MenuEntry& item) {
    SDL_TrayEntryFlags flags = SDL_TRAYENTRY_BUTTON;
    if (item.kind == EntryKind::Checkbox)
        flags = SDL_TRAYENTRY_CHECKBOX | (item.checked ? SDL_TRAYENTRY_CHECKED : 0u);
    if (item.kind == EntryKind::Submenu) flags = SDL_TRAYENTRY_SUBMENU;
    // Separators get a null label; children are appended in order with -1.
    const char* label = item.kind == EntryKind::Separator ? nullptr : item.label.c_str();
    SDL_TrayEntry* entry = SDL_InsertTrayEntryAt(menu, at, label, flags);
    if (entry == nullptr) return;
    set_code(entry, item.code);
    if (item.kind == EntryKind::Submenu) {
        if (SDL_TrayMenu* sub = SDL_CreateTraySubmenu(entry))
            for (const MenuEntry& child : item.children) insert_entry(sub, -1, child);
    }
}

// Assumes the platform entries sit at the same positions as the model's, and stops at the first
// missing one.
void Tray::find_checkable(SDL_TrayMenu* menu, const std::vector<MenuEntry>& entries) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SDL_TrayEntry* entry = entry_at(menu, i);
        if (entry == nullptr) return;
        if (entries[i].kind == EntryKind::Checkbox) m_checkable.emplace_back(entries[i].code, entry);
        if (entries[i].kind == EntryKind::Submenu) {
            if (SDL_TrayMenu* sub = SDL_GetTraySubmenu(entry)) find_checkable(sub, entries[i].children);
        }
    }
}

void Tray::rebuild(const std::vector<MenuEntry>& menu) {
    if (m_tray == nullptr) return;
    SDL_TrayMenu* root = SDL_GetTrayMenu(m_tray);
    if (root == nullptr) return;
    // A menu whose submenus would have to go keeps what it shows: the marks still follow.
    const auto edits = tray_edits(m_shown, menu);
    if (!edits) return;
    for (const TrayEdit& e : *edits) {
        SDL_TrayMenu* holder = menu_of(root, e.at);
        if (holder == nullptr || e.at.empty()) continue;
        const std::size_t i = e.at.back();
        switch (e.kind) {
            case TrayEdit::Kind::Insert: insert_entry(holder, int(i), e.entry); break;
            case TrayEdit::Kind::Remove:
                if (SDL_TrayEntry* entry = entry_at(holder, i)) SDL_RemoveTrayEntry(entry);
                break;
            case TrayEdit::Kind::Update:
                if (SDL_TrayEntry* entry = entry_at(holder, i)) {
                    if (e.entry.kind != EntryKind::Separator)
                        SDL_SetTrayEntryLabel(entry, e.entry.label.c_str());
                    if (e.entry.kind == EntryKind::Checkbox)
                        SDL_SetTrayEntryChecked(entry, e.entry.checked);
                    set_code(entry, e.entry.code);
                }
                break;
        }
    }
    m_shown = menu;
    // Removed entries leave dangling pointers, so the list is rebuilt from the edited menu.
    m_checkable.clear();
    find_checkable(root, m_shown);
}

namespace {

void remember_mark(std::vector<MenuEntry>& entries, const CheckMark& mark) {
    for (MenuEntry& entry : entries) {
        // Every checkbox with the code is updated, at any depth, so duplicate codes all follow the
        // mark.
        if (entry.kind == EntryKind::Checkbox && entry.code == mark.code) entry.checked = mark.checked;
        remember_mark(entry.children, mark);
    }
}

}  // namespace

void Tray::apply(const std::vector<CheckMark>& marks) {
    // What is shown is remembered, so the next update compares against the real marks.
    for (const CheckMark& mark : marks) remember_mark(m_shown, mark);
    for (const CheckMark& mark : marks)
        for (const auto& [code, entry] : m_checkable)
            if (code == mark.code) SDL_SetTrayEntryChecked(entry, mark.checked);
}

void Tray::change_icon(IconPicture icon) {
    if (m_tray == nullptr) return;
    SDL_Surface* surface = surface_of(icon);
    SDL_SetTrayIcon(m_tray, surface);
    SDL_DestroySurface(surface);
    // `m_icon` is replaced only after SDL has the new surface, so the old pixels outlive their
    // use.
    m_icon = std::move(icon);
}

}  // namespace kumiro
