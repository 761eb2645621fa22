// The wardrobe's vocabulary (tint slots, dimensions), the inks, and the groups: which
// dimensions each group of pieces reads and which drawer makes it. Everything tinted is drawn
// in the greys of part_inks(); what keeps its own colour (rubber, metal, a leek, a plastic
// bag) uses slot white, which the street always tints white.
#include <algorithm>
#include <cmath>
#include <string>

#include "art/people/figure.hpp"
#include "art/people/pen.hpp"
#include "art/people/pieces.hpp"

namespace kumiro::art::people {

// Entry i is the name of slot i in the slot namespace, from white at 0 to dog at 11, so the two
// lists must change together.
const std::vector<std::string>& layer_names() {
    static const std::vector<std::string> names = {"white", "skin",   "hair", "top",
                                                   "shirt", "bottom", "shoes", "bag",
                                                   "hat",   "accent", "trim", "dog"};
    return names;
}

// Entries follow the Dim enum, and each choice list follows its namespace enum (hair, top, bottom,
// hat, carry, bag, eyewear, dogs), so a choice index doubles as that enum value. The two-way
// dimensions put their active choice second, which is why draw_group tests mask, ears, socks,
// scarf and hold against 1.
const std::array<DimInfo, dim_count>& dims() {
    static const std::array<DimInfo, dim_count> all = {{
        {"hair", {"short", "crop", "bob", "long", "bun", "ponytail", "bald"}},
        {"top",
         {"tshirt", "shirt", "suit", "suit_tie", "sailor", "dress", "yukata", "coat", "puffer",
          "hoodie", "sweater", "cardigan"}},
        {"bottom", {"pants", "shorts", "skirt", "pleated", "long_skirt"}},
        {"hat", {"none", "cap", "sun", "straw", "beanie", "bucket"}},
        {"mask", {"off", "on"}},
        {"ears", {"none", "headphones"}},
        {"socks", {"off", "on"}},
        {"scarf", {"off", "on"}},
        {"carry", {"none", "dog", "parasol", "ice_cream", "conbini_bag", "negi", "flowers"}},
        {"bag", {"none", "backpack", "shoulder", "tote", "briefcase", "randoseru"}},
        {"eyewear", {"none", "glasses", "sunglasses"}},
        {"hold", {"free", "leash"}},
        {"dog", {"none", "shiba", "corgi", "poodle", "dachshund"}},
    }};
    return all;
}

// Linear search of one dimension's list: choice_index(d_hat, "straw") passes none, cap and sun and
// returns 3. A name found only in another dimension's list still gives -1.
int choice_index(Dim d, std::string_view name) {
    const auto& list = dims()[d].choices;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == name) return int(i);
    return -1;
}

// Each field keeps the byte ink(...) returns for its colour, and layers store these bytes rather
// than colours. near and far fill Greys in field order lit, mid, dark, line, eye; the two sets
// share only the eye entry.
PartInks::PartInks() {
    near = {ink(0xffffff), ink(0xcecece), ink(0x9c9c9c), ink(0x5c5c5c), ink(0x282828)};
    far = {ink(0xd2d2d2), ink(0xadadad), ink(0x8a8a8a), ink(0x545454), ink(0x282828)};
    tyre = ink(0x34302f);
    tyre_lit = ink(0x5a5452);
    metal = ink(0xb9bdc4);
    metal_dark = ink(0x7d838c);
    chrome = ink(0xe4e8ee);
    leash = ink(0x9c3b34);
    negi = ink(0x4f8f3a);
    negi_light = ink(0x86bd5a);
    negi_white = ink(0xf1efe2);
    plastic = ink(0xf6f5f0);
    plastic_shade = ink(0xd3d5d8);
    plastic_line = ink(0x8d9196);
    phone = ink(0x2c2c36);
    screen = ink(0x9cd6f2);
    flash = ink(0xfff4c2);
    frame = ink(0x2e2628);
    lens = ink(0x1c1e26);
    lens_shine = ink(0x5c6274);
    cone = ink(0xd9a45e);
    cone_dark = ink(0xa8703c);
    stem = ink(0x5a8a3e);
    paper = ink(0xf3eee2);
    paper_shade = ink(0xcfc6b4);
    nose = ink(0x231d1d);
    collar = ink(0xc8463c);
    cream = ink(0xf4e8d2);
    cream_shade = ink(0xd8c6a8);
    blush = ink(0xe89a8a);
    helmet = ink(0xf2c84b);
    helmet_shade = ink(0xc99a2e);
    seat = ink(0x3a3336);
    seat_dark = ink(0x241f22);
    cart = ink(0x8a8f98);
    cart_dark = ink(0x50545c);
    cart_cloth = ink(0x7a5a8a);
    cart_cloth_dark = ink(0x553f62);
}

