// The pieces of a townsperson, drawn for one pose: body, hair, clothes, hats, bags, carried
// things, the dog and the vehicles. Everything tinted is drawn in the greys of part_inks();
// what keeps its own colour (rubber, metal, a leek, a plastic bag) uses slot white.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "art/people_figure.hpp"
#include "art/people_pen.hpp"

namespace kumiro::art::people {

// Builds the list once, on the first call, and returns the same vector on every later call;
// callers hold a reference and never a copy.
const std::vector<std::string>& layer_names() {
    static const std::vector<std::string> names = {"white", "skin",   "hair", "top",
                                                   "shirt", "bottom", "shoes", "bag",
                                                   "hat",   "accent", "trim", "dog"};
    return names;
}

// Each entry pairs a dimension name with its choices in index order, so a choice value is the
// position of its name in that list (for example, "bob" is hair choice 2).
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

// Searches the dimension's choices in order by exact string match. A name that is not in the list
// gives -1, so callers must check for -1 before using the result as an index.
int choice_index(Dim d, std::string_view name) {
    const auto& list = dims()[d].choices;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == name) return int(i);
    return -1;
}

// Fills the near and far grey ramps with five inks each, the two lists sharing their last entry,
// then sets every fixed colour used by pieces drawn in slot white or with their own inks.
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

// A function-local static, so the inks are built on the first call and shared by every later
// caller of part_inks() or K().
PartInks& part_inks() {
    static PartInks inks;
    return inks;
}

// Layers whose slot is 255 sort ahead of all others. Each of the two groups is then ordered by z
// ascending. Because the sort is stable, layers with the same z keep the order in which they were
// added; for example, the sailor cuff stays after its sleeve.
void sort_layers(std::vector<Layer>& layers) {
    std::stable_sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) {
        // ta and tb are true for any layer whose slot is not 255. Returning !ta puts the 255 layer
        // first whenever exactly one of the pair has that slot.
        const bool ta = a.slot != 255, tb = b.slot != 255;
        if (ta != tb) return !ta;
        return a.z < b.z;
    });
}

namespace {

// Drawing order (z) of the pieces, back to front.
namespace z {
// A few pieces add 1 or 2 to one of these values so that they sit just above their base piece.
// Examples are the randoseru clasp at bag + 1, the vehicle paint at vehicle + 1 and the flower
// centres at item + 2.
constexpr std::int32_t dog = 1, far_leg = 2, far_sock = 3, far_shoe = 4, far_pants = 5,
                       far_arm = 7, far_sleeve = 8, far_item = 10, vehicle = 12, near_leg = 14,
                       near_sock = 15, near_shoe = 16, near_pants = 17, skirt = 18, torso = 20,
                       torso_detail = 21, torso_accent = 22, scarf = 24, bag = 26, head = 30,
                       mask = 31, eyewear = 32, hair = 33, hat = 35, ears = 36, near_arm = 40,
                       near_sleeve = 41, near_cuff = 42, near_item = 44, gadget = 45,
                       leash = 46, canopy = 48;
}

// Every piece is drawn on its own full-cell canvas, so pieces line up by absolute pixel position
// without any offset bookkeeping.
Canvas blank() { return Canvas(cell_w, cell_h); }

// Collects the finished layers of one group, in the order the drawing functions produce them.
struct Out {
    std::vector<Layer> layers;
    // Keeps the canvas only if at least one pixel is non-zero, so an untouched canvas adds no
    // layer. For example, a t-shirt leaves its shirt and accent canvases blank, and both are
    // dropped here. The canvas is moved into the layer at the first non-zero pixel found.
    void add(std::int32_t s, std::int32_t zz, Canvas&& c) {
        for (std::uint8_t v : c.pixels)
            if (v != 0) {
                layers.push_back({s, zz, std::move(c)});
                return;
            }
    }
};

// Shorthand for the shared inks, used by every drawing function.
const PartInks& K() { return part_inks(); }

bool is_kid(const Pose& p) { return p.build == Build::kid; }

// The torso's own frame: a along the spine from the hip, b forward.
struct Torso {
    P hip, up, fwd;
    double len, back, front;  // depth behind and in front of the spine
    P at(double a, double b) const { return hip + up * a + fwd * b; }
};

// up is the unit vector from hip to neck. fwd is up turned a quarter turn and then flipped if
// needed, so that its x is never negative. For example, hip (20,30) and neck (20,18) give len 12,
// up (0,-1) and fwd (1,0), and then at(12, 3.5) is (23.5, 18). The division by len needs the neck
// and the hip to be apart.
Torso torso_of(const Pose& p) {
    Torso t;
    t.hip = p.hip;
    const P d = p.neck - p.hip;
    t.len = std::hypot(d.x, d.y);
    t.up = d * (1 / t.len);
    t.fwd = {-t.up.y, t.up.x};
    if (t.fwd.x < 0) t.fwd = t.fwd * -1;
    // Kids get a slimmer body, 2.6 behind and 3.0 in front of the spine against 3.0 and 3.5 for
    // adults.
    t.back = is_kid(p) ? 2.6 : 3.0;
    t.front = is_kid(p) ? 3.0 : 3.5;
    return t;
}

// Returns nine outline points. They go from the hem at the back, to the hem at the front, up the
// chest to the shoulder line at L + 0.2, and back down the spine side. A negative hem puts the hem
// below the hip. extra widens the front and the back by the same amount, for bulkier garments.
std::vector<P> torso_shape(const Torso& t, double hem, double extra = 0) {
    const double L = t.len, f = t.front + extra, b = t.back + extra;
    return {t.at(hem, -b),          t.at(hem, f),           t.at(L * 0.45, f - 0.3),
            t.at(L - 1.8, f + 0.1), t.at(L - 0.4, f - 0.9), t.at(L + 0.2, 1.2),
            t.at(L + 0.2, -1.8),    t.at(L - 0.6, -b),      t.at(L * 0.4, -b + 0.2)};
}

// ------------------------------------------------------------------------------ templates

// Pixel templates laid on the head box: '#' lit, '+' mid, '=' dark, 'o' line, 'e' eye.
struct Tpl {
    // The template's top-left corner, offset in whole pixels from the head box's truncated
    // position.
    int dx, dy;
    std::vector<std::string> rows;
};

// Any character outside the five codes leaves the pixel alone, and so does a code whose grey is 0.
// Rows stop once the row's offset from the head passes skip_rows_below; the default of 99 lets
// every row through.
void stamp_tpl(Canvas& c, const Tpl& t, P head, const Greys& g, int skip_rows_below = 99) {
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
        if (int(r) + t.dy > skip_rows_below) break;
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
            // head.x and head.y are truncated to whole pixels, so every template on the same head
            // lines up exactly.
            if (v) c.set(std::int32_t(head.x) + t.dx + int(k), std::int32_t(head.y) + t.dy + int(r), v);
        }
    }
}

// Matches the head templates: the child head has one row fewer, so its eyes sit one row higher.
int eye_row(const Pose& p) { return is_kid(p) ? 4 : 5; }

// Both heads are 8 columns wide. The adult head has 9 rows and the child head has 8. The last two
// rows taper, with mid-grey shading at the lower front.
const Tpl& head_tpl(const Pose& p) {
    static const Tpl adult{0, 0, {".######.", "########", "########", "########", "########",
                                  "########", "########", ".######+", "..###++."}};
    static const Tpl child{0, 0, {".######.", "########", "########", "########", "########",
                                  "########", ".######+", "..###++."}};
    return is_kid(p) ? child : adult;
}

// What a piece laid over the head or the chest would hide.
Canvas head_mask(const Pose& p) {
    // Drawn in the near greys on an empty canvas, giving the head's silhouette for rim_over to use
    // as a mask.
    Canvas m = blank();
    stamp_tpl(m, head_tpl(p), p.head, K().near);
    return m;
}

// ------------------------------------------------------------------------------ body

void draw_leg_skin(Canvas& c, const Leg& l, const Greys& g) {
    // The skin runs hip to knee to ankle, 2 wide, in the ramp's lit grey. The clothes drawn later
    // cover most of it.
    strokes(c, {l.hip, l.knee, l.ankle}, 2, g.lit);
}

// Adds three skin layers: the far leg in the far greys, the near leg in the near greys, and the
// head with the neck.
void body(Out& out, const Pose& p) {
    const auto& k = K();
    {
        Canvas c = blank();
        draw_leg_skin(c, p.legs[0], k.far);
        finish(c, k.far);
        out.add(slot::skin, z::far_leg, std::move(c));
    }
    {
        Canvas c = blank();
        draw_leg_skin(c, p.legs[1], k.near);
        finish(c, k.near);
        out.add(slot::skin, z::near_leg, std::move(c));
    }
    // The head and neck.
    Canvas c = blank();
    const Greys& g = k.near;
    // The neck stroke runs from just below the pose's neck point up to a point 1.5 higher and 0.3
    // forward, where it meets the bottom of the head.
    const P neck_top = p.neck + P{0.3, -1.5};
    stroke(c, p.neck + P{0, 0.5}, neck_top, 2.2, g.mid);
    stamp_tpl(c, head_tpl(p), p.head, g);
    // The outline is applied before the eyes, mouth and cheek are set, so those inner pixels stay
    // as set here.
    rim(c, g.line);
    // A look of 1 or more drops the eyes one row. A look of 2 or more also moves them one column
    // forward. For example, an adult head at (18,10) with look 2 gives ey 16 and eyes at x 23 and
    // 25.
    const int ex = std::int32_t(p.head.x), ey = std::int32_t(p.head.y) + eye_row(p) + std::min(p.look, 1);
    const int look_x = p.look >= 2 ? 1 : 0;
    // A blink keeps the eye pixels where they are but draws them in the line grey instead of the
    // eye grey.
    if (p.blink) {
        c.set(ex + 4 + look_x, ey, g.line);
        c.set(ex + 6 + look_x, ey, g.line);
    } else {
        c.set(ex + 4 + look_x, ey, g.eye);
        c.set(ex + 6 + look_x, ey, g.eye);
    }
    // A mouth of 1 is one dark pixel under and between the eyes. A mouth of 2 adds a line pixel
    // beside it. Any other value draws no mouth.
    if (p.mouth == 1) {
        c.set(ex + 5 + look_x, ey + 2, g.dark);
    } else if (p.mouth == 2) {
        c.set(ex + 5 + look_x, ey + 2, g.line);
        c.set(ex + 6 + look_x, ey + 2, g.dark);
    }
    // A little cheek tone and an ear.
    c.set(ex + 7, ey + 1, g.mid);
    c.set(ex + 2, ey, g.mid);
    out.add(slot::skin, z::head, std::move(c));
}

