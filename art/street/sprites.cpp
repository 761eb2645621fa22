// The street's sheets drawn through its palettes: the trees in the gardens (four frames of
// sway each) and the commuter train's cars with their lit windows.
#include <algorithm>
#include <cmath>

#include "art/kit/passes.hpp"
#include "art/kit/shapes.hpp"
#include "art/street/street.hpp"
#include "core/rng.hpp"

namespace kumiro::art::street {

namespace {

constexpr std::int32_t tree_w = 44;
constexpr std::int32_t tree_h = 58;

struct Foliage {
    std::uint8_t lit, mid, shade, line;
};

void trunk(Canvas& c, std::int32_t base_x, std::int32_t from_y, std::int32_t to_y,
           std::int32_t lean) {
    const Ink& k = ink();
    for (std::int32_t y = from_y; y >= to_y; --y) {
        const double t = double(from_y - y) / std::max(from_y - to_y, 1);
        const auto x = base_x + std::int32_t(std::lround(lean * t * t));
        const std::int32_t w = t < 0.5 ? 3 : 2;
        rect(c, x, y, w, 1, k.bark);
        c.set(x, y, k.bark_lit);
        c.set(x + w - 1, y, k.bark_shade);
    }
}

// Round volumes of leaves: lit rim towards the upper left, shaded belly, dark-tint outline.
void finish_foliage(Canvas& c, const Foliage& f) {
    const Ink& k = ink();
    light_and_shade(c, f.mid, f.lit, f.shade, 2);
    IndexMap dark;
    for (auto v : {f.lit, f.mid, f.shade}) dark.to[v] = f.line;
    for (auto v : {k.bark, k.bark_lit, k.bark_shade}) dark.to[v] = k.bark_shade;
    outline(c, dark);
}

// One clump of leaves, shaded on its own (lit rim up-left, shaded belly down-right) and laid
// over the clumps behind it, so the crown reads as bunches of leaves with dark crevices.
void clump(Canvas& c, const Foliage& f, std::int32_t x, std::int32_t y, std::int32_t w,
           std::int32_t h) {
    Canvas one(w, h);
    ellipse(one, 0, 0, w, h, f.mid);
    light_and_shade(one, f.mid, f.lit, f.shade, 2);
    stamp(c, one, x, y);
}

Canvas pine() {
    const Ink& k = ink();
    Canvas c(tree_w, tree_h);
    const Foliage f{k.pine_lit, k.pine, k.pine_shade, k.pine_line};
    trunk(c, 20, tree_h - 1, 14, -6);
    // Branches out to flat pads, as garden pines are trained.
    line(c, {19, 36}, {29, 31}, k.bark);
    line(c, {18, 26}, {9, 22}, k.bark);
    line(c, {16, 20}, {24, 16}, k.bark);
    ellipse(c, 22, 26, 18, 8, f.mid);
    ellipse(c, 1, 17, 17, 8, f.mid);
    ellipse(c, 14, 10, 18, 8, f.mid);
    ellipse(c, 8, 3, 16, 8, f.mid);
    ellipse(c, 9, 33, 13, 6, f.mid);
    finish_foliage(c, f);
    return c;
}

Canvas round_tree(const Foliage& f, std::uint32_t seed) {
    const Ink& k = ink();
    Canvas c(tree_w, tree_h);
    trunk(c, 20, tree_h - 1, 26, 1);
    line(c, {21, 34}, {28, 26}, k.bark);
    line(c, {20, 32}, {13, 25}, k.bark);
    Rng rng(seed);
    // Back clumps first (the top and the far side), front ones last and lower.
    struct Spot {
        std::int32_t x, y, w;
    };
    const Spot spots[] = {{16, 3, 14},  {8, 8, 14},   {24, 7, 14}, {4, 15, 14},  {29, 14, 13},
                          {12, 12, 16}, {20, 13, 14}, {7, 22, 15}, {25, 21, 14}, {15, 21, 15}};
    for (const Spot& s : spots) {
        const auto jitter = std::int32_t(rng.below(3)) - 1;
        clump(c, f, s.x + jitter, s.y, s.w, s.w - 3);
    }
    // Branches show through the gaps under the crown.
    line(c, {21, 33}, {24, 29}, k.bark_shade);
    finish_foliage(c, f);
    return c;
}

// Sway: each row slides sideways by an amount growing towards the crown's top, so the trunk
// stays rooted and the crown leans. Level 0 is calm, 3 a strong gust.
Canvas swayed(const Canvas& tree, std::int32_t level) {
    Canvas out(tree.width, tree.height);
    for (std::int32_t y = 0; y < tree.height; ++y) {
        const double t = 1.0 - double(y) / (tree.height - 1);  // 1 at the top
        const auto dx = std::int32_t(std::lround(level * 1.4 * t * t));
        for (std::int32_t x = 0; x < tree.width; ++x) out.set(x + dx, y, tree.get(x, y));
    }
    return out;
}

constexpr std::int32_t car_w = 30;
constexpr std::int32_t car_h = 17;
constexpr std::int32_t body_top = 4;

enum class Car { Head, Motor, Mid, Tail };

// One car, its front (for head and tail) on the left; the tail is the head mirrored.
Canvas car(Car kind, bool lit) {
    const Ink& k = ink();
    Canvas c(car_w, car_h);
    const bool cab = kind == Car::Head || kind == Car::Tail;
    if (!lit) {
        rect(c, 0, body_top + 1, car_w, 9, k.car);
        rect(c, 1, body_top, car_w - 1, 1, k.car_lit);
        if (cab) {
            // A sloped nose.
            c.set(0, body_top + 1, 0);
            c.set(0, body_top, 0);
            c.set(1, body_top, 0);
        }
        rect(c, 0, body_top + 7, car_w, 2, k.car_stripe);
        rect(c, 0, body_top + 9, car_w, 1, k.car_stripe_dark);
        rect(c, 0, body_top + 10, car_w, 1, k.car_shade);
        // Doors and windows.
        for (std::int32_t dx : {7, 20}) {
            rect(c, dx, body_top + 1, 3, 10, k.car_door);
            rect(c, dx + 1, body_top + 2, 1, 3, k.car_window);
        }
        for (std::int32_t wx : {cab ? 4 : 2, 11, 14, 17, 24, 27})
            if (wx < car_w - 1) rect(c, wx, body_top + 2, 2, 3, k.car_window);
        if (cab) {
            rect(c, 1, body_top + 2, 2, 3, k.car_window);
            c.set(0, body_top + 6, k.headlight);
        }
        // Underframe and bogies.
        rect(c, 1, body_top + 11, car_w - 2, 1, k.car_under);
        for (std::int32_t bx : {3, 20}) {
            rect(c, bx, body_top + 12, 7, 1, k.car_under);
            c.set(bx + 1, car_h - 1, k.car_under);
            c.set(bx + 5, car_h - 1, k.car_under);
        }
        if (kind == Car::Motor) {
            // The pantograph: a diamond reaching up to the wire.
            rect(c, 10, 0, 10, 1, k.pantograph);
            line(c, {12, 1}, {15, 3}, k.pantograph);
            line(c, {18, 1}, {15, 3}, k.pantograph);
            rect(c, 13, 3, 5, 1, k.pantograph);
        }
        IndexMap dark;
        for (auto v : {k.car, k.car_lit, k.car_shade, k.car_stripe, k.car_stripe_dark, k.car_door})
            dark.to[v] = k.car_line;
        // Outline only the body's ends and roof; the pantograph and wheels keep their shapes.
        Canvas body = c;
        outline(body, dark);
        for (std::int32_t y = body_top - 1; y < body_top + 11; ++y)
            for (std::int32_t x = 0; x < car_w; ++x)
                if (c.get(x, y) == 0 && body.get(x, y) != 0) c.set(x, y, body.get(x, y));
    } else {
        // What glows after dark: the windows, and the lamp at the front.
        for (std::int32_t dx : {7, 20}) rect(c, dx + 1, body_top + 2, 1, 3, k.lit_window);
        for (std::int32_t wx : {cab ? 4 : 2, 11, 14, 17, 24, 27})
            if (wx < car_w - 1) rect(c, wx, body_top + 2, 2, 3, k.lit_window);
        if (cab) {
            rect(c, 1, body_top + 2, 2, 3, k.lit_window_warm);
            c.set(0, body_top + 6, k.lit_lamp);
        }
    }
    if (kind == Car::Tail) {
        Canvas m(car_w, car_h);
        stamp(m, c, 0, 0, true);
        return m;
    }
    return c;
}

}  // namespace

SheetSpec trees_sheet() {
    const Ink& k = ink();
    SheetSpec s{"trees", {tree_w, tree_h}, {tree_w / 2 - 1, tree_h - 1}, {}, {}, {}};
    const std::pair<const char*, Canvas> kinds[] = {
        {"pine", pine()},
        {"maple", round_tree({k.maple_lit, k.maple, k.maple_shade, k.maple_line}, 21)},
        {"sakura", round_tree({k.sakura_lit, k.sakura, k.sakura_shade, k.sakura_line}, 22)},
    };
    for (const auto& [name, art] : kinds) {
        SheetAnim sway{{}, true};
        for (std::int32_t level = 0; level < 4; ++level) {
            const std::string frame = std::string(name) + "_" + std::to_string(level);
            s.frames.push_back({frame, swayed(art, level)});
        }
        // A gust: lean out and settle back.
        for (std::int32_t level : {0, 1, 2, 3, 3, 2, 1})
            sway.steps.push_back({std::string(name) + "_" + std::to_string(level), 160});
        s.anims[std::string(name) + "_sway"] = sway;
    }
    return s;
}

SheetSpec train_sheet() {
    // The anchor sits 13 pixels in from the car's left: placed at x, a car spans x - 13 to
    // x + 17 either way round, and its wheels stand on the given line.
    SheetSpec s{"train", {car_w, car_h}, {13, car_h - 1}, {}, {}, {}};
    const std::pair<const char*, Car> cars[] = {
        {"head", Car::Head}, {"motor", Car::Motor}, {"mid", Car::Mid}, {"tail", Car::Tail}};
    for (const auto& [name, kind] : cars) {
        s.frames.push_back({name, car(kind, false)});
        s.frames.push_back({std::string(name) + "_lit", car(kind, true)});
    }
    return s;
}

}  // namespace kumiro::art::street
