#pragma once
// One entry point per reader of outside input, shared by the fuzz targets (fuzz/targets) and
// the regression test that replays every input that ever crashed (tests/fixtures/fuzz). Each
// runs one input through its reader the way the program does and then uses what was read, so
// a fault anywhere on that path shows; it returns a description of a wrong result that no
// sanitizer would notice (a reader's message without its file's name, settings that do not
// read back the same, a saved file that is not JSON), or nothing.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/rules/settings.hpp"
#include "core/anim.hpp"
#include "core/assets.hpp"
#include "core/draw.hpp"
#include "core/json.hpp"
#include "core/pop/pop.hpp"
#include "core/reef/meta.hpp"
#include "core/reef/reef.hpp"
#include "core/rng.hpp"
#include "core/street/people.hpp"
#include "core/street/street.hpp"
#include "core/text.hpp"
#include "core/wardrobe.hpp"
#include "fuzz/shipped.hpp"

namespace kumiro::fuzz {

using Problem = std::optional<std::string>;

template <class T>
Problem unless_prefixed(const std::expected<T, std::string>& read, std::string_view prefix) {
    if (read || read.error().starts_with(prefix)) return std::nullopt;
    return "the message does not name its file: " + read.error();
}

// "settings.txt": whatever is read writes back and reads the same.
inline Problem settings(std::string_view text) {
    const Settings read = parse_settings(text);
    const std::string written = settings_text(read);
    if (parse_settings(written) != read) return "settings do not read back as written:\n" + written;
    return std::nullopt;
}

// A sprite sheet, "sprites/{name}.json": every animation played, every frame placed.
inline Problem sheet(std::string_view text) {
    const auto read = Sheet::from_json(text);
    if (!read) return unless_prefixed(read, "sprite sheet: ");
    for (const auto& [name, anim] : read->anims) {
        (void)read->duration(name);
        AnimPlayer player;
        player.start(name, anim::FromSheet{});
        for (int i = 0; i < 4; ++i) {
            player.update(*read, 0.07);
            (void)sprite(*read, 0, player.frame(*read), i % 2 == 1, 10.5, 20);
        }
    }
    for (const auto& [name, rect] : read->frames) {
        (void)sprite(*read, 1, name, false, 0, 0);
        (void)sprite(*read, 1, name, true, -3.5, 7);
    }
    return std::nullopt;
}

// The street's "scene/scene.json".
inline Problem street_scene(std::string_view text) {
    return unless_prefixed(SceneMeta::from_json(text), "scene.json: ");
}

// The reef's "reef/scene.json".
inline Problem reef_scene(std::string_view text) {
    return unless_prefixed(reef::ReefMeta::from_json(text), "reef/scene.json: ");
}

// The townsfolk, "sprites/people.json", read and checked as the street does before it reads
// each kind's sheet.
inline Problem people(std::string_view text) {
    const auto read = street::PeopleMeta::from_json(text);
    if (!read) return unless_prefixed(read, "people.json: ");
    return unless_prefixed(street::check_people(*read), "people.json: ");
}

// The pixel font, "sprites/font.json": measuring, drawing, bold and wrapping, of a line with
// accents and typographic marks and of the input's own bytes (names in saved files reach the
// font as they are).
inline Problem font(std::string_view text) {
    const auto read = Font::from_json(text, 3);
    if (!read) return unless_prefixed(read, "font.json: ");
    DrawList list;
    for (const std::string_view words :
         {std::string_view("Pip, a blue tang \xE2\x80\x94 caf\xC3\xA9 \xE2\x80\x9Chi\xE2\x80\x9D"),
          text.substr(0, 64)}) {
        (void)read->width(words);
        (void)read->bold_width(words);
        (void)read->draw(list, words, 0xFFFFFF, 255, 10.5, 20);
        (void)read->bold(list, words, 0x102030, 128, -4, 0);
        (void)read->wrap(words, 40);
        (void)read->wrap(words, -1);
    }
    return std::nullopt;
}

// A wardrobe, "sprites/{name}_parts.json": dressing and drawing as the reef and the street
// do, with first choices, last choices, weighted picks and a look saved before the wardrobe
// grew its dimensions, in every frame of every rig.
inline Problem wardrobe(std::string_view text) {
    const auto read = Wardrobe::from_json(text);
    if (!read) return unless_prefixed(read, "parts json: ");
    Wear wear;
    for (const Dimension& dim : read->dims)
        for (const std::string& choice : dim.choices) wear[dim.name].emplace_back(choice, 1.0);
    std::vector<std::uint32_t> image_numbers(read->images.size());
    std::iota(image_numbers.begin(), image_numbers.end(), 7u);
    const std::vector<Rgb> tints(5, Rgb{10, 20, 30});
    Rng rng(42);
    DrawList list;
    std::vector<Placed> placed;
    for (const auto& [rig, frames] : read->rigs) {
        Outfit last{rig, {}};
        for (const Dimension& dim : read->dims)
            last.choice.push_back(dim.choices.empty() ? 0 : std::uint32_t(dim.choices.size() - 1));
        const Outfit outfits[] = {read->outfit(rig, {}), last,
                                  read->choose(rng, rig, wear, {}, {}), Outfit{rig, {}}};
        for (const auto& [frame, rules] : frames.frames) {
            for (const Outfit& outfit : outfits) {
                read->pieces(outfit, frame, placed);
                read->draw(list, placed, 100, 50, false, tints, image_numbers);
                read->draw(list, placed, 100, 50, true, tints, image_numbers);
                list.clear();
            }
        }
    }
    return std::nullopt;
}

// A scene's saved file, restored into one scene opened once from the shipped assets, as the
// program restores its scene right after opening it; the scene then saves, shows and calls
// each friend and plays a frame, so what the file put into it is used too. The scene is kept
// from input to input (copying a whole street for each would slow fuzzing a hundredfold), so
// each input also meets what earlier ones left behind, as a long-running program would.
template <class SceneType, class Open>
Problem restore_into(Open open, std::string_view text) {
    static SceneType& scene = [&]() -> SceneType& {
        auto opened = open(shipped_loader());
        if (!opened) {
            std::fprintf(stderr, "can't open the scene from %s: %s\n", shipped_folder(),
                         opened.error().c_str());
            std::exit(2);
        }
        // Lives as long as the process.
        return *static_cast<SceneType*>(opened->release());
    }();
    (void)scene.restore(text);
    const auto saved = scene.save();
    if (saved && !parse_json(*saved))
        return "the restored scene saves text that is not JSON: " + *saved;
    DrawList list;
    for (const Card& card : scene.friends()) {
        scene.portrait(card.id, 0, 0, 48, 48, list);
        (void)scene.call(card.id);
    }
    scene.update(1.0 / 30);
    scene.draw(list);
    (void)scene.labels();
    (void)scene.status();
    (void)scene.save();
    return std::nullopt;
}

inline Problem street_restore(std::string_view text) {
    return restore_into<street::Street>(
        [](const Loader& loader) { return street::Street::create(loader, 7); }, text);
}

inline Problem reef_restore(std::string_view text) {
    return restore_into<reef::Reef>(
        [](const Loader& loader) { return reef::Reef::create(loader, 7); }, text);
}

// Bubble Pop's saved record: the best score and both players' ratings.
inline Problem pop_restore(std::string_view text) {
    return restore_into<pop::BubblePop>(
        [](const Loader& loader) { return pop::BubblePop::create(loader, 7); }, text);
}

using Entry = Problem (*)(std::string_view);

// By the name of the fuzz target, which is also the fixture folder's name.
inline const std::map<std::string, Entry, std::less<>>& entries() {
    static const std::map<std::string, Entry, std::less<>> all = {
        {"settings", settings},         {"sheet", sheet},
        {"street_scene", street_scene}, {"reef_scene", reef_scene},
        {"people", people},             {"font", font},
        {"wardrobe", wardrobe},         {"street_restore", street_restore},
        {"reef_restore", reef_restore}, {"pop_restore", pop_restore},
    };
    return all;
}

// The body of every fuzz target: a wrong result is a crash like any other.
inline int run(Entry entry, const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (const Problem problem = entry(input)) {
        std::fprintf(stderr, "%s\n", problem->c_str());
        std::abort();
    }
    return 0;
}

}  // namespace kumiro::fuzz