// ------------------------------------------------------------------------------ hair

void hair_piece(Out& out, const Pose& p, int style) {
    // Hair covers the crown and the back of the head and leaves the face (columns 3-7 of the
    // head, eyes on 4 and 6) open.
    static const Tpl short_{-1, -1, {"..######..", ".########.", "##########", "####+#+#+.",
                                     "###+......", "###.......", "##+.......", ".+........"}};
    // Most hair templates start one column before and one row above the head box, so the hair
    // overhangs the head by a pixel.
    static const Tpl crop{-1, -1, {"...####...", ".#######..", "#########.", "###+.+.+..",
                                   "##+.......", "#+........"}};
    static const Tpl bob{-1, -1, {"..######..", ".########.", "##########", "#####+#+#.",
                                  "####+.....", "####......", "###+......", "####......",
                                  "####......", ".++......."}};
    static const Tpl long_{-1, -1, {"..######..", ".########.", "##########", "#####+#+#.",
                                    "####+.....", "####......", "###+......", "####......",
                                    "####......", "####......", "####......", "+###......",
                                    ".###......", ".+#+......", "..+......."}};
    // The bun starts three rows above the head so that the knot sits on top of the crown.
    static const Tpl bun{-1, -3, {".###......", "#####.....", "##+######.", ".########.",
                                  "##########", "###+#+#+#.", "###+......", "###.......",
                                  "##+.......", ".+........"}};
    // The ponytail starts three columns behind the head so the tail can hang down the back.
    static const Tpl pony{-3, -1, {"....######..", "...########.", "..##########", ".####+#+#+#.",
                                   "#####+......", "###+#.......", "###.........", "##+.........",
                                   "##..........", "#+..........", "+..........."}};
    // Bald draws only a fringe of three pixel rows at the back of the head, starting at head row
    // 2.
    static const Tpl bald{-1, 2, {"#.........", "##........", "#+........"}};
    // A style outside the seven known values returns before any canvas is made, so it adds no
    // layer.
    const Tpl* t = nullptr;
    switch (style) {
    case hair::short_: t = &short_; break;
    case hair::crop: t = &crop; break;
    case hair::bob: t = &bob; break;
    case hair::long_: t = &long_; break;
    case hair::bun: t = &bun; break;
    case hair::ponytail: t = &pony; break;
    case hair::bald: t = &bald; break;
    default: return;
    }
    Canvas c = blank();
    stamp_tpl(c, *t, p.head, K().near);
    // rim_over gets the head's silhouette as its mask, along with the line and dark greys. The
    // edge of the hair is therefore handled apart from where the hair lies on the face.
    rim_over(c, K().near.line, K().near.dark, head_mask(p));
    out.add(slot::hair, z::hair, std::move(c));
}

// ------------------------------------------------------------------------------ hats etc.

void headwear(Out& out, const Pose& p, int which) {
    // The hat templates are placed above the head (dy -2 or -3). Sun and straw hats are 16 wide at
    // dx -4, so their brims stick out past the head on both sides.
    static const Tpl cap{-1, -2, {"...#####....", ".########...", "##########..", "+#########++",
                                  "............"}};
    static const Tpl sun{-4, -3, {".....######.....", "....########....", "....########....",
                                  "...+========+...", ".##############.", "++............++"}};
    static const Tpl straw{-4, -3, {".....#+#+#+.....", "....+#+#+#+#....", "....#+#+#+#+....",
                                    "...+========+...", ".#+#+#+#+#+#+#+.", "++............++"}};
    static const Tpl beanie{-1, -3, {"....##....", "..######..", ".########.", "##########",
                                     "##########", "+=+=+=+=+="}};
    static const Tpl bucket{-2, -2, {"...######...", "..########..", "..########..",
                                     ".+========+.", "++++++++++++"}};
    // hat::none and any unknown value reach the default case and add nothing.
    const Tpl* t = nullptr;
    switch (which) {
    case hat::cap: t = &cap; break;
    case hat::sun: t = &sun; break;
    case hat::straw: t = &straw; break;
    case hat::beanie: t = &beanie; break;
    case hat::bucket: t = &bucket; break;
    default: return;
    }
    Canvas c = blank();
    stamp_tpl(c, *t, p.head, K().near);
    rim(c, K().near.line);
    out.add(slot::hat, z::hat, std::move(c));
}

void mask(Out& out, const Pose& p) {
    // The mask starts at head column 3, one row below the eyes. It is three rows deep, so it
    // covers the mouth row at eye row + 2 for both builds.
    const int ey = eye_row(p);
    const Tpl m{3, ey + 1, {".#####", "+#####", "..###."}};
    Canvas c = blank();
    stamp_tpl(c, m, p.head, K().near);
    rim(c, K().near.line);
    out.add(slot::trim, z::mask, std::move(c));
}

void headphones(Out& out, const Pose& p) {
    // The band's four rows sit from two rows above the head box down to row 1. The cup starts at
    // eye row - 2. The loop fills column 0 between them. For an adult, that is one pixel at row 2.
    // For a kid the loop is empty, because the cup starts at row 2, right under the band.
    const int ey = eye_row(p);
    Canvas c = blank();
    const Tpl band{0, -2, {"..####..", ".#....#.", "#.......", "#......."}};
    stamp_tpl(c, band, p.head, K().near);
    const Tpl cup{0, ey - 2, {".#.", "###", "#+#", "###", ".+."}};
    stamp_tpl(c, cup, p.head, K().near);
    for (int y = 2; y < ey - 2; ++y) c.set(std::int32_t(p.head.x), std::int32_t(p.head.y) + y, K().near.lit);
    rim(c, K().near.line);
    out.add(slot::trim, z::ears, std::move(c));
}

void eyewear_piece(Out& out, const Pose& p, int which) {
    const auto& k = K();
    Canvas c = blank();
    // Uses the same eye row, look drop and look shift as body(), so the glasses stay on the eyes
    // whatever the gaze.
    const int hx = std::int32_t(p.head.x), ey = std::int32_t(p.head.y) + eye_row(p) + std::min(p.look, 1);
    const int lx = p.look >= 2 ? 1 : 0;
    // The eyes sit at columns 4 and 6. Glasses put metal at 3, 5 and 7 on the eye row and at 4 and
    // 6 one row above, so the metal lies around the eyes without covering them.
    if (which == eyewear::glasses) {
        // Thin metal rims either side of the eyes: the temple, the bridge and the front.
        c.set(hx + 3 + lx, ey, k.metal_dark);
        c.set(hx + 5 + lx, ey, k.metal);
        c.set(hx + 7 + lx, ey, k.metal);
        c.set(hx + 4 + lx, ey - 1, k.metal);
        c.set(hx + 6 + lx, ey - 1, k.metal);
    } else if (which == eyewear::sunglasses) {
        // A frame row above the eyes, then dark lenses across columns 4 to 7. The shine pixel is
        // set last, so it replaces the lens pixel at column 4.
        for (int x = 3; x <= 7; ++x) c.set(hx + x + lx, ey - 1, k.frame);
        for (int x = 4; x <= 7; ++x) c.set(hx + x + lx, ey, k.lens);
        c.set(hx + 4 + lx, ey, k.lens_shine);
    }
    // Slot white, because glasses keep their own metal and lens colours. eyewear::none leaves the
    // canvas blank, and add drops it.
    out.add(slot::white, z::eyewear, std::move(c));
}

void scarf(Out& out, const Pose& p) {
    // The scarf is drawn in the torso's own frame, so it turns with the spine.
    const Torso t = torso_of(p);
    Canvas c = blank();
    const double L = t.len;
    // A band around the neck, from 1.2 above the shoulder line to 1.3 below it, slightly wider in
    // front.
    fill_poly(c, {t.at(L + 1.2, -2.4), t.at(L + 1.2, 2.0), t.at(L - 1.3, 2.6), t.at(L - 1.3, -2.8)},
              K().near.lit);
    // The loose end hangs down the front.
    stroke(c, t.at(L - 1, 1.8), t.at(L - 4.5, 2.2), 1.6, K().near.lit);
    finish(c, K().near);
    // The mid-grey mark is put at the neck's centre line, after finish.
    put_on(c, t.at(L - 0.2, 0).x, t.at(L - 0.2, 0).y, K().near.mid);
    out.add(slot::accent, z::scarf, std::move(c));
}

