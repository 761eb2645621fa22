/*
 * Tests for the reef species maker and its helpers: made-up fish and other critters drawn from a
 * seeded Rng, real-species presets, temperament parsing, HSL colour conversion, palettes, hue
 * families, and saving and loading a Kind through JSON. Local helpers split a name into words,
 * check that a name is well formed, and tell whether a word is a colour word. Most tests loop over
 * many seeds and check both exact outcomes and rough shares. Each test builds its own Maker,
 * because made() counts that Maker's made-up kinds and several tests compare it with the number of
 * non-preset results. The pinned rows depend on the exact order of Rng draws inside the maker.
 */
#include "core/reef/kinds.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <sstream>

#include "core/reef/kinds_words.hpp"

namespace kumiro::reef {
namespace {

// Stream extraction splits on any whitespace, so leading, trailing or repeated blanks yield no
// empty words, and an empty name gives an empty vector.
std::vector<std::string> words_of(const std::string& name) {
    std::vector<std::string> out;
    std::istringstream in(name);
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}

// Lower case, single blanks, no blank at either end, no word twice.
::testing::AssertionResult well_formed(const std::string& name) {
    // Rejecting the empty name first keeps front() and back() below from being called on an empty
    // string.
    if (name.empty()) return ::testing::AssertionFailure() << "empty name";
    // Catches a blank at either end or two blanks in a row; a single blank between words passes.
    if (name.front() == ' ' || name.back() == ' ' || name.find("  ") != std::string::npos)
        return ::testing::AssertionFailure() << "blanks in \"" << name << "\"";
    // Only lower-case letters, blanks and hyphens pass, so capitals and digits fail. The cast to
    // unsigned char keeps std::islower defined for bytes above 127.
    for (char c : name)
        if (!(std::islower(static_cast<unsigned char>(c)) || c == ' ' || c == '-'))
            return ::testing::AssertionFailure() << "character '" << c << "' in \"" << name << "\"";
    // Comparing the word count with the distinct count finds any repeat, even a non-adjacent one:
    // "royal reef royal" has three words but two distinct ones.
    const auto words = words_of(name);
    const std::set<std::string> distinct(words.begin(), words.end());
    if (distinct.size() != words.size())
        return ::testing::AssertionFailure() << "a doubled word in \"" << name << "\"";
    return ::testing::AssertionSuccess();
}

// True when the word appears in any hue family's list or among the pale words. Tests use it to
// check that a palette word is a colour word and that a marvel's name carries no colour word after
// its lead.
bool is_hue_word(std::string_view word) {
    for (const HueFamily& family : hue_families)
        if (std::ranges::find(family.words, word) != family.words.end()) return true;
    return std::ranges::find(pale_words, word) != pale_words.end();
}

// ---- made-up fish ----------------------------------------------------------------------------

TEST(ReefKinds, NewFishFromASeedIsPinned) {
    // Worked through draw by draw: rig, curious, shy, the rig's own draw, tail, dorsal,
    // pattern, eye, marvel, the palette's draws, body word, lyretail, prefix. The state after
    // the species pins how many draws it took.
    struct Row {
        // The seed and both habit flags are the inputs; name, rig and the Rng state afterwards are
        // the pinned outputs.
        std::uint64_t seed;
        bool schools, nocturnal;
        const char* name;
        const char* rig;
        std::uint64_t state_after;
    };
    // Seed 100 appears three times with different habits. The last two rows end in the same state
    // but pick different rigs, so the habit flags change which rig is chosen without changing how
    // many draws are taken.
    const Row rows[] = {
        {1, false, false, "orange eyespot runner", "torpedo", 13699396756335703440ull},
        {2, false, false, "tangerine banded scad", "torpedo", 2298681937012504956ull},
        {5, false, false, "little azure speckled angelfish", "round", 6653367501949350313ull},
        {6, false, false, "yellow eyespot toby", "puffer", 2298681937012504960ull},
        {10, false, false, "silver speckled anthias", "small", 11008053066886195672ull},
        {11, false, false, "midnight honey butterflyfish", "round", 11008053066886195673ull},
        {114, false, false, "aqua spotted lyretail angelfish", "round", 6653367501949350422ull},
        {115, false, false, "golden striped angelfish", "round", 6653367501949350423ull},
        {147, false, false, "glowing eyespot angelfish", "round", 2298681937012505101ull},
        // the prefix "royal" on a "royal" purple fish is said once
        {100, true, false, "royal masked angelfish", "round", 18054082321272548893ull},
        {100, true, true, "dusky canary masked surgeonfish", "round", 3962023812499842631ull},
        {100, false, true, "dusky canary masked anthias", "small", 3962023812499842631ull},
    };
    // Each row uses a fresh Rng and a fresh Maker, so nothing carries over from one row to the
    // next.
    for (const Row& row : rows) {
        Rng rng(row.seed);
        Maker maker;
        const Kind kind = maker.new_fish(rng, row.schools, row.nocturnal);
        EXPECT_EQ(kind.name, row.name) << row.seed;
        EXPECT_EQ(kind.rig, row.rig) << row.seed;
        // Comparing the final state catches a change in the number of draws even when the name and
        // rig happen to stay the same.
        EXPECT_EQ(rng.state(), row.state_after) << row.seed;
    }
}

TEST(ReefKinds, NewFishIsTheSameFromTheSameState) {
    for (std::uint64_t seed = 0; seed < 200; ++seed) {
        Maker maker;
        // The multiplication wraps in 64-bit unsigned arithmetic, which spreads the 200 seeds
        // across the state space.
        Rng a(seed * 0x9E3779B97F4A7C15ull);
        // b is a copy of a, so both calls start from the same state. Both calls also share one
        // Maker, so equal results show that new_fish depends on the Rng state and the flags, not
        // on how many kinds the Maker has already made.
        Rng b = a;
        const bool schools = seed % 2 == 0;
        const bool nocturnal = seed % 3 == 0;
        EXPECT_EQ(maker.new_fish(a, schools, nocturnal), maker.new_fish(b, schools, nocturnal));
        EXPECT_EQ(a.state(), b.state());
    }
}

// One Maker serves all 3000 draws, so the final made() check also covers the count accumulating
// over many calls.
TEST(ReefKinds, NewFishShape) {
    Maker maker;
    for (std::uint64_t seed = 0; seed < 3000; ++seed) {
        Rng rng(seed * 7919);
        const bool schools = seed % 2 == 0;
        const bool nocturnal = seed % 5 == 0;
        const Kind kind = maker.new_fish(rng, schools, nocturnal);
        EXPECT_TRUE(kind.is_new);
        EXPECT_EQ(kind.family, Family::Fish);
        EXPECT_EQ(kind.temper.schools, schools);
        EXPECT_EQ(kind.temper.nocturnal, nocturnal);
        // Fish rigs come first in rig_names. A rig that is missing gives the end iterator, whose
        // offset is the full size and fails the bound unless rig_names held fish rigs only.
        const auto rig = std::ranges::find(rig_names, kind.rig);
        ASSERT_LT(rig - rig_names.begin(), static_cast<std::ptrdiff_t>(fish_rig_count)) << kind.rig;
        // Schooling fish are limited to four rigs and are never territorial.
        if (schools) {
            EXPECT_TRUE(kind.rig == "small" || kind.rig == "long" || kind.rig == "torpedo" ||
                        kind.rig == "round")
                << kind.rig;
            EXPECT_FALSE(kind.temper.territorial) << kind.name;
        }
        // Every nocturnal made-up fish gets "big" as its only eye piece.
        if (nocturnal) {
            EXPECT_EQ(kind.wear.at("eye").front().first, "big");
        }
        // A made-up fish has exactly four slots, each holding one piece of weight 1.0. Presets can
        // offer several weighted pieces per slot instead, as the anthias row shows.
        ASSERT_EQ(kind.wear.size(), 4u);
        for (const auto& [slot, pieces] : kind.wear) {
            ASSERT_EQ(pieces.size(), 1u) << slot;
            EXPECT_EQ(pieces.front().second, 1.0);
        }
        // Curiosity stays in [0, 1) and shyness in [0.1, 0.8).
        EXPECT_GE(kind.temper.curious, 0.0);
        EXPECT_LT(kind.temper.curious, 1.0);
        EXPECT_GE(kind.temper.shy, 0.1);
        EXPECT_LT(kind.temper.shy, 0.8);
    }
    EXPECT_EQ(maker.made(), 3000u);
}

// ASSERT stops at the first bad name, so one fault does not print thousands of failures.
TEST(ReefKinds, NamesAreWellFormed) {
    Maker maker;
    for (std::uint64_t seed = 0; seed < 20000; ++seed) {
        Rng rng(seed);
        const Kind kind = maker.new_fish(rng, seed % 4 == 0, seed % 7 == 0);
        ASSERT_TRUE(well_formed(kind.name)) << seed;
    }
}

// These cases show that empty words are dropped, that the second of two equal words is dropped,
// and that all-empty input joins to an empty string.
TEST(ReefKinds, JoinedWordsNeverRepeat) {
    // A "royal" prefix on a "royal" purple fish must not read "royal royal tang".
    EXPECT_EQ(join_words({"royal", "royal", "", "tang"}), "royal tang");
    EXPECT_EQ(join_words({"", "violet", "banded", "boxfish"}), "violet banded boxfish");
    EXPECT_EQ(join_words({"", "", ""}), "");
}

TEST(ReefKinds, NameWordsFollowThePieces) {
    Maker maker;
    int lyre = 0;
    int lyretail = 0;
    for (std::uint64_t seed = 0; seed < 6000; ++seed) {
        Rng rng(seed * 104729);
        const Kind kind = maker.new_fish(rng, false, false);
        const auto words = words_of(kind.name);
        const std::string_view pattern = kind.wear.at("pattern").front().first;
        const bool has_lyretail = std::ranges::find(words, "lyretail") != words.end();
        // Only a lyre tail may add "lyretail", and it does so for about half of the lyre-tailed
        // fish.
        if (kind.wear.at("tail").front().first == "lyre") {
            ++lyre;
            lyretail += has_lyretail ? 1 : 0;
        } else {
            EXPECT_FALSE(has_lyretail) << kind.name;
        }
        // A plain pattern adds no pattern word.
        if (pattern == "plain") {
            // prefix, colour word, body word, and "lyretail" when the tail is a lyre
            EXPECT_LE(words.size(), has_lyretail ? 4u : 3u) << kind.name;
        } else {
            // Any other pattern must show the word that pattern_word gives for it.
            EXPECT_NE(std::ranges::find(words, pattern_word(pattern)), words.end()) << kind.name;
        }
    }
    // Requiring more than 200 lyre tails keeps the ratio below meaningful, and ASSERT stops the
    // test before it could divide by zero.
    ASSERT_GT(lyre, 200);
    EXPECT_NEAR(static_cast<double>(lyretail) / lyre, 0.5, 0.1);
}

// About 4% of made-up fish are marvels, and all three marvels must turn up in 20000 draws.
TEST(ReefKinds, MarvelsAreRareAndWearNoPrefix) {
    Maker maker;
    const int count = 20000;
    int marvels = 0;
    std::set<Marvel> seen;
    for (int seed = 0; seed < count; ++seed) {
        Rng rng(static_cast<std::uint64_t>(seed) * 6151);
        const Kind kind = maker.new_fish(rng, false, false);
        if (!kind.marvel) continue;
        ++marvels;
        seen.insert(*kind.marvel);
        const auto words = words_of(kind.name);
        // Maps each marvel to the word its name must start with.
        const std::map<Marvel, std::string> marvel_words{
            {Marvel::Glowing, "glowing"}, {Marvel::Golden, "golden"}, {Marvel::Ghost, "ghost"}};
        // The marvel's word leads: no prefix, and no hue word beside it.
        EXPECT_EQ(words.front(), marvel_words.at(*kind.marvel)) << kind.name;
        // Index 0 is the marvel word itself; every later word must be free of hue and pale words.
        for (std::size_t i = 1; i < words.size(); ++i)
            EXPECT_FALSE(is_hue_word(words[i])) << kind.name;
        // Golden and Ghost fish take fixed colour sets. The Glowing colours are not compared with
        // a fixed set here.
        if (kind.marvel == Marvel::Golden) {
            EXPECT_EQ(kind.colors, golden_colors);
        }
        if (kind.marvel == Marvel::Ghost) {
            EXPECT_EQ(kind.colors, ghost_colors);
        }
    }
    EXPECT_NEAR(static_cast<double>(marvels) / count, 0.04, 0.01);
    EXPECT_EQ(seen.size(), 3u);
}

// ---- Maker::fish and Maker::other ----------------------------------------------------------

TEST(ReefKinds, FishIsHalfPresetsOfTheWantedHabits) {
    // With the third argument true, Maker::fish returns a preset about half the time and a
    // nocturnal kind about 70% of the time.
    Maker maker;
    int presets = 0;
    int nocturnal_at_night = 0;
    const int count = 4000;
    for (int i = 0; i < count; ++i) {
        Rng rng(static_cast<std::uint64_t>(i) * 31337);
        const bool schools = i % 2 == 0;
        // KindRef is tested for truth and used through ->, so it is checked before any member is
        // read.
        const KindRef kind = maker.fish(rng, schools, true);
        ASSERT_TRUE(kind);
        EXPECT_EQ(kind->temper.schools, schools) << kind->name;
        nocturnal_at_night += kind->temper.nocturnal ? 1 : 0;
        // A preset kind must match a fish preset row by name and equal from_preset of that row.
        if (!kind->is_new) {
            ++presets;
            const auto preset = std::ranges::find(fish_presets(), kind->name, &Preset::name);
            ASSERT_NE(preset, fish_presets().end()) << kind->name;
            EXPECT_EQ(*kind, from_preset(*preset));
        }
    }
    // Presets are not counted by made(); only made-up kinds are.
    EXPECT_EQ(maker.made(), static_cast<std::uint64_t>(count - presets));
    // The tables hold real species for every mix of schooling and night habits, so a preset
    // is used whenever one is wanted: half the time.
    EXPECT_NEAR(static_cast<double>(presets) / count, 0.5, 0.04);
    EXPECT_NEAR(static_cast<double>(nocturnal_at_night) / count, 0.7, 0.04);
}

// With the third argument false, only about 6% (±1.5%) of fish come out nocturnal.
TEST(ReefKinds, FishByDayIsRarelyNocturnal) {
    Maker maker;
    int nocturnal = 0;
    const int count = 5000;
    for (int i = 0; i < count; ++i) {
        Rng rng(static_cast<std::uint64_t>(i) * 2654435761u);
        nocturnal += maker.fish(rng, false, false)->temper.nocturnal ? 1 : 0;
    }
    EXPECT_NEAR(static_cast<double>(nocturnal) / count, 0.06, 0.015);
}

// For each family and rig, the expected share of presets is checked, along with the traits every
// made-up critter must have.
TEST(ReefKinds, OtherByFamily) {
    struct Row {
        Family family;
        const char* rig;
        double preset_share;  // expected share of real species
        const char* made_up_ending;
    };
    // Slugs never come from presets. Crabs, jellies and stars do about 40% of the time, and the
    // rest about 70%. An empty ending makes ends_with trivially true; jelly and slug names are
    // checked in MadeUpCritterNames instead. The "hammer" row expects a made-up name ending "reef
    // shark".
    const Row rows[] = {
        {Family::Slug, "slug", 0.0, ""},
        {Family::Crab, "crab", 0.4, "crab"},
        {Family::Crab, "hermit", 0.4, "hermit crab"},
        {Family::Ray, "sting", 0.7, "stingray"},
        {Family::Ray, "eagle", 0.7, "eagle ray"},
        {Family::Squid, "squid", 0.7, "squid"},
        {Family::Squid, "cuttle", 0.7, "cuttlefish"},
        {Family::Jelly, "jelly", 0.4, ""},
        {Family::Eel, "moray", 0.7, "moray"},
        {Family::Eel, "garden", 0.7, "garden eel"},
        {Family::Shark, "reef", 0.7, "reef shark"},
        {Family::Shark, "hammer", 0.7, "reef shark"},
        {Family::Star, "star", 0.4, ""},
    };
    // Each row gets a fresh Maker, so the made() check below counts only that row's calls.
    for (const Row& row : rows) {
        Maker maker;
        int presets = 0;
        const int count = 2000;
        for (int i = 0; i < count; ++i) {
            Rng rng(static_cast<std::uint64_t>(i) * 48271 + 17);
            const KindRef kind = maker.other(rng, row.family, row.rig);
            EXPECT_EQ(kind->family, row.family);
            EXPECT_EQ(kind->rig, row.rig);
            EXPECT_TRUE(well_formed(kind->name)) << row.rig;
            if (!kind->is_new) {
                ++presets;
                continue;
            }
            EXPECT_FALSE(kind->marvel);
            const std::string ending = row.made_up_ending;
            EXPECT_TRUE(kind->name.ends_with(ending)) << kind->name;
            // Among made-up critters, only the "squid" rig is nocturnal; "cuttle" is not.
            EXPECT_EQ(kind->temper.nocturnal, std::string_view(row.rig) == "squid");
            EXPECT_LT(kind->temper.curious, 0.7);
            EXPECT_GE(kind->temper.shy, 0.2);
            // Made-up critters carry none of the behaviour flags, and each slot holds a single
            // piece.
            EXPECT_FALSE(kind->temper.schools || kind->temper.territorial || kind->temper.grazer ||
                         kind->temper.percher || kind->temper.puffs);
            for (const auto& [slot, pieces] : kind->wear) EXPECT_EQ(pieces.size(), 1u) << slot;
        }
        // The share has a tolerance of ±0.04 over 2000 draws per row.
        EXPECT_NEAR(static_cast<double>(presets) / count, row.preset_share, 0.04) << row.rig;
        EXPECT_EQ(maker.made(), static_cast<std::uint64_t>(count - presets));
    }
}

TEST(ReefKinds, MadeUpCritterNames) {
    Maker maker;
    for (int i = 0; i < 3000; ++i) {
        // One Rng feeds the jelly, the slug and the shark in turn, so each call's draws shift the
        // state the next call starts from.
        Rng rng(static_cast<std::uint64_t>(i) * 69069 + 1);
        const KindRef jelly = maker.other(rng, Family::Jelly, "jelly");
        if (jelly->is_new) {
            // A tall bell gives a box jelly, and any other bell gives a jellyfish. Either way the
            // name opens with a colour word.
            const bool tall = jelly->wear.at("bell").front().first == "tall";
            EXPECT_TRUE(jelly->name.ends_with(tall ? " box jelly" : " jellyfish")) << jelly->name;
            EXPECT_TRUE(is_hue_word(words_of(jelly->name).front())) << jelly->name;
        }
        // The slug is checked without an is_new guard, so every slug it returns must follow the
        // rule: spiky cerata go with the " aeolid" ending and no gills, and other cerata go with
        // plume gills.
        const KindRef slug = maker.other(rng, Family::Slug, "slug");
        const bool spikes = slug->wear.at("cerata").front().first == "spikes";
        EXPECT_EQ(slug->name.ends_with(" aeolid"), spikes) << slug->name;
        EXPECT_EQ(slug->wear.at("gills").front().first, spikes ? "none" : "plume");
        // A made-up shark's second colour follows its marks, and its first and third colours are
        // always equal.
        const KindRef shark = maker.other(rng, Family::Shark, "reef");
        if (shark->is_new) {
            const bool whitetip = shark->wear.at("marks").front().first == "whitetip";
            EXPECT_EQ(shark->colors[1], whitetip ? hex(0xf4f4f0) : hex(0x282832));
            EXPECT_EQ(shark->colors[0], shark->colors[2]);
        }
    }
}

TEST(ReefKinds, OtherWithAnUnknownRigIsACrabAndAFishIsANewFish) {
    Maker maker;
    Rng rng(99);
    // An unknown rig for a crab falls back to the "crab" rig and still counts as one made kind.
    const KindRef odd = maker.other(rng, Family::Crab, "submarine");
    EXPECT_EQ(odd->rig, "crab");
    EXPECT_EQ(maker.made(), 1u);
    // Asking other for a fish ignores the rig argument and yields a four-slot made-up fish, as
    // new_fish does.
    const KindRef fish = maker.other(rng, Family::Fish, "slug");
    EXPECT_EQ(fish->family, Family::Fish);
    EXPECT_TRUE(fish->is_new);
    EXPECT_EQ(fish->wear.size(), 4u);
    EXPECT_EQ(maker.made(), 2u);  // counted once
}

// ---- presets -------------------------------------------------------------------------------

// Every piece a preset offers must be one the made-up species can wear too, so the family's
// wardrobe has a picture for it.
TEST(ReefKinds, PresetsAreValid) {
    // The allowed pieces for each fish slot come from the same pools that made-up fish draw from.
    const std::map<std::string, std::vector<std::string_view>> fish_dims{
        {"tail", {tails.begin(), tails.end()}},
        {"dorsal", {dorsals.begin(), dorsals.end()}},
        {"pattern", {patterns.begin(), patterns.end()}},
        {"eye", {eyes.begin(), eyes.end()}},
    };
    // The fold expression appends every pool passed in, in order, into one flat list.
    const auto join = [](auto... pools) {
        std::vector<std::string_view> out;
        (out.insert(out.end(), pools.begin(), pools.end()), ...);
        return out;
    };
    // Each critter family maps to its allowed slots. A preset slot that is not listed for its
    // family fails the check.
    const std::map<Family, std::map<std::string, std::vector<std::string_view>>> critter_dims{
        {Family::Slug,
         {{"pattern", join(slug_pool::patterns)}, {"cerata", join(slug_pool::cerata)}}},
        {Family::Crab,
         {{"pattern", join(crab_pool::patterns)},
          {"claws", join(crab_pool::claws)},
          {"shell", join(crab_pool::shells)}}},
        {Family::Ray, {{"pattern", join(ray_pool::patterns)}, {"tail", join(ray_pool::tails)}}},
        {Family::Squid, {{"pattern", join(squid_pool::patterns)}}},
        {Family::Jelly,
         {{"bell", join(jelly_pool::bells)}, {"tentacles", join(jelly_pool::tentacles)}}},
        {Family::Eel, {{"pattern", join(eel_pool::patterns)}}},
        {Family::Shark, {{"marks", join(shark_pool::marks)}}},
        {Family::Star, {{"arms", join(star_pool::arms)}, {"pattern", join(star_pool::patterns)}}},
    };
    // Checks the fields common to all presets: a known rig, a positive weight, a well-formed name,
    // known slots, a non-empty piece list for each slot, and pieces taken from the pools with
    // positive weights.
    const auto check = [](const Preset& preset,
                          const std::map<std::string, std::vector<std::string_view>>& dims) {
        EXPECT_NE(std::ranges::find(rig_names, preset.rig), rig_names.end()) << preset.name;
        EXPECT_GT(preset.weight, 0) << preset.name;
        EXPECT_TRUE(well_formed(std::string(preset.name))) << preset.name;
        for (const auto& [slot, pieces] : preset.parts) {
            const auto dim = dims.find(std::string(slot));
            // ASSERT inside the lambda returns only from the lambda, so a bad slot skips the rest
            // of that preset and the test moves on to the next one.
            ASSERT_NE(dim, dims.end()) << preset.name << ": " << slot;
            ASSERT_FALSE(pieces.empty()) << preset.name << ": " << slot;
            for (const auto& [piece, weight] : pieces) {
                EXPECT_NE(std::ranges::find(dim->second, piece), dim->second.end())
                    << preset.name << ": " << slot << " " << piece;
                EXPECT_GT(weight, 0) << preset.name;
            }
        }
    };
    // The table sizes are pinned, so adding or removing a preset means updating these counts.
    ASSERT_EQ(fish_presets().size(), 28u);
    ASSERT_EQ(critter_presets().size(), 22u);
    // One name set spans both tables, so a fish preset and a critter preset may not share a name
    // either.
    std::set<std::string_view> names;
    for (const Preset& preset : fish_presets()) {
        EXPECT_EQ(preset.family, Family::Fish);
        // Fish presets must use fish rigs, which sit before fish_rig_count in rig_names.
        const auto rig = std::ranges::find(rig_names, preset.rig);
        EXPECT_LT(rig - rig_names.begin(), static_cast<std::ptrdiff_t>(fish_rig_count))
            << preset.name;
        check(preset, fish_dims);
        EXPECT_TRUE(names.insert(preset.name).second) << preset.name;
    }
    for (const Preset& preset : critter_presets()) {
        EXPECT_NE(preset.family, Family::Fish);
        // Every critter preset has a weight of exactly 1.0.
        EXPECT_EQ(preset.weight, 1.0);
        check(preset, critter_dims.at(preset.family));
        EXPECT_TRUE(names.insert(preset.name).second) << preset.name;
    }
}

TEST(ReefKinds, FromPresetCopiesTheRow) {
    // Relies on the second fish preset being the anthias row, so reordering the table breaks this
    // test.
    const Preset& anthias = fish_presets()[1];
    const Kind kind = from_preset(anthias);
    EXPECT_EQ(kind.name, "anthias");
    EXPECT_EQ(kind.rig, "small");
    EXPECT_FALSE(kind.is_new);
    EXPECT_FALSE(kind.marvel);
    EXPECT_TRUE(kind.temper.schools);
    // The whole map is compared, so weights such as 2 for "plain" and "lyre" must carry over
    // unchanged.
    const Wear wear{{"dorsal", {{"sail", 1}, {"low", 1}}},
                    {"pattern", {{"plain", 2}, {"stripes", 1}}},
                    {"tail", {{"lyre", 2}, {"fork", 1}}}};
    EXPECT_EQ(kind.wear, wear);  // no eye slot when the row has none
    EXPECT_EQ(kind.colors[0], hex(0xf48cac));
    EXPECT_EQ(kind.colors[3], hex(0xfad4de));
}

// ---- temperament, colours ------------------------------------------------------------------

TEST(ReefKinds, TemperOf) {
    struct Row {
        const char* words;
        Temper expected;
    };
    // These values are the ones that "curious", "slow" and "night" set. The rows below give "shy"
    // 0.85 and "fast" 1.5.
    Temper curious_slow_night;
    curious_slow_night.curious = 0.8;
    curious_slow_night.speed = 0.6;
    curious_slow_night.nocturnal = true;
    Temper all_flags;
    all_flags.schools = all_flags.territorial = all_flags.grazer = all_flags.percher = true;
    all_flags.puffs = true;
    all_flags.shy = 0.85;
    all_flags.speed = 1.5;
    // Words may come in any order and with any whitespace between them. "nocturnal", the
    // capitalised "Curious" and unknown words are all ignored, so that row gives the defaults.
    const Row rows[] = {
        {"", Temper{}},
        {"   ", Temper{}},
        {"curious slow night", curious_slow_night},
        {"  night\tslow   curious\n", curious_slow_night},
        {"school territorial grazer percher puffs shy fast", all_flags},
        {"grumpy sleepy nocturnal Curious", Temper{}},
    };
    for (const Row& row : rows) EXPECT_EQ(temper_of(row.words), row.expected) << row.words;
    // The defaults are curiosity 0.2, shyness 0.3 and speed 1.0, with every flag off.
    const Temper defaults = temper_of("");
    EXPECT_EQ(defaults.curious, 0.2);
    EXPECT_EQ(defaults.shy, 0.3);
    EXPECT_EQ(defaults.speed, 1.0);
}

TEST(ReefKinds, Hsl) {
    struct Row {
        double h, s, l;
        Rgb expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The hue wraps modulo 360, so 420 reads as 60 (yellow) and -120 as 240 (blue). Saturation and
    // lightness are clamped to [0, 1]. For 30/0.5/0.5, the channels are 0.75, 0.5 and 0.25 of 255,
    // which gives 191.25, 127.5 and 63.75, rounding to 191, 128 and 64. A NaN hue acts as 0, and
    // NaN saturation and lightness give black.
    const Row rows[] = {
        {0, 1, 0.5, {255, 0, 0}},       {120, 1, 0.5, {0, 255, 0}},
        {240, 1, 0.5, {0, 0, 255}},     {420, 1, 0.5, {255, 255, 0}},  // hue wraps
        {-120, 1, 0.5, {0, 0, 255}},                                   // negative hue wraps
        {30, 0.5, 0.5, {191, 128, 64}},  // 127.5 rounds away from zero
        {0, 0, 0.85, {217, 217, 217}},   // grey
        {200, 3, 1.5, {255, 255, 255}},  // clamped to white
        {200, -1, -0.5, {0, 0, 0}},      // clamped to black
        {nan, 1, 0.5, {255, 0, 0}},      // no NaN reaches a channel
        {90, nan, nan, {0, 0, 0}},      {-1e-300, 1, 0.5, {255, 0, 0}},  // a hair below zero is
                                                                         // red, not past the circle
    };
    // Every row is checked, and a failure prints the input with the channels shown as numbers.
    for (const Row& row : rows) {
        const Rgb got = hsl(row.h, row.s, row.l);
        EXPECT_EQ(got, row.expected)
            << row.h << " " << row.s << " " << row.l << " -> " << int(got.red) << ","
            << int(got.green) << "," << int(got.blue);
    }
}

TEST(ReefKinds, Palette) {
    const int count = 6000;
    int pale = 0;
    for (int i = 0; i < count; ++i) {
        const bool glow = i % 3 == 0;
        // again is a copy of rng, so the two palettes must match exactly and leave both states
        // equal.
        Rng rng(static_cast<std::uint64_t>(i) * 40503 + 3);
        Rng again = rng;
        const Palette p = palette(rng, glow);
        const Palette q = palette(again, glow);
        EXPECT_EQ(p.word, q.word);
        EXPECT_EQ(p.colors, q.colors);
        EXPECT_EQ(rng.state(), again.state());
        EXPECT_TRUE(is_hue_word(p.word)) << p.word;
        const bool is_pale = std::ranges::find(pale_words, p.word) != pale_words.end();
        if (glow) {
            EXPECT_FALSE(is_pale) << "a glowing palette is never pale";
        }
        // Pale words are counted only for non-glowing palettes, because glowing ones are never
        // pale.
        if (!glow && is_pale) ++pale;
        // A yellow body never gets the yellow fin: it would not show.
        const auto& yellow = hue_families[0].words;
        if (std::ranges::find(yellow, p.word) != yellow.end()) {
            EXPECT_NE(p.colors[2], hex(0xf6d440)) << p.word;
        }
    }
    // The denominator is 4000, the number of calls with i % 3 != 0 (no glow), and about 8% of
    // those come out pale.
    EXPECT_NEAR(static_cast<double>(pale) / (count * 2 / 3), 0.08, 0.02);
}

// Hues wrap round the circle: -30 lands on pink as 320 does, and 359 is nearest red across zero.
TEST(ReefKinds, NearestHueFamily) {
    EXPECT_EQ(nearest_hue_family(50).words[0], "yellow");
    EXPECT_EQ(nearest_hue_family(359).words[0], "red");  // 7 degrees round the circle
    EXPECT_EQ(nearest_hue_family(320).words[0], "pink");
    EXPECT_EQ(nearest_hue_family(33).words[0], "sand");
    EXPECT_EQ(nearest_hue_family(200).words[0], "teal");  // 18 from teal, 20 from blue
    EXPECT_EQ(nearest_hue_family(201).words[0], "blue");  // a tie goes to the earlier family
    EXPECT_EQ(nearest_hue_family(-30).words[0], "pink");
}

// ---- saving --------------------------------------------------------------------------------

Kind sample_kind() {
    // A fixed seed and a fresh Maker make every call return the same schooling fish, which serves
    // as a known-good record.
    Rng rng(424242);
    Maker maker;
    return maker.new_fish(rng, true, false);
}

// The output key order is pinned, for both the top-level record and the temper record.
TEST(ReefKinds, SaveWritesTheFieldsInOrder) {
    Kind kind = sample_kind();
    kind.marvel = Marvel::Ghost;
    // save returns OrderedJson, so items() yields keys in the order they were written.
    const OrderedJson saved = kind.save();
    std::vector<std::string> keys;
    for (const auto& item : saved.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"name", "family", "rig", "wear", "colors", "temper",
                                              "marvel", "new"}));
    EXPECT_EQ(saved["family"], "Fish");
    EXPECT_EQ(saved["marvel"], "Ghost");
    EXPECT_EQ(saved["new"], true);
    EXPECT_EQ(saved["colors"][0],
              OrderedJson::array({kind.colors[0].red, kind.colors[0].green, kind.colors[0].blue}));
    std::vector<std::string> temper_keys;
    for (const auto& item : saved["temper"].items()) temper_keys.push_back(item.key());
    EXPECT_EQ(temper_keys,
              (std::vector<std::string>{"schools", "curious", "shy", "territorial", "grazer",
                                        "percher", "puffs", "nocturnal", "speed"}));
    // A kind without a marvel still writes the "marvel" key, with the value null.
    kind.marvel.reset();
    EXPECT_TRUE(kind.save()["marvel"].is_null());
}

// Every preset plus 600 made-up kinds and all three marvels must survive saving and loading
// unchanged.
TEST(ReefKinds, SaveAndLoadRoundTrip) {
    std::vector<Kind> kinds;
    for (const Preset& preset : fish_presets()) kinds.push_back(from_preset(preset));
    for (const Preset& preset : critter_presets()) kinds.push_back(from_preset(preset));
    Maker maker;
    for (std::uint64_t seed = 0; seed < 300; ++seed) {
        Rng rng(seed * 1299709);
        kinds.push_back(maker.new_fish(rng, seed % 2 == 0, seed % 3 == 0));
        // The family index cycles with period 8 and the critter rig with period 14, independently,
        // so many families are paired with rigs that are not their own.
        kinds.push_back(*maker.other(rng, static_cast<Family>(1 + seed % 8),
                                     rig_names[fish_rig_count + seed % 14]));
    }
    for (Marvel marvel : {Marvel::Glowing, Marvel::Golden, Marvel::Ghost}) {
        Kind kind = sample_kind();
        kind.marvel = marvel;
        kinds.push_back(kind);
    }
    for (const Kind& kind : kinds) {
        // Through text, as a friend's look is kept on disk.
        const auto parsed = parse_json(kind.save().dump());
        ASSERT_TRUE(parsed) << parsed.error();
        const auto loaded = Kind::load(*parsed);
        ASSERT_TRUE(loaded) << kind.name;
        // Equality covers every field, so the doubles in the temper must come back exactly after
        // the trip through text.
        EXPECT_EQ(*loaded, kind) << kind.name;
    }
}

TEST(ReefKinds, LoadRejectsMalformedRecords) {
    // Dumping and reparsing turns the OrderedJson from save into the Json type that the spoil
    // cases edit.
    const Json good = Json::parse(sample_kind().save().dump());
    ASSERT_TRUE(Kind::load(good));

    struct Case {
        const char* what;
        std::function<void(Json&)> spoil;
        bool loads;
    };
    // Records that load: a missing, null or named marvel, an extra field, or any known rig name
    // even on a fish. Records that fail: a missing field, a wrongly cased or unknown name, an
    // index in place of a family name, a count of colours other than four, a colour without three
    // channels, a channel outside 0 to 255, a piece without a weight, a temper missing a field or
    // holding a mistyped one, or a record that is not an object.
    const Case cases[] = {
        {"marvel absent", [](Json& j) { j.erase("marvel"); }, true},
        {"marvel null", [](Json& j) { j["marvel"] = nullptr; }, true},
        {"marvel Golden", [](Json& j) { j["marvel"] = "Golden"; }, true},
        {"unknown field", [](Json& j) { j["extra"] = 3; }, true},
        {"every rig name", [](Json& j) { j["rig"] = "hammer"; }, true},
        {"name missing", [](Json& j) { j.erase("name"); }, false},
        {"family missing", [](Json& j) { j.erase("family"); }, false},
        {"rig missing", [](Json& j) { j.erase("rig"); }, false},
        {"wear missing", [](Json& j) { j.erase("wear"); }, false},
        {"colors missing", [](Json& j) { j.erase("colors"); }, false},
        {"temper missing", [](Json& j) { j.erase("temper"); }, false},
        {"new missing", [](Json& j) { j.erase("new"); }, false},
        {"rig unknown", [](Json& j) { j["rig"] = "submarine"; }, false},
        {"rig in capitals", [](Json& j) { j["rig"] = "Small"; }, false},
        {"family unknown", [](Json& j) { j["family"] = "Whale"; }, false},
        {"family as index", [](Json& j) { j["family"] = 0; }, false},
        {"marvel unknown", [](Json& j) { j["marvel"] = "Sparkly"; }, false},
        {"marvel a number", [](Json& j) { j["marvel"] = 1; }, false},
        {"three colours", [](Json& j) { j["colors"].erase(3); }, false},
        {"a channel above 255", [](Json& j) { j["colors"][1][2] = 256; }, false},
        {"a channel below 0", [](Json& j) { j["colors"][1][0] = -1; }, false},
        {"a colour of two channels",
         [](Json& j) {
             j["colors"][2] = Json::array({1, 2});
         },
         false},
        {"colours an object", [](Json& j) { j["colors"] = Json::object(); }, false},
        {"wear a list", [](Json& j) { j["wear"] = Json::array(); }, false},
        {"a piece without weight", [](Json& j) { j["wear"]["tail"][0] = Json::array({"fork"}); },
         false},
        {"a temper field missing", [](Json& j) { j["temper"].erase("speed"); }, false},
        {"a temper flag a string", [](Json& j) { j["temper"]["puffs"] = "yes"; }, false},
        {"new a string", [](Json& j) { j["new"] = "true"; }, false},
        {"name a number", [](Json& j) { j["name"] = 7; }, false},
        {"not an object",
         [](Json& j) {
             j = Json::array({1, 2});
         },
         false},
        {"null", [](Json& j) { j = nullptr; }, false},
    };
    // Each case spoils its own copy of the good record, so every case tests exactly one fault.
    for (const Case& c : cases) {
        Json spoiled = good;
        c.spoil(spoiled);
        EXPECT_EQ(Kind::load(spoiled).has_value(), c.loads) << c.what;
    }
}

// Every family survives the trip from name to family and back, and lookup by name is
// case-sensitive.
TEST(ReefKinds, FamilyAndMarvelNames) {
    for (std::size_t i = 0; i < family_count; ++i) {
        const auto family = static_cast<Family>(i);
        EXPECT_EQ(family_from_name(family_name(family)), family);
    }
    EXPECT_EQ(family_name(Family::Star), "Star");
    // "fish" is rejected because the stored name is capitalised, and the result is tested for
    // truth as an optional-like value.
    EXPECT_FALSE(family_from_name("fish"));
    EXPECT_EQ(marvel_name(Marvel::Glowing), "Glowing");
}

}  // namespace
}  // namespace kumiro::reef
