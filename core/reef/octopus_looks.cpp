// How the octopus looks and reads: her skin easing with her mood, her frame, her outfit
// (skin pattern and where her eyes look) and the status line's words for her.
#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "core/draw.hpp"
#include "core/reef/octopus.hpp"

namespace kumiro::reef {

namespace {

// A colour and mottle to ease towards, and the easing rate per second: ease_skin closes about 63%
// of the gap in 1/rate seconds.
struct SkinTarget {
    double red, green, blue, mottle, rate;
};

constexpr SkinTarget calm{204, 98, 80, 0, 0.4};
constexpr SkinTarget on_the_move{204, 98, 80, 0, 0.8};
constexpr SkinTarget like_rock{118, 120, 132, 1, 0.8};
constexpr SkinTarget like_sand{214, 192, 142, 1, 0.8};
constexpr SkinTarget at_home{176, 126, 120, 0.3, 0.5};
constexpr SkinTarget curious{232, 126, 74, 0, 1};
constexpr SkinTarget blushing{244, 140, 172, 0, 1.2};
constexpr SkinTarget frightened{136, 44, 52, 1, 10};

// Gives a frame index from a running clock by flooring and wrapping into 0..frames-1: 2·phase at
// phase 3.7 gives 7, and 7 mod 4 is 3. A negative or non-finite value gives frame 0.
int cycle(double value, int frames) {
    if (!std::isfinite(value) || value < 0) return 0;
    return int(std::fmod(std::floor(value), double(frames)));
}

}  // namespace

void Octopus::ease_skin(double dt) {
    SkinTarget to = calm;
    switch (state) {
        case OctopusState::Resting:
        case OctopusState::Crawling:
        case OctopusState::Jetting:
            // Camouflaged out in the open, she matches the rock over a crack and the sand anywhere
            // else, or with no ground.
            if (camouflaged()) {
                const bool crack = ground && ground->crack_at(x);
                to = crack ? like_rock : like_sand;
            } else {
                to = state == OctopusState::Jetting ? on_the_move : calm;
            }
            break;
        case OctopusState::InCave:
        case OctopusState::Asleep: to = at_home; break;
        case OctopusState::PeekingOut:
        case OctopusState::Reaching: to = curious; break;
        case OctopusState::BeingStroked: to = blushing; break;
        case OctopusState::Startled: to = frightened; break;
    }
    // k = 1 − e^(−rate·dt) keeps the easing the same at any frame rate: two 0.1 s frames close the
    // same share as one 0.2 s frame. At calm's 0.4 and dt 0.1, k ≈ 0.039.
    const double k = 1 - std::exp(-to.rate * dt);
    skin.red += (to.red - skin.red) * k;
    skin.green += (to.green - skin.green) * k;
    skin.blue += (to.blue - skin.blue) * k;
    skin.mottle += (to.mottle - skin.mottle) * k;
}

std::array<Rgb, 4> Octopus::colors() const {
    // pale lifts each body channel towards 250, so pale 1 gives 250 flat. The shade slot is 66% of
    // the body and the light slot is halfway to 255: red 204 at pale 0.5 gives 227, 149.8 and 241
    // before byte_of.
    const double paler = std::clamp(pale, 0.0, 1.0);
    const auto body = [&](double c) { return c + (250 - c) * paler; };
    const std::array<double, 3> b = {body(skin.red), body(skin.green), body(skin.blue)};
    return {Rgb{255, 255, 255}, Rgb{byte_of(b[0]), byte_of(b[1]), byte_of(b[2])},
            Rgb{byte_of(b[0] * 0.66), byte_of(b[1] * 0.66), byte_of(b[2] * 0.66)},
            Rgb{byte_of((b[0] + 255) / 2), byte_of((b[1] + 255) / 2), byte_of((b[2] + 255) / 2)}};
}

Outfit Octopus::outfit(const Wardrobe& wardrobe) const {
    std::string_view eyes = "front";
    // Her eyes close while she blinks, while she is stroked, and while she is asleep unless a
    // click has stirred her.
    const bool closed = blinking() || state == OctopusState::BeingStroked ||
                        (state == OctopusState::Asleep && stirred <= 0);
    if (closed) {
        eyes = "closed";
    } else if (pointer) {
        // g is the pointer's x offset from a point 5 px ahead of her, flipped so that positive
        // means in front; h is its y offset from 16 px above her anchor.
        const double g = (pointer_x - (x + 5 * facing)) * facing;
        const double h = pointer_y - (y - 16);
        // Looking back wins when the horizontal offset dominates. Up or down needs 12 px and more
        // than 0.6 of the horizontal offset. Otherwise she looks front: g 20 and h −15 give up,
        // since 15 > 12.
        if (g < -10 && std::abs(g) > std::abs(h)) eyes = "back";
        else if (h < -12 && std::abs(h) > 0.6 * std::abs(g)) eyes = "up";
        else if (h > 12 && h > 0.6 * std::abs(g)) eyes = "down";
    }
    // Mottle above one half picks the mottled skin, the same threshold at which describe calls her
    // wary.
    const std::array<std::pair<std::string, std::string>, 2> names = {
        std::pair<std::string, std::string>{"skin", skin.mottle > 0.5 ? "mottled" : "smooth"},
        std::pair<std::string, std::string>{"eyes", std::string(eyes)}};
    return wardrobe.outfit("octopus", names);
}

std::string Octopus::frame() const {
    switch (state) {
        case OctopusState::Resting: return fmt::format("idle{}", cycle(2 * phase, 4));
        case OctopusState::Crawling: return fmt::format("crawl{}", cycle(phase / 0.2, 4));
        case OctopusState::Jetting: {
            // t counts pulses, three per jet. In the first quarter of each pulse she shows jet1,
            // in the second jet2, and jet0 for the rest; a zero-length jet shows jet1.
            const double t = jet.duration > 0 ? 3 * time_in_state / jet.duration : 0;
            const double p = t - std::floor(t);
            return fmt::format("jet{}", p < 0.25 ? 1 : p < 0.5 ? 2 : 0);
        }
        case OctopusState::InCave:
        case OctopusState::PeekingOut: return fmt::format("peek{}", cycle(phase / 0.9, 2));
        case OctopusState::Asleep: return fmt::format("sleep{}", cycle(phase / 1.7, 2));
        case OctopusState::BeingStroked: return fmt::format("curl{}", cycle(phase / 0.55, 2));
        case OctopusState::Startled: return "startle";
        case OctopusState::Reaching: return fmt::format("reach{}", cycle(2 * phase, 2));
    }
    // Reached only for a value outside the listed states.
    return "idle0";
}

std::string Octopus::describe() const {
    std::string_view doing = "resting";
    switch (state) {
        case OctopusState::Resting:
            doing = camouflaged() ? "hiding in plain sight" : "resting";
            break;
        case OctopusState::Crawling: doing = going_home ? "crawling home" : "crawling"; break;
        case OctopusState::Jetting: doing = going_home ? "jetting home" : "jetting"; break;
        case OctopusState::InCave: doing = "in her cave"; break;
        case OctopusState::PeekingOut: doing = "peeking out"; break;
        case OctopusState::Asleep: doing = stirred > 0 ? "half awake" : "asleep"; break;
        case OctopusState::BeingStroked: doing = "being stroked"; break;
        case OctopusState::Startled: doing = "startled!"; break;
        case OctopusState::Reaching: doing = "reaching out"; break;
    }
    // The mood is picked by precedence: being stroked, then camouflage, then mottled skin, then
    // more than 20 s of fondness, else calm.
    const std::string_view mood = state == OctopusState::BeingStroked ? "blushing"
                                  : camouflaged()                     ? "camouflaged"
                                  : skin.mottle > 0.5                 ? "wary"
                                  : fondness > 20                     ? "fond of you"
                                                                      : "calm";
    return fmt::format("{} ({})", doing, mood);
}

}  // namespace kumiro::reef