// ------------------------------------------------------------------------------ tops

enum class Sleeve { short_, long_, thick, wide };

// T-shirts and dresses get short sleeves; coats and puffers get thick ones; yukata gets wide
// hanging ones. Every other top, sailor and suits included, falls to long sleeves.
Sleeve sleeve_of(int top) {
    switch (top) {
    case top::tshirt:
    case top::dress: return Sleeve::short_;
    case top::coat:
    case top::puffer: return Sleeve::thick;
    case top::yukata: return Sleeve::wide;
    default: return Sleeve::long_;
    }
}

// The skirt of a garment: from the waist to `reach` along each thigh (1 = knee) or, past 1,
// on down the shin (2 = ankle).
std::vector<P> skirt_points(const Pose& p, const Torso& t, double waist, double reach, double flare) {
    // The list holds two waist points, four hem points (two per leg), and one point at the back of
    // the hips: seven in all. fill_hull gets all of them.
    std::vector<P> pts = {t.at(waist, -t.back - 0.2), t.at(waist, t.front + 0.2)};
    for (const Leg& l : p.legs) {
        P end;
        // For example, a reach of 1.92 ends at the knee plus 0.92 of the way from the knee to the
        // ankle, which is just above the ankle.
        if (reach <= 1) end = l.hip + (l.knee - l.hip) * reach;
        else end = l.knee + (l.ankle - l.knee) * (reach - 1);
        // Each leg gets two hem points, 1.3 + flare either side of the end and 0.6 below it, so a
        // larger flare widens the hem.
        pts.push_back(end + P{-1.3 - flare, 0.6});
        pts.push_back(end + P{1.3 + flare, 0.6});
    }
    // The back of the hips.
    pts.push_back(t.at(-0.8, -t.back - 0.4));
    return pts;
}

// A sparse print for yukata cotton.
void print_pattern(Canvas& c, const Greys& g) {
    // Only lit pixels whose right and lower neighbours are also lit are changed, so edges keep
    // their colour. For example, at x=2, y=1, 2*2+3*1 = 7, which is 0 mod 7, so that pixel turns
    // dark. The in-place edit is harmless here, because the neighbours checked have not been
    // visited yet.
    for (std::int32_t y = 0; y < c.height; ++y)
        for (std::int32_t x = 0; x < c.width; ++x)
            if (c.get(x, y) == g.lit && (x * 2 + y * 3) % 7 == 0 && c.get(x + 1, y) == g.lit &&
                c.get(x, y + 1) == g.lit)
                c.set(x, y, g.dark);
}

// Draws up to three layers: the garment body (slot top), what shows beneath or inside it (slot
// shirt), and ties, ribbons or obi (slot accent). Any of the three left blank is dropped by
// Out::add.
void top_piece(Out& out, const Pose& p, int top) {
    const auto& k = K();
    const Greys& g = k.near;
    const Torso t = torso_of(p);
    const double L = t.len;
    Canvas c = blank();
    Canvas second = blank();  // slot shirt: collars, the shirt under a jacket
    Canvas accent = blank();  // slot accent: ties, ribbons, obi
    switch (top) {
    case top::suit:
    case top::suit_tie: {
        // Suits hang 2.2 below the hip and are 0.2 wider than the body, the longest hem of the
        // close-fitting tops.
        fill_poly(c, torso_shape(t, -2.2, 0.2), g.lit);
        finish(c, g);
        // The shirt in the opening, lapels, a pocket line.
        fill_poly(second, {t.at(L + 0.2, 0.4), t.at(L + 0.2, 2.4), t.at(L - 4.2, 2.8)}, g.lit);
        // Only suit_tie adds the tie, so a plain suit leaves the accent canvas blank and adds no
        // accent layer.
        if (top == top::suit_tie) stroke(accent, t.at(L - 0.2, 1.9), t.at(L - 5.5, 2.6), 1.1, g.lit);
        put_on(c, t.at(L - 4.8, 2.4).x, t.at(L - 4.8, 2.4).y, g.dark);
        put_on(c, t.at(-0.6, 2.2).x, t.at(-0.6, 2.2).y, g.mid);
        break;
    }
    case top::sailor: {
        fill_poly(c, torso_shape(t, -0.6), g.lit);
        finish(c, g);
        // The square collar lies on the back; its front edges run down to the ribbon.
        fill_poly(second, {t.at(L + 0.3, -0.6), t.at(L + 0.3, -3.5), t.at(L - 3.6, -3.5), t.at(L - 3.6, -1.2)},
                  g.lit);
        stroke(second, t.at(L + 0.1, 0.9), t.at(L - 3.0, 2.7), 1.3, g.lit);
        finish(second, g);
        put_on(second, t.at(L - 2.6, -3.1).x, t.at(L - 2.6, -3.1).y, g.mid);
        disc(accent, t.at(L - 3.4, 2.9), 1.2, g.lit);
        stroke(accent, t.at(L - 3.4, 2.9), t.at(L - 5.6, 3.3), 1, g.lit);
        break;
    }
    case top::dress: {
        fill_poly(c, torso_shape(t, -0.6), g.lit);
        finish(c, g);
        // The waist seam is drawn at 28% of the way up the torso, across its full depth.
        const P w1 = t.at(L * 0.28, -t.back), w2 = t.at(L * 0.28, t.front);
        stroke(c, w1, w2, 1, g.mid);
        break;
    }
    case top::yukata: {
        fill_poly(c, torso_shape(t, -0.6), g.lit);
        // The yukata's skirt reaches 1.92, almost to the ankles. The print goes on before finish,
        // so the finishing pass sees the printed pixels too.
        fill_hull(c, skirt_points(p, t, 0.5, 1.92, 0.6), g.lit);
        print_pattern(c, g);
        finish(c, g);
        stroke(second, t.at(L + 0.2, 0.4), t.at(L - 4.0, 2.9), 1.2, g.lit);
        finish(second, g);
        // The obi band wraps the waist from 0.6 to 3.4 up the spine. The bow disc sits 1.4 behind
        // the back.
        fill_poly(accent, {t.at(3.4, -t.back - 0.2), t.at(3.4, t.front + 0.3), t.at(0.6, t.front + 0.3),
                           t.at(0.6, -t.back - 0.2)},
                  g.lit);
        disc(accent, t.at(2.2, -t.back - 1.4), 1.4, g.lit);  // the bow at the back
        break;
    }
    case top::coat: {
        fill_poly(c, torso_shape(t, -1, 0.3), g.lit);
        // The coat's skirt reaches just past the knees (1.05). Its buttons go at three fixed
        // distances down from the shoulder line.
        fill_hull(c, skirt_points(p, t, 0.0, 1.05, 0.2), g.lit);
        finish(c, g);
        fill_poly(second, {t.at(L + 0.2, 0.3), t.at(L + 0.2, 2.2), t.at(L - 3.0, 2.6)}, g.lit);
        for (double a : {L - 4.0, L - 6.5, L - 9.0})
            put_on(c, t.at(a, 2.3).x, t.at(a, 2.3).y, g.dark);
        break;
    }
    case top::puffer: {
        fill_poly(c, torso_shape(t, -1.2, 0.7), g.lit);
        disc(c, t.at(L - 0.2, -0.3), 2.2, g.lit);  // the high collar
        finish(c, g);
        // Two quilting seams cross the chest, and a third crosses near the hem at 0.3 up the
        // spine.
        for (double a : {L - 3.2, L - 6.4, 0.3}) {
            stroke(c, t.at(a, -t.back - 0.4), t.at(a, t.front + 0.4), 1, g.mid);
        }
        break;
    }
    case top::hoodie: {
        fill_poly(c, torso_shape(t, -0.8, 0.2), g.lit);
        disc(c, t.at(L + 0.4, -2.6), 2.1, g.lit);  // the hood, down
        finish(c, g);
        // The pocket is filled after finish, so it keeps its mid grey.
        fill_poly(c, {t.at(3.2, 0.6), t.at(3.2, t.front + 0.1), t.at(0.6, t.front + 0.1), t.at(0.6, 0.6)}, g.mid);
        put_on(c, t.at(L - 1.8, 1.9).x, t.at(L - 1.8, 1.9).y, g.dark);
        put_on(c, t.at(L - 3.0, 2.1).x, t.at(L - 3.0, 2.1).y, g.dark);
        break;
    }
    case top::sweater: {
        fill_poly(c, torso_shape(t, -0.8, 0.1), g.lit);
        finish(c, g);
        stroke(c, t.at(-0.3, -t.back), t.at(-0.3, t.front), 1, g.mid);
        put_on(c, t.at(L - 0.2, 0.6).x, t.at(L - 0.2, 0.6).y, g.mid);
        break;
    }
    case top::cardigan: {
        fill_poly(c, torso_shape(t, -1.0, 0.1), g.lit);
        finish(c, g);
        fill_poly(second, {t.at(L + 0.2, 0.4), t.at(L + 0.2, 2.4), t.at(-0.6, 2.9), t.at(-0.6, 1.8)}, g.lit);
        for (double a : {L - 4.5, L - 7.0}) put_on(c, t.at(a, 1.6).x, t.at(a, 1.6).y, g.dark);
        break;
    }
    case top::shirt: {
        fill_poly(c, torso_shape(t, -0.7), g.lit);
        finish(c, g);
        put_on(c, t.at(L - 0.4, 1.6).x, t.at(L - 0.4, 1.6).y, g.mid);
        for (double a : {L - 3.5, L - 6.0}) put_on(c, t.at(a, 2.4).x, t.at(a, 2.4).y, g.mid);
        break;
    }
    case top::tshirt:
    // Any unknown top value falls through to the t-shirt drawing.
    default: {
        fill_poly(c, torso_shape(t, -0.6), g.lit);
        finish(c, g);
        put_on(c, t.at(L - 0.3, 0.8).x, t.at(L - 0.3, 0.8).y, g.mid);
        break;
    }
    }
    out.add(slot::top, z::torso, std::move(c));
    out.add(slot::shirt, z::torso_detail, std::move(second));
    out.add(slot::accent, z::torso_accent, std::move(accent));
}

