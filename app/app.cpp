#include "app/app.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "app/cheatsheet.hpp"
#include "app/rules/keys.hpp"
#include "app/platform.hpp"
#include "app/rules/clock.hpp"
#include "app/rules/command_queue.hpp"
#include "app/rules/files.hpp"
#include "app/rules/frame_rate.hpp"
#include "app/rules/scale.hpp"
#include "app/rules/tables.hpp"
#include "app/rules/window_place.hpp"
#include "core/utf8.hpp"

namespace kumiro {
namespace {

constexpr double save_every = 30;       // seconds between automatic scene saves

double now_seconds() { return double(SDL_GetTicksNS()) / 1e9; }

// Nanoseconds since the Unix epoch, 1 before it: seeds and the random action.
std::uint64_t epoch_nanoseconds() {
    SDL_Time t = 0;
    if (!SDL_GetCurrentTime(&t) || t < 1) return 1;
    return std::uint64_t(t);
}

LocalTime local_time() {
    SDL_Time t = 0;
    SDL_DateTime dt{};
    if (!SDL_GetCurrentTime(&t) || !SDL_TimeToDateTime(t, &dt, true))
        return fallback_local_time();
    return local_time_from(DateTime{dt.year, dt.month, dt.day, dt.hour, dt.minute, dt.second,
                                    dt.nanosecond, dt.day_of_week});
}

// SDL's error text, with invalid UTF-8 replaced so it prints cleanly.
// Restores the scene from its saved text. A text the scene could only partly read (or not at
// all) is kept aside as "{}.bad" first, so the next save cannot overwrite what was lost.
void restore_scene(Scene& scene, const std::optional<std::filesystem::path>& prefs,
                   std::string_view key, const std::string& text) {
    if (!scene.restore(text) || !prefs) return;
    const std::string name = scene_file_name(key);
    if (auto kept = write_file(*prefs, fmt::format("{}.bad", name), text); !kept)
        std::fprintf(stderr, "can't keep the damaged %s: %s\n", name.c_str(),
                     kept.error().c_str());
}

std::string sdl_error() {
    return sanitized_utf8(SDL_GetError());
}

std::optional<std::filesystem::path> preferences_folder() {
    char* path = SDL_GetPrefPath("quillworth", "Wendmere");
    if (path == nullptr) return std::nullopt;
    std::filesystem::path folder(path);
    SDL_free(path);
    return folder;
}

// Reads files under the assets folder for the scenes. Errors name the full path and why.
Loader assets_loader(const std::filesystem::path& assets) {
    return [assets](std::string_view relative) -> std::expected<std::string, std::string> {
        const std::filesystem::path full = assets / std::filesystem::path(relative);
        std::ifstream in(full, std::ios::binary);
        if (!in) return std::unexpected(full.string() + ": " + std::strerror(errno));
        std::ostringstream text;
        text << in.rdbuf();
        if (in.bad()) return std::unexpected(full.string() + ": read error");
        return text.str();
    };
}

std::filesystem::path executable_folder() {
    const char* base = SDL_GetBasePath();  // owned by SDL, ends with a separator
    return base != nullptr ? std::filesystem::path(base) : std::filesystem::current_path();
}

}  // namespace

std::expected<std::filesystem::path, std::string> find_assets() {
    const std::filesystem::path here = executable_folder();
    const std::filesystem::path candidates[] = {
        here / ".." / "Resources" / "assets",
        here / "assets",
        // Installed under any prefix: <prefix>/bin/kumiro beside <prefix>/share/kumiro/assets.
        // The folder fixed at build time alone would miss a package installed under /usr or a
        // tree installed somewhere else than the build was configured for.
        here / ".." / "share" / "kumiro" / "assets",
        std::filesystem::path(KUMIRO_DATA_ASSETS),
    };
    for (const auto& folder : candidates) {
        std::error_code error;
        if (std::filesystem::is_regular_file(folder / "scene" / "scene.json", error))
            return folder.lexically_normal();
    }
    return std::unexpected("Can't find the art. Run scripts/build_app.sh (it builds into build/) first.");
}

std::expected<std::unique_ptr<App>, std::string> App::start(std::filesystem::path assets) {
    std::unique_ptr<App> app(new App());
    app->m_assets = std::move(assets);
    app->m_loader = assets_loader(app->m_assets);
    app->m_prefs = preferences_folder();

    // Settings: the in-memory copy is the authority from here on. A preferences folder without
    // a settings file is a first start.
    std::error_code no_folder;
    const bool first_start =
        app->m_prefs && !std::filesystem::exists(*app->m_prefs / SETTINGS_FILE, no_folder) &&
        !no_folder;
    const auto settings_file = read_file(app->m_prefs.value_or(""), SETTINGS_FILE);
    app->m_settings = settings_file ? parse_settings(*settings_file) : Settings{};

    // The first scene, falling back to the street.
    app->m_scene = std::min(app->m_settings.scene, LAST_SCENE);
    auto world = World::open(SCENES[app->m_scene].key, app->m_loader, app->m_assets,
                             epoch_nanoseconds());
    if (!world) {
        std::fprintf(stderr, "can't open %s: %s\n", std::string(SCENES[app->m_scene].key).c_str(),
                     world.error().c_str());
        app->m_scene = 0;
        world = World::open(SCENES[0].key, app->m_loader, app->m_assets, epoch_nanoseconds());
        if (!world) return std::unexpected(world.error());
    }
    app->m_world = std::make_unique<World>(std::move(*world));
    const Size size = app->m_world->scene().size();

    // The window: borderless, transparent, on top, no task-bar entry.
    float scale = clamp_scale(app->m_settings.scale);
    const WindowPoints points = initial_window_points(size, scale);
    app->m_window = SDL_CreateWindow(
        "Kumiro", points.width, points.height,
        SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIGH_PIXEL_DENSITY |
            SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_UTILITY | SDL_WINDOW_TRANSPARENT);
    if (app->m_window == nullptr) return std::unexpected("SDL_CreateWindow: " + sdl_error());
    app->m_renderer = create_renderer(app->m_window);
    if (app->m_renderer == nullptr) return std::unexpected("SDL_CreateRenderer: " + sdl_error());
    platform::configure_window(app->m_window);

    // A saved position is used only when the window's centre lands on a display.
    if (const auto& at = app->m_settings.position) {
        const SDL_Point centre{at->x + points.width / 2, at->y + points.height / 2};
        SDL_Rect bounds{};
        const SDL_DisplayID display = SDL_GetDisplayForPoint(&centre);
        if (display != 0 && SDL_GetDisplayBounds(display, &bounds) &&
            SDL_PointInRect(&centre, &bounds))
            SDL_SetWindowPosition(app->m_window, at->x, at->y);
    }
    // Where the window opens is the user's place until they drag it elsewhere.
    if (int x = 0, y = 0; SDL_GetWindowPosition(app->m_window, &x, &y))
        app->m_place.choose({x, y});
    app->place_window(points.width, points.height);
    SDL_ShowWindow(app->m_window);

    auto loaded = app->m_frame.textures.load(app->m_renderer, app->m_assets,
                                             app->m_world->image_names());
    if (!loaded) return std::unexpected(loaded.error());

    IconPicture icon = scene_icon(app->m_world->scene(), app->m_assets).value_or(plain_icon());
    app->m_actions = app->m_world->scene().actions();
    app->m_slot = rotation_slot(local_time(), app->m_settings.rotate);

    // The hour reaches the scene before its saved friends do: who comes back depends on it.
    app->tick_clock();
    app->m_last_scene_text =
        read_file(app->m_prefs.value_or(""), scene_file_name(app->m_world->key()));
    if (app->m_last_scene_text)
        restore_scene(app->m_world->scene(), app->m_prefs, app->m_world->key(),
                      *app->m_last_scene_text);

    const double now = now_seconds();
    app->m_last_frame = now;
    app->m_next_save = now + save_every;
    app->m_welcome = Welcome(first_start, now);

    app->m_steps = scale_steps(SDL_GetWindowDisplayScale(app->m_window));
    const float step = app->m_steps.empty() ? scale : app->m_steps[nearest_step(app->m_steps, scale)];
    app->m_settings.scale = scale;

    // The pop-up menu draws with the pixel font, in a renderer of its own.
    if (auto json = app->m_loader("sprites/font.json")) {
        if (auto font = Font::from_json(*json, 0)) app->m_menu_font = std::move(*font);
    }

    menu_scales().set(app->m_steps);
    app->m_menu_model = build_menu(app->menu_state());
    app->m_tray.emplace(std::move(icon), app->m_menu_model);

    Scene& scene = app->m_world->scene();
    scene.set_density(app->m_settings.people);
    scene.set_panning(app->m_panning);
    app->tick_clock();

    if (step != scale) {
        app->m_settings.scale = step;
        app->resize_to_scale();
        // Saved before the menu is touched: whatever the platform's menu does, the choice stays.
        app->save_settings();
        app->rebuild_menu();
    }
    // The settings file now exists: the welcome is this start's alone, even if the program
    // does not get to save at exit.
    if (first_start) app->save_settings();
    return app;
}

App::~App() {
    m_menu.reset();
    m_tray.reset();
    m_frame.release();
    if (m_renderer != nullptr) SDL_DestroyRenderer(m_renderer);
    if (m_window != nullptr) SDL_DestroyWindow(m_window);
}

void App::finish() {
    save_settings();
    save_scene();
}

MenuState App::menu_state() const {
    MenuState state;
    state.scene = m_scene;
    state.rotation = m_settings.rotate;
    state.time = m_settings.time;
    state.people = m_settings.people;
    state.scale = m_settings.scale;
    state.steps = m_steps;
    state.scene_size = m_world->scene().size();
    state.panning = m_panning;
    state.paused = m_paused;
    state.status = m_status;
    state.actions = m_actions;
    return state;
}

void App::rebuild_menu() {
    menu_scales().set(m_steps);
    m_menu_model = build_menu(menu_state());
    if (m_tray) m_tray->rebuild(m_menu_model);
}

void App::mark(const Command& command, bool on) {
    const auto marks = set_checked(m_menu_model, command, on);
    if (m_tray) m_tray->apply(marks);
}

void App::resize_to_scale() {
    const WindowPoints points = window_points(m_world->scene().size(), m_settings.scale);
    SDL_SetWindowSize(m_window, points.width, points.height);
    m_shadow_pending = true;
    // Placed with the size just asked for: the size read back at once can still be the old
    // one, which would place a larger window as if it were small.
    place_window(points.width, points.height);
    SDL_SyncWindow(m_window);
    // The window system may have given another size than the one asked for.
    int w = 0, h = 0;
    if (SDL_GetWindowSize(m_window, &w, &h) && (w != points.width || h != points.height))
        place_window(w, h);
}

void App::place_window(int width, int height) {
    int x = 0, y = 0;
    if (!SDL_GetWindowPosition(m_window, &x, &y)) return;
    const ScreenCorner corner = m_place.chosen().value_or(ScreenCorner{x, y});
    // The display the window is meant for is the one under the user's place.
    const SDL_Rect wanted{corner.x, corner.y, width, height};
    const SDL_DisplayID display = SDL_GetDisplayForRect(&wanted);
    SDL_Rect bounds{};
    if (display == 0 || !SDL_GetDisplayUsableBounds(display, &bounds)) return;
    const ScreenRect at =
        m_place.fit({x, y}, width, height, {bounds.x, bounds.y, bounds.w, bounds.h});
    // Set even when it reads the same: the position read back may lag a move still on its way.
    SDL_SetWindowPosition(m_window, at.x, at.y);
}

void App::save_settings() {
    Settings saved = m_settings;
    saved.scene = m_scene;
    // A move asked for a moment ago may still be on its way through the window system; the
    // position saved is the one the window ends up at.
    SDL_SyncWindow(m_window);
    // Wayland tells a client nothing of where its window is (SDL answers 0, 0): the position
    // saved earlier stays, rather than the window jumping to the corner next time.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool placed_by_us = !(driver && std::string_view(driver) == "wayland");
    int x = 0, y = 0;
    if (placed_by_us && SDL_GetWindowPosition(m_window, &x, &y))
        saved.position = WindowPosition{x, y};
    if (m_prefs) tell(SETTINGS_FILE, write_file(*m_prefs, SETTINGS_FILE, settings_text(saved)));
}

void App::tell(std::string_view name, const std::expected<void, std::string>& saved) {
    if (const auto line = m_save_notices.after(name, saved))
        std::fprintf(stderr, "%s\n", line->c_str());
}

void App::save_scene() {
    auto text = m_world->scene().save();
    if (!text) return;
    if (m_last_scene_text && *m_last_scene_text == *text) return;
    if (!m_prefs) return;
    // The remembered text follows the file, so a failed write is tried again next time.
    const std::string name = scene_file_name(m_world->key());
    const auto saved = write_file(*m_prefs, name, *text);
    tell(name, saved);
    if (saved) m_last_scene_text = std::move(*text);
}

void App::tick_clock() { set_clock(m_world->scene()); }

void App::set_clock(Scene& scene) const {
    const SimulatedTime t = simulated_time(local_time(), m_settings.time);
    scene.set_hour(t.hour);
    scene.set_calendar(t.calendar);
}

void App::open_scene(std::uint64_t requested) {
    const std::uint32_t index = scene_index(requested);
    const std::string_view key = SCENES[index].key;
    auto world = World::open(key, m_loader, m_assets, epoch_nanoseconds());
    if (!world) {
        std::fprintf(stderr, "can't open %s: %s\n", std::string(key).c_str(),
                     world.error().c_str());
        return;
    }
    // Textures first, so a picture that cannot be loaded leaves the current scene whole.
    Textures fresh;
    if (auto loaded = fresh.load(m_renderer, m_assets, world->image_names()); !loaded) {
        std::fprintf(stderr, "can't open %s: %s\n", std::string(key).c_str(),
                     loaded.error().c_str());
        return;
    }
    save_scene();
    set_clock(world->scene());
    m_last_scene_text = read_file(m_prefs.value_or(""), scene_file_name(world->key()));
    if (m_last_scene_text)
        restore_scene(world->scene(), m_prefs, world->key(), *m_last_scene_text);
    m_world = std::make_unique<World>(std::move(*world));
    m_scene = index;
    std::swap(m_frame.textures, fresh);
    m_frame.canvases.clear();
    m_frame.invalidate();

    m_actions = m_world->scene().actions();
    m_gestures.reset();
    Scene& scene = m_world->scene();
    scene.set_density(m_settings.people);
    scene.set_panning(m_panning);
    tick_clock();
    resize_to_scale();
    // Saved before the menu is touched: whatever the platform's menu does, the choice stays.
    save_settings();
    rebuild_menu();
    if (auto icon = scene_icon(scene, m_assets); icon && m_tray) m_tray->change_icon(std::move(*icon));
}

bool App::run(const Command& command) {
    Scene& scene = m_world->scene();
    switch (command.kind) {
        case CommandKind::Scale:
            m_settings.scale = command.scale;
            resize_to_scale();
            save_settings();
            mark(command, true);
            break;
        case CommandKind::Time:
            m_settings.time = command.index;
            tick_clock();
            mark(command, true);
            save_settings();
            break;
        case CommandKind::People:
            m_settings.people = std::clamp(command.index, FEWEST_PEOPLE, MOST_PEOPLE);
            scene.set_density(m_settings.people);
            mark(command, true);
            save_settings();
            break;
        case CommandKind::Scene: open_scene(command.index); break;
        case CommandKind::NextScene: open_scene(std::uint64_t(m_scene) + 1); break;
        case CommandKind::Rotate:
            m_settings.rotate = command.index;
            m_slot = rotation_slot(local_time(), m_settings.rotate);
            mark(command, true);
            save_settings();
            break;
        case CommandKind::Action:
            if (command.index < m_actions.size()) scene.act(m_actions[command.index].key);
            break;
        case CommandKind::Panning:
            m_panning = !m_panning;
            scene.set_panning(m_panning);
            mark(command, m_panning);
            break;
        case CommandKind::Pause:
            m_paused = !m_paused;
            mark(command, m_paused);
            break;
        case CommandKind::Status:
            m_status = !m_status;
            mark(command, m_status);
            break;
        case CommandKind::CheatSheet:
            show_cheat_sheet(SCENES[m_scene].title, scene.guide());
            break;
        case CommandKind::Album: m_world->toggle_album(); break;
        case CommandKind::CallFriend: m_world->call_a_friend(epoch_nanoseconds() >> 8); break;
        case CommandKind::Quit: return false;
    }
    return true;
}

// ---- pointer gestures ----

PointF App::window_size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    return PointF{float(w), float(h)};
}

