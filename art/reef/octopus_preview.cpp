/*
 * Builds the octopus preview sheets. Each frame is dressed with a mood's skin and tint and set on
 * a water cell above a rock or sand strip. The frames are laid out in rows, which captioned_stack
 * turns into one sheet written at 1x, 2x and 4x. A second pass writes, for each skin from index 1
 * on, every eye option on eight chosen poses at 3x. Each write is checked, and the first failure
 * is returned at once, so no later files are written.
 */
#include "art/reef/octopus_preview.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "art/font/font.hpp"
#include "art/preview.hpp"

namespace kumiro::art::octopus {

Eyes natural_eyes(const std::string& frame) {
    // Only sleep and curl frames shut the eyes; every other name, unknown ones included, looks to
    // the front.
    return frame.starts_with("sleep") || frame.starts_with("curl") ? Eyes::closed : Eyes::front;
}

namespace {

// A named colour target paired with the skin it is previewed in.
struct Mood {
    const char* name;
    Rgba body;
    Skin skin;
};

// Her colour targets in the reef, with the pale flash and the two camouflages.
constexpr Mood moods[] = {
    {"resting", {204, 98, 80, 255}, Skin::smooth},
    {"blushing (stroked)", {244, 140, 172, 255}, Skin::smooth},
    {"white flash", {250, 250, 250, 255}, Skin::mottled},
    {"startled", {136, 44, 52, 255}, Skin::mottled},
    {"sand camouflage", {214, 192, 142, 255}, Skin::mottled},
    {"rock camouflage", {118, 120, 132, 255}, Skin::mottled},
    {"asleep, pale", {176, 126, 120, 255}, Skin::smooth},
    {"peeking, reaching", {232, 126, 74, 255}, Skin::smooth},
};

constexpr Rgba water = hex(0x3b86ad);
constexpr Rgba rock = hex(0x5d5866);
constexpr Rgba rock_top = hex(0x7c7684);
constexpr Rgba sand = hex(0xd9c89c);

// A cell over water with the rock (or sand) it stands on below the anchor row.
Picture on_ground(const Picture& figure, Rgba ground) {
    // Four extra rows below the cell hold the ground. The figure is blended last at (0, 0), so
    // anything drawn below row cell_h covers the ground.
    Picture p(cell_w, cell_h + 4, water);
    fill(p, 0, cell_h, cell_w, 4, ground == sand ? sand : rock);
    // The ground's top row gets a lighter edge: a fixed light sand tone on sand, rock_top on any
    // other ground.
    fill(p, 0, cell_h, cell_w, 1, ground == sand ? hex(0xece0b8) : rock_top);
    blend(p, figure, 0, 0);
    return p;
}

Picture row_of_frames(const Parts& parts, const Mood& m, Rgba ground) {
    const auto& frames = frame_names();
    // One slot per frame, each cell_w + 2 wide, so paper shows in a 2-pixel gap between frames.
    Picture row(std::int32_t(frames.size()) * (cell_w + 2), cell_h + 4, preview_paper);
    std::int32_t x = 0;
    for (const std::string& f : frames) {
        // Eyes come from natural_eyes, so sleep and curl frames show shut eyes in every mood.
        blend(row, on_ground(dress(parts, f, m.skin, natural_eyes(f), tints_for(m.body)), ground), x, 0);
        x += cell_w + 2;
    }
    return row;
}

}  // namespace

Made write_octopus_previews(const std::filesystem::path& folder, const Parts& parts) {
    std::vector<std::pair<std::string, Picture>> rows;
    std::string names;
    for (const std::string& f : frame_names()) names += f + " ";
    // The first entry only captions all the frame names, over a 1x1 picture.
    rows.push_back({names, Picture(1, 1)});
    for (const Mood& m : moods)
        rows.push_back({m.name, row_of_frames(parts, m, m.body == Rgba{214, 192, 142, 255} ? sand : rock)});
    const Picture sheet = captioned_stack(rows);
    if (auto ok = write_preview(folder / "moods_1x.png", sheet); !ok) return ok;
    if (auto ok = write_preview(folder / "moods_2x.png", scaled(sheet, 2)); !ok) return ok;
    if (auto ok = write_preview(folder / "moods_4x.png", scaled(sheet, 4)); !ok) return ok;

    // Every eye choice on a few telling poses, close up, one picture per skin.
    const std::vector<std::string> poses = {"idle0", "crawl1", "jet0", "peek0", "sleep0", "curl0", "startle", "reach1"};
    // Starts at skin index 1, so skin 0 gets no eyes sheet. Skin 1 uses the resting mood's tint,
    // and any later skin uses the rock camouflage tint.
    for (std::size_t s = 1; s < skin_names().size(); ++s) {
        const Mood& m = s == 1 ? moods[0] : moods[5];
        std::vector<std::pair<std::string, Picture>> looks;
        for (const std::string& f : poses) {
            Picture row(std::int32_t(eyes_names().size()) * (cell_w + 2), cell_h + 4, preview_paper);
            // Skin(s) and Eyes(e) are built from list positions, so the order of skin_names() and
            // eyes_names() decides which option each column shows.
            for (std::size_t e = 0; e < eyes_names().size(); ++e)
                blend(row, on_ground(dress(parts, f, Skin(s), Eyes(e), tints_for(m.body)), rock),
                      std::int32_t(e) * (cell_w + 2), 0);
            looks.push_back({fmt::format("{}: none front back up down closed", f), scaled(row, 3)});
        }
        const auto name = fmt::format("eyes_{}_3x.png", skin_names()[s]);
        if (auto ok = write_preview(folder / name, captioned_stack(looks)); !ok) return ok;
    }
    // Reached only after every file has been written.
    return {};
}

}  // namespace kumiro::art::octopus