// ------------------------------------------------------------------------------ bottoms

void bottom_piece(Out& out, const Pose& p, int which) {
    const auto& k = K();
    const Torso t = torso_of(p);
    // Scales the lower edge of the seat patch, so kids get a shorter seat.
    const double kid = is_kid(p) ? 0.8 : 1.0;
    if (which == bottom::pants || which == bottom::shorts) {
        for (int i = 0; i < 2; ++i) {
            const Leg& l = p.legs[std::size_t(i)];
            const Greys& g = i == 0 ? k.far : k.near;
            Canvas c = blank();
            if (which == bottom::pants) {
                // Long pants stop 8% of the way from the ankle back toward the knee, leaving the
                // ankle for socks and shoes.
                strokes(c, {l.hip + P{0, -0.8}, l.knee, l.ankle + (l.knee - l.ankle) * 0.08}, 2.8, g.lit);
            } else {
                // Shorts end 78% of the way down the thigh and are drawn wider, at 3.0.
                strokes(c, {l.hip + P{0, -0.8}, l.hip + (l.knee - l.hip) * 0.78}, 3.0, g.lit);
            }
            finish(c, g);
            out.add(slot::bottom, i == 0 ? z::far_pants : z::near_pants, std::move(c));
        }
        // Pants and shorts each leave a gap at the crotch, so a near-grey patch covering both hips
        // is added at the skirt z, above both legs.
        Canvas seat = blank();
        fill_poly(seat, {t.at(1.2, -t.back), t.at(1.2, t.front), t.at(-1.4 * kid, t.front - 0.2),
                         t.at(-1.6 * kid, -t.back + 0.2)},
                  k.near.lit);
        finish(seat, k.near);
        out.add(slot::bottom, z::skirt, std::move(seat));
        return;
    }
    Canvas c = blank();
    const Greys& g = k.near;
    // Long skirt reaches 1.85 (most of the shin); pleated reaches 0.72 (above the knee); the plain
    // skirt reaches 0.95 (just above the knee). Only pleated gets the smaller flare of 0.3.
    double reach = which == bottom::long_skirt ? 1.85 : (which == bottom::pleated ? 0.72 : 0.95);
    fill_hull(c, skirt_points(p, t, 1.2, reach, which == bottom::pleated ? 0.3 : 0.5), g.lit);
    finish(c, g);
    if (which == bottom::pleated) {
        // Pleats: every other column darker below the waistband.
        const Canvas before = c;
        // Even columns turn mid grey only where the pixel two rows up is filled and is not
        // outline. This leaves the first rows under the outline lit as the waistband.
        for (std::int32_t y = 0; y < c.height; ++y)
            for (std::int32_t x = 0; x < c.width; x += 2)
                if (before.get(x, y) == g.lit && before.get(x, y - 2) != 0 && before.get(x, y - 2) != g.line)
                    c.set(x, y, g.mid);
    }
    out.add(slot::bottom, z::skirt, std::move(c));
}

void shoes(Out& out, const Pose& p) {
    const auto& k = K();
    for (int i = 0; i < 2; ++i) {
        const Leg& l = p.legs[std::size_t(i)];
        const Greys& g = i == 0 ? k.far : k.near;
        Canvas c = blank();
        // The ankle is converted with px before the pixel offsets are applied.
        const int ax = px(l.ankle.x), ay = px(l.ankle.y);
        const bool small = is_kid(p);
        // On tiptoe the lower row starts at the ankle column and reaches forward, so the shoe
        // points ahead. Flat shoes start both rows one pixel behind the ankle.
        if (l.tiptoe) {
            for (int x = -1; x <= 1; ++x) c.set(ax + x, ay + 1, g.lit);
            for (int x = 0; x <= (small ? 1 : 2); ++x) c.set(ax + x, ay + 2, g.mid);
        } else {
            // For a flat shoe, the upper row is three pixels for both builds. The lower row is
            // three pixels for a kid and four for an adult.
            for (int x = -1; x <= (small ? 1 : 1); ++x) c.set(ax + x, ay + 1, g.lit);
            for (int x = -1; x <= (small ? 1 : 2); ++x) c.set(ax + x, ay + 2, g.mid);
        }
        rim(c, g.line);
        out.add(slot::shoes, i == 0 ? z::far_shoe : z::near_shoe, std::move(c));
    }
}

void socks(Out& out, const Pose& p) {
    const auto& k = K();
    for (int i = 0; i < 2; ++i) {
        const Leg& l = p.legs[std::size_t(i)];
        const Greys& g = i == 0 ? k.far : k.near;
        Canvas c = blank();
        // Socks run from the ankle 55% of the way to the knee, or 70% for a kid. Their z is
        // between the leg and the shoe, and below the pants.
        stroke(c, l.ankle, l.ankle + (l.knee - l.ankle) * (is_kid(p) ? 0.7 : 0.55), 2, g.lit);
        shade(c, g);
        out.add(slot::trim, i == 0 ? z::far_sock : z::near_sock, std::move(c));
    }
}

// ------------------------------------------------------------------------------ arms

Hold hold_of(const Choice& ch) {
    // A leash grip (hold choice 1) wins over any carried item.
    if (ch[d_hold] == 1) return Hold::leash;
    switch (ch[d_carry]) {
    case carry::parasol:
    case carry::ice_cream:
    // Things shown off or eaten are held up. Shopping bags and onions hang. Anything else,
    // including no item or the dog, leaves the arm swinging.
    case carry::flowers: return Hold::up;
    case carry::conbini_bag:
    case carry::negi: return Hold::hang;
    default: return Hold::swing;
    }
}

// Adds a skin layer for the arm and a top-slot layer for its sleeve. A sailor top adds a third
// layer, the cuff in the shirt slot.
void arm_piece(Out& out, const Pose& p, const Arm& a, int top, bool is_far) {
    const auto& k = K();
    const Greys& g = is_far ? k.far : k.near;
    // Kids get thinner arms. The sleeves below add their widths on top of this base.
    const double w = is_kid(p) ? 1.8 : 2.0;
    // Over the chest the near arm's edge is a crease, not an outline.
    Canvas chest = blank();
    // The near arm alone gets a chest mask shaped like the torso, filled with value 1. The far arm
    // gets a blank mask, so rim_over sees no chest to treat differently.
    if (!is_far) fill_poly(chest, torso_shape(torso_of(p), -0.6), 1);
    {
        Canvas c = blank();
        strokes(c, {a.shoulder, a.elbow, a.hand}, w, g.lit);
        disc(c, a.hand, 1.15, g.lit);
        shade(c, g);
        rim_over(c, g.line, g.dark, chest);
        out.add(slot::skin, is_far ? z::far_arm : z::near_arm, std::move(c));
    }
    Canvas s = blank();
    const Sleeve kind = sleeve_of(top);
    // The wrist is 28% of the way from the hand back to the elbow. Long and wide sleeves stop
    // there, leaving the hand and the bottom of the forearm bare.
    const P wrist = a.hand + (a.elbow - a.hand) * 0.28;
    switch (kind) {
    case Sleeve::short_:
        // Short sleeves cover the top 70% of the upper arm and are the widest of the close
        // sleeves, at w + 0.7.
        strokes(s, {a.shoulder + P{0, -0.3}, a.shoulder + (a.elbow - a.shoulder) * 0.7}, w + 0.7, g.lit);
        break;
    case Sleeve::long_: strokes(s, {a.shoulder + P{0, -0.3}, a.elbow, wrist}, w + 0.4, g.lit); break;
    case Sleeve::thick: strokes(s, {a.shoulder + P{0, -0.3}, a.elbow, wrist}, w + 1.2, g.lit); break;
    case Sleeve::wide: {
        strokes(s, {a.shoulder + P{0, -0.3}, a.elbow, wrist}, w + 0.6, g.lit);
        // The sleeve hangs below the forearm.
        const P mid = a.elbow + (wrist - a.elbow) * 0.5;
        // A quad from the elbow to below the middle of the forearm, about 3 pixels deep, makes the
        // loose yukata sleeve.
        fill_poly(s, {a.elbow + P{-0.8, 0}, wrist + P{0.5, 0}, mid + P{0.8, 3.0}, a.elbow + P{-0.6, 2.6}}, g.lit);
        break;
    }
    }
    shade(s, g);
    rim_over(s, g.line, g.dark, chest);
    out.add(slot::top, is_far ? z::far_sleeve : z::near_sleeve, std::move(s));
    if (top == top::sailor) {
        Canvas cuff = blank();
        stroke(cuff, wrist, wrist + (a.elbow - wrist) * 0.25, w + 0.5, g.lit);
        // For the far arm the cuff uses the sleeve's own z. It is added after the sleeve, so the
        // stable sort keeps it after the sleeve.
        out.add(slot::shirt, is_far ? z::far_sleeve : z::near_cuff, std::move(cuff));
    }
}

