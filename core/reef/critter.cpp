// One critter: its plan's family and rig, how it is dressed and coloured, where a click hits
// it and which frame it shows.
#include <algorithm>
#include <array>
#include <cmath>
#include <fmt/format.h>

#include "core/draw.hpp"
#include "core/loop.hpp"
#include "core/reef/critters.hpp"

namespace kumiro::reef {
namespace {

// One row per Plan. The Plan's numeric value is its index, so rows must follow the enumerators'
// order.
struct PlanRow {
    std::string_view name;
    Family family;
    std::string_view rig;
};

// name is what plan_from_name matches, family picks the wardrobe, and rig is the wardrobe rig used
// when a critter has no kind.
constexpr std::array<PlanRow, plan_count> plan_rows{{
    {"Slug", Family::Slug, "slug"},
    {"Star", Family::Star, "star"},
    {"Crab", Family::Crab, "crab"},
    {"Hermit", Family::Crab, "hermit"},
    {"Shrimp", Family::Crab, "shrimp"},
    {"Stingray", Family::Ray, "sting"},
    {"EagleRay", Family::Ray, "eagle"},
    {"Squid", Family::Squid, "squid"},
    {"Cuttle", Family::Squid, "cuttle"},
    {"Jelly", Family::Jelly, "jelly"},
    {"Moray", Family::Eel, "moray"},
    {"GardenEel", Family::Eel, "garden"},
    {"Shark", Family::Shark, "reef"},
}};

// A plan value past the table is clamped to the last row rather than read out of bounds.
const PlanRow& row(Plan plan) { return plan_rows[std::min<std::size_t>(std::size_t(plan), plan_count - 1)]; }

// Every channel moves on its own by up to 8 either way.
Rgb jitter(Rng& rng, Rgb c) {
    // Each call draws exactly three numbers from rng in this order, so reordering the channels
    // changes every later draw.
    const std::uint8_t red = byte_of(c.red + rng.range(-8, 8));
    const std::uint8_t green = byte_of(c.green + rng.range(-8, 8));
    const std::uint8_t blue = byte_of(c.blue + rng.range(-8, 8));
    return {red, green, blue};
}

// ⌊v⌋ mod n for any finite v, never negative.
int cycle(double v, int n) {
    // For example, cycle(-0.5, 4) floors to -1, fmod gives -1 and adding 4 makes 3. An infinite or
    // NaN v gives 0.
    const double f = std::floor(v);
    if (!std::isfinite(f)) return 0;
    const double m = std::fmod(f, double(n));
    return int(m < 0 ? m + n : m);
}

// Stays in [0, 1) for negatives too: frac(-0.25) is 0.75.
double frac(double v) { return v - std::floor(v); }

}  // namespace

Family plan_family(Plan plan) { return row(plan).family; }
std::string_view plan_rig(Plan plan) { return row(plan).rig; }
std::string_view plan_name(Plan plan) { return row(plan).name; }

// Exact, case-sensitive match against the table names; the first match wins and an unknown name
// gives nullopt.
std::optional<Plan> plan_from_name(std::string_view name) {
    for (std::size_t i = 0; i < plan_count; ++i)
        if (plan_rows[i].name == name) return Plan(i);
    return std::nullopt;
}

// Without a kind, the outfit comes from the plan's own rig with no wear, and every colour is a
// jittered default Rgb. Draw order from rng is fixed: outfit, colours, then the plan-specific
// values and facing, timer and phase.
Critter Critter::make(Rng& rng, const Wardrobe& wardrobe, KindRef kind, Plan plan, double x,
                      double y) {
    Critter c;
    static const Wear no_wear;
    c.outfit = kind ? wardrobe.choose(rng, kind->rig, kind->wear, {}, {})
                    : wardrobe.choose(rng, plan_rig(plan), no_wear, {}, {});
    const std::array<Rgb, 4> base = kind ? kind->colors : std::array<Rgb, 4>{};
    for (std::size_t i = 0; i < base.size(); ++i) c.colors[i] = jitter(rng, base[i]);
    switch (plan) {
    case Plan::Slug:
    case Plan::Star:
    case Plan::Crab:
    case Plan::Hermit:
    case Plan::Shrimp: c.state = CritterState::Still; break;
    case Plan::Stingray: c.state = CritterState::Resting; break;
    case Plan::EagleRay:
    case Plan::Shark: c.state = CritterState::Gliding; break;
    default: c.state = CritterState::Hovering; break;
    }
    // A garden eel starts 0.6 to 1.0 of the way up and aims at 1. Every other plan starts and aims
    // at 2, which for a moray is the second lean step.
    if (plan == Plan::GardenEel) {
        c.level = 0.6 + 0.4 * rng.unit();
        c.target = 1;
    } else {
        c.level = 2;
        c.target = 2;
    }
    // The random timer (1 to 8 s) and phase (0 to 10) keep critters made together from changing
    // state or animating in step.
    c.facing = rng.chance(0.5) ? 1 : -1;
    c.timer = 1 + 7 * rng.unit();
    c.phase = 10 * rng.unit();
    c.kind = std::move(kind);
    c.plan = plan;
    c.x = x;
    c.y = y;
    c.home_x = x;
    c.home_y = y;
    return c;
}

// A level under 0.5 means hidden, so no lean. Otherwise the rounded level, clamped to 1..5, gives
// 2, 8, 14, 20 or 26 px; level 2 gives 8.
double Critter::lean() const {
    if (level < 0.5) return 0;
    const int step = std::clamp(int(std::round(level)), 1, 5);
    return 2 + 6 * (step - 1);
}

// Answers the click's distance from a hit circle in units of its radius, so under 1 is a hit. The
// circle's x offset flips with facing and x is measured round the wrap.
double Critter::hit(double px, double py, double width) const {
    double r = 8, dx = 0, dy = 0;
    switch (plan) {
    case Plan::Slug: r = 9, dy = -3; break;
    case Plan::Star: r = 7, dy = -4; break;
    case Plan::Crab:
    case Plan::Hermit: r = 8, dy = -5; break;
    case Plan::Shrimp: r = 7, dy = -5, dx = 2; break;
    case Plan::Stingray: r = 10, dy = -1; break;
    case Plan::EagleRay: r = 12; break;
    case Plan::Squid: r = 8; break;
    case Plan::Cuttle: r = 9; break;
    case Plan::Jelly: r = 8, dy = 6; break;
    case Plan::Moray: {
        const double l = lean();
        // The circle follows the head as it leans out: at lean 8, dx is 11 and dy is -2.4.
        r = 6, dx = 3 + l, dy = -0.3 * l;
        break;
    }
    // The circle rises 20 px per unit of level, so an eel sunk to level 0 is hit only at its
    // burrow.
    case Plan::GardenEel: r = 4, dy = -20 * level; break;
    case Plan::Shark: r = 26; break;
    }
    const double cx = x + facing * dx;
    const double cy = y + dy;
    const double hx = wrapped_distance(cx, px, width);
    return std::hypot(hx, py - cy) / r;
}

// Names the wardrobe frame. Numbered frames step with phase; a moving crab, for one, changes walk
// frame every 0.14 s.
std::string Critter::frame() const {
    const auto numbered = [](std::string_view base, int n) { return fmt::format("{}{}", base, n); };
    switch (plan) {
    case Plan::Slug:
        if (state == CritterState::Shy) return "shy";
        if (state == CritterState::Moving) return numbered("crawl", cycle(2 * phase, 4));
        return "crawl0";
    case Plan::Star: return numbered("creep", cycle(phase / 1.6, 2));
    case Plan::Crab:
        if (state == CritterState::Waving) return "wave";
        if (state == CritterState::Moving) return numbered("walk", cycle(phase / 0.14, 2));
        return "walk0";
    case Plan::Hermit:
        if (state == CritterState::Hiding) return "hide";
        if (state == CritterState::Moving) return numbered("walk", cycle(4 * phase, 2));
        return "walk0";
    case Plan::Shrimp:
        if (state == CritterState::Hopping) return "hop";
        return numbered("idle", cycle(phase / 0.6, 2));
    case Plan::Stingray:
        if (state == CritterState::Resting) return "rest";
        return numbered("glide", cycle(phase / 0.32, 4));
    case Plan::EagleRay: return numbered("glide", cycle(phase / 0.32, 4));
    case Plan::Shark: return numbered("swim", cycle(phase / 0.35, 4));
    case Plan::Squid:
    case Plan::Cuttle:
        if (state == CritterState::Jetting) return "jet";
        if (plan == Plan::Cuttle && state == CritterState::Waving) return "wave";
        return numbered("hover", cycle(phase / 0.3, 4));
    // Four frames over one 1.38 s pulse, the same period jelly() moves on. The clamp keeps a floor
    // of 4 inside 0..3.
    case Plan::Jelly: return numbered("pulse", std::clamp(int(std::floor(4 * frac(phase / 1.38))), 0, 3));
    case Plan::Moray: {
        if (level < 0.5) return "hide";
        // out runs 0..4 like the lean steps. The mouth is open for 45% of each cycle of about 1.43
        // s.
        const int out = std::clamp(int(std::round(level)), 1, 5) - 1;
        const int mouth = frac(0.7 * phase) > 0.55 ? 1 : 0;
        return fmt::format("out{}_{}", out, mouth);
    }
    case Plan::GardenEel:
        // Offsetting the cycle by home_x puts neighbouring eels of the colony out of step.
        if (level > 0.8) return numbered("up", cycle(0.37 * home_x + 0.8 * phase, 4));
        if (level > 0.45) return "mid";
        if (level > 0.15) return "low";
        return "hide";
    }
    // Reached only by a plan value outside the enumerators.
    return "crawl0";
}

}  // namespace kumiro::reef
