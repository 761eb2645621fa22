/*
 * Builds preview pictures for packed sprite sheets. Each sheet's atlas is rendered with a palette,
 * each frame's box is cut out and scaled by `zoom`, and the captioned tiles are packed into rows
 * on `preview_paper`. `write_sheet_previews` runs this once per palette for contact sheets and
 * once per animation for strips, and writes each result through `write_preview`. `captioned_stack`
 * stacks pictures vertically under their captions; `font_preview` uses it to show a block of
 * sample text at 1x, 2x and 3x.
 */
#include "art/preview.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "art/font/font.hpp"

namespace kumiro::art {

namespace {
// Every frame tile is enlarged by `zoom`, and `margin` is both the gap between tiles and the
// border around the whole picture.
constexpr std::int32_t zoom = 3;
constexpr std::int32_t margin = 6;

// One frame cut out of the sheet's rendered picture.
Picture frame_picture(const Box& b, const std::expected<Picture, std::string>& atlas) {
    // The result always has the box's size. If rendering the atlas failed, the picture is returned
    // as constructed, so layout still works. The box must lie inside the rendered atlas.
    Picture one(b.w, b.h);
    if (!atlas) return one;
    for (std::int32_t y = 0; y < b.h; ++y)
        for (std::int32_t x = 0; x < b.w; ++x) one.set(x, y, atlas->get(b.x + x, b.y + y));
    return one;
}

// Lays tiles in rows no wider than `max_width`, each with a caption beneath.
Picture tile(const std::vector<std::pair<std::string, Picture>>& tiles, std::int32_t max_width) {
    // A tile's footprint is the wider of picture and caption plus a right margin. Its height is
    // the picture, a 3-pixel gap, one caption line and a bottom margin. Example: a 48x30 picture
    // with a 20-pixel caption takes 54 x (30 + font_height + 3 + 6).
    std::vector<Box> sizes;
    for (const auto& [caption, p] : tiles)
        sizes.push_back(Box{0, 0, std::max(p.width, text_width(caption)) + margin,
                            p.height + font_height + 3 + margin});
    // Keep the given order: pack rows by hand instead of tallest first.
    std::int32_t x = margin, y = margin, row_h = 0, width = 0;
    std::vector<Box> at;
    for (const Box& s : sizes) {
        // Wraps only when the row already holds a tile (`x > margin`), so a tile wider than
        // `max_width` gets a row of its own. The new row starts below the tallest tile of the
        // previous one.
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
    // The canvas spans the rightmost tile edge and the bottom of the last row, plus one margin
    // each. With no tiles it is 6x12 of plain paper.
    Picture out(width + margin, y + row_h + margin, preview_paper);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        // The caption sits 3 pixels under the picture, matching the 3 counted in the tile height
        // above.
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
    // The atlas is rendered once and every frame is cut from it. Frame i of the plan uses box i of
    // the packed layout, so both must list frames in the same order.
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
    // An unknown animation name gives a 1x1 picture rather than an error.
    const auto found = plan.anims.find(anim);
    if (found == plan.anims.end()) return Picture(1, 1);
    // Each step finds its frame by name: a name shared by several frames adds one tile per match,
    // and an unmatched name adds none. Captions read like "walk1 120ms".
    for (const SheetStep& step : found->second.steps)
        for (std::size_t i = 0; i < plan.frames.size(); ++i)
            if (plan.frames[i].name == step.frame)
                tiles.emplace_back(fmt::format("{} {}ms", step.frame, step.ms),
                                   scaled(frame_picture(packed.layout.boxes[i], atlas), zoom));
    // The very wide row limit keeps all steps on one row unless their tiles together exceed it.
    return tile(tiles, 100000);
}

Made write_sheet_previews(const std::filesystem::path& folder, const SheetSpec& plan,
                          const PackedSheet& packed, const std::vector<Palette>& palettes) {
    // Writes stop at the first result that tests false, and that result is returned. Otherwise a
    // default-constructed Made is returned.
    for (const Palette& p : palettes)
        if (auto ok = write_preview(folder / fmt::format("{}_{}.png", plan.name, p.name),
                                    contact_sheet(plan, packed, p));
            !ok)
            return ok;
    // Strips always use the first palette. An animation "walk" on plan "crab" is written as
    // crab_anim_walk.png.
    for (const auto& [anim, a] : plan.anims)
        if (auto ok = write_preview(folder / fmt::format("{}_anim_{}.png", plan.name, anim),
                                    anim_strip(plan, packed, palettes.front(), anim));
            !ok)
            return ok;
    return {};
}

Picture captioned_stack(const std::vector<std::pair<std::string, Picture>>& items) {
    // Height starts at the top margin. Each item adds a caption line, a 3-pixel gap, its picture
    // and a margin, so two 10x10 items give 6 + 2 x (font_height + 19). Width is the widest
    // picture or caption, with a margin added on each side below.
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
    // Printable ASCII from 32 to 126, 95 characters, split into lines of 48 and 47.
    for (char c = 32; c < 127; ++c) ascii += c;
    const std::vector<std::string> lines = {
        ascii.substr(0, 48),
        ascii.substr(48),
        "\u2665 \u2661 \u00b7 \u2026 \u2039 \u203a \u21e7 \u00d7 \u2212",
        "Kumiro's Street \u00b7 town: 18:36 dusk fri \u00b7 wind 0.4 \u00b7 3 leaves",
        "New friend: Hana, a student \u2665  Call a friend\u2026  \u21e7+T  \u2039 prev  next "
        "\u203a",
        "Quick brown fox jumps over the lazy dog? 0123456789 (1 \u00d7 2 \u2212 3 = -1)",
        "Chlo\u00e9 Zo\u00eb S\u00f8ren Fran\u00e7ois \u00c5sa \u00c9lodie \u00d6zg\u00fcr "
        "\u0141ukasz \u017dofia \u0160\u0165astn\u00fd Ji\u0159\u00ed \u011eulay \u0130pek",
        "\u00c0\u00c1\u00c2\u00c3\u00c4\u00c5\u00c6\u00c7\u00c8\u00c9\u00ca\u00cb"
        "\u00cc\u00cd\u00ce\u00cf\u00d0\u00d1\u00d2\u00d3\u00d4\u00d5\u00d6\u00d8"
        "\u00d9\u00da\u00db\u00dc\u00dd\u00de\u00df \u00e0\u00e1\u00e2\u00e3\u00e4"
        "\u00e5\u00e6\u00e7\u00e8\u00e9\u00ea\u00eb\u00ec\u00ed\u00ee\u00ef\u00f0"
        "\u00f1\u00f2\u00f3\u00f4\u00f5\u00f6\u00f8\u00f9\u00fa\u00fb\u00fc\u00fd"
        "\u00fe\u00ff \u00a1\u00bf\u00ab\u00bb\u00b0\u00a3\u20ac",
        "\u0100\u0101\u0102\u0103\u0104\u0105\u0106\u0107\u010c\u010d\u010e\u010f"
        "\u0110\u0111\u0118\u0119\u011a\u011b\u011e\u011f\u0122\u0123\u0124\u0125"
        "\u0127\u0130\u0131\u0132\u0133\u0134\u0135\u0136\u0137\u013d\u013e\u0141"
        "\u0142\u0143\u0144\u0147\u0148\u014a\u014b\u0150\u0151\u0152\u0153\u0158"
        "\u0159\u015a\u015b\u015e\u015f\u0160\u0161\u0162\u0163\u0164\u0165\u016e"
        "\u016f\u0170\u0171\u0172\u0173\u0178\u0179\u017a\u017b\u017c\u017d\u017e",
        "\u0391\u03b8\u03ae\u03bd\u03b1 \u0386\u03bd\u03bd\u03b1 \u0395\u03bb\u03ad"
        "\u03bd\u03b7 \u039d\u03af\u03ba\u03bf\u03c2 \u03a9\u03c1\u03b1\u03af\u03bf"
        "\u03c2 \u03b1\u03b2\u03b3\u03b4\u03b5\u03b6\u03b7\u03b8\u03b9\u03ba\u03bb"
        "\u03bc\u03bd\u03be\u03bf\u03c0\u03c1\u03c3\u03c4\u03c5\u03c6\u03c7\u03c8"
        "\u03c9 \u0393\u0394\u0398\u039b\u039e\u03a0\u03a3\u03a6\u03a8\u03a9",
        "\u041d\u0430\u0442\u0430\u0448\u0430 \u0401\u0436\u0438\u043a \u0419\u043e\u0433"
        "\u0443\u0440\u0442 \u0416\u0435\u043d\u044f \u042e\u043b\u044f \u0410\u0411"
        "\u0412\u0413\u0414\u0415\u0416\u0417\u0418\u0419\u041a\u041b\u041c\u041d\u041e"
        "\u041f\u0420\u0421\u0422\u0423\u0424\u0425\u0426\u0427\u0428\u0429\u042a\u042b"
        "\u042c\u042d\u042e\u042f",
        "\u0430\u0431\u0432\u0433\u0434\u0435\u0436\u0437\u0438\u0439\u043a\u043b\u043c"
        "\u043d\u043e\u043f\u0440\u0441\u0442\u0443\u0444\u0445\u0446\u0447\u0448\u0449"
        "\u044a\u044b\u044c\u044d\u044e\u044f\u0451 \u0404\u0454\u0406\u0456\u0407\u0457"
        "\u0490\u0491\u040e\u045e",
        "\u3086\u306a \u3055\u304f\u3089 \u5c0f\u6625 \u30e6\u30ca \u30b5\u30af\u30e9 "
        "\u3072\u307e\u308f\u308a \u6625\u590f\u79cb\u51ac \u732b\u306e\u753a "
        "Kumiro\u3068\u53cb\u3060\u3061 (\u0b85 \u0995 \u1200 \u0e40\u0e32 \u2603)",
    };
    std::int32_t width = 0;
    for (const auto& l : lines) width = std::max(width, text_width(l));
    const std::int32_t line_h = font_height + 3;
    // The height holds every line twice plus a 4-pixel border top and bottom, because the whole
    // block is drawn twice with different ink and paper.
    Picture one(width + 8, std::int32_t(lines.size()) * line_h * 2 + 8, preview_paper);
    std::int32_t y = 4;
    for (const auto& l : lines) {
        write_text(one, l, 4, y, preview_ink);
        y += line_h;
    }
    // Everything from the end of the first block downward gets a light fill. The second copy then
    // starts 2 pixels lower in dark ink, ending at 6 + 2 x lines x line_h, inside the height.
    fill(one, 0, y, one.width, one.height - y, hex(0xf2ecd9));
    y += 2;
    for (const auto& l : lines) {
        write_text(one, l, 4, y, hex(0x3a2f3f));
        y += line_h;
    }
    // The same two-toned block at three integer scales, each under its caption.
    return captioned_stack(
        {{"font at 1x", one}, {"font at 2x", scaled(one, 2)}, {"font at 3x", scaled(one, 3)}});
}

}  // namespace kumiro::art
