// The reef's octopus: her wardrobe ("sprites/reef_octopus_parts.*"), a sheet of her poses in
// her resting colours ("sprites/reef_octopus.*") for anything that shows her without
// dressing her (a portrait, a menu), and previews of every pose in every mood's colours.
#include <fmt/format.h>

#include <string>
#include <utility>
#include <vector>

#include "art/kit/picture.hpp"
#include "art/kit/sheet.hpp"
#include "art/preview.hpp"
#include "art/reef/octopus_parts.hpp"
#include "art/reef/octopus_preview.hpp"
#include "art/subjects.hpp"

namespace kumiro::art {

namespace {

using namespace octopus;

// Converts a colour picture into ink indices. Pixels with zero alpha stay 0, and every other pixel
// takes the index `ink` gives its colour. Every frame goes through the same `Inks`, so the whole
// sheet shares one palette.
Canvas indexed(const Picture& p, Inks& ink) {
    Canvas c(p.width, p.height);
    for (std::int32_t y = 0; y < p.height; ++y)
        for (std::int32_t x = 0; x < p.width; ++x)
            if (const Rgba v = p.get(x, y); v.a) c.set(x, y, ink(v));
    return c;
}

// Steps stay between 60 and 200 ms: a longer hold is several steps of the same frame.
void hold(SheetAnim& a, const std::string& frame, std::uint32_t ms) {
    while (ms > 200) {
        // When the last full 200 ms step would leave less than 60 ms, the rest is split in half
        // instead. For example, 250 becomes 125 + 125, while 500 becomes 200 + 200 + 100.
        const std::uint32_t part = ms - 200 >= 60 ? 200 : ms / 2;
        a.steps.push_back({frame, part});
        ms -= part;
    }
    if (ms > 0) a.steps.push_back({frame, ms});
}

// Each frame is held for its time, in the listed order, and the animation loops back to the first.
SheetAnim cycle(const std::vector<std::pair<std::string, std::uint32_t>>& frames) {
    SheetAnim a;
    for (const auto& [f, ms] : frames) hold(a, f, ms);
    a.loop = true;
    return a;
}

// The wardrobe JSON is checked before the atlas is rendered, and the PNG is written before the
// JSON. The first failure is returned, and errors from this function carry a "reef_octopus parts"
// prefix.
Made write_parts(const Output& out, const Parts& parts) {
    auto doc = wardrobe_json(parts.wardrobe);
    if (!doc) return std::unexpected("reef_octopus parts: " + doc.error());
    auto picture = render(parts.atlas, inks().ink.palette("reef_octopus_parts"));
    if (!picture) return std::unexpected("reef_octopus parts: " + picture.error());
    if (auto ok = write_png(out.assets / "sprites" / "reef_octopus_parts.png", *picture); !ok) return ok;
    const std::string text = doc->dump() + "\n";
    // The dumped JSON ends with a newline and is written as raw bytes.
    return write_file(out.assets / "sprites" / "reef_octopus_parts.json",
                      std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// Every frame is dressed with smooth skin, natural eyes and the resting-red tints, then indexed
// into one shared ink.
Made write_sheet_of_poses(const Output& out, const Parts& parts) {
    SheetSpec plan;
    plan.name = "reef_octopus";
    plan.size = {cell_w, cell_h};
    plan.anchor = {anchor_x, anchor_y};
    Inks ink;
    const auto tints = tints_for(resting_red);
    for (const std::string& frame : frame_names())
        plan.frames.push_back({frame, indexed(dress(parts, frame, Skin::smooth, natural_eyes(frame), tints), ink)});
    // A sheet with more than 256 colours is refused before anything is packed or written.
    if (ink.size() > 256) return std::unexpected("reef_octopus: too many colours");
    // Her frame timings in the reef, for anything that plays her from the sheet.
    plan.anims["idle"] = cycle({{"idle0", 500}, {"idle1", 500}, {"idle2", 500}, {"idle3", 500}});
    plan.anims["crawl"] = cycle({{"crawl0", 200}, {"crawl1", 200}, {"crawl2", 200}, {"crawl3", 200}});
    // The 300 ms hold on jet0 becomes a 200 ms step and a 100 ms step.
    plan.anims["jet"] = cycle({{"jet1", 150}, {"jet2", 150}, {"jet0", 300}});
    plan.anims["peek"] = cycle({{"peek0", 900}, {"peek1", 900}});
    // Each 1700 ms hold becomes eight 200 ms steps and one 100 ms step.
    plan.anims["sleep"] = cycle({{"sleep0", 1700}, {"sleep1", 1700}});
    plan.anims["curl"] = cycle({{"curl0", 550}, {"curl1", 550}});
    plan.anims["reach"] = cycle({{"reach0", 500}, {"reach1", 500}});
    auto packed = pack_sheet(plan, 512);
    if (!packed) return std::unexpected(packed.error());
    // The palette is read only after every frame has been indexed, so it holds every colour they
    // use.
    const std::vector<Palette> palettes = {ink.palette("reef_octopus")};
    if (auto ok = write_sheet(out.assets, plan, *packed, palettes); !ok) return ok;
    return write_sheet_previews(out.preview / "reef_octopus", plan, *packed, palettes);
}

}  // namespace

// The parts are built once and then reused, in order, for the wardrobe files, the pose sheet and
// the mood previews. Each step runs only if the one before it succeeded.
Made make_reef_octopus(const Output& out) {
    auto parts = build_parts();
    if (!parts) return std::unexpected(parts.error());
    if (auto ok = write_parts(out, *parts); !ok) return ok;
    if (auto ok = write_sheet_of_poses(out, *parts); !ok) return ok;
    return write_octopus_previews(out.preview / "reef_octopus", *parts);
}

}  // namespace kumiro::art
