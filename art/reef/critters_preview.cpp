// Previews of the critter wardrobes: every rig in every frame at 4x in several colour sets,
// every piece on its own, and the critters at 1x and 2x over the water as the reef shows them.
#include <fmt/format.h>

#include <algorithm>

#include "art/font/font.hpp"
#include "art/preview.hpp"
#include "art/reef/critters.hpp"

namespace kumiro::art::critters {
namespace {

constexpr std::int32_t gap = 6;

Rgba rgb(std::uint32_t v) { return hex(v); }

std::array<Rgba, 5> tints_of(const std::array<std::uint32_t, 4>& c) {
    return {hex(0xffffff), rgb(c[0]), rgb(c[1]), rgb(c[2]), rgb(c[3])};
}

// Pictures side by side, each with its caption beneath.
Picture row(const std::vector<std::pair<std::string, Picture>>& items) {
    std::int32_t width = gap, height = 0;
    for (const auto& [caption, p] : items) {
        width += std::max(p.width, text_width(caption)) + gap;
        height = std::max(height, p.height);
    }
    Picture out(width, height + font_height + 4, preview_paper);
    std::int32_t x = gap;
    for (const auto& [caption, p] : items) {
        blend(out, p, x, 0);
        write_text(out, caption, x, height + 2, preview_ink);
        x += std::max(p.width, text_width(caption)) + gap;
    }
    return out;
}

// A preview cell with a faint frame so the cell's extent and anchor show.
Picture on_paper(const Picture& p, const Family& f) {
    Picture out(p.width, p.height, hex(0x3a4a63));
    out.set(f.anchor[0], f.anchor[1], hex(0x6a7a93));
    blend(out, p, 0, 0);
    return out;
}

// A varied outfit for preview row `n`: each dimension steps through its choices past "none".
Choices outfit_for(const Family& f, std::size_t n) {
    Choices ch(f.dims.size(), 0);
    for (std::size_t d = 0; d < f.dims.size(); ++d) {
        const std::size_t count = f.dims[d].second.size();
        if (count > 1) ch[d] = int(1 + (n + d * 2) % (count - 1));
    }
    return ch;
}

std::string outfit_words(const Family& f, const Choices& ch) {
    std::string out;
    for (std::size_t d = 0; d < f.dims.size(); ++d)
        out += fmt::format("{}{}", d ? " " : "", f.dims[d].second[std::size_t(ch[d])]);
    return out;
}

Picture frames_sheet(const Family& f, const Built& built) {
    std::vector<std::pair<std::string, Picture>> rows;
    for (const auto& [rig, frames] : f.rigs)
        for (std::size_t n = 0; n < f.preview_colours.size(); ++n) {
            const Choices ch = outfit_for(f, n);
            std::vector<std::pair<std::string, Picture>> cells;
            for (const std::string& frame : frames)
                cells.emplace_back(frame, scaled(on_paper(dress(built, rig, frame, ch,
                                                                tints_of(f.preview_colours[n])),
                                                          f),
                                                 4));
            rows.emplace_back(fmt::format("{}: {}", rig, outfit_words(f, ch)), row(cells));
        }
    return captioned_stack(rows);
}

Picture pieces_sheet(const Family& f, const Built& built) {
    std::vector<std::pair<std::string, Picture>> rows;
    for (std::size_t d = 0; d < f.dims.size(); ++d)
        for (const auto& [rig, frames] : f.rigs) {
            std::vector<std::pair<std::string, Picture>> cells;
            for (std::size_t c = 0; c < f.dims[d].second.size(); ++c) {
                Choices ch = outfit_for(f, 0);
                ch[d] = int(c);
                cells.emplace_back(f.dims[d].second[c],
                                   scaled(on_paper(dress(built, rig, frames.front(), ch,
                                                         tints_of(f.preview_colours[d % f.preview_colours.size()])),
                                                   f),
                                          3));
            }
            rows.emplace_back(fmt::format("{} on {}", f.dims[d].first, rig), row(cells));
        }
    return captioned_stack(rows);
}

// The critters at the reef's own scale: water above a sand line at y 40, each anchor on it,
// once by day and once under the night light.
Picture in_water(const Family& f, const Built& built, Rgba light) {
    const std::int32_t ground = 44;
    std::int32_t count = 0;
    for (const auto& rf : f.rigs) count += std::int32_t(rf.second.size());
    const std::int32_t step = f.size[0] + 4;
    Picture out(step * std::min<std::int32_t>(count, 12) + 8, ground + 10 + f.size[1] - f.anchor[1]);
    for (std::int32_t y = 0; y < out.height; ++y) {
        const Rgba water = mix(hex(0x3f8fc4), hex(0x1f5d8c), double(y) / out.height);
        fill(out, 0, y, out.width, 1, multiply(y < ground ? water : hex(0xc8b48a), light));
    }
    std::int32_t i = 0;
    for (const auto& [rig, frames] : f.rigs)
        for (const std::string& frame : frames) {
            if (i >= 12) break;
            const Choices ch = outfit_for(f, std::size_t(i));
            Picture p = dress(built, rig, frame, ch,
                              tints_of(f.preview_colours[std::size_t(i) % f.preview_colours.size()]));
            for (Rgba& px : p.pixels) px = Rgba{multiply(px, light).r, multiply(px, light).g,
                                                 multiply(px, light).b, px.a};
            // Cell row ay lands one row above the ground line, as the reef draws it.
            blend(out, p, 4 + i * step, ground - f.anchor[1] - 1);
            ++i;
        }
    return out;
}

}  // namespace

Made write_previews(const std::filesystem::path& folder, const Family& f, const Built& built) {
    if (auto ok = write_preview(folder / (f.name + "_frames.png"), frames_sheet(f, built)); !ok)
        return ok;
    if (auto ok = write_preview(folder / (f.name + "_pieces.png"), pieces_sheet(f, built)); !ok)
        return ok;
    const Picture day = in_water(f, built, hex(0xffffff));
    const Picture night = in_water(f, built, Rgba{104, 128, 180, 255});
    return write_preview(folder / (f.name + "_reef.png"),
                         captioned_stack({{"1x day", day},
                                          {"1x night", night},
                                          {"2x day", scaled(day, 2)},
                                          {"3x day", scaled(day, 3)}}));
}

}  // namespace kumiro::art::critters
