// The octopus's body, skin and eyes for one pose: the layers her wardrobe is cut from.
#include <algorithm>
#include <cmath>

#include "art/reef/octopus.hpp"
#include "art/reef/octopus_pen.hpp"

namespace kumiro::art::octopus {

const std::vector<std::string>& layer_names() {
    static const std::vector<std::string> names = {"white", "body", "shade", "light"};
    return names;
}

const std::vector<std::string>& skin_names() {
    static const std::vector<std::string> names = {"none", "smooth", "mottled"};
    return names;
}

const std::vector<std::string>& eyes_names() {
    static const std::vector<std::string> names = {"none", "front", "back", "up", "down", "closed"};
    return names;
}

OctoInks::OctoInks() {
    const auto grey = [&](std::uint8_t v) { return ink(Rgba{v, v, v, 255}); };
    lit = grey(255);
    mid = grey(228);
    shade = grey(192);
    deep = grey(160);
    crease = grey(128);
    line = grey(86);
    far_lit = grey(200);
    far_mid = grey(178);
    far_shade = grey(150);
    tone = lit;
    soft = grey(236);
    white = ink(hex(0xf6f2ea));
    white_shade = ink(hex(0xc8c6d4));
    pupil = ink(hex(0x1e1a2c));
    glint = ink(hex(0xffffff));
    lid = ink(hex(0x3a2436));
}

const OctoInks& inks() {
    static const OctoInks k;
    return k;
}

namespace {

Canvas blank() { return Canvas(cell_w, cell_h); }

// Who is on top at each pixel, so the skin and the suckers land on the right part.
enum Owner : std::uint8_t { nobody = 0, far_arm = 1, mantle = 2, face = 3, near_arm = 10 };

struct Figure {
    Canvas body;   // greys, outlined
    Canvas owner;  // Owner per pixel, nobody on lines and creases
    std::vector<std::vector<ArmSample>> near;
    std::vector<Arm> near_arms;
};

// Light from the upper left and a little from the front, as if the oval were a ball.
double lighting(const Oval& o, double x, double y) {
    const double dx = x - o.centre.x, dy = y - o.centre.y;
    const double c = std::cos(o.tilt), s = std::sin(o.tilt);
    const double u = (dx * c + dy * s) / o.rx, v = (-dx * s + dy * c) / o.ry;
    // Back into screen directions for the normal.
    const double nx = u * c - v * s, ny = u * s + v * c;
    const double nz = std::sqrt(std::max(0.0, 1 - nx * nx - ny * ny));
    return (-0.55 * nx - 0.65 * ny + 0.5 * nz) / 0.987;
}

Figure build(const Pose& pose) {
    const OctoInks& k = inks();
    Figure f{blank(), blank(), {}, {}};

    Canvas far = blank();
    for (const Arm& a : pose.arms) {
        if (!a.far) continue;
        Canvas one = blank();
        fill_arm(one, trace(a), k.far_mid);
        shade_volume(one, k.far_mid, k.far_lit, k.far_shade);
        lay_over(far, one, k.crease);
    }

    // The head: mantle, face and web as one soft blob lit like a ball.
    Canvas head = blank();
    for (std::int32_t y = 0; y < cell_h; ++y)
        for (std::int32_t x = 0; x < cell_w; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            double d = 0;
            std::uint8_t who = nobody;
            if (inside(pose.mantle, px, py)) {
                d = lighting(pose.mantle, px, py);
                who = mantle;
            } else if (inside(pose.face, px, py)) {
                d = lighting(pose.face, px, py) - 0.15;
                who = face;
            } else if (pose.web.rx > 0 && inside(pose.web, px, py)) {
                d = lighting(pose.web, px, py) - 0.45;
                who = face;
            } else {
                continue;
            }
            head.set(x, y, d > 0.62 ? k.lit : d > 0.12 ? k.mid : d > -0.3 ? k.shade : k.deep);
            f.owner.set(x, y, who);
        }

    f.body = far;
    for (std::int32_t y = 0; y < cell_h; ++y)
        for (std::int32_t x = 0; x < cell_w; ++x)
            if (far.get(x, y) && !head.get(x, y)) f.owner.set(x, y, far_arm);
    lay_over(f.body, head, k.crease);

    std::uint8_t n = 0;
    for (const Arm& a : pose.arms) {
        if (a.far) continue;
        Canvas one = blank();
        auto samples = trace(a);
        fill_arm(one, samples, k.mid);
        shade_volume(one, k.mid, k.lit, k.shade);
        lay_over(f.body, one, k.crease);
        for (std::int32_t y = 0; y < cell_h; ++y)
            for (std::int32_t x = 0; x < cell_w; ++x)
                if (one.get(x, y)) f.owner.set(x, y, std::uint8_t(near_arm + n));
        f.near.push_back(std::move(samples));
        f.near_arms.push_back(a);
        ++n;
    }
    clip_rows(f.body, pose.clip_below);
    rim(f.body, k.line);
    for (std::int32_t y = 0; y < cell_h; ++y)
        for (std::int32_t x = 0; x < cell_w; ++x) {
            const std::uint8_t v = f.body.get(x, y);
            if (v == 0 || v == k.line || v == k.crease) f.owner.set(x, y, nobody);
        }
    return f;
}

// A small deterministic scatter, so the mottle sits on the same spots in every frame.
double hash01(std::uint32_t i) {
    std::uint32_t h = i * 2654435761u + 0x9e3779b9u;
    h ^= h >> 15;
    h *= 0x85ebca6bu;
    h ^= h >> 13;
    return double(h & 0xffff) / 65536.0;
}

P on_oval(const Oval& o, double u, double v) {
    const double c = std::cos(o.tilt), s = std::sin(o.tilt);
    const double x = u * o.rx, y = v * o.ry;
    return {o.centre.x + x * c - y * s, o.centre.y + x * s + y * c};
}

void put_if(Canvas& c, const Figure& f, double x, double y, std::uint8_t v, bool arms_too) {
    const auto ix = std::int32_t(std::floor(x)), iy = std::int32_t(std::floor(y));
    const std::uint8_t who = f.owner.get(ix, iy);
    if (who == nobody) return;
    if (!arms_too && who >= near_arm) return;
    c.set(ix, iy, v);
}

}  // namespace

std::vector<Layer> body_layers(const Pose& pose) {
    const OctoInks& k = inks();
    Figure f = build(pose);
    std::vector<Layer> out;
    out.push_back({slot::body, 0, f.body});

    // Suckers: pale dots along the inside of each near arm's curl, and a wet shine on the
    // mantle. Both in the light tint.
    Canvas light = blank();
    for (std::size_t i = 0; i < f.near.size(); ++i) {
        const auto& s = f.near[i];
        const double side = f.near_arms[i].curl < 0 ? -1 : 1;
        const auto mine = std::uint8_t(near_arm + i);
        double since = 0;
        for (std::size_t j = s.size() / 3; j + 2 < s.size(); ++j) {
            since += std::hypot(s[j].at.x - s[j - 1].at.x, s[j].at.y - s[j - 1].at.y);
            if (since < 2.0 || s[j].width < 1.6) continue;
            since = 0;
            const double h = s[j].heading;
            const P n = side < 0 ? P{std::sin(h), -std::cos(h)} : P{-std::sin(h), std::cos(h)};
            const P p = s[j].at + n * (s[j].width / 2 - 0.6);
            const auto ix = std::int32_t(std::floor(p.x)), iy = std::int32_t(std::floor(p.y));
            if (f.owner.get(ix, iy) == mine) light.set(ix, iy, k.soft);
        }
    }
    {
        const P shine = on_oval(pose.mantle, -0.42, -0.52);
        put_if(light, f, shine.x, shine.y, k.tone, false);
        put_if(light, f, shine.x + 1, shine.y, k.soft, false);
        put_if(light, f, shine.x - 1, shine.y + 1, k.soft, false);
    }
    clip_rows(light, pose.clip_below);
    out.push_back({slot::light, 4, std::move(light)});
    return out;
}

std::vector<Layer> skin_layers(const Pose& pose, Skin skin) {
    if (skin != Skin::mottled) return {};
    const OctoInks& k = inks();
    Figure f = build(pose);
    Canvas dark = blank(), pale = blank(), bumps = blank();

    // Dark blotches and pale flecks over the mantle and face, fixed to the mantle's own
    // shape so they ride along as she moves.
    for (std::uint32_t i = 0; i < 16; ++i) {
        const double a = hash01(i * 3 + 1) * 6.2832, r = std::sqrt(hash01(i * 3 + 2)) * 0.85;
        const P c = on_oval(pose.mantle, r * std::cos(a), r * std::sin(a));
        put_if(dark, f, c.x, c.y, k.tone, false);
        put_if(dark, f, c.x + 1, c.y, k.tone, false);
        if (hash01(i * 3 + 3) < 0.5) put_if(dark, f, c.x, c.y + 1, k.tone, false);
        const P d = on_oval(pose.mantle, 0.8 * r * std::cos(a + 0.9), 0.8 * r * std::sin(a + 0.9));
        put_if(pale, f, d.x, d.y, k.soft, false);
    }
    for (std::uint32_t i = 0; i < 5; ++i) {
        const P c = on_oval(pose.face, hash01(i + 40) * 1.4 - 0.7, hash01(i + 50) * 1.0 - 0.3);
        put_if(dark, f, c.x, c.y, k.tone, false);
    }
    // Banded arms: a dark saddle every few pixels along each near arm.
    for (std::size_t i = 0; i < f.near.size(); ++i) {
        const auto& s = f.near[i];
        for (double t : {0.22, 0.42, 0.62}) {
            const ArmSample& a = s[std::size_t(t * double(s.size() - 1))];
            for (double o = -a.width / 2; o <= a.width / 2; o += 0.5) {
                const P p = a.at + P{-std::sin(a.heading), std::cos(a.heading)} * o;
                const auto ix = std::int32_t(std::floor(p.x)), iy = std::int32_t(std::floor(p.y));
                if (f.owner.get(ix, iy) == near_arm + i) dark.set(ix, iy, k.tone);
            }
        }
    }
    // Raised papillae: little points on the mantle's top edge and two horns over the eyes.
    const auto bump = [&](std::int32_t x) {
        for (std::int32_t y = 0; y < cell_h; ++y) {
            const std::uint8_t v = f.body.get(x, y);
            if (!v) continue;
            if (v == k.line && f.body.get(x, y + 1) && f.body.get(x, y + 1) != k.line) {
                bumps.set(x, y - 1, k.line);
                bumps.set(x, y, k.shade);
            }
            return;
        }
    };
    const auto ml = std::int32_t(pose.mantle.centre.x - pose.mantle.rx * 0.6);
    const auto mr = std::int32_t(pose.mantle.centre.x + pose.mantle.rx * 0.4);
    bump(ml);
    bump((ml + mr) / 2);
    bump(mr);
    if (pose.eye_shape != EyeShape::wide) {
        const auto ex = std::int32_t(pose.eyes.x), ey = std::int32_t(pose.eyes.y);
        if (f.body.get(ex + 1, ey - 2) && f.body.get(ex + 1, ey - 2) != k.line) {
            bumps.set(ex + 1, ey - 2, k.shade);
        }
        if (f.body.get(ex + 6, ey - 2) && f.body.get(ex + 6, ey - 2) != k.line) {
            bumps.set(ex + 6, ey - 2, k.shade);
        }
    }
    for (Canvas* c : {&dark, &pale, &bumps}) clip_rows(*c, pose.clip_below);
    std::vector<Layer> out;
    out.push_back({slot::body, 1, std::move(bumps)});
    out.push_back({slot::shade, 2, std::move(dark)});
    out.push_back({slot::light, 3, std::move(pale)});
    return out;
}

std::vector<Layer> eye_layers(const Pose& pose, Eyes eyes) {
    const OctoInks& k = inks();
    if (eyes == Eyes::none) eyes = Eyes::front;  // a face never goes blank
    const bool wide = pose.eye_shape == EyeShape::wide;
    const auto ex = std::int32_t(std::floor(pose.eyes.x)), ey = std::int32_t(std::floor(pose.eyes.y));
    // Near eye, then the far one a little narrower (she is turned three quarters to us).
    struct One {
        std::int32_t x, w;
    };
    const std::int32_t h = wide ? 6 : 5;
    const One both[2] = {{ex, wide ? 5 : 4}, {ex + (wide ? 6 : 5), wide ? 4 : 3}};
    if (eyes == Eyes::closed) {
        Canvas c = blank();
        for (const One& e : both) {
            // A soft downward curve: shut, content.
            // Drawn in the eyes' own dark so they read at 1x on any colour she turns.
            const std::int32_t row = ey + h / 2;
            c.set(e.x, row, k.lid);
            for (std::int32_t x = e.x + 1; x < e.x + e.w - 1; ++x) c.set(x, row + 1, k.lid);
            c.set(e.x + e.w - 1, row, k.lid);
        }
        clip_rows(c, pose.clip_below);
        return {{slot::white, 5, std::move(c)}};
    }
    Canvas c = blank();
    for (const One& e : both) {
        for (std::int32_t y = 0; y < h; ++y)
            for (std::int32_t x = 0; x < e.w; ++x) {
                const bool corner = (y == 0 || y == h - 1) && (x == 0 || x == e.w - 1);
                if (corner) continue;
                c.set(e.x + x, ey + y, y == h - 1 ? k.white_shade : k.white);
            }
        // The pupil, two wide and two or three tall, pushed to where she looks.
        const std::int32_t pw = 2, ph = wide ? 2 : 3;
        std::int32_t px = e.x + (e.w - pw) / 2, py = ey + (h - ph) / 2;
        switch (eyes) {
        case Eyes::front: px = e.x + e.w - pw; break;
        case Eyes::back: px = e.x; break;
        case Eyes::up: py = ey; px = e.x + e.w - pw - (e.w > 3 ? 1 : 0); break;
        case Eyes::down: py = ey + h - ph; px = e.x + e.w - pw - (e.w > 3 ? 1 : 0); break;
        default: break;
        }
        for (std::int32_t y = 0; y < ph; ++y)
            for (std::int32_t x = 0; x < pw; ++x) c.set(px + x, py + y, k.pupil);
        c.set(px, py, k.glint);
    }
    clip_rows(c, pose.clip_below);
    return {{slot::white, 5, std::move(c)}};
}

}  // namespace kumiro::art::octopus