const Arm& far_arm_of(const Pose& p, const Choice& ch) {
    // The far arm changes to its briefcase-carrying position only when a briefcase is chosen and
    // the pose allows it.
    if (ch[d_bag] == bag::briefcase && p.far_briefcase_ok) return p.far_case;
    return p.arms[0];
}

const Arm& near_arm_of(const Pose& p, const Choice& ch) {
    // near_hold is indexed by the Hold value from hold_of, so the carry and hold choices pick the
    // near arm's position.
    if (p.near_carries) return p.near_hold[std::size_t(hold_of(ch))];
    return p.arms[1];
}

// ------------------------------------------------------------------------------ bags

void bag_piece(Out& out, const Pose& p, const Choice& ch) {
    const auto& k = K();
    const Greys& g = k.near;
    const Torso t = torso_of(p);
    const double L = t.len;
    // Each case draws in the torso frame or around a hand. bag::none and unknown values reach the
    // default and return without adding a layer.
    const int which = ch[d_bag];
    Canvas c = blank();
    std::int32_t zz = z::bag;
    switch (which) {
    case bag::backpack: {
        // The pack spans most of the spine, from L - 0.8 down to 0.6. It sits 3 to 3.4 behind the
        // back, with a strap stroke over the shoulder to the front.
        fill_poly(c, {t.at(L - 0.8, -t.back + 0.3), t.at(L - 1.0, -t.back - 3.0), t.at(1.0, -t.back - 3.4),
                      t.at(0.6, -t.back + 0.3)},
                  g.lit);
        finish(c, g);
        stroke(c, t.at(L - 0.6, -t.back + 0.8), t.at(L - 3.0, t.front - 0.6), 1, g.mid);
        put_on(c, t.at(L * 0.45, -t.back - 2.2).x, t.at(L * 0.45, -t.back - 2.2).y, g.mid);
        break;
    }
    case bag::randoseru: {
        // The randoseru is taller and deeper than the backpack: it reaches above the shoulder line
        // (L + 0.8) and below the hip.
        fill_poly(c, {t.at(L + 0.8, -t.back + 0.4), t.at(L + 0.6, -t.back - 3.6), t.at(-0.6, -t.back - 3.8),
                      t.at(-0.4, -t.back + 0.4)},
                  g.lit);
        finish(c, g);
        stroke(c, t.at(L - 0.4, -t.back - 3.0), t.at(L * 0.35, -t.back - 3.2), 1, g.mid);
        stroke(c, t.at(L - 0.4, -t.back + 0.8), t.at(L - 2.0, t.front - 0.6), 1, g.mid);
        // The clasp keeps its metal ink, so it goes on a separate slot-white canvas just above the
        // bag.
        Canvas clasp = blank();
        put(clasp, t.at(L * 0.35, -t.back - 3.0).x, t.at(L * 0.35, -t.back - 3.0).y, k.metal);
        out.add(slot::white, z::bag + 1, std::move(clasp));
        break;
    }
    case bag::shoulder: {
        // Strap across the chest, the bag at the back of the hip.
        stroke(c, t.at(L - 0.3, 0.6), t.at(1.2, -2.4), 1, g.mid);
        // A box behind the hip, from 1.8 above the hip to 2 below it, with a seam line near its
        // top.
        fill_poly(c, {t.at(1.8, -4.4), t.at(1.8, -0.6), t.at(-2.0, -0.6), t.at(-2.0, -4.4)}, g.lit);
        finish(c, g);
        stroke(c, t.at(1.1, -4.2), t.at(1.1, -0.8), 1, g.mid);
        break;
    }
    case bag::tote: {
        // Two handles run from the shoulder down to the bag, which hangs below the hip from -0.6
        // to -5.4.
        stroke(c, t.at(L - 0.2, -0.4), t.at(-0.8, -2.4), 1, g.mid);
        stroke(c, t.at(L - 0.2, 0.6), t.at(-0.8, 0.6), 1, g.mid);
        fill_poly(c, {t.at(-0.6, -3.4), t.at(-0.6, 1.4), t.at(-5.4, 1.8), t.at(-5.4, -3.6)}, g.lit);
        finish(c, g);
        break;
    }
    case bag::briefcase: {
        P h;
        // Both branches draw the case at far_item. Only its place differs: hung 0.6 under the far
        // hand, or set at a fixed point on the ground.
        if (p.far_briefcase_ok) {
            h = far_arm_of(p, ch).hand + P{0, 0.6};
            zz = z::far_item;
        } else {
            h = {16.5, 37.5};  // put down by the far foot
            zz = z::far_item;
        }
        // The box runs from 0.8 to 5.6 below the handle point and is 7.2 wide. The three line
        // pixels at h form the handle.
        fill_poly(c, {h + P{-3.6, 0.8}, h + P{3.6, 0.8}, h + P{3.6, 5.6}, h + P{-3.6, 5.6}}, g.lit);
        finish(c, g);
        stroke(c, h + P{-3.0, 2.2}, h + P{3.0, 2.2}, 1, g.mid);
        put(c, h.x - 1, h.y, g.line);
        put(c, h.x, h.y, g.line);
        put(c, h.x + 1, h.y, g.line);
        break;
    }
    default: return;
    }
    out.add(slot::bag, zz, std::move(c));
}

// ------------------------------------------------------------------------------ carried things

struct Grip {
    P hand;
    bool near;
};

// Where the carried thing is held: the near hand while walking or standing, else the far
// hand; nothing when both hands are busy (the bag is then put down).
bool carry_grip(const Pose& p, const Choice& ch, Grip& g) {
    if (p.near_carries) {
        // The near hand chosen here follows hold_of, the same choice near_arm_of makes, so the
        // item lands in the hand that is drawn. The far hand uses arms[0] even when the briefcase
        // position is used for that arm.
        g = {p.near_hold[std::size_t(hold_of(ch))].hand, true};
        return true;
    }
    // false only when the near hand is not free and the far arm cannot carry either.
    if (!p.far_briefcase_ok) return false;
    g = {p.arms[0].hand, false};
    return true;
}

void hanging_bag(Out& out, P h, bool negi, std::int32_t zz) {
    const auto& k = K();
    Canvas c = blank();
    Canvas bagc = blank();
    // The onion version makes two layers: a tinted eco bag in the accent slot with one handle,
    // then white stalks with green tops in slot white, one z higher so the onions show above the
    // bag.
    if (negi) {
        // An eco bag with spring onions standing out of it.
        fill_poly(bagc, {h + P{-2.6, 1.8}, h + P{2.8, 1.8}, h + P{3.2, 7.4}, h + P{-2.8, 7.4}}, k.near.lit);
        finish(bagc, k.near);
        stroke(bagc, h + P{-1.6, 1.8}, h + P{-0.2, -0.2}, 1, k.near.mid);
        out.add(slot::accent, zz, std::move(bagc));
        Canvas n = blank();
        stroke(n, h + P{0.6, 2.2}, h + P{-1.6, -6.2}, 1, k.negi_white);
        stroke(n, h + P{1.6, 2.2}, h + P{0.4, -5.2}, 1, k.negi_white);
        stroke(n, h + P{-1.6, -6.2}, h + P{-2.6, -9.4}, 1.2, k.negi);
        stroke(n, h + P{0.4, -5.2}, h + P{0.4, -8.6}, 1.2, k.negi_light);
        put(n, h.x - 3.2, h.y - 8.8, k.negi);
        out.add(slot::white, zz + 1, std::move(n));
        return;
    }
    // The plastic bag keeps its own inks in slot white. The body hangs from 1.6 to 6.8 below the
    // hand, and both handles meet just above the hand.
    fill_poly(c, {h + P{-2.4, 1.6}, h + P{2.4, 1.6}, h + P{3.2, 6.8}, h + P{-3.0, 6.8}}, k.plastic);
    stroke(c, h + P{-1.4, 1.6}, h + P{-0.4, -0.2}, 1, k.plastic_shade);
    stroke(c, h + P{1.4, 1.6}, h + P{0.4, -0.2}, 1, k.plastic_shade);
    rim(c, k.plastic_line);
    stroke(c, h + P{-1.8, 5.8}, h + P{2.6, 5.8}, 1, k.plastic_shade);
    put(c, h.x + 0.4, h.y + 3.6, k.screen);
    out.add(slot::white, zz, std::move(c));
}

