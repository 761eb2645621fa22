#include "core/world.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/scenes.hpp"

namespace kumiro {
namespace {

// A note shows for this long, then the next one takes its place.
constexpr double note_seconds = 4.5;
constexpr double note_fade_out = 0.6;
constexpr double note_fade_in = 0.25;

constexpr std::uint32_t label_shadow = rgb(16, 24, 40);
constexpr std::uint32_t label_colour = rgb(255, 246, 226);
constexpr std::uint32_t note_text_colour = rgb(255, 240, 226);

// Widths are whole pixels; a scene is at most a few thousand wide, but keep the conversion
// defined for any value.
std::int32_t whole_pixels(double v) {
    if (!(v > std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    if (!(v < std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return std::int32_t(v);
}

}  // namespace

void Notes::push(std::string_view text) {
    if (text.empty()) return;
    for (const Note& note : m_items)
        if (note.text == text) return;
    m_items.push_back(Note{std::string(text), 0});
}

void Notes::age(double seconds) {
    if (m_items.empty()) return;
    m_items.front().age += seconds;
    if (m_items.front().age > note_seconds) m_items.erase(m_items.begin());
}

void Notes::draw(DrawList& list, const Font& font, double width, double top_limit) const {
    if (m_items.empty()) return;
    const Note& note = m_items.front();
    const double a = note.age;
    // Fades in over its first quarter second and out over its last 0.6 seconds.
    const double f =
        std::clamp(std::min((note_seconds - a) / note_fade_out, a / note_fade_in), 0.0, 1.0);

    const std::vector<std::string> lines = font.wrap(note.text, whole_pixels(width - 40));
    std::int32_t widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, font.width(line));
    const double box_w = double(widest) + 12;
    const double box_h = 10.0 * double(lines.size()) + 4;
    const double left = std::round((width - box_w) / 2);
    // Slides down as it fades in, starting no higher than the top it is given.
    const double top = std::ceil(std::max(top_limit, 0.0)) + 5 - 3 * (1 - f);

    // Two overlapping rectangles leave the four corner pixels out, so the box looks rounded.
    const std::uint8_t box_alpha = byte_of(200 * f);
    list.push_back(Draw::fill(30, 24, 40, box_alpha, left + 1, top, box_w - 2, box_h));
    list.push_back(Draw::fill(30, 24, 40, box_alpha, left, top + 1, box_w, box_h - 2));

    const std::uint8_t text_alpha = byte_of(255 * f);
    double y = top + 2;
    for (const std::string& line : lines) {
        font.draw(list, line, note_text_colour, text_alpha, (width - font.width(line)) / 2, y);
        y += 10;
    }
}

std::expected<World, std::string> World::open(std::string_view key, const Loader& loader,
                                              const std::filesystem::path& /*assets*/,
                                              std::uint64_t seed) {
    // The loader already reads relative to the assets folder; the folder itself is kept in
    // the signature for callers that want to name it in messages.
    auto scene = make_scene(key, loader, seed);
    if (!scene) return std::unexpected(std::move(scene.error()));
    return host(std::string(key), std::move(*scene), loader);
}

World World::host(std::string key, std::unique_ptr<Scene> scene, const Loader& loader) {
    World world;
    world.m_key = std::move(key);
    world.m_scene = std::move(scene);
    world.m_images = world.m_scene->images();
    // The font picture comes after the scene's own pictures. A missing or broken font is not
    // worth refusing the scene for: the world then runs without text overlays.
    if (auto text = loader("sprites/font.json")) {
        if (auto font = Font::from_json(*text, std::uint32_t(world.m_images.size()))) {
            world.m_font = std::move(*font);
            world.m_images.emplace_back("sprites/font.png");
        }
    }
    return world;
}

void World::update(double seconds) {
    m_scene->update(seconds);
    while (auto news = m_scene->news()) m_notes.push(*news);
    // A note waits while the album covers it, so the user still gets to read it.
    if (!m_album.is_open()) m_notes.age(seconds);
    m_album.advance(seconds);
}

void World::draw(DrawList& list) {
    m_scene->draw(list);
    if (!m_font) return;
    const Size size = m_scene->size();
    const double w = size.width;
    if (m_album.is_open()) {
        // The album covers the scene, so no labels or notes show while it is open.
        m_album.draw(list, *m_font, *m_scene, w, size.height);
        return;
    }
    for (const Label& label : m_scene->labels()) {
        const double text_w = m_font->width(label.text);
        // Keep a pixel of margin at both edges; a label wider than the scene starts at 1.
        const double right = w - text_w - 1;
        const double x = std::max(std::min(std::round(label.x - text_w / 2), right), 1.0);
        const double y = std::max(std::round(label.y - LABEL_RISE), 1.0);
        m_font->draw(list, label.text, label_shadow, 170, x + 1, y + 1);
        m_font->draw(list, label.text, label_colour, 255, x, y);
    }
    m_notes.draw(list, *m_font, w, m_covered_top);
}

void World::input(const Input& event) {
    if (m_album.is_open()) {
        // Only clicks reach the album (and only when there is a font to draw it with); the
        // scene hears nothing while the album covers it.
        const bool click = event.kind == InputKind::Click || event.kind == InputKind::DoubleClick;
        if (click && m_font) {
            const Size size = m_scene->size();
            m_album.click(*m_scene, m_notes, *m_font, event.x, event.y, size.width, size.height);
        }
        return;
    }
    m_scene->input(event);
}

void World::toggle_album() {
    if (m_album.is_open()) {
        m_album.close_all();
        return;
    }
    // A drag in progress ends before the page covers the scene.
    m_scene->input(Input{InputKind::Leave, 0, 0});
    if (const auto last = m_scene->last_friend())
        m_album.show(*m_scene, *last);
    else
        m_album.open_fresh();
}

void World::album_key(AlbumKey key) {
    if (m_album.is_open()) m_album.key(key, *m_scene, m_notes);
}

void World::call_a_friend(std::uint64_t seed) {
    const std::vector<Card> cards = m_scene->friends();
    if (cards.empty()) {
        m_notes.push("No friends here yet. Double-click someone to make friends.");
        return;
    }
    const Card& card = cards[seed % cards.size()];
    m_notes.push(m_scene->call(card.id));
}

}  // namespace kumiro