Point App::scene_point(PointF window_point) const {
    return to_scene(window_point, window_size(), m_world->scene().size());
}

void App::send(InputKind kind, double x, double y) { m_world->input(Input{kind, x, y}); }

void App::welcome(double now) {
    if (m_welcome.done()) return;
    const bool quiet = m_world->notes().items().empty() && !m_world->album_open();
    if (const auto text = m_welcome.next(now, m_world->key(), quiet)) m_world->note(*text);
}

void App::pop_up_menu() {
    m_menu.reset();
    const platform::GlobalPoint g = platform::global_mouse();
    const platform::WindowPosition at = platform::window_position(m_window);
    // Whole font pixels keep the text crisp; beyond twice the size the menu only grows.
    const int zoom = std::max(1, int(std::lround(std::min(m_settings.scale, 2.0f))));
    m_menu = MenuWindow::open(m_window, SDL_FPoint{g.x - float(at.x), g.y - float(at.y)},
                              m_menu_model, m_menu_font, m_assets / "sprites" / "font.png", zoom);
}

void App::apply(const GestureEffects& effects) {
    for (const Input& input : effects.to_world) m_world->input(input);
    if (effects.move_window) {
        m_place.choose({effects.move_window->x, effects.move_window->y});
        SDL_SetWindowPosition(m_window, effects.move_window->x, effects.move_window->y);
    }
    if (effects.save_settings) save_settings();
    if (effects.pop_up_menu) pop_up_menu();
}

