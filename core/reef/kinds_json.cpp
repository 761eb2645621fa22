// A species in a friend's saved look: written in a fixed field order, read back strictly.
#include <algorithm>
#include <exception>

#include "core/reef/kinds.hpp"

namespace kumiro::reef {

using kumiro::read_value;
// These declarations, together with the using line, make this namespace's overloads visible next
// to the kumiro ones. Declaring read_value here would otherwise hide the outer overloads that read
// strings, arrays and numbers.
Checked read_value(const Json& v, Temper& out);
Checked read_value(const Json& v, Kind& out);

namespace {

// Written as three numbers in red, green, blue order.
OrderedJson color_json(const Rgb& color) {
    return OrderedJson::array({color.red, color.green, color.blue});
}

// OrderedJson keeps insertion order, so the fields are written in exactly this order.
OrderedJson temper_json(const Temper& temper) {
    OrderedJson out = OrderedJson::object();
    out["schools"] = temper.schools;
    out["curious"] = temper.curious;
    out["shy"] = temper.shy;
    out["territorial"] = temper.territorial;
    out["grazer"] = temper.grazer;
    out["percher"] = temper.percher;
    out["puffs"] = temper.puffs;
    out["nocturnal"] = temper.nocturnal;
    out["speed"] = temper.speed;
    return out;
}

// `out` is written only after all three channels have been read, so a failed read leaves it
// untouched.
Checked read_rgb(const Json& v, Rgb& out) {
    std::array<std::uint8_t, 3> channels{};
    if (auto ok = read_value(v, channels); !ok) return ok;
    out = Rgb{channels[0], channels[1], channels[2]};
    return {};
}

}  // namespace

// Each wear slot becomes a list of [piece, weight] pairs, and an absent marvel is written as null.
OrderedJson Kind::save() const {
    OrderedJson wear_out = OrderedJson::object();
    for (const auto& [slot, pieces] : wear) {
        OrderedJson list = OrderedJson::array();
        for (const auto& [piece, weight] : pieces)
            list.push_back(OrderedJson::array({piece, weight}));
        wear_out[slot] = std::move(list);
    }
    OrderedJson colors_out = OrderedJson::array();
    for (const Rgb& color : colors) colors_out.push_back(color_json(color));

    OrderedJson out = OrderedJson::object();
    out["name"] = name;
    out["family"] = family_name(family);
    out["rig"] = rig;
    out["wear"] = std::move(wear_out);
    out["colors"] = std::move(colors_out);
    out["temper"] = temper_json(temper);
    out["marvel"] = marvel ? OrderedJson(marvel_name(*marvel)) : OrderedJson(nullptr);
    out["new"] = is_new;
    return out;
}

// All nine fields are required. The numbers are read as they stand, with no range check.
Checked read_value(const Json& v, Temper& out) {
    return read_record(v, "struct Temper", required("schools", out.schools),
                       required("curious", out.curious), required("shy", out.shy),
                       required("territorial", out.territorial), required("grazer", out.grazer),
                       required("percher", out.percher), required("puffs", out.puffs),
                       required("nocturnal", out.nocturnal), required("speed", out.speed));
}

// Fields are read in this order: name, family, rig and wear, then colours, then temper, marvel and
// new, and only then are the family and rig names checked. A type error therefore reports before
// an unknown name does. On failure `out` can be left partly filled.
Checked read_value(const Json& v, Kind& out) {
    if (auto ok = expect_object(v, "struct Saved"); !ok) return ok;
    std::string family;
    std::string rig;
    if (auto ok = read_fields(v, required("name", out.name), required("family", family),
                              required("rig", rig), required("wear", out.wear));
        !ok)
        return ok;

    const auto colors = v.find("colors");
    // The colours are read by hand so that a wrong count reports the actual length it found.
    if (colors == v.end()) return std::unexpected(FieldError{"missing field `colors`", &v});
    if (!colors->is_array()) return std::unexpected(invalid_type(*colors, "an array of length 4"));
    if (colors->size() != out.colors.size())
        return std::unexpected(invalid_length(*colors, colors->size(), "an array of length 4"));
    for (std::size_t i = 0; i < out.colors.size(); ++i)
        if (auto read = read_rgb((*colors)[i], out.colors[i]); !read) return read;

    std::optional<std::string> marvel;
    if (auto ok = read_fields(v, required("temper", out.temper), optional("marvel", marvel),
                              required("new", out.is_new));
        !ok)
        return ok;

    // An unknown family or rig reports against the offending field's node, not the whole record.
    const auto known_family = family_from_name(family);
    if (!known_family) return std::unexpected(invalid_value(v["family"], "a reef family"));
    out.family = *known_family;
    // Only the fixed rig names are drawn: anything else would find no body to wear.
    if (std::ranges::find(rig_names, rig) == rig_names.end())
        return std::unexpected(invalid_value(v["rig"], "one of the reef's rigs"));
    out.rig = rig;
    // Cleared first, so a Kind that is read into twice does not keep an old marvel when the record
    // has none.
    out.marvel.reset();
    if (marvel) {
        static constexpr std::array<Marvel, 3> marvels{Marvel::Glowing, Marvel::Golden,
                                                       Marvel::Ghost};
        const auto found =
            std::ranges::find_if(marvels, [&](Marvel m) { return marvel_name(m) == *marvel; });
        if (found == marvels.end())
            return std::unexpected(invalid_value(v["marvel"], "a marvel or null"));
        out.marvel = *found;
    }
    return {};
}

std::optional<Kind> Kind::load(const Json& saved) {
    try {
        Kind kind;
        // Any read failure, from a type error to an unknown rig, gives nothing. The partly filled
        // Kind is discarded.
        if (!read_value(saved, kind)) return std::nullopt;
        return kind;
    } catch (const std::exception&) {
        return std::nullopt;  // only running out of memory gets here
    }
}

}  // namespace kumiro::reef
