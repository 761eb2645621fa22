// Closeness, notes, identifiers, names and the card texts of a friend circle.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "core/unicode.hpp"
#include "core/friends.hpp"

namespace kumiro {
namespace {

// The facts are numbered placeholders, "Fact 0." and onward, so a card test can tell which and how
// many were revealed.
Friend make_friend(std::uint64_t id, std::string name, double closeness = 0,
                   std::size_t facts = 8) {
    Friend f;
    f.id = id;
    f.name = std::move(name);
    f.what = "a salaryman";
    f.closeness = closeness;
    for (std::size_t i = 0; i < facts; ++i) f.facts.push_back("Fact " + std::to_string(i) + ".");
    return f;
}

TEST(FriendsCloseness, LevelsAtTheirBoundaries) {
    struct Row {
        double closeness;
        std::uint32_t level;
    };
    // The levels start at closeness 3, 10, 30 and 90, each bound included. Negative and NaN
    // closeness both read as level 0.
    const Row table[] = {{0, 0},  {2.999, 0}, {3, 1},  {9.999, 1}, {10, 2}, {29.99, 2},
                         {30, 3}, {89.9, 3},  {90, 4}, {5000, 4},  {-1, 0}, {std::nan(""), 0}};
    for (const Row& r : table) EXPECT_EQ(level_of(r.closeness), r.level) << r.closeness;
    EXPECT_EQ(level_name(0), "just met");
    EXPECT_EQ(level_name(1), "getting to know each other");
    EXPECT_EQ(level_name(2), "friends");
    EXPECT_EQ(level_name(3), "close friends");
    EXPECT_EQ(level_name(4), "best friends");
}

TEST(FriendsCloseness, FactsRevealStepByStep) {
    struct Row {
        double closeness;
        std::size_t facts, known;
    };
    // Two facts are known from the start, and one more at each of closeness 1, 3, 6, 12, 20 and
    // 40. The count is capped by the facts there are: at 6, a friend with 4 facts shows 4, not 5.
    const Row table[] = {{0, 8, 2},  {0.99, 8, 2}, {1, 8, 3},   {3, 8, 4},  {6, 8, 5},
                         {12, 8, 6}, {19.9, 8, 6}, {20, 8, 7},  {40, 8, 8}, {500, 8, 8},
                         {0, 1, 1},  {0, 0, 0},    {100, 4, 4}, {6, 4, 4}};
    for (const Row& r : table)
        EXPECT_EQ(revealed(r.closeness, r.facts), r.known) << r.closeness << " of " << r.facts;
}

TEST(FriendsCloseness, GrowingSaysOnlyTheHighestStepCrossed) {
    struct Row {
        double before, amount;
        std::size_t facts;
        std::optional<std::string> note;
    };
    // Only one note comes back. A level step outranks a fact step: 8 + 23 crosses facts at 12 and
    // 20 and levels at 10 and 30, yet only "close friends" is said. Reaching level 1 has its own
    // wording.
    const Row table[] = {
        {2.9, 0.2, 8, "Mei is getting to know you"},
        {8, 23, 8, "You and Mei are close friends now ♥"},
        {9.5, 0.5, 8, "You and Mei are friends now ♥"},
        {89, 1, 8, "You and Mei are best friends now ♥"},
        {0, 500, 8, "You and Mei are best friends now ♥"},
        {5.9, 0.2, 5, "You learned something about Mei"},
        {5.9, 0.2, 4, std::nullopt},  // all four already known from closeness 3
        {0.9, 0.2, 8, "You learned something about Mei"},
        {0, 0.3, 8, std::nullopt},
        {90, 50, 8, std::nullopt},
        {3, 0.5, 8, std::nullopt},  // already past 3: nothing new
    };
    for (const Row& r : table) {
        Circle circle;
        circle.friends.push_back(make_friend(4, "Mei", r.before, r.facts));
        EXPECT_EQ(grow(circle, 4, r.amount), r.note) << r.before << " + " << r.amount;
        // Closeness grows by the full amount even when no note is produced.
        EXPECT_DOUBLE_EQ(circle.friends[0].closeness, r.before + r.amount);
    }
}

TEST(FriendsCloseness, GrowingNeverLowersOrPoisonsCloseness) {
    Circle circle;
    circle.friends.push_back(make_friend(4, "Mei", 5));
    // Negative, zero, NaN and −∞ amounts are all refused, each returning nullopt.
    for (const double amount : {-3.0, 0.0, std::nan(""), -std::numeric_limits<double>::infinity()})
        EXPECT_EQ(grow(circle, 4, amount), std::nullopt) << amount;
    EXPECT_EQ(circle.friends[0].closeness, 5);
    // An unknown friend id changes nothing and returns nullopt.
    EXPECT_EQ(grow(circle, 99, 50), std::nullopt);
    EXPECT_EQ(circle.friends[0].closeness, 5);
}

TEST(FriendsIds, NeverHandedOutTwice) {
    Circle circle;
    for (std::uint64_t i = 1; i <= 5; ++i) {
        const std::uint64_t id = new_id(circle);
        EXPECT_EQ(id, i);
        circle.friends.push_back(make_friend(id, "F"));
    }
    // Removing a friend does not free its id: next_id keeps the highest id issued.
    circle.friends.pop_back();  // friend 5 goes; next_id remembers it
    EXPECT_EQ(new_id(circle), 6u);

    // A circle whose ids run ahead of next_id (an older or edited file) still gets a fresh one.
    Circle behind;
    behind.friends.push_back(make_friend(40, "F"));
    behind.next_id = 3;
    // When a stored id is ahead of next_id, the new id is one past the largest in use (40 + 1).
    // next_id is then left equal to the id just returned.
    EXPECT_EQ(new_id(behind), 41u);
    EXPECT_EQ(behind.next_id, 41u);

    // At the very top of the range the next id must not wrap onto one still in use.
    Circle top;
    const auto max = std::numeric_limits<std::uint64_t>::max();
    top.friends.push_back(make_friend(max, "F"));
    top.friends.push_back(make_friend(1, "G"));
    const std::uint64_t id = new_id(top);
    EXPECT_NE(id, max);
    EXPECT_NE(id, 1u);
    EXPECT_NE(id, 0u);
}

TEST(FriendsTexts, WhenWeMet) {
    struct Row {
        std::int64_t ago;
        std::uint32_t weekday;
        double hour;
        std::string words;
    };
    // Days ago is now minus met.day, and a negative difference reads as today. Hours from 5 up to
    // 12 are morning, 12 and 13 afternoon, 17 to 20.99 evening, and 21 and up or below 5 night.
    // Weekday 0 is Monday, and 9 wraps to Wednesday (9 mod 7 = 2). Under 14 days counts days, 14
    // to 59 whole weeks (59 / 7 = 8), and 60 on whole months (400 / 30 = 13).
    const Row table[] = {
        {0, 0, 8, "Met this morning."},
        {0, 0, 23.5, "Met this night."},
        {-3, 0, 13, "Met this afternoon."},  // a clock set back: still "this"
        {1, 0, 23.5, "Met yesterday at night."},
        {1, 0, 4.99, "Met yesterday at night."},
        {1, 0, 17, "Met yesterday evening."},
        {1, 0, 5, "Met yesterday morning."},
        {2, 4, 12, "Met 2 days ago, on a Friday afternoon."},
        {13, 6, 20.99, "Met 13 days ago, on a Sunday evening."},
        {14, 0, 21, "Met 2 weeks ago, on a Monday night."},
        {59, 1, 9, "Met 8 weeks ago, on a Tuesday morning."},
        {60, 2, 9, "Met 2 months ago, on a Wednesday morning."},
        {400, 9, 9, "Met 13 months ago, on a Wednesday morning."},  // weekday 9 reads as 2
    };
    for (const Row& r : table)
        EXPECT_EQ(met_words(Met{1000 - r.ago, r.weekday, r.hour}, 1000), r.words) << r.ago;

    // Days only a damaged file could hold still give a sentence.
    const auto lowest = std::numeric_limits<std::int64_t>::min();
    const auto highest = std::numeric_limits<std::int64_t>::max();
    // Extreme day values must not overflow the subtraction; they still give a sentence.
    EXPECT_EQ(met_words(Met{lowest, 0, 8}, highest).substr(0, 4), "Met ");
    EXPECT_EQ(met_words(Met{highest, 0, 8}, lowest), "Met this morning.");
}

TEST(FriendsTexts, Articles) {
    struct Row {
        std::string word, with;
    };
    // "an" goes only before an ASCII vowel letter of either case. The choice goes by spelling, not
    // sound, so "hour" gets "a". "élan" also gets "a", since its first letter is not ASCII.
    const Row table[] = {
        {"octopus", "an octopus"},   {"salaryman", "a salaryman"}, {"Eagle ray", "an Eagle ray"},
        {"umbrella", "an umbrella"}, {"hour", "a hour"},           {"", "a "},
        {"élan", "a élan"}};
    for (const Row& r : table) EXPECT_EQ(a(r.word), r.with) << r.word;
}

TEST(FriendsNames, NeverRepeatInTheCircleUntilThePoolRunsOut) {
    const std::vector<std::string> pool = {"Mei", "Ren", "Yui", "Sota", "Hina"};
    // Twenty seeds each draw five distinct names from a five-name pool.
    for (std::uint64_t seed = 0; seed < 20; ++seed) {
        Rng rng(seed);
        Circle circle;
        std::set<std::string> seen;
        for (std::size_t i = 0; i < pool.size(); ++i) {
            const std::string name = new_name(circle, rng, pool);
            EXPECT_TRUE(seen.insert(name).second) << name << " twice, seed " << seed;
            circle.friends.push_back(make_friend(i + 1, name));
        }
        // Every pool name is taken: a pool name and the number the next friend would be.
        const std::string next = new_name(circle, rng, pool);
        const auto blank = next.find(' ');
        ASSERT_NE(blank, std::string::npos) << next;
        EXPECT_TRUE(seen.contains(next.substr(0, blank))) << next;
        EXPECT_EQ(next.substr(blank + 1), "6");
    }
}

TEST(FriendsNames, OneRawDrawAndNothingFromAnEmptyPool) {
    const std::vector<std::string> pool = {"Mei", "Ren", "Yui"};
    Circle circle;
    circle.friends.push_back(make_friend(1, "Ren"));
    Rng rng(11);
    Rng twin(11);
    const std::string name = new_name(circle, rng, pool);
    const std::vector<std::string> candidates = {"Mei", "Yui"};
    // The pick is the untaken pool names, in pool order, indexed by one rng.next() modulo their
    // count. Matching states afterwards proves exactly one draw.
    EXPECT_EQ(name, candidates[twin.next() % 2]);
    EXPECT_EQ(rng.state(), twin.state());

    // Names also taken elsewhere (the other half of a couple) are left out too.
    const std::vector<std::string> taken = {"Mei"};
    EXPECT_EQ(new_name(circle, rng, pool, taken), "Yui");

    const std::uint64_t before = rng.state();
    // An empty pool gives "" without touching the generator.
    EXPECT_EQ(new_name(circle, rng, std::span<const std::string>{}), "");
    EXPECT_EQ(rng.state(), before);

    // A pool of views works the same.
    const std::array<std::string_view, 2> views = {"Ren", "Pip"};
    EXPECT_EQ(new_name(circle, rng, std::span<const std::string_view>(views)), "Pip");
}

TEST(FriendsNames, CountedAndCutInWholeCharacters) {
    EXPECT_EQ(character_count("Mei"), 3u);
    EXPECT_EQ(character_count("café"), 4u);
    EXPECT_EQ(character_count("日本"), 2u);
    EXPECT_EQ(character_count("a\x80"
                              "b"),
              3u);  // a stray byte is one character
    EXPECT_EQ(first_characters("日本語", 2), "日本");
    EXPECT_EQ(first_characters("ab", 5), "ab");

    struct Row {
        std::string text, less;
    };
    const Row table[] = {
        {"abc", "ab"},
        {"café", "caf"},
        {"日本", "日"},
        {"", ""},
        {"🐟", ""},
        {"a🐟", "a"},
        {"a\x80", "a"},
        {"ab\xE6\x97", "ab\xE6"},  // a cut-off character: one byte
        {"\x80\x80\x80\x80", "\x80\x80\x80"},
        {"\xEF\xBF\xBD", ""},  // U+FFFD itself is whole
    };
    for (const Row& r : table) EXPECT_EQ(without_last_character(r.text), r.less) << r.text;
}

TEST(FriendsNames, RenameKeepsFourteenCharactersWithoutBlanks) {
    struct Row {
        std::string typed;
        std::optional<std::string> kept;
    };
    const Row table[] = {
        {"  Mei  ", "Mei"},
        {"Abcdefghijklmnop", "Abcdefghijklmn"},
        {"ÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉ", "ÉÉÉÉÉÉÉÉÉÉÉÉÉÉ"},  // 14 letters, not 14 bytes
        {"さくらさくらさくらさくらさくら", "さくらさくらさくらさくらさく"},
        // A letter keeps its accents: fourteen whole characters, never a bare accent cut off.
        {"abcdefghijklme\u0301\u0301x", "abcdefghijklme\u0301\u0301"},
        {"\u0e19\u0e34\u0e19\u0e34\u0e19\u0e34\u0e19\u0e34\u0e19\u0e34\u0e19\u0e34\u0e19"
         "\u0e34\u0e19\u0e34\u0e19\u0e34\u0e19\u0e34\u0e19\u0e34\u0e19\u0e34\u0e19\u0e34"
         "\u0e19\u0e34\u0e19\u0e34",
         "\u0e19\u0e34\u0e19\u0e34\u0e19\u0e34\u0e19\u0e34\u0e19\u0e34\u0e19\u0e34\u0e19"
         "\u0e34\u0e19\u0e34\u0e19\u0e34\u0e19\u0e34\u0e19\u0e34\u0e19\u0e34\u0e19\u0e34"
         "\u0e19\u0e34"},
        {"\t\u3000Hana\u00A0\n", "Hana"},
        {"Mary Jane", "Mary Jane"},
        {"", std::nullopt},
        {"   \t ", std::nullopt},
        {"\u3000", std::nullopt},
    };
    for (const Row& r : table) {
        const auto kept = clean_name(r.typed);
        EXPECT_EQ(kept, r.kept) << r.typed;
        if (kept) {
            EXPECT_LE(whole_character_count(*kept), max_name_characters);
        }
    }

    Circle circle;
    circle.friends.push_back(make_friend(3, "Mei"));
    // rename goes through clean_name. A blank entry, or an id not in the circle, returns false and
    // leaves the name as it was.
    EXPECT_FALSE(rename(circle, 3, "    "));
    EXPECT_EQ(circle.friends[0].name, "Mei");
    EXPECT_FALSE(rename(circle, 9, "Ren"));
    EXPECT_TRUE(rename(circle, 3, " Ren "));
    EXPECT_EQ(circle.friends[0].name, "Ren");
}

TEST(FriendsCards, ShowOnlyWhatIsKnown) {
    // Closeness 3.5 is level 1 with four facts revealed, leaving four hidden. The meeting on day
    // 90, seen from day 100, is 10 days ago, weekday 4 is Friday, and hour 18 is evening.
    Friend f = make_friend(7, "Mei", 3.5, 8);
    f.met = Met{90, 4, 18};
    const Card c = card(f, 100, "Here now.");
    EXPECT_EQ(c.name, "Mei");
    EXPECT_EQ(c.what, "a salaryman");
    EXPECT_EQ(c.met, "Met 10 days ago, on a Friday evening.");
    EXPECT_EQ(c.facts, (std::vector<std::string>{"Fact 0.", "Fact 1.", "Fact 2.", "Fact 3."}));
    EXPECT_EQ(c.hidden, 4u);
    EXPECT_EQ(c.level, 1u);
    EXPECT_EQ(c.id, 7u);
    EXPECT_EQ(c.whereabouts, "Here now.");

    const Card few = card(make_friend(8, "Ren", 0, 1), 100, "");
    EXPECT_EQ(few.facts.size(), 1u);
    EXPECT_EQ(few.hidden, 0u);
}

}  // namespace
}  // namespace kumiro
