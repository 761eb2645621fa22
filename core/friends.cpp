// The circle's arithmetic and texts: closeness and its levels, notes earned by growing
// closer, identifiers, names, and the sentences of the album card.
#include "core/friends.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <set>

#include "core/unicode.hpp"
#include "core/utf8.hpp"

namespace kumiro {

// The timer starts at the first wait rather than at the struct's own default, so a reef scene's
// first drop-by comes after 420 seconds, not 300.
Bonds make_bonds(DropByTimes times) {
    Bonds bonds;
    bonds.drop_by_times = times;
    bonds.drop_by_timer = times.first;
    return bonds;
}

// ---- closeness -----------------------------------------------------------------------------

std::uint32_t level_of(double closeness) {
    // Written as "not at least" so that a value that is not a number counts as just met.
    if (!(closeness >= 3)) return 0;
    // Each mark belongs to the level above it: 9.99 is level 1 and 10 is level 2.
    if (!(closeness >= 10)) return 1;
    if (!(closeness >= 30)) return 2;
    if (!(closeness >= 90)) return 3;
    return 4;
}

std::string_view level_name(std::uint32_t level) {
    static constexpr std::array<std::string_view, 5> names = {
        "just met", "getting to know each other", "friends", "close friends", "best friends"};
    // Any level above 4 is clamped to the last name, "best friends".
    return names[std::min<std::size_t>(level, names.size() - 1)];
}

// Starts from two known facts and adds one per step reached. Closeness 6 reaches 1, 3 and 6,
// giving 5; 40 reaches all six steps, giving 8. A value that is not a number reaches none and
// stays at 2, and the result never exceeds `count`.
std::size_t revealed(double closeness, std::size_t count) {
    std::size_t known = 2;
    for (const double step : {1.0, 3.0, 6.0, 12.0, 20.0, 40.0})
        if (closeness >= step) ++known;
    return std::min(known, count);
}

// This is a linear scan that returns the first match, or null when no friend has the id.
Friend* find_friend(Circle& circle, std::uint64_t id) {
    for (Friend& f : circle.friends)
        if (f.id == id) return &f;
    return nullptr;
}

const Friend* find_friend(const Circle& circle, std::uint64_t id) {
    for (const Friend& f : circle.friends)
        if (f.id == id) return &f;
    return nullptr;
}

std::optional<std::uint32_t> level_of(const Circle& circle, std::uint64_t id) {
    if (const Friend* f = find_friend(circle, id)) return level_of(f->closeness);
    return std::nullopt;
}

std::optional<std::string> grow(Circle& circle, std::uint64_t id, double amount) {
    Friend* f = find_friend(circle, id);
    // Closeness never goes down, and a gain that is not a number must not poison it.
    if (f == nullptr || !(amount > 0)) return std::nullopt;
    const double before = f->closeness;
    const double after = before + amount;
    f->closeness = after;
    // A mark counts only when it lies above the old value and at or below the new one, so a friend
    // already sitting on a mark never earns its note again. Marks are tested from highest to
    // lowest, so from 8 a gain of 25 (to 33) crosses both 10 and 30 and reports only "close
    // friends".
    const auto crossed = [&](double mark) { return after >= mark && mark > before; };
    if (crossed(90)) return fmt::format("You and {} are {} now ♥", f->name, level_name(4));
    if (crossed(30)) return fmt::format("You and {} are {} now ♥", f->name, level_name(3));
    if (crossed(10)) return fmt::format("You and {} are {} now ♥", f->name, level_name(2));
    if (crossed(3)) return fmt::format("{} is getting to know you", f->name);
    // A level note wins over a fact note. A gain from 2.5 to 3.5 also reveals a fact at step 3,
    // but only "getting to know you" is returned.
    if (revealed(after, f->facts.size()) > revealed(before, f->facts.size()))
        return fmt::format("You learned something about {}", f->name);
    return std::nullopt;
}

std::uint64_t new_id(Circle& circle) {
    // Starting from the larger of `next_id` and every present id keeps new ids above all those
    // handed out. With `next_id` 5 and friends 2 and 7, the answer is 8.
    std::uint64_t largest = circle.next_id;
    for (const Friend& f : circle.friends) largest = std::max(largest, f.id);
    std::uint64_t id = 0;
    if (largest < std::numeric_limits<std::uint64_t>::max()) {
        id = largest + 1;
    } else {
        // Only an edited file gets here; wrapping to 0 could hand out an id still in use.
        std::set<std::uint64_t> used;
        for (const Friend& f : circle.friends) used.insert(f.id);
        // The smallest id from 1 that no present friend holds. The loop ends because the set is
        // finite.
        id = 1;
        while (used.contains(id)) ++id;
    }
    circle.next_id = id;
    return id;
}

// ---- texts ---------------------------------------------------------------------------------

namespace {

std::string_view part_of_day(double hour) {
    // Any hour outside 5 to 21, including negative values and values that are not numbers, falls
    // through to "night".
    if (hour >= 5 && hour < 12) return "morning";
    if (hour >= 12 && hour < 17) return "afternoon";
    if (hour >= 17 && hour < 21) return "evening";
    return "night";
}

// today - day without overflowing on days only a damaged file could hold.
std::int64_t days_between(std::int64_t day, std::int64_t today) {
    std::int64_t d = 0;
    // This is a GCC/Clang builtin that reports overflow instead of wrapping, and the result is
    // clamped to the side the true difference lies on.
    if (__builtin_sub_overflow(today, day, &d))
        return today < day ? std::numeric_limits<std::int64_t>::min()
                           : std::numeric_limits<std::int64_t>::max();
    return d;
}

// Unicode's White_Space characters: names are typed by hand, pasted blanks included.
bool is_white_space(char32_t c) {
    static constexpr std::array<char32_t, 9> others = {0x20,   0x85,   0xA0,   0x1680, 0x2028,
                                                       0x2029, 0x202F, 0x205F, 0x3000};
    // 0x09..0x0D covers tab through carriage return, and 0x2000..0x200A covers the typographic
    // spaces.
    return (c >= 0x09 && c <= 0x0D) || (c >= 0x2000 && c <= 0x200A) ||
           std::ranges::find(others, c) != others.end();
}

std::vector<char32_t> characters(std::string_view text) {
    std::vector<char32_t> out;
    Utf8Reader reader(text);
    while (const auto c = reader.next()) out.push_back(*c);
    return out;
}

}  // namespace

std::string met_words(const Met& met, std::int64_t today) {
    static constexpr std::array<std::string_view, 7> weekdays = {
        "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
    const std::string_view part = part_of_day(met.hour);
    // The modulo keeps any stored weekday inside the table.
    const std::string_view weekday = weekdays[met.weekday % 7];
    const std::int64_t d = days_between(met.day, today);
    // Days in the future (negative d) read as today.
    if (d < 1) return fmt::format("Met this {}.", part);
    if (d == 1) return fmt::format("Met yesterday {}.", part == "night" ? "at night" : part);
    if (d <= 13) return fmt::format("Met {} days ago, on a {} {}.", d, weekday, part);
    // From 14 days on, whole weeks are shown: 20 days is "2 weeks ago". From 60 days on, whole
    // months: 75 days is "2 months ago".
    if (d <= 59) return fmt::format("Met {} weeks ago, on a {} {}.", d / 7, weekday, part);
    return fmt::format("Met {} months ago, on a {} {}.", d / 30, weekday, part);
}

std::string a(std::string_view word) {
    const bool vowel =
        !word.empty() && std::string_view("aeiouAEIOU").find(word[0]) != std::string_view::npos;
    return fmt::format("{} {}", vowel ? "an" : "a", word);
}

namespace {

template <class Name>
std::string draw_name(const Circle& circle, Rng& rng, std::span<const Name> pool,
                      std::span<const std::string> also_taken) {
    // Returning here keeps the generator untouched for an empty pool.
    if (pool.empty()) return {};
    const auto taken = [&](std::string_view name) {
        return std::ranges::any_of(circle.friends,
                                   [&](const Friend& f) { return f.name == name; }) ||
               std::ranges::any_of(also_taken, [&](const std::string& t) { return t == name; });
    };
    std::vector<std::string_view> candidates;
    for (const Name& name : pool)
        if (!taken(name)) candidates.emplace_back(name);
    // Exactly one draw is taken whether or not a free name exists, so the generator advances the
    // same way in both cases.
    const std::uint64_t draw = rng.next();
    if (!candidates.empty()) return std::string(candidates[draw % candidates.size()]);
    // When every name is taken, the draw picks from the whole pool and appends the friend count
    // plus one. With four friends this gives, say, "Name 5".
    return fmt::format("{} {}", std::string_view(pool[draw % pool.size()]),
                       circle.friends.size() + 1);
}

}  // namespace

std::string new_name(const Circle& circle, Rng& rng, std::span<const std::string> pool,
                     std::span<const std::string> also_taken) {
    return draw_name(circle, rng, pool, also_taken);
}

std::string new_name(const Circle& circle, Rng& rng, std::span<const std::string_view> pool,
                     std::span<const std::string> also_taken) {
    return draw_name(circle, rng, pool, also_taken);
}

std::optional<std::string> clean_name(std::string_view typed) {
    // Trimming works on decoded characters, so a multi-byte blank such as U+3000 is removed whole.
    std::vector<char32_t> chars = characters(typed);
    auto first = std::ranges::find_if_not(chars, is_white_space);
    auto last = chars.end();
    while (last != first && is_white_space(*(last - 1))) --last;
    // Empty or all-blank input leaves nothing to keep.
    if (first == last) return std::nullopt;
    std::string trimmed;
    for (auto it = first; it != last; ++it) append_utf8(trimmed, *it);
    // Whole characters: a letter keeps its accents.
    return std::string(first_whole_characters(trimmed, max_name_characters));
}

bool rename(Circle& circle, std::uint64_t id, std::string_view typed) {
    Friend* f = find_friend(circle, id);
    if (f == nullptr) return false;
    // The name is cleaned before anything is assigned, so a rejected name leaves the friend
    // unchanged.
    auto name = clean_name(typed);
    if (!name) return false;
    f->name = std::move(*name);
    return true;
}

Card card(const Friend& friend_, std::int64_t today, std::string whereabouts) {
    const std::size_t known = revealed(friend_.closeness, friend_.facts.size());
    Card out;
    out.name = friend_.name;
    out.what = friend_.what;
    out.met = met_words(friend_.met, today);
    // The card shows the reveal-order prefix of the facts.
    out.facts.assign(friend_.facts.begin(),
                     friend_.facts.begin() + static_cast<std::ptrdiff_t>(known));
    out.whereabouts = std::move(whereabouts);
    out.id = friend_.id;
    out.level = level_of(friend_.closeness);
    // `known` never exceeds `facts.size()` because `revealed` caps it there, so this subtraction
    // cannot go below zero.
    out.hidden = static_cast<std::uint32_t>(friend_.facts.size() - known);
    return out;
}

}  // namespace kumiro
