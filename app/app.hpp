#pragma once
// The application object: start-up, the frame loop, scene switching, commands and saves.
// Everything here runs on the main thread.
#include <SDL3/SDL.h>

#include <cstdint>
#include <expected>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/gfx.hpp"
#include "app/rules/frame_rate.hpp"
#include "app/menu_window.hpp"
#include "app/rules/command.hpp"
#include "app/rules/files.hpp"
#include "app/rules/gestures.hpp"
#include "app/rules/keys.hpp"
#include "app/rules/menu.hpp"
#include "app/rules/settings.hpp"
#include "app/rules/welcome.hpp"
#include "app/rules/window_place.hpp"
#include "app/tray.hpp"
#include "core/world.hpp"

namespace kumiro {

// The assets folder: "../Resources/assets" beside the executable, then "assets", then the
// folder the build installs into. None: the message the program stops with.
std::expected<std::filesystem::path, std::string> find_assets();

class App {
public:
    // Start-up after SDL_Init: settings, world, window, renderer, textures, tray, saved state.
    static std::expected<std::unique_ptr<App>, std::string> start(std::filesystem::path assets);
    App(const App&) = delete;
    App& operator=(const App&) = delete;
    ~App();

    // Runs until Quit or the platform's quit event. An error is fatal (a texture failed).
    std::expected<void, std::string> loop();
    // Saves the settings and the scene and releases the window, renderer and tray.
    void finish();

    bool run(const Command& command);
    bool handle(const SDL_Event& event);
    void open_scene(std::uint64_t index);
    void save_scene();
    void save_settings();
    void tick_clock();
    // The hour and calendar of the chosen time mode, pushed to a scene.
    void set_clock(Scene& scene) const;

private:
    App() = default;

    std::expected<void, std::string> render_frame();
    // What the frame loop's rate follows: the scene's motion, and input a moment ago.
    Motion motion() const;
    // Marks the picture for drawing again after an event that loses it.
    void watch_window(const SDL_Event& event);
    // The display's refresh rate, read once per display.
    double display_rate();
    void rebuild_menu();
    MenuState menu_state() const;
    void mark(const Command& command, bool on);
    PointF window_size() const;
    Point scene_point(PointF window_point) const;
    void apply(const GestureEffects& effects);
    void press(const SDL_MouseButtonEvent& button);
    void motion(const SDL_MouseMotionEvent& motion);
    void release(const SDL_MouseButtonEvent& button);
    ShortcutState shortcut_state() const;
    void resize_to_scale();
    // Puts a window of this size at the user's place, moved only as far as it takes to stand
    // on its display (its top edge on it where it is larger than the display).
    void place_window(int width, int height);
    void pop_up_menu();
    bool key_down(const SDL_KeyboardEvent& key);
    void key_up(const SDL_KeyboardEvent& key);
    void typed(const SDL_TextInputEvent& text);
    // Text events are on exactly while a name is being typed in the album.
    void sync_typing();
    void send(InputKind kind, double x = 0, double y = 0);
    // Shows the first start's welcome notes as they fall due.
    void welcome(double now);
    // Writes the line a failed save of `name` calls for on standard error (once in a row).
    void tell(std::string_view name, const std::expected<void, std::string>& saved);

    std::filesystem::path m_assets;
    std::optional<std::filesystem::path> m_prefs;
    Loader m_loader;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::unique_ptr<World> m_world;
    std::uint32_t m_scene = 0;
    std::vector<Action> m_actions;
    Frame m_frame;
    DrawList m_list;
    std::optional<Tray> m_tray;
    std::unique_ptr<MenuWindow> m_menu;

    Settings m_settings;  // time, people, rotate and scale are the live values
    std::vector<float> m_steps;
    std::int64_t m_slot = 0;
    bool m_paused = false;
    bool m_panning = true;
    bool m_status = false;
    bool m_shadow_pending = true;
    bool m_typing = false;       // the platform's text events are on
    double m_display_rate = 0;   // 0 until read
    std::optional<std::string> m_last_scene_text;
    SaveNotices m_save_notices;
    Gestures m_gestures;
    WindowPlace m_place;  // where the user put the window, whatever size it has now
    Welcome m_welcome;
    std::vector<MenuEntry> m_menu_model;
    std::optional<Font> m_menu_font;
    double m_last_frame = 0;
    double m_last_input = 0;  // the last key or pointer event
    double m_next_save = 0;
    std::optional<std::string> m_fatal;  // a texture failure met inside an event handler
};

}  // namespace kumiro
