// The species maker: real species from the preset tables, and made-up fish whose every
// choice is a draw from the reef's generator in a fixed order.
#include <algorithm>
#include <vector>

#include "core/reef/kinds_words.hpp"

namespace kumiro::reef {

namespace {

// The order must follow the Family enumerators, because family_name indexes this array by the
// enum's value and family_from_name casts a found index back into a Family.
constexpr std::array<std::string_view, family_count> family_names{
    "Fish", "Slug", "Crab", "Ray", "Squid", "Jelly", "Eel", "Shark", "Star"};

// How often a critter of a family is a real species when the tables have one.
double preset_chance(Family family) {
    // Slugs are never real species, even when the tables list a slug preset. Ray, Squid, Eel and
    // Shark are presets 70% of the time, and every other family, Fish included, 40%.
    switch (family) {
        case Family::Slug:
            return 0.0;
        case Family::Ray:
        case Family::Squid:
        case Family::Eel:
        case Family::Shark:
            return 0.7;
        default:
            return 0.4;
    }
}

// Uses the first table entry whose rig matches and draws one of its words. If no entry matches, it
// returns an empty word without drawing, so the generator does not advance.
std::string_view fish_body_word(Rng& rng, std::string_view rig) {
    for (const BodyWords& body : fish_body_words)
        if (body.rig == rig) return body.words[rng.below(body.words.size())];
    return {};
}

}  // namespace

// An out-of-range value cast into a Family gives an empty name instead of reading past the array.
std::string_view family_name(Family family) {
    const auto index = static_cast<std::size_t>(family);
    return index < family_names.size() ? family_names[index] : std::string_view{};
}

// The match is exact and case-sensitive: "Ray" gives Family::Ray, but "ray" gives nothing.
std::optional<Family> family_from_name(std::string_view name) {
    for (std::size_t i = 0; i < family_names.size(); ++i)
        if (family_names[i] == name) return static_cast<Family>(i);
    return std::nullopt;
}

// The trailing return is only reached by a value outside the three enumerators.
std::string_view marvel_name(Marvel marvel) {
    switch (marvel) {
        case Marvel::Glowing:
            return "Glowing";
        case Marvel::Golden:
            return "Golden";
        case Marvel::Ghost:
            return "Ghost";
    }
    return {};
}

// Starts from Temper's defaults and ignores unknown words. A later word overrides an earlier one
// on the same field, so "fast slow" gives a speed of 0.6, and an empty string gives the default
// temper.
Temper temper_of(std::string_view words) {
    Temper temper;
    std::size_t at = 0;
    while (at < words.size()) {
        const auto is_blank = [](char c) {
            return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
        };
        while (at < words.size() && is_blank(words[at])) ++at;
        std::size_t end = at;
        while (end < words.size() && !is_blank(words[end])) ++end;
        // Trailing blanks leave an empty last word, which matches nothing and changes nothing.
        const std::string_view word = words.substr(at, end - at);
        at = end;
        if (word == "school")
            temper.schools = true;
        else if (word == "curious")
            temper.curious = 0.8;
        else if (word == "shy")
            temper.shy = 0.85;
        else if (word == "fast")
            temper.speed = 1.5;
        else if (word == "slow")
            temper.speed = 0.6;
        else if (word == "territorial")
            temper.territorial = true;
        else if (word == "grazer")
            temper.grazer = true;
        else if (word == "percher")
            temper.percher = true;
        else if (word == "puffs")
            temper.puffs = true;
        else if (word == "night")
            temper.nocturnal = true;
    }
    return temper;
}

// Copies every view into owned strings. A slot named twice appends to the same list, since
// kind.wear[slot] finds the existing entry. is_new stays false and marvel stays empty.
Kind from_preset(const Preset& preset) {
    Kind kind;
    kind.name = preset.name;
    kind.temper = temper_of(preset.temper);
    kind.rig = preset.rig;
    for (const auto& [slot, pieces] : preset.parts) {
        auto& list = kind.wear[std::string(slot)];
        for (const auto& [piece, weight] : pieces) list.emplace_back(std::string(piece), weight);
    }
    kind.colors = preset.colors;
    kind.family = preset.family;
    return kind;
}

KindRef Maker::fish(Rng& rng, bool schools, bool night) {
    // Nocturnal is drawn first, whatever path follows: a 70% chance at night, 6% by day.
    const bool nocturnal = rng.unit() < (night ? 0.7 : 0.06);
    // A fifty-fifty draw decides whether to try the preset fish. Presets must match both the
    // requested schooling and the nocturnal draw, and the pick is weighted by preset.weight. If
    // none match, the fish is made up with the same nocturnal value, and this coin draw is still
    // spent.
    if (rng.unit() < 0.5) {
        std::vector<const Preset*> matches;
        std::vector<double> weights;
        for (const Preset& preset : fish_presets()) {
            const Temper temper = temper_of(preset.temper);
            if (temper.schools != schools || temper.nocturnal != nocturnal) continue;
            matches.push_back(&preset);
            weights.push_back(preset.weight);
        }
        if (!matches.empty())
            return std::make_shared<const Kind>(
                from_preset(*matches[weighted_index(rng, weights, Fallback::Last)]));
    }
    return std::make_shared<const Kind>(new_fish(rng, schools, nocturnal));
}

// Every new species is counted, and all choices are drawn in this order: rig, curious, shy,
// rig-specific extras, tail, dorsal, pattern, eye, marvel coin, palette, body word, lyre coin,
// prefix. Reordering any draw changes every species a given generator state makes.
Kind Maker::new_fish(Rng& rng, bool schools, bool nocturnal) {
    ++m_made;
    Kind kind;
    kind.is_new = true;
    kind.family = Family::Fish;

    std::string_view rig;
    if (schools) {
        rig = pick_word(rng, school_rigs);
    } else {
        // The loner rig weights are copied out of the loner_rigs table once, at compile time.
        static constexpr auto weights = [] {
            std::array<double, loner_rigs.size()> out{};
            for (std::size_t i = 0; i < out.size(); ++i) out[i] = loner_rigs[i].weight;
            return out;
        }();
        rig = loner_rigs[weighted_index(rng, weights, Fallback::First)].rig;
    }
    kind.rig = rig;

    Temper& temper = kind.temper;
    // These are the defaults for every rig. Long, tall, box and big rigs redraw curious below,
    // which costs one extra draw after shy.
    temper.curious = 0.6 * rng.unit();
    temper.shy = 0.1 + 0.7 * rng.unit();
    temper.speed = 1.0;
    temper.schools = schools;
    temper.nocturnal = nocturnal;

    // Only torpedo fish choose their tail here, from their own list. Every other rig draws one
    // below, from the stubby or the ordinary tails.
    std::string_view tail;
    if (rig == "small") {
        // Only loners can be territorial. A schooling small fish draws nothing in this branch.
        if (!schools) temper.territorial = rng.unit() < 0.4;
    } else if (rig == "round" || rig == "snout") {
        temper.grazer = rng.unit() < 0.7;
    } else if (rig == "long") {
        temper.curious = 0.3 + 0.6 * rng.unit();
    } else if (rig == "tall" || rig == "box" || rig == "big") {
        temper.curious = 0.4 + 0.5 * rng.unit();
        temper.speed = 0.6;
    } else if (rig == "puffer") {
        temper.puffs = true;
        temper.speed = 0.6;
    } else if (rig == "torpedo") {
        tail = pick_word(rng, torpedo_tails);
        temper.speed = 1.4;
    } else if (rig == "tiny") {
        temper.percher = true;
    }

    const bool stubby = rig == "tiny" || rig == "box" || rig == "puffer";
    if (tail.empty()) tail = stubby ? pick_word(rng, stubby_tails) : pick_word(rng, tails);

    std::string_view dorsal;
    if (rig == "tall")
        dorsal = pick_word(rng, tall_dorsals);
    else if (rig == "box" || rig == "puffer")
        dorsal = pick_word(rng, stubby_dorsals);
    else
        dorsal = pick_word(rng, dorsals);

    const std::string_view pattern = pick_word(rng, patterns);
    // Thanks to the short-circuit, nocturnal fish always get big eyes and skip the 10% draw.
    const std::string_view eye = (nocturnal || rng.unit() < 0.1) ? "big" : "normal";

    std::string color_word;
    // About 4% of made-up fish are marvels. Golden and ghost marvels still call palette, which
    // spends its draws, and then replace all four colours with fixed sets. The name uses the
    // marvel's word, not the palette's word.
    if (rng.unit() < 0.04) {
        static constexpr std::array<Marvel, 3> marvels{Marvel::Glowing, Marvel::Golden,
                                                       Marvel::Ghost};
        static constexpr std::array<std::string_view, 3> marvel_words{"glowing", "golden", "ghost"};
        const std::uint64_t which = rng.below(marvels.size());
        kind.marvel = marvels[which];
        Palette colors = palette(rng, kind.marvel == Marvel::Glowing);
        kind.colors = colors.colors;
        if (kind.marvel == Marvel::Golden) kind.colors = golden_colors;
        if (kind.marvel == Marvel::Ghost) kind.colors = ghost_colors;
        color_word = marvel_words[which];
    } else {
        Palette colors = palette(rng, false);
        kind.colors = colors.colors;
        color_word = std::move(colors.word);
    }

    std::string_view body = fish_body_word(rng, rig);
    // `body` becomes a view into lyretail, so lyretail has to stay alive until join_words below
    // has used it.
    std::string lyretail;
    if (tail == "lyre" && rng.unit() < 0.5) {
        lyretail = "lyretail ";
        lyretail += body;
        body = lyretail;
    }

    std::string_view prefix;
    // Marvels never get a prefix and skip this draw. `!kind.marvel` is true only when no marvel
    // was set.
    if (!kind.marvel && rng.unit() < 0.25) prefix = pick_word(rng, prefixes);

    kind.name = join_words({prefix, color_word, pattern_word(pattern), body});
    wear_one(kind.wear, "tail", tail);
    wear_one(kind.wear, "dorsal", dorsal);
    wear_one(kind.wear, "pattern", pattern);
    wear_one(kind.wear, "eye", eye);
    return kind;
}

// The preset chance is drawn only when there is a candidate matching both family and rig, so a
// family with no presets spends no draw here. A slug always spends the draw and always fails it.
KindRef Maker::other(Rng& rng, Family family, std::string_view rig) {
    std::vector<const Preset*> candidates;
    for (const Preset& preset : critter_presets())
        if (preset.family == family && preset.rig == rig) candidates.push_back(&preset);
    if (!candidates.empty() && rng.unit() < preset_chance(family))
        return std::make_shared<const Kind>(from_preset(*candidates[rng.below(candidates.size())]));

    // A fish asked for as a critter is an ordinary made-up fish (counted once, by new_fish).
    if (family == Family::Fish) return std::make_shared<const Kind>(new_fish(rng, false, false));

    // Only critters made up on this path are counted. The fish path above is counted inside
    // new_fish.
    ++m_made;
    // An unknown rig falls back to "crab": other(rng, Family::Jelly, "blob") makes a jellyfish
    // whose rig is "crab". This keeps Kind::rig among rig_names.
    const bool known_rig = std::ranges::find(rig_names, rig) != rig_names.end();
    Kind kind = made_up_critter(rng, family, known_rig ? rig : std::string_view("crab"));
    // These draws come after the family's own draws and override the defaults: curious falls in
    // 0..0.7 and shy in 0.2..0.9.
    kind.temper.curious = 0.7 * rng.unit();
    kind.temper.shy = 0.2 + 0.7 * rng.unit();
    // Only the squid family on the "squid" rig is nocturnal; cuttles are not. No draw is spent.
    kind.temper.nocturnal = family == Family::Squid && kind.rig == "squid";
    kind.is_new = true;
    return std::make_shared<const Kind>(std::move(kind));
}

}  // namespace kumiro::reef
