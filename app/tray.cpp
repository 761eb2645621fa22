#include "app/tray.hpp"

#include "app/rules/command_queue.hpp"

namespace kumiro {
namespace {

SDL_Surface* surface_of(IconPicture& icon) {
    return SDL_CreateSurfaceFrom(int(icon.width), int(icon.height), SDL_PIXELFORMAT_ABGR8888,
                                 icon.pixels.data(), int(icon.width) * 4);
}

void SDLCALL clicked(void* code, SDL_TrayEntry*) {
    on_click(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(code)));
}

}  // namespace

Tray::Tray(IconPicture icon, const std::vector<MenuEntry>& menu) : m_icon(std::move(icon)) {
    SDL_Surface* surface = surface_of(m_icon);
    m_tray = SDL_CreateTray(surface, "Kumiro");
    SDL_DestroySurface(surface);
    if (m_tray == nullptr) return;
    SDL_CreateTrayMenu(m_tray);
    rebuild(menu);
}

Tray::~Tray() {
    if (m_tray != nullptr) SDL_DestroyTray(m_tray);
}

void Tray::add_entries(SDL_TrayMenu* menu, const std::vector<MenuEntry>& entries) {
    for (const MenuEntry& item : entries) {
        SDL_TrayEntryFlags flags = SDL_TRAYENTRY_BUTTON;
        if (item.kind == EntryKind::Checkbox)
            flags = SDL_TRAYENTRY_CHECKBOX | (item.checked ? SDL_TRAYENTRY_CHECKED : 0u);
        if (item.kind == EntryKind::Submenu) flags = SDL_TRAYENTRY_SUBMENU;
        const char* label = item.kind == EntryKind::Separator ? nullptr : item.label.c_str();
        SDL_TrayEntry* entry = SDL_InsertTrayEntryAt(menu, -1, label, flags);
        if (entry == nullptr) continue;
        if (item.code != 0)
            SDL_SetTrayEntryCallback(entry, clicked,
                                     reinterpret_cast<void*>(std::uintptr_t{item.code}));
        if (item.kind == EntryKind::Checkbox) m_checkable.emplace_back(item.code, entry);
        if (item.kind == EntryKind::Submenu) {
            if (SDL_TrayMenu* sub = SDL_CreateTraySubmenu(entry)) add_entries(sub, item.children);
        }
    }
}

void Tray::rebuild(const std::vector<MenuEntry>& menu) {
    if (m_tray == nullptr) return;
    SDL_TrayMenu* root = SDL_GetTrayMenu(m_tray);
    if (root == nullptr) return;
    int count = 0;
    const SDL_TrayEntry** entries = SDL_GetTrayEntries(root, &count);
    // Copy first: removing entries changes the list SDL handed out.
    std::vector<SDL_TrayEntry*> old;
    for (int i = 0; entries != nullptr && i < count; ++i)
        old.push_back(const_cast<SDL_TrayEntry*>(entries[i]));
    for (SDL_TrayEntry* e : old) SDL_RemoveTrayEntry(e);
    m_checkable.clear();
    add_entries(root, menu);
}

void Tray::apply(const std::vector<CheckMark>& marks) {
    for (const CheckMark& mark : marks)
        for (const auto& [code, entry] : m_checkable)
            if (code == mark.code) SDL_SetTrayEntryChecked(entry, mark.checked);
}

void Tray::change_icon(IconPicture icon) {
    if (m_tray == nullptr) return;
    SDL_Surface* surface = surface_of(icon);
    SDL_SetTrayIcon(m_tray, surface);
    SDL_DestroySurface(surface);
    m_icon = std::move(icon);
}

}  // namespace kumiro