namespace {
// When the platform saw the event, on the same clock as now_seconds(). Gestures are timed by
// their events: a loop kept busy by a long frame then still tells a quick drag from a hold.
double event_seconds(Uint64 timestamp) {
    return timestamp != 0 ? double(timestamp) / 1e9 : now_seconds();
}

MouseButton button_of(std::uint8_t button) {
    if (button == SDL_BUTTON_LEFT) return MouseButton::Left;
    if (button == SDL_BUTTON_RIGHT) return MouseButton::Right;
    return MouseButton::Other;
}
}  // namespace

void App::press(const SDL_MouseButtonEvent& button) {
    // X11 reports each press where it happened. The pointer's position now can be far from
    // it when the loop was busy with a frame, which would turn a quick drag into a click.
    const PointF p{button.x, button.y};
    const Point s = scene_point(p);
    const bool control = (SDL_GetModState() & SDL_KMOD_CTRL) != 0;
    const MouseButton which = button_of(button.button);
    const bool on = which == MouseButton::Left && m_world->scene().has_character(s.x, s.y);
    apply(m_gestures.press(which, control, p, s, on, event_seconds(button.timestamp)));
}

void App::motion(const SDL_MouseMotionEvent& event) {
    // A press that was already held long enough when this motion happened is a hold first.
    apply(m_gestures.hold_timer(event_seconds(event.timestamp)));
    const PointF p{event.x, event.y};
    const platform::WindowPosition at = platform::window_position(m_window);
    const WindowPosition window{at.x, at.y};
    PointF global;
    if (const auto* pressed = std::get_if<Pressed>(&m_gestures.state())) {
        // A window move is anchored at the spot that was pressed, not at wherever the pointer
        // is by the time this event is handled: a loop busy with a frame handles a quick
        // drag's events late and would otherwise lose all of it.
        global = PointF{float(at.x) + pressed->window_point.x, float(at.y) + pressed->window_point.y};
    } else {
        const platform::GlobalPoint g = platform::global_mouse();
        global = PointF{g.x, g.y};
    }
    apply(m_gestures.motion(p, scene_point(p), global, window));
}

