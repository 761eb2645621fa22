/*
 * Shows the menu as a stack of pop-up windows, one Level per open depth, each with its own window,
 * renderer, font texture, layout and a pointer into the entry tree held in m_entries. handle
 * matches each event to a level by window ID. Pointer moves and arrow keys go through hover, which
 * closes deeper levels and opens a submenu beside its row. Clicks and Enter go through choose.
 * Changes only mark a level dirty, and draw repaints those levels.
 */
#include "app/menu_window.hpp"

#include <algorithm>
#include <cmath>

#include "app/rules/command_queue.hpp"

namespace kumiro {
namespace {

constexpr std::int32_t pad = MENU_PAD;

}  // namespace

// Entries are moved into m_entries before the root level opens, because each Level points into
// that vector and its children. A zoom below 1 becomes 1. Returns nullptr if the root window or
// renderer cannot be made.
std::unique_ptr<MenuWindow> MenuWindow::open(SDL_Window* parent, SDL_FPoint at,
                                             std::vector<MenuEntry> entries,
                                             const std::optional<Font>& font,
                                             const std::filesystem::path& font_picture,
                                             int zoom) {
    std::unique_ptr<MenuWindow> menu(new MenuWindow());
    menu->m_entries = std::move(entries);
    menu->m_font = font;
    menu->m_font_picture = font_picture;
    menu->m_zoom = std::max(zoom, 1);
    if (!menu->open_level(parent, at, menu->m_entries)) return nullptr;
    return menu;
}

MenuWindow::~MenuWindow() { close_from(0); }

bool MenuWindow::open_level(SDL_Window* parent, SDL_FPoint at,
                            const std::vector<MenuEntry>& entries) {
    Level level;
    level.entries = &entries;
    // Without a font, text is measured at 8 pixels per byte and rows are 8 high, the size of SDL's
    // debug text.
    const auto width_of = [this](std::string_view text) -> std::int32_t {
        return m_font ? m_font->width(printable(text, *m_font)) : std::int32_t(text.size() * 8);
    };
    level.layout = lay_out(entries, m_font ? m_font->height() : 8, width_of);
    // The layout is in font pixels and the window is that size times the zoom: a 60 by 40 layout
    // at zoom 2 opens 120 by 80.
    level.window = SDL_CreatePopupWindow(parent, int(std::lround(at.x)), int(std::lround(at.y)),
                                         level.layout.width * m_zoom,
                                         level.layout.height * m_zoom, SDL_WINDOW_POPUP_MENU);
    if (level.window == nullptr) return false;
    level.renderer = create_renderer(level.window);
    if (level.renderer == nullptr) {
        SDL_DestroyWindow(level.window);
        return false;
    }
    // A font picture that fails to load leaves font_texture null, and draw_level then hands
    // draw_all no textures.
    if (m_font) {
        auto texture = load_texture(level.renderer, m_font_picture);
        if (texture) level.font_texture = *texture;
    }
    m_levels.push_back(level);
    draw_level(m_levels.back());
    SDL_ShowWindow(level.window);
    return true;
}

// Pops levels from the deepest up to and including index from. A from of 0 removes the root too
// and marks the whole menu closed.
void MenuWindow::close_from(std::size_t from) {
    while (m_levels.size() > from) {
        Level& level = m_levels.back();
        SDL_DestroyTexture(level.font_texture);
        SDL_DestroyRenderer(level.renderer);
        SDL_DestroyWindow(level.window);
        m_levels.pop_back();
    }
    if (from == 0) m_closed = true;
}

std::optional<std::size_t> MenuWindow::level_of(SDL_WindowID id) const {
    for (std::size_t i = 0; i < m_levels.size(); ++i)
        if (SDL_GetWindowID(m_levels[i].window) == id) return i;
    return std::nullopt;
}

// A new hovered row closes every deeper level, since they belonged to the old row. A submenu opens
// only when asked and when no deeper level is open yet, so further motion over the same row keeps
// its child.
void MenuWindow::hover(std::size_t index, std::optional<std::size_t> row, bool open_submenu) {
    Level& level = m_levels[index];
    const bool changed = level.hover != row;
    if (changed) {
        level.hover = row;
        level.dirty = true;
        close_from(index + 1);
    }
    if (!row || !open_submenu || m_levels.size() > index + 1) return;
    const MenuEntry& entry = (*level.entries)[*row];
    if (entry.kind != EntryKind::Submenu || entry.children.empty()) return;
    // The child is placed relative to this level's window, pad in from its right edge and pad
    // above the row, in window points after zoom.
    const SDL_FPoint beside{float((level.layout.width - pad) * m_zoom),
                            float((level.layout.rows[*row].y - pad) * m_zoom)};
    const std::vector<MenuEntry>& children = entry.children;
    open_level(level.window, beside, children);
}

// A submenu entry opens its child and hovers the row step_row picks going down from no hover. A
// separator does nothing. Any other entry closes the whole menu, and first sends its code unless
// the code is 0.
void MenuWindow::choose(std::size_t index, std::size_t row) {
    const MenuEntry& entry = (*m_levels[index].entries)[row];
    if (entry.kind == EntryKind::Submenu) {
        hover(index, row, true);
        if (m_levels.size() > index + 1) {
            Level& child = m_levels[index + 1];
            child.hover = step_row(*child.entries, std::nullopt, +1);
            child.dirty = true;
        }
        return;
    }
    if (entry.kind == EntryKind::Separator) return;
    // The same queue as the status-bar menu: the frame loop runs it next pass.
    if (entry.code != 0) on_click(entry.code);
    close_from(0);
}

bool MenuWindow::handle(const SDL_Event& event, SDL_WindowID main_window) {
    if (m_closed) return false;
    switch (event.type) {
        case SDL_EVENT_MOUSE_MOTION: {
            const auto index = level_of(event.motion.windowID);
            // Motion outside the menu counts as handled only over the main window.
            if (!index) return event.motion.windowID == main_window;
            const Level& level = m_levels[*index];
            hover(*index,
                  row_at(level.layout, *level.entries, event.motion.x / float(m_zoom),
                         event.motion.y / float(m_zoom)),
                  true);
            return true;
        }
        case SDL_EVENT_MOUSE_BUTTON_DOWN: {
            // A press anywhere but on the menu closes it, and does nothing else.
            if (!level_of(event.button.windowID)) close_from(0);
            return true;
        }
        case SDL_EVENT_MOUSE_BUTTON_UP: {
            const auto index = level_of(event.button.windowID);
            if (!index) return true;
            const Level& level = m_levels[*index];
            const auto row = row_at(level.layout, *level.entries, event.button.x / float(m_zoom),
                                    event.button.y / float(m_zoom));
            if (row) choose(*index, *row);
            return true;
        }
        case SDL_EVENT_KEY_DOWN: {
            // Keys act on the deepest open level. One always exists here, because closing level 0
            // sets m_closed.
            const std::size_t deepest = m_levels.size() - 1;
            Level& level = m_levels[deepest];
            switch (event.key.key) {
                case SDLK_DOWN:
                case SDLK_UP:
                    hover(deepest, step_row(*level.entries, level.hover,
                                            event.key.key == SDLK_DOWN ? +1 : -1),
                          false);
                    break;
                case SDLK_RIGHT:
                    if (level.hover && (*level.entries)[*level.hover].kind == EntryKind::Submenu)
                        choose(deepest, *level.hover);
                    break;
                case SDLK_LEFT:
                    // Left never closes the root, but Escape at depth 0 closes the whole menu.
                    if (deepest > 0) close_from(deepest);
                    break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    if (level.hover) choose(deepest, *level.hover);
                    break;
                case SDLK_ESCAPE:
                    close_from(deepest);
                    break;
                default: break;
            }
            // The level that is now deepest is repainted, since the key may have closed the level
            // that had the hover.
            if (!m_levels.empty()) m_levels.back().dirty = true;
            return true;
        }
        case SDL_EVENT_KEY_UP:
            return true;
        case SDL_EVENT_WINDOW_MOUSE_LEAVE: {
            // Leaving a level forgets its hover, unless that row's submenu is open.
            const auto index = level_of(event.window.windowID);
            if (index && m_levels.size() == *index + 1) hover(*index, std::nullopt, false);
            return index.has_value();
        }
        default: return false;
    }
}

void MenuWindow::draw() {
    for (Level& level : m_levels)
        if (level.dirty) draw_level(level);
}

// draw_menu fills the reused m_list with glyph draws and returns the plain text entries. Those are
// drawn after it with SDL's debug text, each in its own colour.
void MenuWindow::draw_level(Level& level) {
    level.dirty = false;
    m_list.clear();
    const std::vector<MenuText> plain =
        draw_menu(m_list, level.layout, *level.entries, level.hover, m_font ? &*m_font : nullptr);
    SDL_Renderer* r = level.renderer;
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    // The menu's font was read with image number 0: its glyphs index this one texture.
    SDL_Texture* const textures[] = {level.font_texture};
    const float density = SDL_GetWindowPixelDensity(level.window);
    // Zoom 2 on a display of density 2 gives a scale of 4. A reported density of 0 counts as 1.
    const double scale = double(m_zoom) * double(density > 0 ? density : 1);
    (void)draw_all(r, std::span<SDL_Texture* const>(textures, level.font_texture ? 1 : 0),
                   m_no_canvases, nullptr, m_list, scale);
    // Debug text positions are in layout pixels, so the renderer scale is set for them and put
    // back to 1 before presenting.
    SDL_SetRenderScale(r, float(scale), float(scale));
    for (const MenuText& p : plain) {
        // Red is in the low byte: 0x00FF8040 gives red 0x40, green 0x80 and blue 0xFF.
        SDL_SetRenderDrawColor(r, std::uint8_t(p.colour & 0xFF), std::uint8_t((p.colour >> 8) & 0xFF),
                               std::uint8_t((p.colour >> 16) & 0xFF), 255);
        SDL_RenderDebugText(r, float(p.x), float(p.y), p.text.c_str());
    }
    SDL_SetRenderScale(r, 1, 1);
    SDL_RenderPresent(r);
}

}  // namespace kumiro
