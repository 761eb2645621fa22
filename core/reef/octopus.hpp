#pragma once
// The reef's octopus. For now she stays at home in her den and is not drawn; the scene
// already makes every call it will make once she lives her own life (her food, her pokes
// and strokes, her shyness), so filling her in changes nothing around her.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/draw.hpp"
#include "core/reef/ground.hpp"
#include "core/rng.hpp"

namespace kumiro::reef {

enum class OctopusState : std::uint8_t {
    Resting,
    Crawling,
    Jetting,
    InCave,
    PeekingOut,
    Asleep,
    BeingStroked,
    Startled,
    Reaching,
};

// What she reads each frame.
struct OctopusInputs {
    bool pointer = false;
    double pointer_x = 0;  // world x
    double pointer_y = 0;
    std::optional<Point> food;  // a flake offered to her
    const Ground* ground = nullptr;
    double den_x = 0;
    double den_y = 0;
    double left = 0;  // the bounds she may wander in: the view's edges
    double right = 0;
    bool night = false;
};

// What she did this frame, for the scene to show.
struct OctopusEvents {
    std::optional<Point> ink;
    std::optional<Point> heart;
    std::optional<Point> bubble;
    std::optional<Point> doze;
    std::optional<Point> scare;
};

class Octopus {
public:
    Octopus() = default;
    // At home, in her cave at the den.
    Octopus(double den_x, double den_y) : x(den_x), y(den_y) {}

    OctopusEvents update(Rng& /*rng*/, const OctopusInputs& /*inputs*/, double dt,
                         double /*width*/) {
        clock += dt;
        time_in_state += dt;
        shyness = shyness > dt ? shyness - dt : 0;
        return {};
    }
    void poke(Rng& /*rng*/, double /*x*/, double /*y*/) {}
    // A hold on her; a drag while holding; letting go.
    void stroke_start(double /*x*/, double /*y*/) {}
    void stroke(double /*x*/, double /*y*/) {}
    void stroke_end(Rng& /*rng*/) {}
    // "Find the Octopus": in her cave she looks out.
    void peek() {}
    // She keeps to herself for at least this long (a shark, a whale going over).
    void shy(double seconds) {
        if (seconds > shyness) shyness = seconds;
    }

    [[nodiscard]] bool in_cave() const { return state == OctopusState::InCave; }
    [[nodiscard]] bool jetting() const { return state == OctopusState::Jetting; }
    // "in her cave (calm)" and the like.
    [[nodiscard]] std::string describe() const {
        std::string_view doing = "resting";
        switch (state) {
            case OctopusState::Resting: doing = "resting"; break;
            case OctopusState::Crawling: doing = "crawling"; break;
            case OctopusState::Jetting: doing = "jetting"; break;
            case OctopusState::InCave: doing = "in her cave"; break;
            case OctopusState::PeekingOut: doing = "peeking out"; break;
            case OctopusState::Asleep: doing = "asleep"; break;
            case OctopusState::BeingStroked: doing = "being stroked"; break;
            case OctopusState::Startled: doing = "startled!"; break;
            case OctopusState::Reaching: doing = "reaching out"; break;
        }
        const std::string_view mood = state == OctopusState::BeingStroked ? "blushing"
                                      : fondness > 20                     ? "fond of you"
                                                                          : "calm";
        return std::string(doing) + " (" + std::string(mood) + ")";
    }

    OctopusState state = OctopusState::InCave;
    double x = 0;  // her anchor: the point on the rock under her body
    double y = 0;
    double facing = 1;
    double fondness = 0;  // seconds of stroking, saved with the reef
    double shyness = 0;   // seconds left of keeping to herself
    double time_in_state = 0;
    double clock = 0;
};

}  // namespace kumiro::reef