void parasol(Out& out, const Pose& p, P hand, bool near) {
    const auto& k = K();
    // The pole rises straight from the hand, in front of the face; the canopy shades the head.
    const double head_top = p.head.y;
    // The canopy's top is 6.5 above the head box's top. For a far hand it is moved 4 back, so the
    // canopy still sits over the head.
    const P top{hand.x + 0.3 - (near ? 0 : 4), head_top - 6.5};
    Canvas pole = blank();
    stroke(pole, hand, top, 1, k.metal_dark);
    out.add(slot::white, near ? z::near_item : z::far_item, std::move(pole));
    Canvas c = blank();
    // The canopy is the upper cap of an ellipse centred 3.2 below top. Only rows from top.y - 1 to
    // top.y + 3 are scanned. For example, with top.y 3.5 the centre is 6.7; row 2 gives dy about
    // -0.91, so only |dx| up to about 0.41 is filled, a narrow crown.
    const double rx = is_kid(p) ? 7.5 : 9.0, ry = 4.6;
    for (std::int32_t y = std::int32_t(top.y) - 1; y <= std::int32_t(top.y + 3); ++y)
        for (std::int32_t x = std::int32_t(top.x - rx - 1); x <= std::int32_t(top.x + rx + 1); ++x) {
            const double dx = (x + 0.5 - top.x) / rx, dy = (y + 0.5 - (top.y + 3.2)) / ry;
            if (dx * dx + dy * dy <= 1.0) c.set(x, y, k.near.lit);
        }
    // Scalloped rim and ribs.
    const std::int32_t bottom_row = std::int32_t(top.y + 3);
    for (std::int32_t x = std::int32_t(top.x - rx); x <= std::int32_t(top.x + rx); ++x)
        if ((x + 100) % 4 == 0 && c.get(x, bottom_row)) c.set(x, bottom_row, 0);
    shade(c, k.near);
    rim(c, k.near.line);
    // The two ribs are drawn after the outline pass, from just below the tip out to 55% of each
    // half-width.
    stroke(c, top + P{-0.5, 0.5}, top + P{-rx * 0.55, 3.4}, 1, k.near.mid);
    stroke(c, top + P{0.5, 0.5}, top + P{rx * 0.55, 3.4}, 1, k.near.mid);
    out.add(slot::accent, z::canopy, std::move(c));
    Canvas tip = blank();
    // The tip is one metal pixel two rows above top, one z above the canopy.
    put(tip, top.x, top.y - 2, k.metal_dark);
    out.add(slot::white, z::canopy + 1, std::move(tip));
}

void carry_piece(Out& out, const Pose& p, const Choice& ch) {
    const auto& k = K();
    const int what = ch[d_carry];
    // The dog has its own group, so carrying it draws nothing here.
    if (what == carry::none || what == carry::dog) return;
    if (p.rig == Rig::bike) {
        // Shopping rides in the front basket; nothing else fits on a bike.
        const P basket{38, 26.5};
        if (what == carry::conbini_bag) hanging_bag(out, basket + P{0, -5}, false, z::vehicle + 1);
        else if (what == carry::negi) hanging_bag(out, basket + P{0, -5}, true, z::vehicle + 1);
        else if (what == carry::flowers) {
            Canvas c = blank();
            for (P d : {P{-1.5, -2.5}, P{0.5, -3.5}, P{2, -2}, P{-0.5, -1}}) disc(c, basket + d, 1.1, k.near.lit);
            finish(c, k.near);
            out.add(slot::accent, z::vehicle + 1, std::move(c));
        }
        return;
    }
    if (p.rig == Rig::escooter) {
        // On an e-scooter only bags and onions are drawn, hung from arms[1]'s hand at the near
        // item z.
        if (what == carry::conbini_bag || what == carry::negi)
            hanging_bag(out, p.arms[1].hand + P{-1, 0.5}, what == carry::negi, z::near_item);
        return;
    }
    // Nothing carried is drawn on a kick scooter.
    if (p.rig == Rig::scooter) return;
    Grip g;
    if (!carry_grip(p, ch, g)) {
        // Both hands busy: shopping waits on the ground by the far foot.
        if (what == carry::conbini_bag || what == carry::negi)
            hanging_bag(out, {16.5, 36.5}, what == carry::negi, z::far_item);
        return;
    }
    const std::int32_t zz = g.near ? z::near_item : z::far_item;
    const P h = g.hand;
    switch (what) {
    case carry::parasol: parasol(out, p, h, g.near); break;
    case carry::ice_cream: {
        Canvas c = blank();
        // The cone is a triangle pointing down from just above the hand. The scoop is a separate
        // tinted disc one z higher, so it sits on the cone.
        fill_poly(c, {h + P{-1.4, -0.8}, h + P{1.6, -0.8}, h + P{0.2, 2.4}}, k.cone);
        put(c, h.x, h.y - 0.4, k.cone_dark);
        out.add(slot::white, zz, std::move(c));
        Canvas s = blank();
        disc(s, h + P{0.1, -2.0}, 1.7, k.near.lit);
        finish(s, k.near);
        out.add(slot::accent, zz + 1, std::move(s));
        break;
    }
    case carry::flowers: {
        // A bouquet in a paper cone, held up: green leaves and three blooms on top.
        Canvas w = blank();
        // The paper wrap and the stem pixels keep their own inks. The blooms are tinted (accent)
        // and their centres keep the helmet ink, so the bouquet takes three layers at zz, zz + 1
        // and zz + 2.
        fill_poly(w, {h + P{-2.0, -3.6}, h + P{2.6, -4.2}, h + P{0.6, 1.6}}, k.paper);
        rim(w, k.paper_shade);
        put(w, h.x - 1.8, h.y - 4.6, k.stem);
        put(w, h.x + 2.4, h.y - 5.2, k.stem);
        put(w, h.x + 0.6, h.y - 4.2, k.stem);
        out.add(slot::white, zz, std::move(w));
        Canvas f = blank();
        for (P d : {P{-0.9, -5.6}, P{1.5, -6.2}, P{0.4, -7.6}}) disc(f, h + d, 0.95, k.near.lit);
        shade(f, k.near);
        rim(f, k.near.line);
        out.add(slot::accent, zz + 1, std::move(f));
        Canvas centres = blank();
        for (P d : {P{-0.9, -5.6}, P{1.5, -6.2}, P{0.4, -7.6}}) put(centres, h.x + d.x, h.y + d.y, k.helmet);
        out.add(slot::white, zz + 2, std::move(centres));
        break;
    }
    case carry::conbini_bag: hanging_bag(out, h, false, zz); break;
    case carry::negi: hanging_bag(out, h, true, zz); break;
    default: break;
    }
}

// The phone or camera in the hands.
void gadget(Out& out, const Pose& p) {
    const auto& k = K();
    // gadget_at is read only for the phone and camera values. draw_group calls this with the body
    // group, so the gadget's layer joins the body's layers.
    if (p.gadget == Gadget::none) return;
    Canvas c = blank();
    const P g = p.gadget_at;
    // A phone at the ear is a narrow upright block. Any other gadget gets a wider block with a
    // screen pixel, and the flash variant adds four flash pixels up and forward.
    if (p.gadget == Gadget::phone_ear) {
        fill_poly(c, {g + P{-0.6, -1.8}, g + P{0.8, -1.8}, g + P{0.8, 1.4}, g + P{-0.6, 1.4}}, k.phone);
    } else {
        fill_poly(c, {g + P{-1.0, -1.6}, g + P{1.2, -1.6}, g + P{1.2, 1.6}, g + P{-1.0, 1.6}}, k.phone);
        put(c, g.x + 0.5, g.y - 0.5, k.screen);
        if (p.gadget == Gadget::camera_flash) {
            put(c, g.x + 1.6, g.y - 2.2, k.flash);
            put(c, g.x + 2.6, g.y - 3.2, k.flash);
            put(c, g.x + 2.6, g.y - 1.2, k.flash);
            put(c, g.x + 1.6, g.y - 3.2, k.flash);
        }
    }
    out.add(slot::white, z::gadget, std::move(c));
}

// ------------------------------------------------------------------------------ dogs

struct DogShape {
    // len and body_h are the body ellipse's full length and height. body_y is its absolute
    // vertical centre. head_dx and head_dy place the head from the body centre. leg_w is the
    // stroke width of each leg.
    double len, body_h, body_y, head_r, head_dx, head_dy, leg_w;
};

DogShape dog_shape(int breed) {
    switch (breed) {
    case dogs::corgi: return {12.5, 5, 37.6, 2.4, 6.6, -3.0, 1.4};
    case dogs::poodle: return {9, 5.6, 35.4, 2.6, 5.0, -4.4, 1.7};
    case dogs::dachshund: return {14.5, 4, 38.6, 2.1, 7.6, -2.2, 1.3};
    // Any breed value not listed, shiba included, gets this shape.
    default: return {11, 5, 35.6, 2.4, 6.0, -3.6, 1.3};  // shiba
    }
}

struct DogFrame {
    P body, head, front, back;
    double tilt;
};

DogFrame dog_frame(const Pose& p, const DogShape& s) {
    // A lunge lifts the front by 3 and tilts the body nose-up. A pull leans further forward with a
    // slight nose-down tilt. Other modes stay level.
    double tilt = 0, lift_front = 0, lean_x = 0;
    if (p.dog_mode == DogMode::lunge) {
        lift_front = 3;
        tilt = -0.25;
        lean_x = 1;
    } else if (p.dog_mode == DogMode::pull) {
        tilt = 0.08;
        lean_x = 1.5;
    }
    DogFrame f;
    // A trotting dog bobs with its stride.
    const double bob = p.dog_mode == DogMode::walk && p.dog_k % 2 == 1 ? -0.5 : 0;
    // For example, a walking shiba at dog_x 30 on an odd dog_k gives body (30, 35.1), front hips
    // (33.52, 36.6), back hips (26.26, 36.6) and head (36, 31.5).
    f.body = {p.dog_x + lean_x, s.body_y - lift_front * 0.5 + bob};
    f.front = {f.body.x + s.len * 0.32, f.body.y + s.body_h * 0.3 - lift_front * 0.5};
    f.back = {f.body.x - s.len * 0.34, f.body.y + s.body_h * 0.3};
    f.head = f.body + P{s.head_dx, s.head_dy - lift_front * 0.6};
    f.tilt = tilt;
    return f;
}

