/*
 * Turns a sheet plan into an atlas and its description. pack_sheet checks names, packs the frame
 * sizes and stamps each frame's art into one indexed canvas. sheet_json describes the result, and
 * write_sheet renders the atlas through each palette to PNG before writing the JSON last. Box i of
 * the layout belongs to frame i of plan.frames, and both later functions rely on that.
 */
#include "art/kit/sheet.hpp"

#include <fmt/format.h>

#include <set>

#include "art/kit/picture.hpp"

namespace kumiro::art {

std::expected<PackedSheet, std::string> pack_sheet(const SheetSpec& plan, std::int32_t max_width) {
    // The set catches duplicate frame names and answers the later lookups for animation steps and
    // parts. Every check runs before packing.
    std::set<std::string> names;
    std::vector<Box> sizes;
    for (const SheetFrame& f : plan.frames) {
        if (!names.insert(f.name).second)
            return std::unexpected(
                fmt::format("sheet {}: frame {} appears twice", plan.name, f.name));
        sizes.push_back(Box{0, 0, f.art.width, f.art.height});
    }
    for (const auto& [anim, a] : plan.anims)
        for (const SheetStep& s : a.steps)
            if (!names.contains(s.frame))
                return std::unexpected(fmt::format("sheet {}: animation {} names unknown frame {}",
                                                   plan.name, anim, s.frame));
    for (const auto& [frame, pieces] : plan.parts) {
        if (!names.contains(frame))
            return std::unexpected(
                fmt::format("sheet {}: parts for unknown frame {}", plan.name, frame));
        for (const SheetPiece& p : pieces)
            if (!names.contains(p.source))
                return std::unexpected(
                    fmt::format("sheet {}: part of {} takes pixels from unknown frame {}",
                                plan.name, frame, p.source));
    }
    // sizes follows frame order, and the stamping loop reads boxes by the same index.
    auto layout = pack(sizes, max_width, 1);
    if (!layout) return std::unexpected(fmt::format("sheet {}: {}", plan.name, layout.error()));
    PackedSheet out{*layout, Canvas(layout->width, layout->height)};
    for (std::size_t i = 0; i < plan.frames.size(); ++i)
        stamp(out.atlas, plan.frames[i].art, out.layout.boxes[i].x, out.layout.boxes[i].y);
    return out;
}

nlohmann::json sheet_json(const SheetSpec& plan, const PackedSheet& packed,
                          const std::string& image) {
    using nlohmann::json;
    json frames = json::object();
    // Maps each frame to its atlas box so that parts given relative to a source frame can be
    // written in picture coordinates.
    std::map<std::string, Box> where;
    for (std::size_t i = 0; i < plan.frames.size(); ++i) {
        const Box& b = packed.layout.boxes[i];
        where[plan.frames[i].name] = b;
        frames[plan.frames[i].name] = {{"x", b.x}, {"y", b.y}, {"w", b.w}, {"h", b.h}};
    }
    json anims = json::object();
    for (const auto& [name, a] : plan.anims) {
        json steps = json::array();
        for (const SheetStep& s : a.steps) steps.push_back({{"frame", s.frame}, {"ms", s.ms}});
        anims[name] = {{"steps", steps}, {"loop", a.loop}};
    }
    json doc = {{"name", plan.name},
                {"image", image},
                {"size", {plan.size[0], plan.size[1]}},
                {"anchor", {plan.anchor[0], plan.anchor[1]}},
                {"frames", frames},
                {"anims", anims}};
    // The "parts" key appears only when the plan has parts.
    if (!plan.parts.empty()) {
        json parts = json::object();
        for (const auto& [frame, pieces] : plan.parts) {
            json list = json::array();
            for (const SheetPiece& p : pieces) {
                // A source frame at box (50, 10) with sx = 3 and sy = 4 is written as 53, 14.
                // Plans that passed pack_sheet name only known sources.
                const Box& src = where.at(p.source);
                list.push_back({p.slot, src.x + p.sx, src.y + p.sy, p.w, p.h, p.dx, p.dy});
            }
            parts[frame] = list;
        }
        doc["parts"] = parts;
    }
    return doc;
}

std::expected<void, std::string> write_json(const std::filesystem::path& path,
                                            const nlohmann::json& doc) {
    // dump(2) gives a two-space indent; keys come out sorted because nlohmann::json objects are
    // ordered maps.
    const std::string text = doc.dump(2) + "\n";
    return write_file(path,
                      std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::expected<void, std::string> write_sheet(const std::filesystem::path& assets,
                                             const SheetSpec& plan, const PackedSheet& packed,
                                             const std::vector<Palette>& palettes) {
    if (palettes.empty()) return std::unexpected(fmt::format("sheet {}: no palette", plan.name));
    // With one palette the picture is "{name}.png"; with several, each gets
    // "{name}_{palette}.png".
    const bool per_palette = palettes.size() > 1;
    auto picture_name = [&](const Palette& p) {
        return per_palette ? fmt::format("{}_{}.png", plan.name, p.name) : plan.name + ".png";
    };
    for (const Palette& p : palettes) {
        auto picture = render(packed.atlas, p);
        if (!picture)
            return std::unexpected(fmt::format("sheet {}: {}", plan.name, picture.error()));
        // The first failing palette stops the loop. Pictures already written stay, and no JSON is
        // written.
        if (auto ok = write_png(assets / "sprites" / picture_name(p), *picture); !ok) return ok;
    }
    // The JSON names the first palette's picture.
    return write_json(assets / "sprites" / (plan.name + ".json"),
                      sheet_json(plan, packed, picture_name(palettes.front())));
}

}  // namespace kumiro::art
