#pragma once
// Kumiro's poses, each drawn into one cell with her paws on the anchor row. Sitting and the
// lying poses have their own drawings; everything on four legs is a Quad (cat_body.hpp)
// posed by the functions below.
#include <cstdint>

#include "art/cat/body.hpp"
#include "art/kit/canvas.hpp"

namespace kumiro::art::cat {

// Sitting upright, side-on, tail wrapped round her paws.
struct Sit {
    Face face;
    enum class Look : std::uint8_t { Front, Left, Right, Up, UpRight } look = Look::Front;
    std::int32_t breath = 0;    // 1: breathing in (chest and head a pixel up)
    std::int32_t tail_tip = 0;  // -1 tucked back, 0 resting, +1 flicked up and forward
    double head_dy = 0;         // nodding off, grooming
    double head_tilt = 0;
    V near_paw{7.6, 1};  // where the near front paw is (raised to groom, kneading)
    V far_paw{4.2, 1};
    bool paw_up = false;         // the near paw turned, pads showing (licking it)
    bool paw_over_head = false;  // the near paw wipes over her face
};
Canvas sit(const Sit& s);

// Loafing: a bread-loaf block, paws tucked away.
struct Loaf {
    Face face;
    std::int32_t breath = 0;
    std::int32_t tail_tip = 0;
};
Canvas loaf(const Loaf& l);

// Curled up asleep, nose under the tail.
struct Curl {
    std::int32_t breath = 0;
    bool ear_twitch = false;
    std::int32_t tail_tip = 0;
};
Canvas curl(const Curl& c);

// On her side, legs out.
struct Flop {
    std::int32_t breath = 0;
    Face face;
    std::int32_t tail_tip = 0;
    std::int32_t paw = 0;  // a lazy stretch of the front paw
};
Canvas flop(const Flop& f);

// On her back, paws up; `grab` clamps all four paws round a hand, `kick` bunny-kicks it.
struct Belly {
    std::int32_t breath = 0;
    Face face;
    std::int32_t paws = 0;  // 0, 1: the paws' lazy dangle
    std::int32_t grab = 0;  // 0 none, 1 reaching, 2 clamped
    std::int32_t kick = -1; // -1 none; 0, 1: which hind paw kicks
};
Canvas belly(const Belly& b);

// Her gaits: the street moves her at these speeds (pixels per second), and the cycles are
// eight steps of these lengths, so that planted feet keep pace with the ground.
inline constexpr double walk_speed = 20;
inline constexpr double trot_speed = 46;
inline constexpr std::uint32_t walk_step_ms = 110;
inline constexpr std::uint32_t trot_step_ms = 75;

// Everything on four legs.
Canvas stand(const Quad& q);
Quad standing(std::int32_t breath, std::int32_t tail);
Quad gait(std::int32_t frame, bool trot);  // 8 frames
Quad crouch(std::int32_t frame);           // the pre-pounce wiggle
Quad leap(std::int32_t frame);
Quad land(std::int32_t frame);
Quad stretch(std::int32_t frame);
Quad lean(std::int32_t frame);
Quad butt_up(std::int32_t frame);
Quad startled(std::int32_t frame);
Quad swat(std::int32_t frame);
Quad tumble();
Quad righting();  // the end of a fall: feet first, reaching for the ground
// The tumbling cat turned a quarter at a time.
Canvas falling(std::int32_t quarter);

}  // namespace kumiro::art::cat