void App::release(const SDL_MouseButtonEvent& button) {
    const double when = event_seconds(button.timestamp);
    apply(m_gestures.hold_timer(when));
    apply(m_gestures.release(button_of(button.button), button.clicks, when));
}

// ---- keys ----

namespace {

PhysicalKey physical_of(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_0: return PhysicalKey::Digit0;
        case SDL_SCANCODE_1: return PhysicalKey::Digit1;
        case SDL_SCANCODE_2: return PhysicalKey::Digit2;
        case SDL_SCANCODE_3: return PhysicalKey::Digit3;
        case SDL_SCANCODE_4: return PhysicalKey::Digit4;
        case SDL_SCANCODE_5: return PhysicalKey::Digit5;
        case SDL_SCANCODE_6: return PhysicalKey::Digit6;
        case SDL_SCANCODE_7: return PhysicalKey::Digit7;
        case SDL_SCANCODE_8: return PhysicalKey::Digit8;
        case SDL_SCANCODE_9: return PhysicalKey::Digit9;
        case SDL_SCANCODE_MINUS: return PhysicalKey::Minus;
        case SDL_SCANCODE_KP_MINUS: return PhysicalKey::KeypadMinus;
        case SDL_SCANCODE_EQUALS: return PhysicalKey::Equals;
        case SDL_SCANCODE_KP_PLUS: return PhysicalKey::KeypadPlus;
        case SDL_SCANCODE_LEFTBRACKET: return PhysicalKey::LeftBracket;
        case SDL_SCANCODE_RIGHTBRACKET: return PhysicalKey::RightBracket;
        case SDL_SCANCODE_SLASH: return PhysicalKey::Slash;
        case SDL_SCANCODE_SPACE: return PhysicalKey::Space;
        case SDL_SCANCODE_TAB: return PhysicalKey::Tab;
        case SDL_SCANCODE_LEFT: return PhysicalKey::Left;
        case SDL_SCANCODE_RIGHT: return PhysicalKey::Right;
        case SDL_SCANCODE_UP: return PhysicalKey::Up;
        case SDL_SCANCODE_DOWN: return PhysicalKey::Down;
        case SDL_SCANCODE_ESCAPE: return PhysicalKey::Escape;
        case SDL_SCANCODE_RETURN: return PhysicalKey::Return;
        case SDL_SCANCODE_KP_ENTER: return PhysicalKey::KeypadEnter;
        case SDL_SCANCODE_BACKSPACE: return PhysicalKey::Backspace;
        case SDL_SCANCODE_DELETE: return PhysicalKey::Delete;
        default: return PhysicalKey::Other;
    }
}

