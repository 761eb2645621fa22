// The ten fish bodies: a damselfish, a round butterflyfish, a long wrasse, a torpedo trevally,
// a boxfish, a puffer (and its spiky ball), a tall batfish, a big grouper, a longnose
// butterflyfish and a tiny goby. Each is an outline of stations along its length, bent at
// the rear as the tail beats, filled and shaded with light from the upper left.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/people/pen.hpp"
#include "art/reef/fish.hpp"

namespace kumiro::art::reef_fish {

std::string_view rig_name(Rig r) {
    static constexpr std::array<std::string_view, 10> names = {
        "small", "round", "long", "torpedo", "box", "puffer", "tall", "big", "snout", "tiny"};
    return names[std::size_t(r)];
}

std::vector<Frame> rig_frames(Rig r) {
    std::vector<Frame> out;
    for (int k = 0; k < 4; ++k) out.push_back({r, k, false, "swim" + std::to_string(k)});
    if (r == Rig::puffer)
        for (int k = 0; k < 4; ++k) out.push_back({r, k, true, "puff" + std::to_string(k)});
    return out;
}

double Body::along(std::int32_t x) const {
    const double n = nose - rear;
    return n > 0 ? std::clamp((x + 0.5 - rear) / n, 0.0, 1.0) : 0.5;
}

double Body::depth(std::int32_t x, std::int32_t y) const {
    if (x < 0 || x >= cell_w || top[std::size_t(x)] < 0) return 0.5;
    const std::int32_t t = top[std::size_t(x)], b = bottom[std::size_t(x)];
    return b > t ? std::clamp(double(y - t) / double(b - t), 0.0, 1.0) : 0.5;
}

namespace {

// A cross-section of the body: its back and belly at one x, relative to the anchor.
struct Station {
    double x, top, bottom;
};

struct Shape {
    std::vector<Station> stations;  // rear (the peduncle) to nose
    int smooth = 2;                 // corner-cutting passes: fewer keeps a box boxy
    double flex = 0.8;              // how far the rear swings, in pixels
    double tail_length = 3.5, tail_half = 3;
    double dorsal_from = 0.12, dorsal_to = 0.72, dorsal_scale = 1;  // along the body
    bool anal_mirrors_dorsal = false;
    P eye;  // relative to the anchor
    int eye_size = 1;
    double pectoral_at = 0.62, pectoral_length = 2.5;  // along the body; 0: none
    double anal_from = 0.22, anal_to = 0.5, anal_depth = 1.8;  // 0 depth: none
    double pelvic_at = 0.66;  // 0: none
    bool gill = false;
    bool big_mouth = false;
    double belly = 0.62;
};

const Shape& shape_of(Rig r) {
    static const std::array<Shape, 10> shapes = [] {
        std::array<Shape, 10> s;
        // A damselfish: a deep little oval.
        s[0] = {.stations = {{-3, -1.0, 1.0}, {-1.6, -2.5, 2.3}, {0.4, -3.4, 3.1}, {2.6, -3.6, 3.2},
                             {4.6, -3.0, 2.6}, {6.1, -1.8, 1.4}, {7, -0.7, 0.4}},
                .tail_length = 4.5, .tail_half = 3.4, .eye = {4.0, -1.0}, .pelvic_at = 0};
        // A butterflyfish or tang: a disc with a small pointed mouth.
        s[1] = {.stations = {{-4.6, -1.1, 1.1}, {-3.6, -3.6, 3.4}, {-1.6, -5.3, 5.0}, {1, -5.9, 5.6},
                             {3.6, -5.2, 4.8}, {5.6, -3.5, 2.9}, {6.8, -1.8, 1.1}, {7.6, -0.6, 0.3}},
                .tail_length = 4, .tail_half = 3.8, .dorsal_from = 0.1, .dorsal_to = 0.7,
                .eye = {4.4, -1.7}, .pectoral_at = 0.6, .anal_from = 0.2, .anal_to = 0.55,
                .anal_depth = 2.2, .gill = true};
        // A wrasse: long and slim.
        s[2] = {.stations = {{-6, -1.0, 1.0}, {-4, -1.8, 1.8}, {-1, -2.5, 2.4}, {2, -2.7, 2.5},
                             {5, -2.3, 2.0}, {7, -1.4, 1.1}, {8.2, -0.5, 0.3}},
                .tail_length = 4, .tail_half = 2.8, .dorsal_from = 0.1, .dorsal_to = 0.78,
                .dorsal_scale = 0.8, .eye = {5.8, -0.8}, .pectoral_at = 0.66, .pectoral_length = 2,
                .anal_from = 0.2, .anal_to = 0.5, .anal_depth = 1.2, .pelvic_at = 0, .belly = 0.6};
        // A trevally: a spindle with a thin wrist and a steep forehead.
        s[3] = {.stations = {{-5, -0.7, 0.7}, {-3.5, -1.6, 1.6}, {-1, -3.0, 2.9}, {1.5, -3.5, 3.3},
                             {4, -3.3, 2.8}, {6.4, -2.4, 1.7}, {8.2, -1.0, 0.6}, {9, -0.3, 0.2}},
                .flex = 0.6, .tail_length = 5, .tail_half = 3.8, .dorsal_from = 0.25, .dorsal_to = 0.62,
                .dorsal_scale = 0.9, .eye = {6.4, -0.9}, .pectoral_at = 0.7, .pectoral_length = 3,
                .anal_from = 0.22, .anal_to = 0.42, .anal_depth = 1.5, .pelvic_at = 0, .belly = 0.58};
        // A boxfish: square, with a small pouting mouth low on the front.
        s[4] = {.stations = {{-4, -1.1, 1.1}, {-3, -3.2, 3.4}, {-1.6, -3.9, 4.1}, {3, -4.1, 4.1},
                             {5.4, -3.6, 3.8}, {6.6, -2.4, 2.7}, {7.2, -0.6, 1.5}},
                .smooth = 1, .flex = 0.5, .tail_length = 3.6, .tail_half = 3, .dorsal_from = 0.12,
                .dorsal_to = 0.32, .dorsal_scale = 0.8, .eye = {4.6, -1.6}, .pectoral_at = 0.56,
                .pectoral_length = 2, .anal_from = 0.22, .anal_to = 0.38, .anal_depth = 1.4, .pelvic_at = 0,
                .belly = 0.7};
        // A puffer: a tubby body behind a blunt head.
        s[5] = {.stations = {{-4, -1.1, 1.1}, {-2.5, -2.6, 2.6}, {0, -3.9, 4.0}, {2.5, -4.3, 4.4},
                             {5, -3.8, 3.9}, {6.5, -2.4, 2.5}, {7.2, -0.8, 0.9}},
                .flex = 0.5, .tail_length = 3, .tail_half = 2.6, .dorsal_from = 0.12, .dorsal_to = 0.3,
                .dorsal_scale = 0.8, .eye = {4.6, -1.6}, .pectoral_at = 0.55, .pectoral_length = 2,
                .anal_from = 0.2, .anal_to = 0.35, .anal_depth = 1.4, .pelvic_at = 0, .belly = 0.55};
        // A batfish or angelfish: a tall disc between tall fins.
        s[6] = {.stations = {{-4, -1.4, 1.4}, {-3, -3.6, 3.6}, {-1, -5.6, 5.6}, {1.5, -6.2, 6.0},
                             {4, -5.0, 4.6}, {5.8, -3.0, 2.6}, {7, -0.8, 0.6}},
                .tail_length = 4, .tail_half = 3.8, .dorsal_from = 0.06, .dorsal_to = 0.62,
                .dorsal_scale = 0.8, .anal_mirrors_dorsal = true, .eye = {4.2, -1.8}, .pectoral_at = 0.58, .anal_depth = 0,
                .pelvic_at = 0.72, .gill = true};
        // A grouper: heavy, with a wide mouth.
        s[7] = {.stations = {{-8, -1.8, 1.8}, {-6, -3.4, 3.3}, {-2, -4.8, 4.8}, {3, -5.2, 5.0},
                             {8, -4.6, 4.4}, {11, -3.0, 3.3}, {12.4, -1.6, 2.2}, {13.2, -0.3, 1.0}},
                .flex = 1, .tail_length = 6, .tail_half = 4.6, .dorsal_from = 0.1, .dorsal_to = 0.72,
                .eye = {10, -1.8}, .eye_size = 2, .pectoral_at = 0.66, .pectoral_length = 3.5,
                .anal_from = 0.22, .anal_to = 0.38, .anal_depth = 2.4, .pelvic_at = 0.7, .gill = true,
                .big_mouth = true};
        // A longnose butterflyfish: a disc drawn out into a thin snout.
        s[8] = {.stations = {{-5.6, -1.5, 1.5}, {-4.6, -3.4, 3.2}, {-2.6, -4.8, 4.6}, {0, -5.2, 5.0},
                             {2.4, -4.2, 3.8}, {3.8, -2.6, 2.0}, {4.8, -1.2, 0.9}, {5.4, -0.75, 0.5},
                             {9.4, -0.6, 0.45}, {10, -0.3, 0.2}},
                .tail_length = 4, .tail_half = 3.6, .dorsal_from = 0.05, .dorsal_to = 0.52,
                .eye = {2.6, -1.6}, .pectoral_at = 0.4, .pectoral_length = 2, .anal_from = 0.15,
                .anal_to = 0.42, .anal_depth = 2.2, .pelvic_at = 0, .belly = 0.66};
        // A goby: a tiny log.
        s[9] = {.stations = {{-2, -0.5, 0.6}, {-0.6, -1.3, 1.4}, {1.5, -1.6, 1.6}, {3, -1.2, 1.2},
                             {3.8, -0.5, 0.6}},
                .smooth = 1, .flex = 0.5, .tail_length = 3, .tail_half = 2.1, .dorsal_from = 0.15,
                .dorsal_to = 0.6, .dorsal_scale = 0.45, .eye = {2.1, -0.2}, .pectoral_at = 0,
                .anal_depth = 0, .pelvic_at = 0, .belly = 2};
        return s;
    }();
    return shapes[std::size_t(r)];
}

// Corner cutting on a closed outline; vertices marked sharp stay where they are.
std::vector<P> smoothed(const std::vector<P>& pts, const std::vector<bool>& sharp, int passes) {
    std::vector<P> cur = pts;
    std::vector<bool> keep = sharp;
    for (int pass = 0; pass < passes; ++pass) {
        std::vector<P> next;
        std::vector<bool> next_keep;
        const std::size_t n = cur.size();
        for (std::size_t i = 0; i < n; ++i) {
            const P a = cur[i], b = cur[(i + 1) % n];
            if (keep[i]) {
                next.push_back(a);
                next_keep.push_back(true);
            } else {
                next.push_back(a * 0.75 + b * 0.25);
                next_keep.push_back(false);
            }
            if (!keep[(i + 1) % n]) {
                next.push_back(a * 0.25 + b * 0.75);
                next_keep.push_back(false);
            }
        }
        cur = std::move(next);
        keep = std::move(next_keep);
    }
    return cur;
}

// How far the body is bent at x (relative to the anchor) in a frame: nothing at the head,
// the most at the rear.
double bend(const Shape& s, double x, double swing) {
    const double rear = s.stations.front().x, nose = s.stations.back().x;
    const double from = rear + 0.45 * (nose - rear);
    if (x >= from) return 0;
    const double t = (from - x) / (from - rear);
    return s.flex * swing * t * t;
}

void measure(Body& b) {
    b.top.fill(-1);
    b.bottom.fill(-1);
    for (std::int32_t x = 0; x < cell_w; ++x)
        for (std::int32_t y = 0; y < cell_h; ++y)
            if (b.has(x, y)) {
                if (b.top[std::size_t(x)] < 0) b.top[std::size_t(x)] = y;
                b.bottom[std::size_t(x)] = y;
            }
}

// The body's bottom edge (cell y of the pixel edge) at a cell x.
double belly_edge(const Body& b, double x) {
    const auto c = std::clamp(std::int32_t(std::floor(x)), 0, cell_w - 1);
    for (std::int32_t d = 0; d < cell_w; ++d)
        for (std::int32_t cc : {c - d, c + d})
            if (cc >= 0 && cc < cell_w && b.bottom[std::size_t(cc)] >= 0) return b.bottom[std::size_t(cc)] + 1.0;
    return anchor_y;
}

constexpr std::array<double, 4> swings = {0, 1, 0, -1};

Body swimming(const Frame& f) {
    const Shape& s = shape_of(f.rig);
    const double swing = swings[std::size_t(f.step % 4)];
    Body b;
    b.rig = f.rig;
    b.mask = blank();
    b.rear = anchor_x + s.stations.front().x;
    b.nose = anchor_x + s.stations.back().x;

    std::vector<P> outline;
    std::vector<bool> sharp;
    for (const Station& st : s.stations) {
        outline.push_back(at(st.x, st.top + bend(s, st.x, swing)));
        sharp.push_back(false);
    }
    for (auto it = s.stations.rbegin(); it != s.stations.rend(); ++it) {
        outline.push_back(at(it->x, it->bottom + bend(s, it->x, swing)));
        sharp.push_back(false);
    }
    // The wrist keeps its square end; the tail covers it.
    sharp.front() = true;
    sharp.back() = true;
    people::fill_poly(b.mask, smoothed(outline, sharp, s.smooth), 1);
    measure(b);
    for (std::int32_t x = 0; x < cell_w; ++x)
        b.shift[std::size_t(x)] = std::int32_t(std::lround(bend(s, x + 0.5 - anchor_x, swing)));
    double deepest = 0;
    for (const Station& st : s.stations) deepest = std::max(deepest, st.bottom - st.top);
    b.height = deepest;

    const Station& wrist = s.stations.front();
    b.peduncle = at(wrist.x + 0.6, (wrist.top + wrist.bottom) / 2 + bend(s, wrist.x, swing));
    b.peduncle_half = (wrist.bottom - wrist.top) / 2;
    const double beat = std::abs(swing);
    b.tail_length = s.tail_length * (1 - 0.22 * beat);
    b.tail_half = s.tail_half;
    b.tail_spread = f.step == 2 ? 0.85 : 1.0;
    b.tail_tilt = 0.7 * s.flex * swing;

    const double len = b.nose - b.rear;
    b.dorsal_from = b.rear + s.dorsal_from * len;
    b.dorsal_to = b.rear + s.dorsal_to * len;
    b.dorsal_scale = s.dorsal_scale;
    b.anal_mirrors_dorsal = s.anal_mirrors_dorsal;
    b.eye = at(s.eye.x, s.eye.y);
    b.eye_size = s.eye_size;
    b.belly = s.belly;

    // Fins under the body: the anal fin slants back, the pelvic fin hangs below the chest.
    if (s.anal_depth > 0) {
        const double x0 = b.rear + s.anal_to * len, x1 = b.rear + s.anal_from * len;
        const double y0 = belly_edge(b, x0), y1 = belly_edge(b, x1);
        b.fins_behind.push_back({{x0, y0 - 1}, {x0 - 0.6, y0 + s.anal_depth * 0.7},
                                 {x1 - 0.8, y1 + s.anal_depth}, {x1 - 1.2, y1 - 0.5}});
    }
    if (s.pelvic_at > 0) {
        const double x = b.rear + s.pelvic_at * len, y = belly_edge(b, x);
        b.fins_behind.push_back({{x + 0.8, y - 1}, {x + 0.2, y + 0.4}, {x - 1.6, y + 1.9}, {x - 0.9, y - 1}});
    }
    // The pectoral fin fans back from behind the gill and flaps as the fish swims.
    if (s.pectoral_at > 0) {
        const double x = b.rear + s.pectoral_at * len;
        const auto col = std::int32_t(std::floor(x));
        const double t = col >= 0 && col < cell_w && b.top[std::size_t(col)] >= 0 ? b.top[std::size_t(col)] : anchor_y;
        const double bo = col >= 0 && col < cell_w && b.bottom[std::size_t(col)] >= 0 ? b.bottom[std::size_t(col)] + 1.0
                                                                                       : anchor_y;
        const double y = t + 0.58 * (bo - t);
        const double flap = std::array<double, 4>{0.2, -0.7, 0.2, 0.9}[std::size_t(f.step % 4)];
        const double l = s.pectoral_length;
        b.pectoral = {{x + 0.5, y - 0.9}, {x + 0.5, y + 0.6}, {x - l, y + 0.7 + flap}, {x - l + 0.4, y - 0.2 + flap}};
    }
    // A mouth at the tip of the nose: a wide grin for the grouper, a pout for the boxfish
    // and the puffer; the others' pointed snouts read without one.
    const auto nose_col = std::int32_t(std::floor(b.nose - 0.5));
    if (s.big_mouth) {
        const std::int32_t row = anchor_y + 1;
        b.mouth = {{nose_col, row - 1}, {nose_col - 1, row}, {nose_col - 2, row}};
    } else if (f.rig == Rig::box || f.rig == Rig::puffer) {
        b.mouth = {{nose_col, anchor_y + 1}};
    }
    if (s.gill) {
        const double gx = b.eye.x - 2.6;
        b.gill = {{gx + 0.8, b.eye.y + 0.5}, {gx, b.eye.y + 2.5}, {gx + 0.3, b.eye.y + 4.2}};
    }
    return b;
}

// The puffer blown up: a spiky ball with a stubby tail, its fins still fluttering.
Body puffed(const Frame& f) {
    constexpr double r = 6.5;
    const P centre = at(0.5, 0);
    Body b;
    b.rig = f.rig;
    b.puffed = true;
    b.mask = blank();
    people::disc(b.mask, centre, r, 1);
    measure(b);
    b.rear = centre.x - r;
    b.nose = centre.x + r;
    b.height = 2 * r;
    b.peduncle = {centre.x - r + 0.8, centre.y};
    b.peduncle_half = 1.2;
    b.tail_length = 2.6 * (1 - 0.2 * std::abs(swings[std::size_t(f.step % 4)]));
    b.tail_half = 2.4;
    b.tail_spread = f.step == 2 ? 0.8 : 1.0;
    b.tail_tilt = 0.5 * swings[std::size_t(f.step % 4)];
    b.dorsal_from = centre.x - 0.75 * r;
    b.dorsal_to = centre.x - 0.2 * r;
    b.dorsal_scale = 0.6;
    b.eye = {centre.x + 3.6, centre.y - 2.4};
    b.eye_size = 1;
    b.belly = 0.6;
    const double flap = std::array<double, 4>{0, -1, 0, 1}[std::size_t(f.step % 4)];
    b.pectoral = {{centre.x + 0.5, centre.y + 0.2}, {centre.x + 0.5, centre.y + 1.8},
                  {centre.x - 2.4, centre.y + 1.8 + flap}, {centre.x - 2.0, centre.y + 0.2 + flap}};
    b.mouth.push_back({std::int32_t(centre.x + r) - 1, std::int32_t(centre.y) + 1});
    // Spines all round but where the tail and the eye are; they bristle out and back a
    // little with each beat.
    const double reach = f.step % 2 == 0 ? 2.4 : 2.0;
    for (int i = 0; i < 16; ++i) {
        const double a = (i + 0.5) * std::numbers::pi / 8;
        const double cx = std::cos(a), cy = std::sin(a);
        if (cx < -0.8) continue;  // the tail
        const P from{centre.x + cx * (r - 0.3), centre.y + cy * (r - 0.3)};
        const P to{centre.x + cx * (r + reach), centre.y + cy * (r + reach)};
        b.spikes.push_back({from, to});
    }
    return b;
}

}  // namespace

Body body_of(const Frame& f) { return f.puffed ? puffed(f) : swimming(f); }

std::vector<Layer> body_layers(const Body& b) {
    const FishInks& k = inks();
    Layer body{slot::body, z::body, blank()};
    Layer belly{slot::pale, z::belly, blank()};
    for (std::int32_t y = 0; y < cell_h; ++y)
        for (std::int32_t x = 0; x < cell_w; ++x) {
            if (!b.has(x, y)) continue;
            const double u = b.along(x), v = b.depth(x, y);
            const bool bottom_row = !b.has(x, y + 1);
            const bool top_row = !b.has(x, y - 1);
            if (v >= b.belly && u > 0.22 && !top_row) {
                belly.art.set(x, y, bottom_row ? k.mid : k.white);
            } else {
                const bool lower = v > 0.55 || bottom_row || !b.has(x + 1, y);
                body.art.set(x, y, lower ? k.light : k.white);
            }
        }
    std::vector<Layer> out;
    out.push_back(std::move(body));
    out.push_back(std::move(belly));

    Layer behind{slot::fin, z::fins_behind, blank()};
    for (const auto& fin : b.fins_behind) people::fill_poly(behind.art, fin, k.light);
    out.push_back(std::move(behind));

    if (b.pectoral.size() >= 3) {
        Layer pect{slot::fin, z::pectoral, blank()};
        people::fill_poly(pect.art, b.pectoral, k.white);
        // Its lower rim in a darker grey, so the fin stands off a body of its own colour.
        const Canvas fill = pect.art;
        for (std::int32_t y = 0; y < cell_h; ++y)
            for (std::int32_t x = 0; x < cell_w; ++x)
                if (fill.get(x, y) && (!fill.get(x, y + 1) || !fill.get(x - 1, y))) pect.art.set(x, y, k.mid);
        out.push_back(std::move(pect));
    }
    if (!b.gill.empty()) {
        Layer gill{slot::body, z::gill, blank()};
        Canvas line = blank();
        people::strokes(line, b.gill, 1.0, k.mid);
        for (std::int32_t y = 0; y < cell_h; ++y)
            for (std::int32_t x = 0; x < cell_w; ++x)
                if (line.get(x, y) && b.has(x, y) && b.has(x, y - 1) && b.has(x, y + 1))
                    gill.art.set(x, y, k.mid);
        out.push_back(std::move(gill));
    }
    Layer features{slot::none, z::features, blank()};
    for (const auto& [x, y] : b.mouth) features.art.set(x, y, k.outline);
    for (const auto& [from, to] : b.spikes) people::stroke(features.art, from, to, 1.0, k.outline);
    out.push_back(std::move(features));
    return out;
}

Layer outline_of(const std::vector<Layer>& layers) {
    Canvas covered = blank();
    for (const Layer& l : layers)
        for (std::size_t i = 0; i < l.art.pixels.size(); ++i)
            if (l.art.pixels[i]) covered.pixels[i] = 1;
    Layer out{slot::none, z::outline, blank()};
    const std::uint8_t line = inks().outline;
    for (std::int32_t y = 0; y < cell_h; ++y)
        for (std::int32_t x = 0; x < cell_w; ++x)
            if (!covered.get(x, y) &&
                (covered.get(x - 1, y) || covered.get(x + 1, y) || covered.get(x, y - 1) || covered.get(x, y + 1)))
                out.art.set(x, y, line);
    return out;
}

}  // namespace kumiro::art::reef_fish