// Built on the first call and shared by every later caller, so all pieces draw with the same
// indices.
PartInks& part_inks() {
    static PartInks inks;
    return inks;
}

// Layers with slot 255 go before all others, and lower z comes first within each class. Equal z
// keeps insertion order: (slot 3, z 10), (255, 40), (1, 10) becomes (255, 40), (3, 10), (1, 10).
void sort_layers(std::vector<Layer>& layers) {
    std::stable_sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) {
        const bool ta = a.slot != 255, tb = b.slot != 255;
        if (ta != tb) return !ta;
        return a.z < b.z;
    });
}

namespace draw {

// up is the unit vector from hip to neck, and fwd is up turned a quarter turn, flipped when needed
// so it points to +x, the way every figure faces. For a neck straight above the hip, d = (0, -L),
// up = (0, -1) and fwd = (1, 0).
Torso torso_of(const Pose& p) {
    Torso t;
    t.hip = p.hip;
    const P d = p.neck - p.hip;
    t.len = std::hypot(d.x, d.y);
    t.up = d * (1 / t.len);
    t.fwd = {-t.up.y, t.up.x};
    if (t.fwd.x < 0) t.fwd = t.fwd * -1;
    t.back = is_kid(p) ? 2.6 : 3.0;
    t.front = is_kid(p) ? 3.0 : 3.5;
    return t;
}

// Nine outline points as t.at(distance, side). The outline runs from the hem on the back to the
// hem on the front, up the front to just past the neck (L + 0.2), and down the back. extra widens
// both sides equally: on an adult, extra 1 gives 4.5 in front and 4 behind.
std::vector<P> torso_shape(const Torso& t, double hem, double extra) {
    const double L = t.len, f = t.front + extra, b = t.back + extra;
    return {t.at(hem, -b),          t.at(hem, f),           t.at(L * 0.45, f - 0.3),
            t.at(L - 1.8, f + 0.1), t.at(L - 0.4, f - 0.9), t.at(L + 0.2, 1.2),
            t.at(L + 0.2, -1.8),    t.at(L - 0.6, -b),      t.at(L * 0.4, -b + 0.2)};
}

// The template is laid at the head's whole-pixel corner plus (dx, dy), one character per pixel. #,
// +, =, o and e pick lit, mid, dark, line and eye grey, and any other character leaves the pixel
// as it was. With head.x = 20.7 and dx = -1, column 0 lands on x = 19.
void stamp_tpl(Canvas& c, const Tpl& t, P head, const Greys& g) {
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
        for (std::size_t k = 0; k < t.rows[r].size(); ++k) {
            std::uint8_t v = 0;
            switch (t.rows[r][k]) {
            case '#': v = g.lit; break;
            case '+': v = g.mid; break;
            case '=': v = g.dark; break;
            case 'o': v = g.line; break;
            case 'e': v = g.eye; break;
            default: break;
            }
            if (v) c.set(std::int32_t(head.x) + t.dx + int(k), std::int32_t(head.y) + t.dy + int(r), v);
        }
    }
}

// Both heads are eight pixels wide, and the child's is one row shorter. The + pixels shade the
// lower right corner mid grey.
const Tpl& head_tpl(const Pose& p) {
    static const Tpl adult{0, 0, {".######.", "########", "########", "########", "########",
                                  "########", "########", ".######+", "..###++."}};
    static const Tpl child{0, 0, {".######.", "########", "########", "########", "########",
                                  "########", ".######+", "..###++."}};
    return is_kid(p) ? child : adult;
}