KeyPress key_press(const SDL_KeyboardEvent& key) {
    KeyPress press;
    press.physical = physical_of(key.scancode);
    // The character the key types without Shift, in the user's own layout.
    const SDL_Keycode code = SDL_GetKeyFromScancode(key.scancode, SDL_KMOD_NONE, false);
    press.character = (code & SDLK_SCANCODE_MASK) != 0 ? 0 : char32_t(code);
    press.shift = (key.mod & SDL_KMOD_SHIFT) != 0;
    press.control = (key.mod & SDL_KMOD_CTRL) != 0;
    press.option = (key.mod & SDL_KMOD_ALT) != 0;
    press.command = (key.mod & SDL_KMOD_GUI) != 0;
    return press;
}

}  // namespace

ShortcutState App::shortcut_state() const {
    ShortcutState state;
    state.scene = m_scene;
    state.time = m_settings.time;
    state.people = m_settings.people;
    state.scale = m_settings.scale;
    state.steps = m_steps;
    state.actions = m_actions.size();
    state.now_ns = epoch_nanoseconds();
    return state;
}

bool App::key_down(const SDL_KeyboardEvent& key) {
    sync_typing();
    const KeyPress pressed = key_press(key);
    // The character itself comes as text (SDL_EVENT_TEXT_INPUT), composed as the user typed it.
    if (m_typing && typed_as_text(pressed, m_world->renaming())) return true;
    const KeyRoute route = route_key_down(
        pressed, m_world->album_open(), m_world->renaming(), shortcut_state(),
        [this](Key k, bool shift) { return m_world->scene().key(k, true, shift); });
    switch (route.kind) {
        case KeyRoute::Kind::Ignored:
        case KeyRoute::Kind::TakenByScene: return true;
        case KeyRoute::Kind::ToAlbum:
            // What an album key changes (a name, a friend let go) is saved at once.
            m_world->album_key(route.album);
            save_scene();
            return true;
        case KeyRoute::Kind::RunCommand: return run(route.command);
        case KeyRoute::Kind::ShowMenu:
            send(InputKind::Leave);
            pop_up_menu();
            return true;
    }
    return true;
}

