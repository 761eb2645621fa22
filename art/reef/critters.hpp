#pragma once
// The reef's critters (everything that is neither a fish nor the octopus): one wardrobe per
// family, "sprites/reef_{family}_parts.json" with its picture. Each family file describes its
// cell, its dimensions, its rigs with their frames, and the groups of pieces a frame is made
// of; the builder turns every group into one rule over the dimensions it reads.
//
// Everything faces right (the reef mirrors) and is drawn in greys: a tint multiplies, so the
// colour comes from the slot. Slot 0 is white (eyes, shine and anything that keeps its own
// colour but must sit above the tinted pieces: untinted pieces are drawn beneath every tinted
// one), slots 1..4 the individual's body, marking, fin and pale colours.
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <expected>
#include <filesystem>

#include "art/kit/canvas.hpp"
#include "art/kit/inks.hpp"
#include "art/kit/picture.hpp"
#include "art/kit/shapes.hpp"
#include "art/kit/wardrobe.hpp"
#include "art/subjects.hpp"

namespace kumiro::art::critters {

namespace slot {
inline constexpr std::int32_t white = 0, body = 1, marking = 2, fin = 3, pale = 4,
                              untinted = 255;
}

// The greys every piece is drawn in, and the few colours that keep their own hue.
struct Tones {
    std::uint8_t lit, base, shade, deep, line;  // tinted greys, light to dark
    std::uint8_t eye, shine;                    // pupils and eye highlights (slot white)
    std::uint8_t hole, hole_rim;                // burrows and holes (untinted)
};
Inks& inks();
const Tones& tone();

// One drawn piece on the whole cell; empty canvases are dropped.
struct Layer {
    std::int32_t slot = slot::body;
    std::int32_t z = 0;
    Canvas art;
};
using Layers = std::vector<Layer>;
using Choices = std::vector<int>;  // one choice index per dimension of the family

struct Group {
    std::vector<int> dims;  // the dimensions it reads
    std::function<void(Layers&, const std::string& rig, const std::string& frame, const Choices&)>
        draw;
};

struct Family {
    std::string name;  // "reef_slug"
    std::array<std::int32_t, 2> size{};
    std::array<std::int32_t, 2> anchor{};
    std::vector<std::pair<std::string, std::vector<std::string>>> dims;
    std::vector<std::pair<std::string, std::vector<std::string>>> rigs;  // rig, its frames
    std::vector<Group> groups;
    // Colours to look at the pieces in (body, marking, fin, pale), and the ground critters'
    // rigs, whose lowest pixels sit on the anchor's row.
    std::vector<std::array<std::uint32_t, 4>> preview_colours;
};

Family slug_family();
Family crab_family();
Family ray_family();
Family squid_family();
Family jelly_family();
Family eel_family();
Family shark_family();
Family star_family();

// Drawing on a cell with coordinates relative to the anchor (x right, y down; the anchor's
// own pixel is (0, 0): a creature on the ground has its lowest row at y 0).
class Pen {
public:
    Pen(const Family& f) : m_canvas(f.size[0], f.size[1]), m_ax(f.anchor[0]), m_ay(f.anchor[1]) {}
    Canvas& canvas() { return m_canvas; }
    [[nodiscard]] const Canvas& canvas() const { return m_canvas; }
    [[nodiscard]] std::uint8_t get(std::int32_t x, std::int32_t y) const {
        return m_canvas.get(x + m_ax, y + m_ay);
    }
    void dot(std::int32_t x, std::int32_t y, std::uint8_t i) { m_canvas.set(x + m_ax, y + m_ay, i); }
    void dot_if(std::int32_t x, std::int32_t y, std::uint8_t i, std::uint8_t only) {
        m_canvas.set_if(x + m_ax, y + m_ay, i, only);
    }
    void line(Pt a, Pt b, std::uint8_t i) {
        art::line(m_canvas, {a.x + m_ax, a.y + m_ay}, {b.x + m_ax, b.y + m_ay}, i);
    }
    void rect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::uint8_t i) {
        art::rect(m_canvas, x + m_ax, y + m_ay, w, h, i);
    }
    void ellipse(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::uint8_t i) {
        art::ellipse(m_canvas, x + m_ax, y + m_ay, w, h, i);
    }
    void polygon(std::initializer_list<Pt> pts, std::uint8_t i);
    void polygon(const std::vector<Pt>& pts, std::uint8_t i);
    // Rows of letters with their top-left at (x, y); '.' and ' ' are clear.
    void rows(std::int32_t x, std::int32_t y, const std::vector<std::string>& rows,
              std::initializer_list<std::pair<char, std::uint8_t>> keys);
    // A bent tube of the given thickness through the points (discs along the segments).
    void tube(const std::vector<Pt>& pts, std::int32_t thickness, std::uint8_t i);

private:
    Canvas m_canvas;
    std::int32_t m_ax, m_ay;
};

// Finishing passes on one piece: light from the upper left on the base grey (reach 1) and a
// one-pixel outline in the line grey around everything drawn.
void shade(Canvas& c);
void outline(Canvas& c);
// Keeps only the pixels of `marks` that fall inside `body` away from its outline: markings
// never spill over the silhouette.
Canvas masked(const Canvas& marks, const Canvas& body);
// A canvas holding every pixel of `body` that is not its outline, in `index`.
Canvas interior(const Canvas& body, std::uint8_t index);
// Marks scattered over the inside of `body` (not on its outline or next to it), about one
// pixel in `one_in`, no two closer than `spacing` pixels; the same seed gives the same marks.
Canvas speckle(const Canvas& body, int one_in, int spacing, unsigned seed, std::uint8_t index);

void add(Layers& out, std::int32_t slot, std::int32_t z, Canvas c);

// ---------------------------------------------------------------------------------------------
// Building, dressing and looking.

struct Built {
    WardrobeSpec wardrobe;
    Canvas atlas;  // indices of inks()
};
std::vector<Family> families();
std::expected<Built, std::string> build(const Family& f);
// The pieces an outfit draws for a frame, looked up and ordered the way the reef does it,
// multiplied by the tints (white, body, marking, fin, pale).
Picture dress(const Built& built, const std::string& rig, const std::string& frame,
              const Choices& choice, const std::array<Rgba, 5>& tints);
// Every rig in every frame at 4x in the family's preview colours, the pieces one by one, and
// the critters at 1x and 2x over water and sand as the reef shows them.
Made write_previews(const std::filesystem::path& folder, const Family& f, const Built& built);

}  // namespace kumiro::art::critters
