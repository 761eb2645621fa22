#include "app/menu_window.hpp"

#include <algorithm>
#include <cmath>

#include "app/rules/command_queue.hpp"

namespace kumiro {
namespace {

constexpr std::int32_t pad = MENU_PAD;
constexpr std::int32_t label_x = MENU_LABEL_X;

constexpr std::uint32_t paper = rgb(252, 246, 234);
constexpr std::uint32_t ink = rgb(48, 38, 52);
constexpr std::uint32_t hint_ink = rgb(138, 116, 124);
constexpr std::uint32_t hover_paper = rgb(222, 116, 70);
constexpr std::uint32_t hover_ink = rgb(255, 250, 240);
constexpr std::uint32_t border = rgb(86, 64, 80);
constexpr std::uint32_t rule = rgb(222, 208, 196);

void fill(DrawList& list, std::uint32_t colour, double x, double y, double w, double h) {
    list.push_back(Draw::fill(std::uint8_t(colour & 0xFF), std::uint8_t((colour >> 8) & 0xFF),
                              std::uint8_t((colour >> 16) & 0xFF), 255, x, y, w, h));
}

// A little tick, drawn in pixels so it never depends on the font having one.
void tick(DrawList& list, std::uint32_t colour, double x, double y) {
    const int shape[][2] = {{0, 3}, {1, 4}, {2, 5}, {3, 4}, {4, 3}, {5, 2}, {6, 1}};
    for (const auto& p : shape) fill(list, colour, x + p[0], y + p[1], 1, 2);
}

// A right-pointing triangle for entries that open a submenu.
void arrow(DrawList& list, std::uint32_t colour, double x, double y) {
    for (int i = 0; i < 4; ++i) fill(list, colour, x + i, y + i, 1, 7 - 2 * i);
}

}  // namespace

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
    const auto width_of = [this](std::string_view text) -> std::int32_t {
        return m_font ? m_font->width(printable(text, *m_font)) : std::int32_t(text.size() * 8);
    };
    level.layout = lay_out(entries, m_font ? m_font->height() : 8, width_of);
    level.window = SDL_CreatePopupWindow(parent, int(std::lround(at.x)), int(std::lround(at.y)),
                                         level.layout.width * m_zoom,
                                         level.layout.height * m_zoom, SDL_WINDOW_POPUP_MENU);
    if (level.window == nullptr) return false;
    level.renderer = SDL_CreateRenderer(level.window, nullptr);
    if (level.renderer == nullptr) {
        SDL_DestroyWindow(level.window);
        return false;
    }
    if (m_font) {
        auto texture = load_texture(level.renderer, m_font_picture);
        if (texture) level.font_texture = *texture;
    }
    m_levels.push_back(level);
    draw_level(m_levels.back());
    SDL_ShowWindow(level.window);
    return true;
}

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
    const SDL_FPoint beside{float((level.layout.width - pad) * m_zoom),
                            float((level.layout.rows[*row].y - pad) * m_zoom)};
    const std::vector<MenuEntry>& children = entry.children;
    open_level(level.window, beside, children);
}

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

void MenuWindow::draw_level(Level& level) {
    level.dirty = false;
    m_list.clear();
    const MenuLayout& lay = level.layout;
    fill(m_list, border, 0, 0, lay.width, lay.height);
    fill(m_list, paper, 1, 1, lay.width - 2, lay.height - 2);
    struct Plain {
        std::string text;
        std::uint32_t colour;
        double x, y;
    };
    std::vector<Plain> plain;  // text for SDL's debug font when the pixel font is missing
    const std::int32_t text_h = m_font ? m_font->height() : 8;
    for (std::size_t i = 0; i < level.entries->size(); ++i) {
        const MenuEntry& e = (*level.entries)[i];
        const auto& row = lay.rows[i];
        if (e.kind == EntryKind::Separator) {
            fill(m_list, rule, 4, row.y + 2, lay.width - 8, 1);
            continue;
        }
        const bool lit = level.hover == i;
        if (lit) fill(m_list, hover_paper, 2, row.y, lay.width - 4, row.height);
        const std::uint32_t text_ink = lit ? hover_ink : ink;
        const double text_y = row.y + (row.height - text_h) / 2;
        if (e.kind == EntryKind::Checkbox && e.checked)
            tick(m_list, text_ink, 3, row.y + (row.height - 9) / 2);
        if (e.kind == EntryKind::Submenu)
            arrow(m_list, text_ink, lay.width - 9, row.y + (row.height - 7) / 2);
        const LabelParts parts = split_label(e.label);
        if (m_font) {
            m_font->draw(m_list, printable(parts.name, *m_font), text_ink, 255, label_x, text_y);
            if (!parts.hint.empty())
                m_font->draw(m_list, printable(parts.hint, *m_font), lit ? hover_ink : hint_ink,
                             255, lay.shortcut_x, text_y);
        } else {
            plain.push_back({std::string(parts.name), text_ink, double(label_x), text_y});
            if (!parts.hint.empty())
                plain.push_back({std::string(parts.hint), hint_ink, double(lay.shortcut_x), text_y});
        }
    }
    SDL_Renderer* r = level.renderer;
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    // The menu's font was read with image number 0: its glyphs index this one texture.
    SDL_Texture* const textures[] = {level.font_texture};
    const float density = SDL_GetWindowPixelDensity(level.window);
    const double scale = double(m_zoom) * double(density > 0 ? density : 1);
    (void)draw_all(r, std::span<SDL_Texture* const>(textures, level.font_texture ? 1 : 0),
                   m_no_canvases, nullptr, m_list, scale);
    SDL_SetRenderScale(r, float(scale), float(scale));
    for (const Plain& p : plain) {
        SDL_SetRenderDrawColor(r, std::uint8_t(p.colour & 0xFF), std::uint8_t((p.colour >> 8) & 0xFF),
                               std::uint8_t((p.colour >> 16) & 0xFF), 255);
        SDL_RenderDebugText(r, float(p.x), float(p.y), p.text.c_str());
    }
    SDL_SetRenderScale(r, 1, 1);
    SDL_RenderPresent(r);
}

}  // namespace kumiro