void App::typed(const SDL_TextInputEvent& text) {
    sync_typing();
    if (!m_typing || text.text == nullptr) return;
    const std::vector<AlbumKey> keys = typed_text(text.text);
    for (const AlbumKey k : keys) m_world->album_key(k);
    if (!keys.empty()) save_scene();
}

void App::sync_typing() {
    const bool want = m_world && m_world->album_open() && m_world->renaming();
    if (want == m_typing) return;
    if (want) {
        m_typing = SDL_StartTextInput(m_window);
    } else {
        SDL_StopTextInput(m_window);
        m_typing = false;
    }
}

void App::key_up(const SDL_KeyboardEvent& key) {
    const KeyPress press = key_press(key);
    if (auto k = scene_key_up(press, m_world->album_open()))
        (void)m_world->scene().key(*k, false, press.shift);
}

bool App::handle(const SDL_Event& event) {
    if (event.type == SDL_EVENT_QUIT) return false;
    if (m_menu) {
        const bool taken = m_menu->handle(event, SDL_GetWindowID(m_window));
        if (m_menu->closed()) m_menu.reset();
        if (taken) return true;
    }
    const SDL_WindowID main = SDL_GetWindowID(m_window);
    if (event.type >= SDL_EVENT_KEY_DOWN && event.type < SDL_EVENT_JOYSTICK_AXIS_MOTION)
        m_last_input = now_seconds();  // keys, text, the pointer and its wheel
    switch (event.type) {
        case SDL_EVENT_WINDOW_MOUSE_LEAVE:
            if (event.window.windowID == main) apply(m_gestures.leave());
            return true;
        case SDL_EVENT_MOUSE_BUTTON_DOWN:
            if (event.button.windowID == main) press(event.button);
            return true;
        case SDL_EVENT_MOUSE_MOTION:
            if (event.motion.windowID == main) motion(event.motion);
            return true;
        case SDL_EVENT_MOUSE_BUTTON_UP: release(event.button); return true;
        case SDL_EVENT_KEY_DOWN: return key_down(event.key);
        case SDL_EVENT_KEY_UP: key_up(event.key); return true;
        case SDL_EVENT_TEXT_INPUT: typed(event.text); return true;
        default: return true;
    }
}

