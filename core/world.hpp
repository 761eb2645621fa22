#pragma once
// The host of exactly one scene, with its font, notes and album.
#include <cstdint>
#include <expected>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/album.hpp"
#include "core/album_key.hpp"
#include "core/draw.hpp"
#include "core/scene.hpp"
#include "core/text.hpp"

namespace kumiro {

// The one-line messages shown at the top of the scene; only the oldest shows.
struct Note {
    std::string text;
    double age = 0;
};

class Notes {
public:
    void push(std::string_view text);
    // Ages the oldest note and drops it once it has shown long enough.
    void age(double seconds);
    // `top` is the highest row the box may slide to: 0 for the top of the scene, lower while
    // something the host draws covers the top.
    void draw(DrawList& list, const Font& font, double width, double top = 0) const;
    [[nodiscard]] const std::vector<Note>& items() const { return m_items; }

private:
    std::vector<Note> m_items;
};

class World {
public:
    // Opens "street", "reef", "pop" or "fractals"; any other key fails.
    static std::expected<World, std::string> open(std::string_view key, const Loader& loader,
                                                  const std::filesystem::path& assets,
                                                  std::uint64_t seed);
    // Hosts a scene that was built elsewhere (tests, tools).
    static World host(std::string key, std::unique_ptr<Scene> scene, const Loader& loader);

    void update(double seconds);
    void draw(DrawList& list);
    void input(const Input& event);
    void toggle_album();
    // A key for the open album (the shell decides which keys those are).
    void album_key(AlbumKey key);
    void call_a_friend(std::uint64_t seed);
    // A note from the host, shown like the scene's own.
    void note(std::string_view text) { m_notes.push(text); }
    // The host draws a band of this many scene pixels over the top of the scene (0: none);
    // notes start below it so none hides under it.
    void set_covered_top(double rows) { m_covered_top = rows; }

    [[nodiscard]] Scene& scene() { return *m_scene; }
    [[nodiscard]] const Scene& scene() const { return *m_scene; }
    [[nodiscard]] const std::vector<std::string>& image_names() const { return m_images; }
    [[nodiscard]] const std::string& key() const { return m_key; }
    [[nodiscard]] bool album_open() const { return m_album.is_open(); }
    // The scene is calm and nothing of the world's own moves over it (a note, the album).
    [[nodiscard]] bool calm() const {
        return m_scene->calm() && m_notes.items().empty() && !m_album.is_open();
    }
    [[nodiscard]] double calm_rate() const { return m_scene->calm_rate(); }
    [[nodiscard]] double longest_step() const {
        // Notes and the album step with the scene.
        return m_scene->longest_step();
    }
    [[nodiscard]] bool renaming() const { return m_album.renaming(); }
    [[nodiscard]] const Album& album() const { return m_album; }
    [[nodiscard]] const Notes& notes() const { return m_notes; }
    [[nodiscard]] const std::optional<Font>& font() const { return m_font; }

private:
    World() = default;

    std::string m_key;
    std::vector<std::string> m_images;
    Notes m_notes;
    Album m_album;
    std::unique_ptr<Scene> m_scene;
    std::optional<Font> m_font;
    double m_covered_top = 0;
};

}  // namespace kumiro
