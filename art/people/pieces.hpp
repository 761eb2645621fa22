#pragma once
// Shared by the files that draw a townsperson's pieces (head, clothes, things carried, dogs,
// vehicles): drawing order, the torso's frame, head templates, and each drawer.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "art/kit/canvas.hpp"
#include "art/people/figure.hpp"

namespace kumiro::art::people::draw {

// Drawing order (z) of the pieces, back to front.
namespace z {
constexpr std::int32_t dog = 1, far_leg = 2, far_sock = 3, far_shoe = 4, far_pants = 5,
                       far_arm = 7, far_sleeve = 8, far_item = 10, vehicle = 12, near_leg = 14,
                       near_sock = 15, near_shoe = 16, near_pants = 17, skirt = 18, torso = 20,
                       torso_detail = 21, torso_accent = 22, scarf = 24, bag = 26, head = 30,
                       mask = 31, eyewear = 32, hair = 33, hat = 35, ears = 36, near_arm = 40,
                       near_sleeve = 41, near_cuff = 42, near_item = 44, gadget = 45,
                       leash = 46, canopy = 48;
}

inline Canvas blank() { return Canvas(cell_w, cell_h); }

// The layers a drawer makes; empty canvases are dropped.
struct Out {
    std::vector<Layer> layers;
    void add(std::int32_t s, std::int32_t zz, Canvas&& c) {
        for (std::uint8_t v : c.pixels)
            if (v != 0) {
                layers.push_back({s, zz, std::move(c)});
                return;
            }
    }
};

inline const PartInks& K() { return part_inks(); }
inline bool is_kid(const Pose& p) { return p.build == Build::kid; }

// The torso's own frame: a along the spine from the hip, b forward.
struct Torso {
    P hip, up, fwd;
    double len, back, front;  // depth behind and in front of the spine
    P at(double a, double b) const { return hip + up * a + fwd * b; }
};
Torso torso_of(const Pose& p);
std::vector<P> torso_shape(const Torso& t, double hem, double extra = 0);

// Pixel templates laid on the head box: '#' lit, '+' mid, '=' dark, 'o' line, 'e' eye.
struct Tpl {
    int dx, dy;
    std::vector<std::string> rows;
};
void stamp_tpl(Canvas& c, const Tpl& t, P head, const Greys& g);
inline int eye_row(const Pose& p) { return is_kid(p) ? 4 : 5; }
const Tpl& head_tpl(const Pose& p);
// What a piece laid over the head would hide.
Canvas head_mask(const Pose& p);

// What the carrying hand does for a choice, and the arms as drawn for it.
Hold hold_of(const Choice& ch);
const Arm& far_arm_of(const Pose& p, const Choice& ch);
const Arm& near_arm_of(const Pose& p, const Choice& ch);

// head.cpp
void body(Out& out, const Pose& p);
void hair_piece(Out& out, const Pose& p, int style);
void headwear(Out& out, const Pose& p, int which);
void mask(Out& out, const Pose& p);
void headphones(Out& out, const Pose& p);
void eyewear_piece(Out& out, const Pose& p, int which);
void scarf(Out& out, const Pose& p);
// clothes.cpp
void top_piece(Out& out, const Pose& p, int top);
void bottom_piece(Out& out, const Pose& p, int which);
void shoes(Out& out, const Pose& p);
void socks(Out& out, const Pose& p);
void arm_piece(Out& out, const Pose& p, const Arm& a, int top, bool is_far);
// carry.cpp
void bag_piece(Out& out, const Pose& p, const Choice& ch);
void carry_piece(Out& out, const Pose& p, const Choice& ch);
void gadget(Out& out, const Pose& p);
// dog.cpp
void dog_piece(Out& out, const Pose& p, int breed);
void leash_piece(Out& out, const Pose& p, int breed);
// vehicle.cpp
void vehicle(Out& out, const Pose& p);

}  // namespace kumiro::art::people::draw
