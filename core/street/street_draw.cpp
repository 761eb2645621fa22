// Drawing the street: the backdrop layers with the sky, the windows, the trees and the train
// laid into them, then the cat, the leaves and the townsfolk by depth, the birds, the floating
// icons, the speech bubbles and the feather. Reads the street and changes nothing of it.
#include "core/street/street_draw.hpp"

#include <algorithm>
#include <cmath>

namespace kumiro::street {

namespace {

using Depth = DrawScratch::Depth;

// Depth lists of up to this many entries are sorted by the hand-written insertion sort below, and
// longer ones by std::stable_sort; both keep equal keys in arrival order.
constexpr std::size_t insertion_sort_limit = 20;
// The gap between the positions of neighbouring cars. A leftwards train puts car 2 at x + 60; a
// rightwards one puts car 0 at x − 30 and car 2 at x − 90.
constexpr double car_spacing = 30;

// True when the span [x, x + w) lies wholly left of 0 or starts at or past the right edge. For
// example, x = −10 with w = 10 is off, but with w = 11 one column shows.
bool off_screen(double x, double w, double width) {
    return x + w <= 0 || x >= width;
}

void draw_sky(const StreetState& st, DrawList& list) {
    const double stars = st.light.stars;
    // The negated test also returns on NaN, so neither the stars nor the moon are drawn.
    if (!(stars > 0)) return;
    // A slow twinkle: its brightness steps a few times a second rather than every frame.
    constexpr double twinkle_steps = 4;  // a second
    // For example, now = 2.63 gives floor(10.52) / 4 = 2.5, which holds until now reaches 2.75.
    const double now = std::floor(st.stage.now * twinkle_steps) / twinkle_steps;
    for (const Star& star : st.stars) {
        const std::uint8_t a = star_alpha(star, stars, now);
        if (a > 0) list.push_back(Draw::fill(232, 234, 255, a, star.x, star.y, 1, 1));
    }
    // The moon fades with the same star level as the stars but has no twinkle, and each of its
    // pixels is placed as an offset from moon_x, moon_y.
    const std::uint8_t moon_alpha = alpha_of(stars);
    if (moon_alpha == 0) return;
    for (const MoonPixel& px : st.moon)
        list.push_back(Draw::fill(246, 238, 214, moon_alpha, moon_x + px.x, moon_y + px.y, 1, 1));
}

// Lays the lamplight layer's picture for palette light.first over the street, its strength taken
// from lamp_glow of the darkness.
void draw_lamplight(const StreetState& st, DrawList& list, const std::vector<std::uint32_t>& images,
                    const Rect& whole, double offset) {
    const std::uint8_t alpha = alpha_of(lamp_glow(st.light.darkness));
    if (alpha == 0) return;
    const std::uint32_t image = images[st.light.first];
    // Two copies, the second one world width right of the first, so the picture still covers the
    // view once it is shifted left by offset.
    for (const double x : {-offset, -offset + double(st.stage.geo.world_width)})
        list.push_back(Draw::sprite(image, whole, x, 0, alpha));
}

// Draws the lit windows as one-pixel-high fills and the swaying trees, each twice, one world
// apart, so they scroll with the houses layer by the same offset.
void draw_houses(const StreetState& st, DrawList& list, double offset) {
    const Stage& s = st.stage;
    const double world = s.geo.world_width;
    const double width = s.geo.width;
    const std::array<double, 2> shifts = {-offset, -offset + world};

    const std::uint8_t alpha = window_alpha(st.light.darkness);
    for (const Window& window : st.windows) {
        // A window's runs are all lit or all dark together, decided by window_lit for the whole
        // window.
        if (!window_lit(window, st.light.lamps, s.now)) continue;
        for (const Run& run : window.runs)
            for (const double shift : shifts) {
                const double x = run.x + shift;
                // Each run is tested once per copy, so a run near the seam may be drawn once,
                // twice or not at all.
                if (off_screen(x, run.length, width)) continue;
                list.push_back(Draw::fill(run.colour.red, run.colour.green, run.colour.blue, alpha,
                                          x, run.y, run.length, 1));
            }
    }

    for (std::size_t i = 0; i < st.art.meta.trees.size(); ++i) {
        const TreeMeta& tree = st.art.meta.trees[i];
        // tree_sway returns 0 to 3, which always falls inside the four names held for each tree.
        const std::string& frame = st.art.tree_frames[i][std::size_t(tree_sway(i, s.wind, s.now))];
        const auto placed = sprite(st.art.trees, 0, frame, false, tree.x, tree.base);
        if (!placed) continue;  // a sway frame the sheet lacks
        for (const double shift : shifts) {
            // The shifted position is snapped, so both copies land on whole pixels the same way.
            const double x = s.snapped(placed->x + shift);
            if (off_screen(x, placed->source.w, width)) continue;
            paletted(list, st.light, st.art.tree_images, placed->source, FlipNone, x, placed->y);
        }
    }
}

// Lays out the cars from the head, each flipped when the train runs rightwards. In the dark, each
// car gets its lit twin drawn over it.
void draw_train(const StreetState& st, DrawList& list) {
    const Stage& s = st.stage;
    if (!s.train.running) return;
    const bool leftwards = s.train.direction < 0;
    const std::uint8_t lit =
        st.light.darkness > 0 ? alpha_of(std::min(1.6 * st.light.darkness, 1.0)) : 0;
    for (std::size_t i = 0; i < train_cars.size(); ++i) {
        const double at = leftwards ? s.train.x + car_spacing * double(i)
                                    : s.train.x - car_spacing * double(i + 1);
        const double x = s.snapped(at);
        const double y = s.geo.train_y;
        const auto car = sprite(st.art.train, 0, train_cars[i], !leftwards, x, y);
        // The test uses the position the sheet placed the car at, not the raw x, so a car's own
        // offset counts.
        if (!car || off_screen(car->x, car->source.w, s.geo.width)) continue;
        paletted(list, st.light, st.art.train_images, car->source, car->flip, car->x, car->y);
        if (lit == 0) continue;
        // The lit twin comes from the train picture for palette light.first and is laid at the
        // same spot and flip as its car.
        auto glow = sprite(st.art.train, st.art.train_images[st.light.first], st.art.lit_cars[i],
                           !leftwards, x, y);
        if (!glow) continue;
        glow->alpha = lit;
        list.push_back(*glow);
    }
}

// Gathers the cat, the leaves and the persons into scratch.figures, and records each one's span
// there with a depth key. The spans are then sorted by key and copied into list, so nearer figures
// come later and cover farther ones.
void draw_figures(const StreetState& st, DrawScratch& scratch, DrawList& list) {
    const Stage& s = st.stage;
    // Everything on the street is lit by the same light as the houses behind it.
    const std::uint32_t tint = rgb(st.light.tint);
    scratch.figures.clear();
    scratch.depth.clear();
    const auto add = [&](double key, std::size_t begin) {
        // A person may add no pieces; such a group records no span, so it is never sorted or
        // copied.
        if (scratch.figures.size() > begin)
            scratch.depth.push_back(
                {key, std::uint32_t(begin), std::uint32_t(scratch.figures.size())});
    };

    if (const auto cat = st.cat.sprite(s, st.art.cat_image, tint)) {
        scratch.figures.push_back(*cat);
        add(st.cat.depth(s), scratch.figures.size() - 1);
    }
    for (const Leaf& leaf : s.leaves) {
        const auto d = sprite(st.art.leaf, st.art.leaf_image, leaf.frame(), false,
                              s.snapped(s.screen_x(leaf.x)), s.snapped(leaf.y));
        if (!d) continue;
        scratch.figures.push_back(d->tinted(tint));
        // Half a unit less than its y, so a leaf comes before, and so under, a person standing at
        // the same y.
        add(leaf.y - 0.5, scratch.figures.size() - 1);
    }
    const double width = s.geo.width;
    const auto& persons = st.crowd.persons();
    for (std::size_t i = 0; i < persons.size(); ++i) {
        const double x = s.screen_x(persons[i].x);
        // A margin of 60 keeps persons whose sprites still reach into the view; one at x = −50 is
        // drawn.
        if (x < -60 || x > width + 60) continue;
        const std::size_t begin = scratch.figures.size();
        st.crowd.draw_person(scratch.figures, s, i, st.light.tint);
        add(persons[i].y, begin);
    }

    // Farther first; equal depths keep their order (the cat before a leaf at her feet).
    const auto nearer = [](const Depth& a, const Depth& b) { return a.key < b.key; };
    if (scratch.depth.size() <= insertion_sort_limit) {
        for (std::size_t i = 1; i < scratch.depth.size(); ++i) {
            const Depth d = scratch.depth[i];
            std::size_t j = i;
            // Shifting stops at the first entry that is not strictly farther, so equal keys keep
            // their order, just as with stable_sort.
            for (; j > 0 && nearer(d, scratch.depth[j - 1]); --j)
                scratch.depth[j] = scratch.depth[j - 1];
            scratch.depth[j] = d;
        }
    } else {
        std::stable_sort(scratch.depth.begin(), scratch.depth.end(), nearer);
    }
    // The sorted spans are copied whole, so a person's pieces stay in the order draw_person gave
    // them.
    for (const Depth& d : scratch.depth)
        list.insert(list.end(), scratch.figures.begin() + d.begin, scratch.figures.begin() + d.end);
}

void draw_birds(const StreetState& st, DrawList& list) {
    const std::uint32_t tint = rgb(st.light.tint);
    for (const Bird& bird : st.stage.birds) {
        if (!bird.visible) continue;
        // Drawn facing the way they fly.
        const auto d = sprite(st.art.fx, st.art.fx_image, bird.anim.frame(st.art.fx), bird.dx < 0,
                              bird.at.x, bird.at.y);
        if (d) list.push_back(d->tinted(tint));
    }
}

// Each float rises 16 pixels and moves drift sideways for every 1.6 seconds of age.
void draw_floats(const StreetState& st, DrawList& list) {
    const Stage& s = st.stage;
    for (const Float& f : s.floats) {
        const double age = s.now - f.start;
        if (age < 0) continue;
        // Steady at first, then blinking out.
        if (age >= 1.1 && std::int64_t(std::floor((age - 1.1) / 0.08)) % 2 == 0) continue;
        const double a = age / 1.6;
        const auto d = sprite(st.art.fx, st.art.fx_image, f.icon, false,
                              s.snapped(f.x + f.drift * a), s.snapped(f.y - 16 * a));
        if (d) list.push_back(*d);
    }
}

// Draws each toy, then a string of one-pixel dots from toy.top to the toy, one dot per pixel of
// the longer axis.
void draw_toys(const StreetState& st, DrawList& list) {
    const Stage& s = st.stage;
    const std::uint32_t tint = rgb(st.light.tint);
    for (const Toy& toy : s.toys) {
        const auto d = sprite(st.art.toy, st.art.toy_image, toy.anim.frame(st.art.toy), false,
                              s.snapped(toy.at.x), s.snapped(toy.at.y));
        if (d) list.push_back(d->tinted(tint));
        const double dx = toy.at.x - toy.top.x;
        const double dy = toy.at.y - toy.top.y;
        // For example, dx = 3 and dy = −7 give 7 dots, at t = 0/7 to 6/7, so the last dot stops
        // one step short of the toy.
        const double steps = std::round(std::max(std::abs(dx), std::abs(dy)));
        // Fewer than one step, when the toy sits within half a pixel of top, or NaN, draws no
        // string.
        if (!(steps >= 1)) continue;
        const auto n = std::int64_t(steps);
        for (std::int64_t i = 0; i < n; ++i) {
            const double t = double(i) / steps;
            list.push_back(Draw::fill(85, 82, 79, 255, s.snapped(toy.top.x + dx * t),
                                      s.snapped(toy.top.y + dy * t), 1, 1));
        }
    }
}

}  // namespace

// Lays the backdrop layers in the scene's order, each with its own contents appended straight
// after it, then the figures, birds, floats, bubbles and toys. Anything appended later comes later
// in list.
void draw_street(const StreetState& st, std::span<const std::uint32_t> labelled,
                 DrawScratch& scratch, DrawList& list) {
    list.clear();
    const Stage& s = st.stage;
    const double world = s.geo.world_width;
    const Rect whole{0, 0, s.geo.world_width, s.geo.height};
    for (std::size_t i = 0; i < st.art.meta.layers.size(); ++i) {
        const LayerMeta& layer = st.art.meta.layers[i];
        const LayerRole role = st.art.roles[i];
        // The lamplight lies on the near layer, so it moves with it pixel for pixel.
        const bool near = role == LayerRole::Near || role == LayerRole::Lamplight;
        // The near layers follow the snapped camera. All others follow the camera's whole travel,
        // so they do not jump when the camera wraps.
        const double camera = near ? s.snapped_camera_x : st.camera_travel;
        // The cloud layers also creep by the cloud clock alone, the near clouds faster than the
        // far ones, even while the camera stands still.
        const double drift = role == LayerRole::CloudsNear  ? 1.5
                             : role == LayerRole::CloudsFar ? 0.7
                                                            : 0.0;
        // For example, parallax 0.5, camera 300 and no drift give an offset of 150.
        const double offset =
            s.snapped(wrap(layer.parallax * camera + drift * s.cloud_clock, world));
        if (role == LayerRole::Lamplight) {
            draw_lamplight(st, list, st.art.layer_images[i], whole, offset);
            continue;
        }
        // Two copies, one world width apart, cover the view across the layer's seam, as with the
        // lamplight.
        paletted(list, st.light, st.art.layer_images[i], whole, FlipNone, -offset, 0);
        paletted(list, st.light, st.art.layer_images[i], whole, FlipNone, -offset + world, 0);
        switch (role) {
            case LayerRole::Sky:
                draw_sky(st, list);
                break;
            case LayerRole::Houses:
                draw_houses(st, list, offset);
                break;
            case LayerRole::Line:
                draw_train(st, list);
                break;
            default:
                break;
        }
    }
    draw_figures(st, scratch, list);
    draw_birds(st, list);
    draw_floats(st, list);
    st.crowd.draw_bubbles(list, st.stage, labelled);
    draw_toys(st, list);
}

}  // namespace kumiro::street