void dog_piece(Out& out, const Pose& p, int breed) {
    const auto& k = K();
    const DogShape s = dog_shape(breed);
    const DogFrame d = dog_frame(p, s);
    Canvas c = blank();
    Canvas marks = blank();
    // Legs: diagonal pairs alternate on a four-frame stride, two strides per person cycle, so
    // a paw on the ground moves back two pixels a frame, as the walker's feet do.
    const auto foot = [&](int leg_phase, double base_x, bool is_front) -> P {
        // The ground is at y 43. A lunging front paw rises to 39 and moves 2.5 forward. Pulling
        // spreads the front and back paws 1.5 apart. A dog that is not walking stands on its base
        // points.
        if (p.dog_mode == DogMode::lunge && is_front) return {base_x + 2.5, 43 - 4.0};
        if (p.dog_mode == DogMode::pull) return {base_x + (is_front ? 1.5 : -1.5), 43.0};
        if (p.dog_mode != DogMode::walk) return {base_x, 43.0};
        static constexpr std::array<double, 4> fx = {1, -1, -1, 1.5};
        static constexpr std::array<double, 4> lift = {0, 0, 1, 1};
        // The far front and near back legs both use phase 2, and the other pair uses phase 0, so
        // diagonal legs step together. For example, dog_k 1 with phase 2 gives q 3: 1.5 forward
        // and lifted 1, to y 42.
        const std::size_t q = std::size_t((p.dog_k + leg_phase) % 4);
        return {base_x + fx[q], 43 - lift[q]};
    };
    // Each leg stops 0.6 above its foot point.
    const auto leg = [&](P hip, P ft, const Greys& g) { strokes(c, {hip, ft + P{0, -0.6}}, s.leg_w, g.lit); };
    // The far legs go on the canvas before the body, and the near legs after it, so the body lies
    // between the pair. The hip points are split 0.6 apart.
    leg(d.front + P{-0.6, 0}, foot(2, d.front.x - 0.6, true), k.far);
    leg(d.back + P{-0.6, 0}, foot(0, d.back.x - 0.6, false), k.far);
    const double rx = s.len / 2, ry = s.body_h / 2;
    for (std::int32_t y = std::int32_t(d.body.y - ry - 3); y <= std::int32_t(d.body.y + ry + 3); ++y)
        for (std::int32_t x = std::int32_t(d.body.x - rx - 3); x <= std::int32_t(d.body.x + rx + 3); ++x) {
            // dy subtracts dx * tilt, which shears the ellipse rather than rotating it. With the
            // lunge's -0.25, the centre line at dx 4 is one pixel higher, so the front end rises.
            // The scan pads 3 pixels around the box to allow for that.
            const double dx = x + 0.5 - d.body.x, dy = y + 0.5 - d.body.y - dx * d.tilt;
            if ((dx / rx) * (dx / rx) + (dy / ry) * (dy / ry) <= 1.0) c.set(x, y, k.near.lit);
        }
    leg(d.front + P{0.6, 0}, foot(0, d.front.x + 0.6, true), k.near);
    leg(d.back + P{0.6, 0}, foot(2, d.back.x + 0.6, false), k.near);
    const P h = d.head;
    // The neck joins head and chest.
    stroke(c, h + P{-0.6, 1.0}, d.front + P{-0.4, -1.6}, 2.6, k.near.lit);
    disc(c, h, s.head_r, k.near.lit);
    // The tail root sits near the top of the rump, 0.6 in from the back end and 0.8 below the top
    // of the body.
    const P tail = d.body + P{-rx + 0.6, -ry + 0.8};
    P nose_at;
    switch (breed) {
    case dogs::corgi:
        fill_poly(c, {h + P{0.6, 0.0}, h + P{3.6, 0.9}, h + P{3.4, 2.0}, h + P{0.4, 2.2}}, k.near.lit);
        fill_poly(c, {h + P{-2.0, -0.8}, h + P{-1.8, -5.2}, h + P{0.0, -1.6}}, k.near.lit);
        fill_poly(c, {h + P{0.0, -1.6}, h + P{1.0, -5.4}, h + P{2.0, -0.8}}, k.near.lit);
        nose_at = h + P{3.4, 0.6};
        break;
    case dogs::poodle:
        disc(c, h + P{2.0, 0.9}, 1.4, k.near.lit);                    // round muzzle
        disc(c, h + P{-0.2, -2.0}, 1.9, k.near.lit);                  // topknot
        stroke(c, tail, tail + P{-0.8, -2.4}, 1.0, k.near.lit);
        disc(c, tail + P{-1.0, -3.2}, 1.5, k.near.lit);               // pompom tail
        nose_at = h + P{3.1, 0.4};
        break;
    case dogs::dachshund:
        fill_poly(c, {h + P{0.4, -0.4}, h + P{4.2, 0.6}, h + P{4.0, 1.7}, h + P{0.2, 2.0}}, k.near.lit);
        stroke(c, tail, tail + P{-4.4, -1.4}, 1.0, k.near.lit);
        nose_at = h + P{4.0, 0.5};
        break;
    default:  // shiba: pricked ears, a pointed muzzle, the tail curled over the back
        fill_poly(c, {h + P{0.6, -0.4}, h + P{3.8, 0.7}, h + P{3.4, 1.8}, h + P{0.4, 2.0}}, k.near.lit);
        fill_poly(c, {h + P{-2.0, -0.6}, h + P{-1.6, -3.8}, h + P{-0.2, -1.6}}, k.near.lit);
        fill_poly(c, {h + P{0.0, -1.6}, h + P{0.8, -4.0}, h + P{1.8, -0.8}}, k.near.lit);
        disc(c, tail + P{0.8, -2.3}, 1.9, k.near.lit);
        nose_at = h + P{3.6, 0.6};
        break;
    }
    shade(c, k.near);
    rim(c, k.near.line);
    // The curled tail's mid-grey mark is added after the outline pass.
    if (breed == dogs::shiba) put_on(c, tail.x + 0.8, tail.y - 2.3, k.near.mid);
    if (breed == dogs::poodle || breed == dogs::dachshund) {
        // The drop ear, a shade darker, over the side of the head.
        Canvas ear = blank();
        // The ear mask uses value 1. Every pixel it covers is then set to mid grey on the dog
        // canvas, whatever that pixel held before.
        strokes(ear, {h + P{-0.8, -1.2}, h + P{-1.2, 1.6}}, breed == dogs::poodle ? 2.0 : 1.6, 1);
        for (std::int32_t y = 0; y < c.height; ++y)
            for (std::int32_t x = 0; x < c.width; ++x)
                if (ear.get(x, y)) c.set(x, y, k.near.mid);
    }
    if (breed == dogs::poodle) {
        // Curls.
        const Canvas before = c;
        // Every lit pixel where (x + 2y) is a multiple of 4 turns mid grey, giving the poodle an
        // even curl texture.
        for (std::int32_t y = 0; y < c.height; ++y)
            for (std::int32_t x = 0; x < c.width; ++x)
                if (before.get(x, y) == k.near.lit && (x + 2 * y) % 4 == 0) c.set(x, y, k.near.mid);
    }
    // Eye, nose, collar and the pale markings keep their own colours.
    put(marks, h.x + 0.9, h.y - 0.4, k.nose);
    put(marks, nose_at.x, nose_at.y, k.nose);
    // Only the shiba and the corgi get the cream muzzle and chest patches.
    if (breed == dogs::shiba || breed == dogs::corgi) {
        put(marks, nose_at.x - 1.2, nose_at.y + 1.0, k.cream);
        put(marks, h.x + 0.4, h.y + 1.2, k.cream);
        put(marks, h.x + 1.4, h.y + 1.4, k.cream);
        put(marks, d.front.x + 0.8, d.front.y - 1.0, k.cream);
        put(marks, d.front.x + 1.6, d.front.y - 2.0, k.cream_shade);
        put(marks, d.front.x - 0.4, d.front.y, k.cream_shade);
    }
    put(marks, h.x - 0.8, h.y + s.head_r - 0.2, k.collar);
    put(marks, h.x - 1.8, h.y + s.head_r - 0.6, k.collar);
    out.add(slot::dog, z::dog, std::move(c));
    out.add(slot::white, z::dog + 1, std::move(marks));
}

P collar_of(const Pose& p, int breed) {
    // Rebuilds the same shape and frame that dog_piece uses, so the leash ends at the drawn collar
    // for any breed and mode.
    const DogShape s = dog_shape(breed);
    const DogFrame d = dog_frame(p, s);
    return d.head + P{-1.2, s.head_r - 1.2};
}

void leash_piece(Out& out, const Pose& p, int breed) {
    const auto& k = K();
    P hand;
    // Frames whose name starts with "tug" hold the leash in arms[1] and keep it taut. Otherwise
    // the leash is in the near hand's leash position when the near hand carries, or in the far
    // hand when it does not.
    if (p.frame.starts_with("tug")) hand = p.arms[1].hand;
    else if (p.near_carries) hand = p.near_hold[std::size_t(Hold::leash)].hand;
    else hand = p.arms[0].hand;
    const P end = collar_of(p, breed);
    const double sag = p.frame.starts_with("tug") ? 0 : 1.5;
    Canvas c = blank();
    // A quadratic curve that sags through the middle when the leash is slack.
    const P ctrl = (hand + end) * 0.5 + P{0, 2 * sag};
    P last = hand;
    // The curve is drawn as 24 short straight strokes, each joined to the last point.
    for (int i = 1; i <= 24; ++i) {
        const double t = i / 24.0;
        const P q = hand * ((1 - t) * (1 - t)) + ctrl * (2 * t * (1 - t)) + end * (t * t);
        stroke(c, last, q, 1, k.leash);
        last = q;
    }
    out.add(slot::white, z::leash, std::move(c));
}

