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
    void draw(DrawList& list, const Font& font, double width) const;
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
    void call_a_friend(std::uint64_t seed);

    [[nodiscard]] Scene& scene() { return *m_scene; }
    [[nodiscard]] const Scene& scene() const { return *m_scene; }
    [[nodiscard]] const std::vector<std::string>& image_names() const { return m_images; }
    [[nodiscard]] const std::string& key() const { return m_key; }
    [[nodiscard]] bool album_open() const { return m_album_open; }
    [[nodiscard]] bool renaming() const { return m_rename.has_value(); }
    [[nodiscard]] const Notes& notes() const { return m_notes; }
    [[nodiscard]] const std::optional<Font>& font() const { return m_font; }

private:
    World() = default;
    // Tests reach the album's open flag through this until the album itself arrives.
    friend struct WorldProbe;

    std::string m_key;
    std::vector<std::string> m_images;
    Notes m_notes;
    // The album arrives with the friends; until then it stays closed.
    bool m_album_open = false;
    std::optional<std::string> m_rename;
    double m_album_clock = 0;
    std::unique_ptr<Scene> m_scene;
    std::optional<Font> m_font;
};

}  // namespace kumiro
