#pragma once
// The street's art: geometry shared by its layers and sprites, and its colours.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "art/kit/canvas.hpp"
#include "art/kit/grade.hpp"
#include "art/kit/sheet.hpp"

namespace kumiro::art::street {

// The view and the looping world, in scene pixels.
inline constexpr std::int32_t view_w = 320;
inline constexpr std::int32_t view_h = 200;
inline constexpr std::int32_t world = 960;
inline constexpr std::int32_t rail_y = 140;  // the cat walks on the wall top just below
inline constexpr std::int32_t wall_top = rail_y + 1;
inline constexpr std::int32_t ground_y = 184;  // the sidewalk level
inline constexpr std::int32_t sidewalk_top = 174;
inline constexpr std::int32_t train_y = 90;  // the cars' wheels stand on this row
inline constexpr std::int32_t house_base = 142;

// The street lamps: each post stands on the wall top behind the railing, between two of the
// railing's posts, and holds its lamp out on an arm; the vending machine stands on the
// sidewalk against the wall. Their light is a layer of its own ("lamplight") that the scene
// lays over the street as it gets dark.
inline constexpr std::array<std::int32_t, 4> lamp_posts = {24, 216, 624, 816};
inline constexpr std::int32_t lamp_arm = 9;       // from the post to the middle of the glass
inline constexpr std::int32_t lamp_glass_y = 100;  // the row of the lamp's glass
inline constexpr std::int32_t vending_x = 420;    // its left edge
inline constexpr std::int32_t vending_w = 20;

// Parallax of each layer (how far it moves per pixel of camera).
inline constexpr double line_parallax = 0.3;
inline constexpr double houses_parallax = 0.6;

// Named colour indices; built once, with the four palettes.
struct Ink {
    ColourBook book;
    std::array<std::uint8_t, 7> sky{};
    std::uint8_t cloud_lit, cloud_mid, cloud_shade, haze_lit, haze_mid;
    std::uint8_t ridge_lit, ridge, ridge_far;
    std::uint8_t forest_lit, forest, forest_shade, forest_dark;
    std::uint8_t grass_lit, grass, grass_shade;
    std::uint8_t ballast, sleeper, rail, bed_lit, bed, bed_shade, mast, wire_far;
    // houses
    std::array<std::uint8_t, 3> roof_slate, roof_clay, roof_teal;  // lit, mid, shade
    std::array<std::uint8_t, 3> wall_cream, wall_wood, wall_grey, wall_mint;
    std::uint8_t roof_line, wall_line, wood_line;
    std::uint8_t frame, frame_dark, glass, glass_shine, shoji, door_glass;
    std::uint8_t metal_lit, metal, metal_shade;
    std::uint8_t futon_pink, futon_blue, towel, aircon, aircon_shade;
    std::uint8_t leaf_lit, leaf, leaf_shade, pot, pot_shade;
    std::uint8_t pole_lit, pole, pole_shade, wire, transformer;
    // trees
    std::uint8_t bark_lit, bark, bark_shade, pine_lit, pine, pine_shade, pine_line;
    std::uint8_t maple_lit, maple, maple_shade, maple_line;
    std::uint8_t sakura_lit, sakura, sakura_shade, sakura_line;
    // near
    std::uint8_t coping_lit, coping, coping_shade, block_lit, block, block_shade, block_alt, mortar,
        moss;
    std::uint8_t stain, rail_lit, rail_mid, rail_shade;
    std::uint8_t pave_lit, pave, pave_alt, pave_joint, gutter, lid, lid_hole, curb, road;
    std::uint8_t vend_red, vend_red_shade, vend_panel, vend_glow, vend_slot, vend_dark;
    std::uint8_t can_a, can_b, can_c;
    // train
    std::uint8_t car_lit, car, car_shade, car_stripe, car_stripe_dark, car_window, car_door,
        car_under, car_line, pantograph, headlight;
    std::uint8_t lit_window, lit_window_warm, lit_lamp;
    // street lamps: the glass, unlit by day and dark at night until its light is laid over
    std::uint8_t lamp_glass;
    // the light itself, translucent, the same at every hour: the lamps' warm light from the
    // glass outwards, and the vending machine's cool light
    std::uint8_t glow_core, glow_hot, glow_warm, glow_soft, glow_faint;
    std::uint8_t vglow_hot, vglow_soft, vglow_faint;
};

const Ink& ink();
std::vector<Palette> palettes();

// The layers, each `world` × `view_h`, drawn wrapping so their ends meet.
Canvas sky_layer();
Canvas clouds_far_layer();
Canvas clouds_near_layer();
Canvas line_layer();
Canvas near_layer();
// The lamp posts, drawn into the near layer before its railing passes in front of them.
void street_lamps(Canvas& c);
// The light of the lamps and the vending machine, transparent everywhere else.
Canvas lamplight_layer();

// Lit window runs (x, y, length, red, green, blue), one list per window.
using Run = std::array<std::int32_t, 6>;
struct TreeSpot {
    std::int32_t x = 0;
    std::string kind;  // the tree's name in the trees sheet: frames "{kind}_0".."{kind}_3"
};
struct Houses {
    Canvas art;
    std::vector<std::vector<Run>> windows;
    std::vector<TreeSpot> trees;
};
Houses houses_layer();

SheetSpec trees_sheet();
SheetSpec train_sheet();

// A periodic wobble over the world: sum of sines whose periods divide `world`, so the value
// at x and at x + world agree and nothing seams at the wrap.
double wave(std::int32_t x, std::uint32_t seed, double amplitude, std::int32_t min_cycles,
            std::int32_t max_cycles);
// A stable 0..1 value per pixel (texture, never random from run to run).
double grain(std::int32_t x, std::int32_t y, std::uint32_t seed);

}  // namespace kumiro::art::street