// ------------------------------------------------------------------------------ vehicles

void wheel(Canvas& c, P centre, double r, int turn, const PartInks& k) {
    // Builds the wheel in rings: tyre, then a cleared inner disc, a metal rim disc of the same
    // radius, and a cleared hub area, leaving a tyre band and a metal band around an empty centre.
    disc(c, centre, r, k.tyre);
    disc(c, centre, r - 1.0, 0);
    disc(c, centre, r - 1.0, k.metal);
    disc(c, centre, r - 1.8, 0);
    // Spokes: a cross turning by an eighth each frame.
    const double a0 = turn * std::numbers::pi / 4;
    for (int s = 0; s < 4; ++s) {
        const double a = a0 + s * std::numbers::pi / 2;
        stroke(c, centre, centre + P{std::cos(a) * (r - 1.4), std::sin(a) * (r - 1.4)}, 0.9, k.metal_dark);
    }
    // The lit arc runs from -2.4 to -1.0 radians. With y growing downward, that is the upper part
    // of the tyre, from up-left to just right of the top.
    put(c, centre.x, centre.y, k.metal_dark);
    // The tyre's lit top.
    for (double a = -2.4; a <= -1.0; a += 0.1) put_on(c, centre.x + std::cos(a) * (r - 0.5), centre.y + std::sin(a) * (r - 0.5), k.tyre_lit);
}

void vehicle(Out& out, const Pose& p) {
    const auto& k = K();
    const Greys& g = k.near;
    // Each vehicle makes two layers: these own-colour parts in slot white at z::vehicle, and the
    // tinted frame in slot trim one z higher.
    Canvas own = blank();   // rubber, metal, saddle
    Canvas paint = blank();  // the frame, tinted
    if (p.rig == Rig::bike) {
        // The wheel centres are at y 37 with radius 6.2, so the tyre bottoms reach about 43, the
        // same ground line the dog's paws stand on.
        const P rear{12, 37}, front{35, 37}, crank{23, 37};
        wheel(own, rear, 6.2, p.wheel, k);
        wheel(own, front, 6.2, p.wheel, k);
        const P seat{19.5, 30.5}, head_tube{32.5, 27.5};
        // Step-through frame, chain guard, rack, fenders.
        strokes(paint, {head_tube, P{29, 31.5}, P{25.5, 35.5}, crank}, 1.6, g.lit);
        stroke(paint, crank, seat + P{0, 1}, 1.5, g.lit);
        stroke(paint, crank, rear, 1.3, g.lit);
        stroke(paint, seat + P{-0.5, 1.5}, rear, 1.2, g.lit);
        stroke(paint, head_tube, front, 1.4, g.lit);
        fill_poly(paint, {P{14.5, 34.6}, P{24.5, 34.6}, P{24.5, 37.8}, P{14.5, 37.8}}, g.lit);
        stroke(paint, P{7.5, 30.2}, P{18, 30.2}, 1, g.lit);
        shade(paint, g);
        rim(paint, g.line);
        // Saddle, handlebar, basket.
        stroke(own, P{17.5, 29.8}, P{21.5, 29.8}, 1.6, k.seat);
        stroke(own, head_tube, P{31.5, 24.5}, 1.2, k.metal_dark);
        stroke(own, P{31.5, 24.5}, P{28, 25}, 1.3, k.seat_dark);
        // The basket's vertical bars run from x 34.5 to 41.5 between y 25.5 and 30.5. carry_piece
        // puts shopping at (38, 26.5), inside this box.
        for (double x = 34.5; x <= 41.5; x += 1) stroke(own, P{x, 25.5}, P{x - 0.3, 30.5}, 0.6, k.metal_dark);
        stroke(own, P{34, 25.2}, P{42, 25.2}, 1, k.metal);
        stroke(own, P{34, 30.8}, P{41.5, 30.8}, 1, k.metal_dark);
        // Pedals at the crank.
        const double a = p.wheel * std::numbers::pi / 4;
        put(own, crank.x + std::cos(a) * 2, crank.y + std::sin(a) * 2, k.seat_dark);
        put(own, crank.x, crank.y, k.metal_dark);
    } else if (p.rig == Rig::escooter) {
        // E-scooter wheels have radius 2.4 at y 41, so their bottoms reach about 43.4. The deck
        // sits just above them and the stem rises to the bar at y 24.6.
        wheel(own, {14.5, 41}, 2.4, p.wheel, k);
        wheel(own, {35.5, 41}, 2.4, p.wheel, k);
        fill_poly(paint, {P{15.5, 39.6}, P{32.5, 39.6}, P{33.2, 40.6}, P{15.5, 40.6}}, g.lit);
        stroke(paint, P{35.2, 40.2}, P{33.2, 25}, 1.3, g.lit);
        shade(paint, g);
        rim(paint, g.line);
        stroke(own, P{30.5, 24.6}, P{35, 24.6}, 1.3, k.seat_dark);
        put(own, 34.0, 27.5, k.screen);
    } else if (p.rig == Rig::scooter) {
        wheel(own, {14, 42.2}, 1.6, p.wheel, k);
        wheel(own, {31.2, 42.2}, 1.6, p.wheel, k);
        fill_poly(paint, {P{13.5, 41.6}, P{30.5, 41.6}, P{30.5, 42.6}, P{13.5, 42.6}}, g.lit);
        shade(paint, g);
        rim(paint, g.line);
        stroke(own, P{31.2, 41.5}, P{30.2, 29.8}, 1.1, k.metal);
        stroke(own, P{27.8, 29.3}, P{32, 29.3}, 1.2, k.seat_dark);
    } else {
        // When the pose is not riding, no vehicle layers are added.
        return;
    }
    out.add(slot::white, z::vehicle, std::move(own));
    out.add(slot::trim, z::vehicle + 1, std::move(paint));
}

}  // namespace

// ------------------------------------------------------------------------------ groups

std::vector<Dim> group_dims(Group g, const Pose& p) {
    // Lists the choice dimensions each group reads when drawn, so a group's layers can only change
    // when one of these dimensions changes. The body, shoes and vehicle groups read no choice.
    switch (g) {
    case Group::body:
    case Group::shoes:
    case Group::vehicle: return {};
    case Group::hair: return {d_hair};
    case Group::top: return {d_top};
    case Group::bottom: return {d_bottom};
    case Group::socks: return {d_socks};
    // The far arm depends on the bag because choosing a briefcase can move the arm into its
    // carrying position.
    case Group::far_arm: return {d_top, d_bag};
    case Group::near_arm:
        // The near arm reads the carry and hold choices only when the pose lets the near hand
        // carry, which is when near_arm_of uses them.
        if (p.near_carries) return {d_top, d_carry, d_hold};
        return {d_top};
    case Group::hat: return {d_hat};
    case Group::mask: return {d_mask};
    case Group::ears: return {d_ears};
    case Group::eyewear: return {d_eyewear};
    case Group::scarf: return {d_scarf};
    case Group::bag: return {d_bag};
    case Group::carry: return {d_carry, d_hold};
    // The dog needs carry to be the dog; the leash needs hold to be the leash. Both also need a
    // breed.
    case Group::dog: return {d_carry, d_dog};
    case Group::leash: return {d_hold, d_dog};
    case Group::count: break;
    }
    return {};
}

std::vector<Layer> draw_group(Group g, const Pose& p, const Choice& ch) {
    Out out;
    // The dog and the leash are drawn only when walking. On any rig they are left out, even if
    // chosen.
    const bool walks = !rides(p.rig);
    switch (g) {
    case Group::body: body(out, p); break;
    case Group::hair: hair_piece(out, p, ch[d_hair]); break;
    case Group::top: top_piece(out, p, ch[d_top]); break;
    case Group::bottom: bottom_piece(out, p, ch[d_bottom]); break;
    case Group::shoes: shoes(out, p); break;
    case Group::socks:
        // Each of these on/off dimensions draws only when its choice is 1, meaning on.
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
        if (walks && ch[d_carry] == carry::dog && ch[d_dog] != dogs::none) dog_piece(out, p, ch[d_dog]);
        break;
    case Group::leash:
        // The leash needs the leash hold and a breed, but it does not check the carry choice.
        if (walks && ch[d_hold] == 1 && ch[d_dog] != dogs::none) leash_piece(out, p, ch[d_dog]);
        break;
    case Group::vehicle: vehicle(out, p); break;
    case Group::count: break;
    }
    // The gadget is drawn only with the body group.
    if (g == Group::body) gadget(out, p);
    // The layers are in the order the pieces were drawn. Sorting is left to sort_layers.
    return std::move(out.layers);
}

std::vector<Layer> draw_person(const Pose& pose, const Choice& choice) {
    std::vector<Layer> all;
    // Walks every group in enum order and concatenates their layers, moving each one. The result
    // is left unsorted.
    for (int g = 0; g < int(Group::count); ++g) {
        auto part = draw_group(Group(g), pose, choice);
        for (Layer& l : part) all.push_back(std::move(l));
    }
    return all;
}

}  // namespace kumiro::art::people
