/*
 * Builds the portrait contact sheet. It opens a reef from the seed and, with one Rng, makes a
 * friend for each plan followed by a made-up fish, a puffer and a ghost, so the whole set follows
 * from the seed. Each friend goes through dressed to gain a look. Their portraits are laid out six
 * to a row into one draw list, which is rasterised over a page-coloured image scaled by `scale`.
 */
#include "tools/shot/portraits.hpp"

#include <algorithm>
#include <memory>
#include <vector>

#include "core/reef/friendship.hpp"
#include "core/reef/reef.hpp"
#include "core/rng.hpp"
#include "tools/shot/raster.hpp"
#include "tools/shot/run.hpp"

namespace kumiro::shot {

namespace {

// The album's portrait box, and a gap of the page's colour between boxes.
constexpr std::uint32_t box_w = 104, box_h = 84, gap = 4, per_row = 6;
constexpr Rgb page{250, 244, 232};

// The wardrobe comes from the plan's family, or from the fish family when there is no plan. Colour
// slot 0 stays a default Rgb and the kind's four colours fill slots 1 to 4. kind.save() must run
// before the kind is moved into the shared pointer.
reef::Remembered dressed(Rng& rng, const reef::Wardrobes& wardrobes, reef::Kind kind,
                         std::optional<reef::Plan> plan) {
    const Wardrobe& wardrobe =
        wardrobes[std::size_t(plan ? reef::plan_family(*plan) : reef::Family::Fish)].wardrobe;
    reef::Remembered r;
    r.look.plan = plan;
    r.look.outfit = wardrobe.choose(rng, kind.rig, kind.wear, {}, {});
    r.look.colors = {Rgb{}, kind.colors[0], kind.colors[1], kind.colors[2], kind.colors[3]};
    r.look.kind = Json(kind.save());
    r.kind = std::make_shared<const reef::Kind>(std::move(kind));
    return r;
}

}  // namespace

std::expected<Image, std::string> portrait_sheet(const Loader& loader,
                                                 const std::filesystem::path& assets,
                                                 std::uint64_t seed, double seconds,
                                                 std::uint32_t scale) {
    auto reef = reef::Reef::open(loader, seed);
    if (!reef) return std::unexpected(reef.error());
    auto images = load_images((*reef)->images(), assets);
    if (!images) return std::unexpected(images.error());
    const reef::Wardrobes& wardrobes = (*reef)->state().wardrobes;

    reef::Maker maker;
    Rng rng(seed);
    std::vector<reef::Remembered> friends;
    // Every friend draws from the same Rng in a fixed order, so reordering these calls changes
    // every friend made after the change.
    for (std::size_t i = 0; i < reef::plan_count; ++i) {
        const auto plan = reef::Plan(i);
        const reef::KindRef kind = maker.other(rng, reef::plan_family(plan), reef::plan_rig(plan));
        friends.push_back(dressed(rng, wardrobes, *kind, plan));
    }
    friends.push_back(dressed(rng, wardrobes, maker.new_fish(rng, false, false), std::nullopt));
    // Only the first puffer preset is used. If no preset has that rig, the sheet simply has one
    // box fewer.
    for (const reef::Preset& preset : reef::fish_presets())
        if (preset.rig == "puffer") {
            friends.push_back(dressed(rng, wardrobes, reef::from_preset(preset), std::nullopt));
            break;
        }
    // A fresh random fish is turned into the ghost after it is made.
    reef::Kind ghost = maker.new_fish(rng, false, false);
    ghost.marvel = reef::Marvel::Ghost;
    friends.push_back(dressed(rng, wardrobes, std::move(ghost), std::nullopt));

    DrawList list;
    for (std::size_t i = 0; i < friends.size(); ++i) {
        // Worked example: i = 7 gives column 1 and row 1, so x = 4 + 108 = 112 and y = 4 + 88 =
        // 92.
        const double x = gap + double(i % per_row) * (box_w + gap);
        const double y = gap + double(i / per_row) * (box_h + gap);
        reef::draw_portrait(wardrobes, friends[i], seconds, x, y, box_w, box_h, list);
    }
    // Rounds up, so a part-filled last row still gets its full height. At scale 1 the sheet is 4 +
    // 6 × 108 = 652 pixels wide.
    const auto rows = std::uint32_t((friends.size() + per_row - 1) / per_row);
    auto sheet = Image::filled((gap + per_row * (box_w + gap)) * scale,
                               (gap + rows * (box_h + gap)) * scale, page.red, page.green,
                               page.blue, 255);
    // Returning the expected as it is passes Image::filled's error text straight through.
    if (!sheet) return sheet;
    // The sheet has no canvases, so any canvas entries are skipped.
    rasterise(*sheet, list, *images, [](std::uint64_t) { return std::nullopt; }, double(scale));
    return sheet;
}

}  // namespace kumiro::shot
