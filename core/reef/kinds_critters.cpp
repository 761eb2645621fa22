// Made-up critters: each family draws its colours, then its parts, then its name.
#include "core/reef/kinds_words.hpp"

namespace kumiro::reef {

namespace {

// Asks for a glowing palette. The tip index ranges one past the table, and that extra value means
// a random vivid hue, which costs one more draw. Either way the tip replaces the pale colour.
void slug(Rng& rng, Kind& kind) {
    Palette colors = palette(rng, true);
    kind.colors = colors.colors;
    const std::uint64_t tip = rng.below(slug_pool::tips.size() + 1);
    kind.colors[3] =
        tip < slug_pool::tips.size() ? slug_pool::tips[tip] : hsl(360 * rng.unit(), 0.9, 0.6);

    const std::string_view pattern = pick_word(rng, slug_pool::patterns);
    const std::string_view cerata = pick_word(rng, slug_pool::cerata);
    // Spike cerata force gills to "none" and the body to "aeolid", skipping the body draw. Any
    // other cerata give plume gills and draw the body after the horns.
    const bool spikes = cerata == "spikes";
    wear_one(kind.wear, "pattern", pattern);
    wear_one(kind.wear, "cerata", cerata);
    wear_one(kind.wear, "gills", spikes ? "none" : "plume");
    wear_one(kind.wear, "horns", pick_word(rng, slug_pool::horns));

    const std::string_view body = spikes ? "aeolid" : pick_word(rng, slug_pool::bodies);
    kind.name = join_words({colors.word, pattern_word(pattern), body});
}

// The shell colour replaces the palette's pale slot: hue 0..50, saturation 0.1..0.4, lightness
// 0.6..0.85.
void crab(Rng& rng, Kind& kind) {
    Palette colors = palette(rng, false);
    kind.colors = colors.colors;
    const double shell_hue = 50 * rng.unit();
    const double shell_s = 0.1 + 0.3 * rng.unit();
    const double shell_l = 0.6 + 0.25 * rng.unit();
    kind.colors[3] = hsl(shell_hue, shell_s, shell_l);

    const std::string_view pattern = pick_word(rng, crab_pool::patterns);
    wear_one(kind.wear, "pattern", pattern);
    wear_one(kind.wear, "claws", pick_word(rng, crab_pool::claws));
    wear_one(kind.wear, "shell", pick_word(rng, crab_pool::shells));

    std::string_view body;
    // A hermit's name word is fixed and costs no draw. Shrimp and other crab rigs draw from
    // separate lists.
    if (kind.rig == "hermit")
        body = "hermit crab";
    else if (kind.rig == "shrimp")
        body = pick_word(rng, crab_pool::shrimps);
    else
        body = pick_word(rng, crab_pool::crabs);
    kind.name = join_words({colors.word, pattern_word(pattern), body});
}

// The back colour is drawn before the palette, and only the palette's marking is kept. Fin and
// pale are fixed light greys, and the name carries no colour word.
void ray(Rng& rng, Kind& kind) {
    const double back_hue = 20 + 210 * rng.unit();
    const double back_s = 0.1 + 0.35 * rng.unit();
    const double back_l = 0.3 + 0.3 * rng.unit();
    const Palette marks = palette(rng, false);
    kind.colors = {hsl(back_hue, back_s, back_l), marks.colors[1], hex(0xd9d9d9), hex(0xfafafa)};

    const std::string_view pattern = pick_word(rng, ray_pool::patterns);
    wear_one(kind.wear, "pattern", pattern);
    wear_one(kind.wear, "tail", pick_word(rng, ray_pool::tails));
    // Only the "eagle" rig names an eagle ray; every other rig is a stingray.
    kind.name = join_words({pattern_word(pattern), kind.rig == "eagle" ? "eagle ray" : "stingray"});
}

void squid(Rng& rng, Kind& kind) {
    Palette colors = palette(rng, false);
    // The third slot takes the palette's pale colour instead of its fin, and the pale slot becomes
    // fixed white.
    kind.colors = {colors.colors[0], colors.colors[1], colors.colors[3], hex(0xfafafa)};
    wear_one(kind.wear, "pattern", pick_word(rng, squid_pool::patterns));
    kind.name = join_words({colors.word, kind.rig == "squid" ? "squid" : "cuttlefish"});
}

void jelly(Rng& rng, Kind& kind) {
    // There is no palette: the hue is drawn directly, and the tentacles sit within 40 degrees
    // either side of it. A negative hue is fine because hsl wraps it.
    const double t = 360 * rng.unit();
    const double tentacle_hue = t + 80 * rng.unit() - 40;
    kind.colors = {hsl(t, 0.6, 0.8), hsl(tentacle_hue, 0.7, 0.5), hsl(t, 0.5, 0.75), hex(0xfafafa)};

    const std::string_view bell = pick_word(rng, jelly_pool::bells);
    wear_one(kind.wear, "bell", bell);
    wear_one(kind.wear, "tentacles", pick_word(rng, jelly_pool::tentacles));

    // The colour word comes from the hue family nearest the drawn hue, so the word follows the
    // actual bell colour.
    const std::string_view color_word = pick_word(rng, nearest_hue_family(t).words);
    kind.name = join_words({color_word, bell == "tall" ? "box jelly" : "jellyfish"});
}

void eel(Rng& rng, Kind& kind) {
    Palette colors = palette(rng, false);
    kind.colors = colors.colors;
    const std::string_view pattern = pick_word(rng, eel_pool::patterns);
    wear_one(kind.wear, "pattern", pattern);
    // The "moray" rig is named moray; any other eel rig is named garden eel.
    kind.name = join_words(
        {colors.word, pattern_word(pattern), kind.rig == "moray" ? "moray" : "garden eel"});
}

// A low-saturation grey serves as both body and fin. Every made-up shark gets the same name, "reef
// shark", whatever its marks.
void shark(Rng& rng, Kind& kind) {
    const double grey_hue = 20 + 200 * rng.unit();
    const double grey_s = 0.05 + 0.2 * rng.unit();
    const double grey_l = 0.4 + 0.2 * rng.unit();
    const Rgb grey = hsl(grey_hue, grey_s, grey_l);

    const std::string_view marks = pick_word(rng, shark_pool::marks);
    wear_one(kind.wear, "marks", marks);
    // Whitetip marks take a near-white marking colour; any other marks take a dark one.
    kind.colors = {grey, marks == "whitetip" ? hex(0xf4f4f0) : hex(0x282832), grey, hex(0xe8eaec)};
    kind.name = "reef shark";
}

// Asks for a glowing palette. Sun arms give the name "sun star"; any other arms give "sea star".
void star(Rng& rng, Kind& kind) {
    Palette colors = palette(rng, true);
    kind.colors = colors.colors;
    const std::string_view arms = pick_word(rng, star_pool::arms);
    const std::string_view pattern = pick_word(rng, star_pool::patterns);
    wear_one(kind.wear, "arms", arms);
    wear_one(kind.wear, "pattern", pattern);
    kind.name =
        join_words({colors.word, pattern_word(pattern), arms == "sun" ? "sun star" : "sea star"});
}

}  // namespace

Kind made_up_critter(Rng& rng, Family family, std::string_view rig) {
    Kind kind;
    // Rig, family and is_new are set before dispatch, because the family functions read kind.rig.
    // Temper keeps its defaults here; Maker::other fills in curious, shy and nocturnal afterwards.
    kind.rig = rig;
    kind.family = family;
    kind.is_new = true;
    switch (family) {
        case Family::Slug:
            slug(rng, kind);
            break;
        case Family::Crab:
            crab(rng, kind);
            break;
        case Family::Ray:
            ray(rng, kind);
            break;
        case Family::Squid:
            squid(rng, kind);
            break;
        case Family::Jelly:
            jelly(rng, kind);
            break;
        case Family::Eel:
            eel(rng, kind);
            break;
        case Family::Shark:
            shark(rng, kind);
            break;
        case Family::Star:
            star(rng, kind);
            break;
        case Family::Fish:
            break;  // fish are made by Maker::new_fish
    }
    return kind;
}

}  // namespace kumiro::reef
