// The floor the creatures walk on: outcrops of rock with sand channels between them, the
// octopus's ledge and den, and where the kelp grows.
#include <algorithm>
#include <cmath>

#include "art/reef/reef.hpp"

namespace kumiro::art::reef {

namespace {

struct Outcrop {
    std::int32_t left, right, height;  // columns [left, right), height above the sand
};

// Laid out by hand so every screen has several outcrops, the widest sand flat (where the
// garden eels settle) lies well away from the den, and the last gap closes over the wrap.
constexpr Outcrop outcrops[] = {
    {10, 70, 34},    {96, 150, 22},   {170, 262, 46},   {290, 330, 19},  {350, 420, 30},
    {448, 520, 40},  {545, 700, 21},  {725, 790, 38},   {810, 852, 18},  {872, 930, 54},
    {1052, 1120, 28}, {1140, 1232, 42}, {1252, 1276, 17},
};

constexpr std::int32_t den_at = 622;

Floor build() {
    Floor f;
    f.ground.resize(world);
    f.sand.resize(world);
    for (std::int32_t x = 0; x < world; ++x)
        f.sand[std::size_t(x)] = 215 + std::int32_t(std::lround(wave(x, 0x5A4D, 4, 2, 7)));
    f.ground = f.sand;
    f.den_x = den_at;
    f.den_y = f.sand[den_at] - 21;
    for (const Outcrop& o : outcrops) {
        for (std::int32_t x = o.left; x < o.right; ++x) {
            // Steep sides with rounded shoulders; a knobbly top.
            const std::int32_t edge = std::min(x - o.left, o.right - 1 - x);
            const double shoulder = std::sqrt(std::min(1.0, (edge + 1) / 9.0));
            const double knobs = wave(x, 0x0C40 + std::uint32_t(o.left), 5, 18, 40) +
                                 wave(x, 0x0C41 + std::uint32_t(o.left), 4, 50, 90);
            const double rise = (o.height + knobs) * shoulder;
            const std::int32_t s = f.sand[std::size_t(x)];
            std::int32_t top = s - std::max<std::int32_t>(5, std::int32_t(std::lround(rise)));
            // The ledge in front of the den is flat, so she slides in and out level.
            if (std::abs(x - den_at) <= 34) top = f.den_y;
            f.ground[std::size_t(x)] = std::clamp(top, 150, s);
        }
    }
    return f;
}

}  // namespace

const Floor& floor() {
    static const Floor f = build();
    return f;
}

bool is_rock(const Floor& f, std::int32_t x) {
    x %= world;
    if (x < 0) x += world;
    return f.ground[std::size_t(x)] < f.sand[std::size_t(x)] - 3;
}

std::vector<KelpSpot> kelp_spots() {
    // The first two stand in the opening view (the seahorses live on them).
    const Floor& f = floor();
    const std::pair<std::int32_t, const char*> spots[] = {
        {532, "kelp"},  {712, "kelp"},   {580, "grass"}, {736, "grass"}, {82, "kelp"},
        {160, "wrack"}, {276, "kelp"},   {340, "grass"}, {434, "wrack"}, {800, "kelp"},
        {860, "wrack"}, {948, "grass"},  {1042, "kelp"}, {1130, "wrack"}, {1242, "kelp"},
        {1268, "grass"}, {300, "wrack"}, {88, "grass"}, {166, "kelp"}, {424, "kelp"},
        {540, "grass"}, {704, "wrack"}, {866, "kelp"}, {1136, "kelp"}, {1246, "wrack"},
    };
    std::vector<KelpSpot> out;
    for (const auto& [x, frame] : spots) out.push_back({x, f.ground[std::size_t(x)] + 2, frame});
    return out;
}

}  // namespace kumiro::art::reef