// The bare head alone on a blank canvas, stamped with the same template and greys that body()
// uses; hair_piece passes it to rim_over.
Canvas head_mask(const Pose& p) {
    Canvas m = blank();
    stamp_tpl(m, head_tpl(p), p.head, K().near);
    return m;
}

}  // namespace draw

using namespace draw;

// ------------------------------------------------------------------------------ groups

std::vector<Dim> group_dims(Group g, const Pose& p) {
    // An empty list means the group draws the same for every choice. The dog case of draw_group
    // reads d_carry and d_dog, and the leash case reads d_hold and d_dog, matching the lists
    // below.
    switch (g) {
    case Group::body:
    case Group::shoes:
    case Group::vehicle: return {};
    case Group::hair: return {d_hair};
    case Group::top: return {d_top};
    case Group::bottom: return {d_bottom};
    case Group::socks: return {d_socks};
    case Group::far_arm: return {d_top, d_bag};
    case Group::near_arm:
        // The near arm also reads carry and hold only while the near hand carries.
        if (p.near_carries) return {d_top, d_carry, d_hold};
        return {d_top};
    case Group::hat: return {d_hat};
    case Group::mask: return {d_mask};
    case Group::ears: return {d_ears};
    case Group::eyewear: return {d_eyewear};
    case Group::scarf: return {d_scarf};
    case Group::bag: return {d_bag};
    case Group::carry: return {d_carry, d_hold};
    case Group::dog: return {d_carry, d_dog};
    case Group::leash: return {d_hold, d_dog};
    case Group::count: break;
    }
    return {};
}

// Each case adds zero or more layers. An on/off group whose dimension is 0 adds nothing, so an
// empty result is normal.
std::vector<Layer> draw_group(Group g, const Pose& p, const Choice& ch) {
    Out out;
    const bool walks = !rides(p.rig);
    switch (g) {
    case Group::body: body(out, p); break;
    case Group::hair: hair_piece(out, p, ch[d_hair]); break;
    case Group::top: top_piece(out, p, ch[d_top]); break;
    case Group::bottom: bottom_piece(out, p, ch[d_bottom]); break;
    case Group::shoes: shoes(out, p); break;
    case Group::socks:
        if (ch[d_socks] == 1) socks(out, p);
        break;
    case Group::far_arm: arm_piece(out, p, far_arm_of(p, ch), ch[d_top], true); break;
    case Group::near_arm: arm_piece(out, p, near_arm_of(p, ch), ch[d_top], false); break;
    case Group::hat: headwear(out, p, ch[d_hat]); break;
    case Group::mask:
        if (ch[d_mask] == 1) mask(out, p);
        break;
    case Group::ears:
        if (ch[d_ears] == 1) headphones(out, p);
        break;
    case Group::eyewear: eyewear_piece(out, p, ch[d_eyewear]); break;
    case Group::scarf:
        if (ch[d_scarf] == 1) scarf(out, p);
        break;
    case Group::bag: bag_piece(out, p, ch); break;
    case Group::carry: carry_piece(out, p, ch); break;
    case Group::dog:
        // The dog needs carry set to dog and a breed other than none. The leash needs hold at
        // leash (1) and a breed, and it does not check carry.
        if (walks && ch[d_carry] == carry::dog && ch[d_dog] != dogs::none) dog_piece(out, p, ch[d_dog]);
        break;
    case Group::leash:
        if (walks && ch[d_hold] == 1 && ch[d_dog] != dogs::none) leash_piece(out, p, ch[d_dog]);
        break;
    case Group::vehicle: vehicle(out, p); break;
    case Group::count: break;
    }
    // The gadget rides in the body group, whose dimension list is empty, so it is the same for
    // every outfit.
    if (g == Group::body) gadget(out, p);
    return std::move(out.layers);
}

// Layers come in Group enum order, each group's layers in the order drawn; nothing here sorts them
// by slot or z.
std::vector<Layer> draw_person(const Pose& pose, const Choice& choice) {
    std::vector<Layer> all;
    for (int g = 0; g < int(Group::count); ++g) {
        auto part = draw_group(Group(g), pose, choice);
        for (Layer& l : part) all.push_back(std::move(l));
    }
    return all;
}

}  // namespace kumiro::art::people
