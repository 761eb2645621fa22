#pragma once
// The townsfolk's one figure builder. A person is a body in a pose plus pieces (hair, clothes,
// hat, bag, carried things, a dog, a vehicle), each drawn for that pose in white and greys and
// tinted by a colour slot. The wardrobe cuts these pieces into its picture; a resident is the
// very same pieces multiplied by fixed colours, so nothing is drawn twice.
//
// Cells are 64 × 44 with the feet at (24, 43); everybody faces right (the street mirrors).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "art/kit/canvas.hpp"
#include "art/kit/colour.hpp"
#include "art/kit/inks.hpp"

namespace kumiro::art::people {

inline constexpr std::int32_t cell_w = 64;
inline constexpr std::int32_t cell_h = 44;
inline constexpr std::int32_t anchor_x = 24;
inline constexpr std::int32_t anchor_y = 43;

struct P {
    double x = 0;
    double y = 0;
};
inline P operator+(P a, P b) { return {a.x + b.x, a.y + b.y}; }
inline P operator-(P a, P b) { return {a.x - b.x, a.y - b.y}; }
inline P operator*(P a, double k) { return {a.x * k, a.y * k}; }

// ---------------------------------------------------------------------------------------------
// The wardrobe's vocabulary: tint slots, dimensions and their choices, in file order.

namespace slot {
inline constexpr std::int32_t white = 0, skin = 1, hair = 2, top = 3, shirt = 4, bottom = 5,
                              shoes = 6, bag = 7, hat = 8, accent = 9, trim = 10, dog = 11;
}
const std::vector<std::string>& layer_names();

enum Dim : std::uint8_t {
    d_hair,
    d_top,
    d_bottom,
    d_hat,
    d_mask,
    d_ears,
    d_socks,
    d_scarf,
    d_carry,
    d_bag,
    d_eyewear,
    d_hold,
    d_dog,
    dim_count
};
struct DimInfo {
    std::string name;
    std::vector<std::string> choices;
};
const std::array<DimInfo, dim_count>& dims();
// The index of a choice by name, or -1.
int choice_index(Dim d, std::string_view name);

namespace hair {
enum : int { short_, crop, bob, long_, bun, ponytail, bald };
}
namespace top {
enum : int { tshirt, shirt, suit, suit_tie, sailor, dress, yukata, coat, puffer, hoodie, sweater, cardigan };
}
namespace bottom {
enum : int { pants, shorts, skirt, pleated, long_skirt };
}
namespace hat {
enum : int { none, cap, sun, straw, beanie, bucket };
}
namespace carry {
enum : int { none, dog, parasol, ice_cream, conbini_bag, negi, flowers };
}
namespace bag {
enum : int { none, backpack, shoulder, tote, briefcase, randoseru };
}
namespace eyewear {
enum : int { none, glasses, sunglasses };
}
namespace dogs {
enum : int { none, shiba, corgi, poodle, dachshund };
}

using Choice = std::array<int, dim_count>;  // one choice index per dimension

// ---------------------------------------------------------------------------------------------
// Inks: the greys pieces are drawn in and the few things that keep their own colour.

struct Greys {
    std::uint8_t lit, mid, dark, line, eye;
};

struct PartInks {
    Inks ink;
    Greys near, far;  // far limbs sit a shade darker
    // Own colours (slot white): rubber, metal, leash, leek, plastic bag, phone, glasses...
    std::uint8_t tyre, tyre_lit, metal, metal_dark, chrome, leash, negi, negi_light, negi_white,
        plastic, plastic_shade, plastic_line, phone, screen, flash, frame, lens, lens_shine,
        cone, cone_dark, stem, paper, paper_shade, nose, collar, cream, cream_shade, blush,
        helmet, helmet_shade, seat, seat_dark, cart, cart_dark, cart_cloth, cart_cloth_dark;
    PartInks();
};
PartInks& part_inks();

// ---------------------------------------------------------------------------------------------
// Rigs, frames and poses.

// A runner is a walker whose cycle is a jog: longer strides with both feet off the ground
// between them, so a jogger's feet stay planted at jogging speed.
enum class Rig : std::uint8_t { walker, kid, bike, escooter, scooter, runner };
inline constexpr std::array<Rig, 6> all_rigs = {Rig::walker,   Rig::kid,     Rig::bike,
                                                Rig::escooter, Rig::scooter, Rig::runner};
std::string_view rig_name(Rig r);
bool rides(Rig r);
// "walk" or "ride".
std::string_view cycle_name(Rig r);
// Every frame a rig is drawn in: "stand", "stand1", "blink", the cycle, then the act frames.
std::vector<std::string> rig_frames(Rig r);
// The acts a rig has frames for.
std::vector<std::string> rig_acts(Rig r);
// The frames of one act ("wave" -> "wave0", "wave1").
std::vector<std::string> act_frames(Rig r, std::string_view act);

// Body builds: the standard adult and child, and a stooped elder.
enum class Build : std::uint8_t { adult, kid, elder };

struct Leg {
    P hip, knee, ankle;
    bool tiptoe = false;  // heel up (pushing off, kneeling)
};
struct Arm {
    P shoulder, elbow, hand;
};

// What the carrying hand is doing while walking or standing.
enum class Hold : std::uint8_t { swing, hang, up, leash };
inline constexpr std::size_t hold_count = 4;

enum class Gadget : std::uint8_t { none, phone, phone_ear, camera_flash };

enum class DogMode : std::uint8_t { stand, walk, lunge, pull };

struct Pose {
    Rig rig = Rig::walker;
    Build build = Build::adult;
    std::string frame;
    P hip, neck;  // pelvis centre and the base of the neck
    P head;       // the head box's top-left corner (whole pixels)
    std::array<Leg, 2> legs;  // far, near
    std::array<Arm, 2> arms;  // far, near
    // Walking and standing leave the near hand to what the person carries; acts that need
    // the near hand move the carried thing to the far hand.
    bool near_carries = true;
    std::array<Arm, hold_count> near_hold;  // the near arm per Hold (walking, standing)
    Arm far_case;                           // the far arm with a briefcase
    bool far_briefcase_ok = true;           // the far arm may carry a briefcase
    bool blink = false;
    int mouth = 0;  // 0 none, 1 smile, 2 open
    int look = 0;   // eyes lowered by this many pixels (bowing, reading)
    Gadget gadget = Gadget::none;
    P gadget_at;
    // The dog on a leash: where it stands (its chest) and what it does.
    double dog_x = 44;
    DogMode dog_mode = DogMode::stand;
    int dog_k = 0;
    // Vehicles: wheel turn (0..7) and whether the rider has stopped and stands astride.
    int wheel = 0;
    bool stopped = false;
    double lean = 0;  // torso lean in radians, forward positive (for skirts and coats)
};

Pose pose_of(Rig rig, Build build, std::string_view frame);
// Moves a pose by whole pixels.
Pose shifted(const Pose& p, P by);
// Puts a hand (0 far, 1 near) where given, as far as the arm reaches.
void reach(Pose& p, int arm, P hand);

// The hand position (relative to the feet, y up negative) a frame shows, for petting.
P hand_offset(Rig rig, Build build, std::string_view frame);
// Where the petting hands go, relative to the feet: crouched by a cat on the pavement, and
// reaching to one on the railing behind at about hip height.
P pet_low_hand(Build build);
P pet_high_hand();

// ---------------------------------------------------------------------------------------------
// Pieces.

struct Layer {
    std::int32_t slot = 0;
    std::int32_t z = 0;
    Canvas art;  // cell-sized, indices of part_inks()
};

// A group draws the pieces that depend on a few dimensions; the wardrobe turns each group
// into one rule per frame.
enum class Group : std::uint8_t {
    body,
    hair,
    top,
    bottom,
    shoes,
    socks,
    far_arm,
    near_arm,
    hat,
    mask,
    ears,
    eyewear,
    scarf,
    bag,
    carry,
    dog,
    leash,
    vehicle,
    count
};

// The dimensions a group reads in this pose (in rule order).
std::vector<Dim> group_dims(Group g, const Pose& pose);
// Draws a group for a choice; reads only the dimensions `group_dims` names.
std::vector<Layer> draw_group(Group g, const Pose& pose, const Choice& choice);
// Every group's layers for a whole outfit.
std::vector<Layer> draw_person(const Pose& pose, const Choice& choice);

// Drawing order as the wardrobe sorts it: untinted first, then by z (stable).
void sort_layers(std::vector<Layer>& layers);

}  // namespace kumiro::art::people
