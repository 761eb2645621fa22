// The album's picture of a reef friend: a strip of water over sand with bubbles rising, and
// the friend, dressed as it was, in the middle of it.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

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
constexpr Rgb rock_lit{128, 114, 118};
constexpr Rgb rock_shade{70, 60, 72};
constexpr Rgb rock_speck{82, 72, 82};
constexpr Rgb rock_weed{104, 146, 104};
constexpr Rgb hole{30, 24, 34};

// A small figure is drawn at the largest whole zoom (crisp pixels) that keeps it this far
// from the box's sides and top, and no larger than this.
constexpr double side_room = 4;
constexpr double top_room = 4;
constexpr int most_zoom = 8;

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

// Where the figure's anchor goes and how many box pixels each of its pixels takes.
struct Fit {
    int zoom = 1;
    double x = 0;
    double y = 0;
};

Fit fit_figure(bool swimmer, double x, double y, double w, double h, const Bounds& box) {
    const double water = h - sand_depth;
    const double wide = box.right - box.left;
    const double tall = box.bottom - box.top;
    // How many times `size` fits in `room`; as many as allowed when it takes no room.
    const auto times = [](double room, double size) {
        return size > 0 ? std::floor(room / size) : double(most_zoom);
    };
    double zoom = times(w - 2 * side_room, wide);
    if (swimmer) {
        zoom = std::min(zoom, times(water - 2 * top_room, tall));
    } else {
        // Above the feet up to the top, and whatever hangs below them down to the bottom.
        zoom = std::min(zoom, times(h - feet_above_bottom - top_room, -box.top));
        if (box.bottom > 0) zoom = std::min(zoom, times(feet_above_bottom - 1, box.bottom));
    }
    Fit fit;
    fit.zoom = int(std::clamp(zoom, 1.0, double(most_zoom)));
    const double z = fit.zoom;
    fit.x = std::round(x + (w - z * wide) / 2 - z * box.left);
    fit.y = swimmer ? std::round(y + (water - z * tall) / 2 - z * box.top)
                    : y + h - feet_above_bottom;
    return fit;
}

// The moray's rock: a boulder round the hole it leans out of (the hole is the moray's own
// picture), reaching off the box's left edge, lit from the upper left, drawn in the
// figure's own pixel size so the two read as one picture.
bool in_rock(int ax, int ay) {
    const auto inside = [&](double cx, double cy, double rx, double ry) {
        const double u = (ax - cx) / rx;
        const double v = (ay - cy) / ry;
        return u * u + v * v <= 1;
    };
    if (ay > 2) return false;  // sunk in the sand below this
    return inside(-4, -5, 10.5, 12.5) || inside(-20, 1, 13, 9);
}

// The hole's mouth, round the anchor where the moray's body leaves the rock.
constexpr double hole_x = -3;
constexpr double hole_y = -4.5;
bool in_hole(int ax, int ay, double grow = 0) {
    const double u = (ax - hole_x) / (4.2 + grow);
    const double v = (ay - hole_y) / (4.6 + grow);
    return u * u + v * v <= 1;
}
// Left of this the rock stands in front of the moray: its body goes into the dark.
constexpr int lip_x = -4;