// ---- the loop ----

namespace {
// Events after which the window's picture must be drawn again even if nothing in it changed.
bool loses_picture(const SDL_Event& event) {
    switch (event.type) {
        case SDL_EVENT_WINDOW_EXPOSED:
        case SDL_EVENT_WINDOW_SHOWN:
        case SDL_EVENT_WINDOW_RESIZED:
        case SDL_EVENT_WINDOW_PIXEL_SIZE_CHANGED:
        case SDL_EVENT_WINDOW_DISPLAY_CHANGED:
        case SDL_EVENT_WINDOW_DISPLAY_SCALE_CHANGED:
        case SDL_EVENT_WINDOW_RESTORED:
        case SDL_EVENT_RENDER_TARGETS_RESET:
        case SDL_EVENT_RENDER_DEVICE_RESET: return true;
        default: return false;
    }
}
}  // namespace

void App::watch_window(const SDL_Event& event) {
    if (!loses_picture(event)) return;
    m_frame.invalidate();
    m_display_rate = 0;  // read again: the window may be on another display
}

double App::display_rate() {
    if (m_display_rate <= 0) {
        const SDL_DisplayMode* mode = SDL_GetCurrentDisplayMode(SDL_GetDisplayForWindow(m_window));
        m_display_rate = mode != nullptr && mode->refresh_rate > 0 ? double(mode->refresh_rate)
                                                                   : FALLBACK_DISPLAY_RATE;
    }
    return m_display_rate;
}

