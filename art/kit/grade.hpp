#pragma once
// Designed colour maps for the four times of day. A drawing is made once in colour indices;
// a ColourBook gives each index its colour at every time, either designed outright (skies,
// glass, lights) or graded from its day colour through that time's Grade: lit faces take the
// time's key light, shadows its fill light, far things sink into its haze. This keeps dawn
// pink with cool shadows, dusk warm-rimmed with violet shadows and night blue, instead of one
// picture merely darkened.
//
//   ColourBook book;
//   auto grass = book.graded(hex(0x6fa046), Tone::Lit, 0.2);
//   auto glass = book.designed({hex(0xd8b8c8), hex(0xa8c8e0), hex(0xe89870), hex(0x141a2e)});
//   std::vector<Palette> palettes = book.palettes(street_grades);   // dawn, day, dusk, night
#include <array>
#include <cstdint>
#include <vector>

#include "art/kit/colour.hpp"

namespace kumiro::art {

enum class Tone : std::uint8_t { Lit, Mid, Shade };

struct Grade {
    Rgba key;            // multiplies lit faces
    Rgba fill;           // multiplies shadows; mid tones take a third of the way
    Rgba haze;           // what distance fades into
    double haze_amount;  // haze at depth 1
    double saturation;   // 1 keeps, 0 greys
};

// Exactly four: dawn, day, dusk, night (the order of times_of_day).
using Grades = std::array<Grade, 4>;

class ColourBook {
public:
    // A colour per time of day, used as given.
    std::uint8_t designed(const std::array<Rgba, 4>& per_time);
    // A day colour carried through each time's grade; depth 0 is near, 1 the horizon.
    std::uint8_t graded(Rgba day, Tone tone, double depth = 0);

    [[nodiscard]] std::size_t size() const { return m_entries.size() + 1; }
    // One palette per time of day, named after it; index 0 transparent. A book of more than
    // 255 colours cannot be indexed and gives no palettes (writing then fails).
    [[nodiscard]] std::vector<Palette> palettes(const Grades& grades) const;

private:
    struct Entry {
        bool designed = false;
        std::array<Rgba, 4> per_time{};
        Tone tone = Tone::Mid;
        double depth = 0;
    };
    std::vector<Entry> m_entries;
};

Rgba apply_grade(Rgba day, Tone tone, double depth, const Grade& grade);

}  // namespace kumiro::art