// `front`: only the rock's near side of the hole, drawn over the moray.
void draw_rock(const Fit& fit, double x, double y, double w, double h, bool front,
               DrawList& list) {
    const double z = fit.zoom;
    const auto colour_at = [front](int ax, int ay) -> std::optional<Rgb> {
        if (!in_rock(ax, ay)) return std::nullopt;
        if (front && ax > lip_x) return std::nullopt;
        // The hole's dark mouth, its lower lip lit and its upper lip in shadow.
        if (in_hole(ax, ay)) return hole;
        if (in_hole(ax, ay, 1.2)) return ay < hole_y ? rock_shade : rock_lit;
        if (!in_rock(ax, ay - 1) || !in_rock(ax - 1, ay)) {
            // The lit rim, with a tuft of weed here and there along the top.
            if (!in_rock(ax, ay - 1) && (ax * 5 + 3) % 7 == 0) return rock_weed;
            return rock_lit;
        }
        if (!in_rock(ax + 1, ay) || !in_rock(ax + 2, ay) || !in_rock(ax + 1, ay + 1))
            return rock_shade;
        if ((ax * 7 + ay * 13) % 19 == 0 || (ax * 3 + ay * 11) % 23 == 0) return rock_speck;
        return rock;
    };
    // Art pixels that can touch the box, rows of runs of one colour.
    const int first_col = int(std::floor((x - fit.x) / z));
    const int last_col = int(std::ceil((x + w - fit.x) / z));
    for (int ay = -18; ay <= 2; ++ay) {
        const double top = std::max(fit.y + ay * z, y);
        const double bottom = std::min(fit.y + (ay + 1) * z, y + h);
        if (!(bottom > top)) continue;
        int ax = first_col;
        while (ax < last_col) {
            const std::optional<Rgb> c = colour_at(ax, ay);
            int end = ax + 1;
            while (end < last_col && colour_at(end, ay) == c) ++end;
            if (c) {
                const double left = std::max(fit.x + ax * z, x);
                const double right = std::min(fit.x + end * z, x + w);
                // Inside the hole the moray's body fades into the dark.
                const std::uint8_t alpha = front && *c == hole ? 210 : 255;
                if (right > left) list.push_back(fill(*c, alpha, left, top, right - left, bottom - top));
            }
            ax = end;
        }
    }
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

std::vector<std::string> portrait_frames(std::optional<Plan> plan, std::string_view rig) {
    if (!plan) {
        std::vector<std::string> frames{"swim0", "swim1", "swim2", "swim3"};
        if (rig == "puffer") frames.emplace_back("puff0");
        return frames;
    }
    // Every frame the portrait clock can reach: one period, sampled finely enough for the
    // shortest frame (the crab's wave, the jelly's quarter pulse).
    std::vector<std::string> frames;
    for (int step = 0; step < 400; ++step) {
        std::string f = portrait_frame(*plan, step * 0.05);
        if (std::ranges::find(frames, f) == frames.end()) frames.push_back(std::move(f));
    }
    return frames;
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
    const auto dressed = [&](const std::string& frame) {
        DrawList figure;
        dresser.wardrobe.draw(figure, dresser.wardrobe.pieces(look.outfit, frame), 0, 0, false,
                              look.colors, dresser.images);
        return figure;
    };
    const DrawList figure = dressed(look.plan ? portrait_frame(*look.plan, t)
                                              : fish_frame(kind, t));
    if (sprite_bounds(figure).empty()) return;  // nothing of it is a picture: no figure to place
    // Placed and zoomed by what all its frames cover together, so that it neither grows nor
    // shifts as it moves.
    Bounds box;
    for (const std::string& frame : portrait_frames(look.plan, kind.rig)) {
        const Bounds b = sprite_bounds(dressed(frame));
        if (b.empty()) continue;
        box.left = std::min(box.left, b.left);
        box.top = std::min(box.top, b.top);
        box.right = std::max(box.right, b.right);
        box.bottom = std::max(box.bottom, b.bottom);
    }

    const Fit fit = fit_figure(swims(look.plan), x, y, w, h, box);
    if (look.plan == Plan::Moray) draw_rock(fit, x, y, w, h, false, list);

    const std::uint8_t alpha = kind.marvel == Marvel::Ghost ? 130
                               : look.plan == Plan::Jelly   ? 190
                                                            : 255;
    for (Draw d : figure) {
        d.x = fit.x + d.x * fit.zoom;
        d.y = fit.y + d.y * fit.zoom;
        if (fit.zoom > 1) {  // a close-up: each of its pixels a square block
            d.w = d.source.w * fit.zoom;
            d.h = d.source.h * fit.zoom;
        }
        d.alpha = alpha;
        list.push_back(d);
    }
    if (look.plan == Plan::Moray) draw_rock(fit, x, y, w, h, true, list);
}

}  // namespace kumiro::reef
