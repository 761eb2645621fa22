/*
 * Renders a contact sheet of reef fish species into an image. It loads the fish wardrobe from JSON
 * and the images that wardrobe names, then makes count kinds with reef::Maker. Each fish is
 * dressed through the wardrobe and drawn at the centre of its grid cell into one DrawList. The
 * list is rasterised onto a water-coloured image at scale. A failure to load, parse, read images
 * or create the image returns that error instead.
 */
#include "tools/shot/species.hpp"

#include <array>
#include <vector>

#include "core/reef/kinds.hpp"
#include "core/rng.hpp"
#include "core/wardrobe.hpp"
#include "tools/shot/raster.hpp"
#include "tools/shot/run.hpp"

namespace kumiro::shot {

namespace {

// Eight cells per row, each 40 by 30 sheet pixels before scaling.
constexpr std::uint32_t per_row = 8;
constexpr std::uint32_t cell_w = 40, cell_h = 30;
constexpr Rgb water{63, 134, 173};

}  // namespace

std::expected<Image, std::string> species_sheet(const Loader& loader, const std::filesystem::path& assets,
                                                std::uint32_t count, std::uint64_t seed, std::uint32_t scale) {
    auto text = loader("sprites/reef_fish_parts.json");
    if (!text) return std::unexpected(text.error());
    auto wardrobe = Wardrobe::from_json(*text);
    if (!wardrobe) return std::unexpected(wardrobe.error());
    std::vector<std::string> names;
    for (const std::string& image : wardrobe->images) names.push_back("sprites/" + image);
    auto images = load_images(names, assets);
    if (!images) return std::unexpected(images.error());
    std::vector<std::uint32_t> image_numbers;
    // Wardrobe image i is images[i], so the numbering is the identity.
    for (std::uint32_t i = 0; i < names.size(); ++i) image_numbers.push_back(i);

    // Half the sheet schools, as the shoal asks for schools and loners alike.
    reef::Maker maker;
    // One Rng feeds both the maker and the wardrobe in turn, so a seed always gives the same
    // sheet, and any change in the order of calls changes every later fish.
    Rng rng(seed);
    DrawList list;
    std::vector<Placed> placed;
    for (std::uint32_t i = 0; i < count; ++i) {
        const reef::KindRef kind = maker.fish(rng, i % 2 == 0, false);
        const Outfit outfit = wardrobe->choose(rng, kind->rig, kind->wear, {}, {});
        wardrobe->pieces(outfit, "swim0", placed);
        const std::array<Rgb, 5> tints = {Rgb{}, kind->colors[0], kind->colors[1], kind->colors[2], kind->colors[3]};
        // Places each fish at its cell centre: i = 9 is column 1, row 1, drawn at (60, 45).
        const double x = (i % per_row) * cell_w + cell_w / 2.0, y = (i / per_row) * cell_h + cell_h / 2.0;
        wardrobe->draw(list, placed, x, y, false, tints, image_numbers);
    }
    // Rows are rounded up, so 17 fish need 3. At least one row is used, so a count of 0 still
    // gives a 320 by 30 sheet at scale 1.
    const std::uint32_t rows = (count + per_row - 1) / per_row;
    auto sheet = Image::filled(per_row * cell_w * scale, std::max(rows, 1u) * cell_h * scale, water.red,
                               water.green, water.blue, 255);
    if (!sheet) return sheet;
    rasterise(*sheet, list, *images, [](std::uint64_t) { return std::nullopt; }, double(scale));
    return sheet;
}

}  // namespace kumiro::shot
