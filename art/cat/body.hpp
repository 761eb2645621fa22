#pragma once
// Kumiro's body parts: her two heads (turned to the viewer, and in profile), legs with paws,
// the tail, and the four-legged body that the standing, walking and leaping poses share.
#include <array>
#include <cstdint>

#include "art/cat/draw.hpp"

namespace kumiro::art::cat {

enum class Eyes : std::uint8_t { Open, Closed, Happy, Half, Wide, Shut };
enum class Mouth : std::uint8_t { Shut, Open, Wide, Lick, Smile };
enum class Ears : std::uint8_t { Up, Flick, Flat, Back };

struct Face {
    Eyes eyes = Eyes::Open;
    Mouth mouth = Mouth::Shut;
    Ears ears = Ears::Up;
    std::int32_t look = 0;  // front face: the eyes' sideways glance, -1, 0 or +1
    bool up = false;        // front face: eyes raised (looking up)
    bool blush = false;     // front face: rosy cheeks when she is happiest
};

// The head turned to the viewer, centred on c (a whole pixel), face 13 wide, turned by
// `tilt` radians (a head tilt; upside down when she lies on her back).
Part front_head(V c, const Face& face, double tilt = 0);
// The head in profile, centred on c, facing `dir` (+1 right, -1 left), nose raised by
// `tilt` radians.
Part side_head(V c, double tilt, std::int32_t dir, const Face& face);

// A leg from its top joint through its bend to the paw (the paw's centre, which rests one
// pixel above the ground when standing). Far legs use the far materials.
struct Leg {
    V top, bend, paw;
    double r_top = 2.3, r_bend = 1.7, r_paw = 1.5;
    bool far = false;
    bool hind = false;   // a hind leg gets a hock (and a thigh unless drawn with the body)
    bool thigh = true;
    V hock{};            // hind legs only
    bool paw_up = false; // the paw turned up (pads showing): lying on her back, swatting
};
Part leg(const Leg& l);

// Two-bone reach: the joint between `from` and `to` with bone lengths a and b, bending to
// the side given by `bend` (+1 bends the joint forward, -1 backward).
V knee(V from, V to, double a, double b, double bend);

// The tail along a curve, tabby rings and a darker tip.
struct Tail {
    Curve path;
    double r0 = 2.0, r1 = 1.5;
    bool far = false;
    bool bushy = false;
};
Part tail(const Tail& t);

// The four-legged body. Everything is placed along the body's own axis (hip to shoulder), so
// the same body stands, crouches, stretches, leaps and rears up.
struct Quad {
    V hip{-10, 16}, shoulder{6, 15.5};  // where the spine meets the legs
    double arch = 1.6;                   // how far the middle of the back rises
    double depth = 4.8;                  // half the body's height at the waist
    double chest = 5.8;                  // half the chest's height
    double rump = 5.2;
    std::array<V, 2> front{V{7, 1}, V{3.5, 1}};  // paw centres: near, far
    std::array<V, 2> hind{V{-10, 1}, V{-13.5, 1}};
    std::array<double, 2> front_bend{-1, -1};   // elbows bend back (-1) or forward (+1)
    std::array<double, 2> hind_foot{-1.09, -1.09};  // direction of hock to paw (radians)
    std::array<bool, 2> front_up{false, false};   // pads showing
    V head{12.5, 23};
    double tilt = 0;
    std::int32_t head_dir = 1;  // -1: looking back over her shoulder
    Face face;
    bool front_face = false;  // head turned to the viewer
    Tail tail{Curve{{-15, 17}, {-21, 19}, {-22, 27}, {-18, 29}}};
    bool tail_front = false;  // the tail passes in front of the body (curled round)
    double front_bone = 7.2, front_lower = 7.2, hind_bone = 6.6;
    bool puffed = false;  // startled: fur on end
};
void draw_quad(Figure& f, const Quad& q);

}  // namespace kumiro::art::cat
