// The album's picture of a reef friend: a strip of water over sand with bubbles rising, and
// the friend, dressed as it was, in the middle of it.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "core/reef/friendship.hpp"

namespace kumiro::reef {
namespace {

constexpr double sand_depth = 14;
// Standing figures have their feet this far above the box's bottom, a little into the sand.
constexpr double feet_above_bottom = 11;
// Bubbles rise from this far above the bottom.
constexpr double bubble_start = 24;

constexpr Rgb water_top{96, 184, 210};
constexpr Rgb water_bottom{38, 104, 152};
constexpr Rgb sand{222, 204, 160};
constexpr Rgb sand_edge{240, 228, 190};
constexpr Rgb bubble{226, 248, 252};
constexpr Rgb rock{96, 84, 92};
constexpr Rgb hole{30, 24, 34};

struct Bubble {
    double dx;
    double phase;
};
constexpr std::array<Bubble, 6> bubbles{{{17, 5}, {54, 28}, {91, 51}, {36, 74}, {73, 97}, {18, 120}}};

// v mod n, never negative (n > 0).
double modulo(double v, double n) {
    const double m = std::fmod(v, n);
    return m < 0 ? m + n : m;
}

// ⌊v⌋ mod n, never negative; 0 for a v too far out to count.
int cycle(double v, int n) {
    const double f = std::floor(v);
    if (!std::isfinite(f)) return 0;
    return int(modulo(f, double(n)));
}

// The fractional part, in [0, 1).
double frac(double v) {
    const double f = v - std::floor(v);
    return std::isfinite(f) && f < 1 ? f : 0;
}

Draw fill(Rgb c, std::uint8_t alpha, double x, double y, double w, double h) {
    return Draw::fill(c.red, c.green, c.blue, alpha, x, y, w, h);
}

// Plans that hover or swim in open water; everyone else sits on the sand.
bool swims(std::optional<Plan> plan) {
    if (!plan) return true;
    switch (*plan) {
    case Plan::EagleRay:
    case Plan::Squid:
    case Plan::Cuttle:
    case Plan::Jelly:
    case Plan::Shark: return true;
    default: return false;
    }
}

std::string fish_frame(const Kind& kind, double t) {
    if (kind.rig == "puffer" && modulo(t, 7) < 1.2) return "puff0";
    return fmt::format("swim{}", cycle(t / 0.2, 4));
}

struct Bounds {
    double left = std::numeric_limits<double>::infinity();
    double top = std::numeric_limits<double>::infinity();
    double right = -std::numeric_limits<double>::infinity();
    double bottom = -std::numeric_limits<double>::infinity();

    [[nodiscard]] bool empty() const { return !(left <= right && top <= bottom); }
};

Bounds sprite_bounds(const DrawList& figure) {
    Bounds b;
    for (const Draw& d : figure) {
        if (d.kind != DrawKind::Sprite) continue;
        b.left = std::min(b.left, d.x);
        b.top = std::min(b.top, d.y);
        b.right = std::max(b.right, d.x + d.source.w);
        b.bottom = std::max(b.bottom, d.y + d.source.h);
    }
    return b;
}

void water_and_sand(double t, double x, double y, double w, double h, DrawList& list) {
    const double water = h - sand_depth;
    // Counted in whole bands so the loop ends whatever the height.
    for (std::int64_t band = 0; 4.0 * double(band) < water; ++band) {
        const double m = 4.0 * double(band);
        list.push_back(fill(mix(water_top, water_bottom, m / water), 255, x, y + m, w,
                            std::min(4.0, water - m)));
    }
    // A box shallower than the sand is all sand, and no more.
    const double depth = std::min(sand_depth, h);
    list.push_back(fill(sand, 255, x, y + h - depth, w, depth));
    list.push_back(fill(sand_edge, 255, x, y + h - depth, w, 1));

    const double rise = h - bubble_start;
    if (!(rise > 0)) return;  // no water above the sand for a bubble to rise through
    for (const Bubble& b : bubbles) {
        if (b.dx >= w) continue;  // a narrow box shows only the bubbles inside it
        const double up = modulo(2 * t + b.phase, rise);
        list.push_back(fill(bubble, 150, std::round(x + b.dx), std::round(y + h - bubble_start - up),
                            1, 1));
    }
}

}  // namespace

std::string portrait_frame(Plan plan, double t) {
    if (!std::isfinite(t)) t = 0;
    switch (plan) {
    case Plan::Slug: return fmt::format("crawl{}", cycle(2 * t, 4));
    case Plan::Star: return fmt::format("creep{}", cycle(t / 1.6, 2));
    case Plan::Crab: return modulo(t, 5) < 1 ? "wave" : "walk0";
    case Plan::Hermit: return "walk0";
    case Plan::Shrimp: return fmt::format("idle{}", cycle(t / 0.6, 2));
    case Plan::Stingray:
    case Plan::EagleRay: return fmt::format("glide{}", cycle(t / 0.32, 4));
    case Plan::Squid:
    case Plan::Cuttle: return fmt::format("hover{}", cycle(t / 0.3, 4));
    case Plan::Jelly:
        return fmt::format("pulse{}", std::clamp(int(std::floor(4 * frac(t / 1.38))), 0, 3));
    case Plan::Moray: return fmt::format("out2_{}", frac(0.7 * t) > 0.55 ? 1 : 0);
    case Plan::GardenEel: return fmt::format("up{}", cycle(t / 1.25, 4));
    case Plan::Shark: return fmt::format("swim{}", cycle(t / 0.35, 4));
    }
    return "walk0";
}

void draw_portrait(const Wardrobes& wardrobes, const std::optional<Remembered>& friend_,
                   double t, double x, double y, double w, double h, DrawList& list) {
    for (const double v : {x, y, w, h})
        if (!std::isfinite(v)) return;
    if (!(w > 0) || !(h > 0)) return;
    if (!std::isfinite(t)) t = 0;
    water_and_sand(t, x, y, w, h, list);
    if (!friend_ || !friend_->kind) return;

    const Look& look = friend_->look;
    const Kind& kind = *friend_->kind;
    const Family family = look.plan ? plan_family(*look.plan) : Family::Fish;
    const Dresser& dresser = wardrobes[std::size_t(family)];
    const std::string frame = look.plan ? portrait_frame(*look.plan, t) : fish_frame(kind, t);
    DrawList figure;
    dresser.wardrobe.draw(figure, dresser.wardrobe.pieces(look.outfit, frame), 0, 0, false,
                          look.colors, dresser.images);
    const Bounds box = sprite_bounds(figure);
    if (box.empty()) return;  // nothing of it is a picture: no figure to place

    const double water = h - sand_depth;
    const double at_x = std::round(x + (w - (box.right - box.left)) / 2 - box.left);
    const double at_y = swims(look.plan)
                            ? std::round(y + (water - (box.bottom - box.top)) / 2 - box.top)
                            : y + h - feet_above_bottom;

    if (look.plan == Plan::Moray) {
        // Its rock, from the box's left edge to the moray, and the dark hole it leans out of.
        const double rock_top = at_y - 18;
        if (at_x > x) list.push_back(fill(rock, 255, x, rock_top, at_x - x, y + h - rock_top));
        list.push_back(fill(hole, 255, at_x - 4, at_y - 9, 5, 8));
    }

    const std::uint8_t alpha = kind.marvel == Marvel::Ghost ? 130
                               : look.plan == Plan::Jelly   ? 190
                                                            : 255;
    for (Draw d : figure) {
        d.x += at_x;
        d.y += at_y;
        d.alpha = alpha;
        list.push_back(d);
    }
}

}  // namespace kumiro::reef
