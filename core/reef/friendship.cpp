// A reef friend's look in the saved circle, reading it back with its species, the names reef
// friends are given, and the colour blend the album picture uses.
#include "core/reef/friendship.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/draw.hpp"

namespace kumiro::reef {

using kumiro::read_value;

namespace {

constexpr std::string_view names[] = {
    "Pip",    "Nori",   "Coral", "Miso",  "Kai",      "Opal",   "Pebble", "Bubbles",
    "Marlo",  "Juno",   "Wren",  "Tofu",  "Sora",     "Kiko",   "Umi",    "Luma",
    "Finn",   "Pico",   "Suki",  "Biscuit", "Dot",    "Ziggy",  "Mango",  "Peach",
    "Sprout", "Noodle", "Olive", "Basil", "Fig",      "Cosmo",  "Lulu",   "Taro",
    "Momo",   "Yuzu",   "Squiggle", "Button", "Poppy", "Clove", "Indigo", "Saffron",
};

// The kind as `Kind::save` writes it, fields in its own order, when it is a kind at all: a
// look holds the kind as a plain value, which keeps no field order of its own.
OrderedJson kind_json(const Json& kind) {
    if (const auto loaded = Kind::load(kind)) return loaded->save();
    return OrderedJson(kind);
}

}  // namespace

// ---- the look ----

OrderedJson look_json(const Look& look) {
    OrderedJson colors = OrderedJson::array();
    for (const Rgb& c : look.colors) colors.push_back(OrderedJson::array({c.red, c.green, c.blue}));
    OrderedJson out = OrderedJson::object();
    out["kind"] = kind_json(look.kind);
    out["plan"] = look.plan ? OrderedJson(plan_name(*look.plan)) : OrderedJson(nullptr);
    out["outfit"] = outfit_json(look.outfit);
    out["colors"] = std::move(colors);
    return out;
}

Checked read_value(const Json& v, Look& out) {
    if (auto ok = expect_object(v, "struct Look"); !ok) return ok;
    const auto kind = v.find("kind");
    if (kind == v.end()) return std::unexpected(FieldError{"missing field `kind`", &v});
    std::optional<std::string> plan;
    std::array<std::array<std::uint8_t, 3>, 5> colors{};
    const Checked ok = read_fields(v, optional("plan", plan), required("outfit", out.outfit),
                                   required("colors", colors));
    if (!ok) return ok;
    out.plan.reset();
    if (plan) {
        out.plan = plan_from_name(*plan);
        if (!out.plan) return std::unexpected(invalid_value(v["plan"], "a critter plan or null"));
    }
    out.kind = *kind;
    for (std::size_t i = 0; i < colors.size(); ++i)
        out.colors[i] = Rgb{colors[i][0], colors[i][1], colors[i][2]};
    return ok;
}

std::optional<Remembered> remember(const Friend& friend_) {
    Look look;
    if (!read_value(Json(friend_.look), look)) return std::nullopt;
    auto kind = Kind::load(look.kind);
    if (!kind) return std::nullopt;
    return Remembered{std::move(look), std::make_shared<const Kind>(std::move(*kind))};
}

// ---- names and colours ----

std::span<const std::string_view> reef_names() { return names; }

Rgb mix(Rgb a, Rgb b, double t) {
    const auto channel = [t](std::uint8_t from, std::uint8_t to) {
        const double value = from + (double(to) - from) * t;
        // A fraction that is not a number keeps the first colour rather than any byte at all.
        if (std::isnan(value)) return from;
        return byte_of(value);
    };
    return {channel(a.red, b.red), channel(a.green, b.green), channel(a.blue, b.blue)};
}

}  // namespace kumiro::reef
