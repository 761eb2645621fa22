#include "art/preview.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "art/font.hpp"

namespace kumiro::art {

namespace {
constexpr std::int32_t zoom = 3;
constexpr std::int32_t margin = 6;

// One frame cut out of the sheet's rendered picture.
Picture frame_picture(const Box& b, const std::expected<Picture, std::string>& atlas) {
    Picture one(b.w, b.h);
    if (!atlas) return one;
    for (std::int32_t y = 0; y < b.h; ++y)
        for (std::int32_t x = 0; x < b.w; ++x) one.set(x, y, atlas->get(b.x + x, b.y + y));
    return one;
}

// Lays tiles in rows no wider than `max_width`, each with a caption beneath.
Picture tile(const std::vector<std::pair<std::string, Picture>>& tiles, std::int32_t max_width) {
    std::vector<Box> sizes;
    for (const auto& [caption, p] : tiles)
        sizes.push_back(Box{0, 0, std::max(p.width, text_width(caption)) + margin,
                            p.height + font_height + 3 + margin});
    // Keep the given order: pack rows by hand instead of tallest first.
    std::int32_t x = margin, y = margin, row_h = 0, width = 0;
    std::vector<Box> at;
    for (const Box& s : sizes) {
        if (x > margin && x + s.w > max_width) {
            x = margin;
            y += row_h;
            row_h = 0;
        }
        at.push_back(Box{x, y, s.w, s.h});
        x += s.w;
        row_h = std::max(row_h, s.h);
        width = std::max(width, x);
    }
    Picture out(width + margin, y + row_h + margin, preview_paper);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        blend(out, tiles[i].second, at[i].x, at[i].y);
        write_text(out, tiles[i].first, at[i].x, at[i].y + tiles[i].second.height + 3, preview_ink);
    }
    return out;
}
}  // namespace

Made write_preview(const std::filesystem::path& path, const Picture& p) {
    return write_png(path, p);
}

Picture contact_sheet(const SheetSpec& plan, const PackedSheet& packed, const Palette& palette) {
    auto atlas = render(packed.atlas, palette);
    std::vector<std::pair<std::string, Picture>> tiles;
    for (std::size_t i = 0; i < plan.frames.size(); ++i)
        tiles.emplace_back(plan.frames[i].name,
                           scaled(frame_picture(packed.layout.boxes[i], atlas), zoom));
    return tile(tiles, 900);
}

Picture anim_strip(const SheetSpec& plan, const PackedSheet& packed, const Palette& palette,
                   const std::string& anim) {
    auto atlas = render(packed.atlas, palette);
    std::vector<std::pair<std::string, Picture>> tiles;
    const auto found = plan.anims.find(anim);
    if (found == plan.anims.end()) return Picture(1, 1);
    for (const SheetStep& step : found->second.steps)
        for (std::size_t i = 0; i < plan.frames.size(); ++i)
            if (plan.frames[i].name == step.frame)
                tiles.emplace_back(fmt::format("{} {}ms", step.frame, step.ms),
                                   scaled(frame_picture(packed.layout.boxes[i], atlas), zoom));
    return tile(tiles, 100000);
}

Made write_sheet_previews(const std::filesystem::path& folder, const SheetSpec& plan,
                          const PackedSheet& packed, const std::vector<Palette>& palettes) {
    for (const Palette& p : palettes)
        if (auto ok = write_preview(folder / fmt::format("{}_{}.png", plan.name, p.name),
                                    contact_sheet(plan, packed, p));
            !ok)
            return ok;
    for (const auto& [anim, a] : plan.anims)
        if (auto ok = write_preview(folder / fmt::format("{}_anim_{}.png", plan.name, anim),
                                    anim_strip(plan, packed, palettes.front(), anim));
            !ok)
            return ok;
    return {};
}

Picture captioned_stack(const std::vector<std::pair<std::string, Picture>>& items) {
    std::int32_t width = 0, height = margin;
    for (const auto& [caption, p] : items) {
        width = std::max({width, p.width, text_width(caption)});
        height += font_height + 3 + p.height + margin;
    }
    Picture out(width + 2 * margin, height, preview_paper);
    std::int32_t y = margin;
    for (const auto& [caption, p] : items) {
        write_text(out, caption, margin, y, preview_ink);
        y += font_height + 3;
        blend(out, p, margin, y);
        y += p.height + margin;
    }
    return out;
}

Picture font_preview() {
    std::string ascii;
    for (char c = 32; c < 127; ++c) ascii += c;
    const std::vector<std::string> lines = {
        ascii.substr(0, 48),
        ascii.substr(48),
        "\u2665 \u2661 \u00b7 \u2026 \u2039 \u203a \u21e7 \u00d7 \u2212",
        "Kumiro's Street \u00b7 town: 18:36 dusk fri \u00b7 wind 0.4 \u00b7 3 leaves",
        "New friend: Hana, a student \u2665  Call a friend\u2026  \u21e7+T  \u2039 prev  next "
        "\u203a",
        "Quick brown fox jumps over the lazy dog? 0123456789 (1 \u00d7 2 \u2212 3 = -1)",
    };
    std::int32_t width = 0;
    for (const auto& l : lines) width = std::max(width, text_width(l));
    const std::int32_t line_h = font_height + 3;
    Picture one(width + 8, std::int32_t(lines.size()) * line_h * 2 + 8, preview_paper);
    std::int32_t y = 4;
    for (const auto& l : lines) {
        write_text(one, l, 4, y, preview_ink);
        y += line_h;
    }
    fill(one, 0, y, one.width, one.height - y, hex(0xf2ecd9));
    y += 2;
    for (const auto& l : lines) {
        write_text(one, l, 4, y, hex(0x3a2f3f));
        y += line_h;
    }
    return captioned_stack({{"font at 1x", one}, {"font at 2x", scaled(one, 2)}});
}

}  // namespace kumiro::art