std::expected<void, std::string> App::render_frame() {
    FrameRequest request;
    SDL_GetRenderOutputSize(m_renderer, &request.output_width, &request.output_height);
    request.pixel_density = SDL_GetWindowPixelDensity(m_window);
    request.show_status = m_status;
    request.paused = m_paused && !m_world->album_open();
    request.keeps_pixels = keeps_pixels(m_renderer);
    auto presented = m_frame.render(m_renderer, request, *m_world, m_list);
    if (!presented) return std::unexpected(presented.error());
    return {};
}

Motion App::motion() const {
    if (m_world->scene().wants_full_frame_rate()) return Motion::Fast;
    const bool quiet = now_seconds() - m_last_input > CALM_AFTER_INPUT && !m_menu;
    return quiet && m_world->calm() ? Motion::Calm : Motion::Steady;
}

std::expected<void, std::string> App::loop() {
    for (;;) {
        const bool dragging = std::holds_alternative<Holding>(m_gestures.state());
        const double interval =
            frame_interval(motion(), dragging, display_rate(), m_world->calm_rate());
        SDL_Event event;
        bool got = false;
        if (m_paused) {
            got = SDL_WaitEventTimeout(&event, std::int32_t(PAUSED_WAKE * 1000));
        } else {
            // Rounded up: a frame a little late costs nothing, while waking early would spin
            // through the last millisecond.
            const double left_ms = std::ceil((m_last_frame + interval - now_seconds()) * 1000);
            if (left_ms > 0)
                got = SDL_WaitEventTimeout(&event, std::int32_t(std::min(left_ms, 2147483647.0)));
        }
        if (got) watch_window(event);
        bool keep = !got || handle(event);
        while (keep && SDL_PollEvent(&event)) {
            watch_window(event);
            keep = handle(event);
        }
        if (!keep) return {};
        for (const Command& command : menu_commands().take())
            if (!run(command)) return {};
        sync_typing();
        if (m_menu) m_menu->draw();

        apply(m_gestures.hold_timer(now_seconds()));
        if (rotation_due(local_time(), m_settings.rotate, !m_gestures.idle(), m_slot))
            open_scene(std::uint64_t(m_scene) + 1);

        const double now = now_seconds();
        if (now > m_next_save) {
            m_next_save = now + save_every;
            save_scene();
        }
        if (m_paused && !m_world->album_open()) {
            // The picture as it stands, dimmed under the pause mark: drawn once when the pause
            // begins (or the album closes over it, or the window needs it again), and then
            // nothing until the pause ends, whatever the pointer does meanwhile.
            if (!m_frame.shows_pause())
                if (auto drawn = render_frame(); !drawn) return drawn;
            m_last_frame = now;
            continue;
        }
        if (now - m_last_frame < interval) continue;
        tick_clock();
        welcome(now);
        const std::uint32_t steps = update_steps(now - m_last_frame, m_world->longest_step());
        for (std::uint32_t i = 0; i < steps; ++i) m_world->update((now - m_last_frame) / steps);
        if (auto drawn = render_frame(); !drawn) return drawn;
        if (m_shadow_pending) {
            m_shadow_pending = false;
            platform::refresh_shadow(m_window);
        }
        m_last_frame = now;
    }
}

}  // namespace kumiro
