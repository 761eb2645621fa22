/*
 * Reads the people file into `Kind` records through the strict record reader, with the `wear` map
 * read by hand because its slots take two shapes. It then checks the kinds and loads each one's
 * sprite sheet. `resolve_kinds` sets the order: `check_people` runs on the whole list, then for
 * each kind in file order the loader reads its sheet, `check_sheet` validates it and the sheet's
 * image is registered. `hex` and `colour_of` turn six-digit colour strings into colours packed
 * with red in the lowest byte.
 */
#include "core/street/people.hpp"

#include <algorithm>
#include <fmt/format.h>

namespace kumiro::street {

// A linear search for an exact match; an empty list gives false.
bool Kind::can(const std::vector<std::string>& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// All four fields are required; none falls back to the defaults in `Slot`.
Checked read_value(const Json& v, Slot& out) {
    return read_record(v, "struct Slot", required("days", out.days), required("from", out.from),
                       required("to", out.to), required("chance", out.chance));
}

// Every field is required, so a "palette" object must spell out all five even though `Profile` has
// defaults.
Checked read_value(const Json& v, Profile& out) {
    return read_record(v, "struct Profile", required("age", out.age),
                       required("female", out.female), required("dress", out.dress),
                       required("sport", out.sport), required("suit", out.suit));
}

Checked read_value(const Json& v, Hands& out) {
    // Reset first, so a field left out of the object, or a null, leaves that hand empty rather
    // than keeping an earlier value.
    out = Hands{};
    if (v.is_null()) return {};  // no hands to speak of, as when the field is left out
    return read_record(v, "struct Hands", optional("low", out.low), optional("high", out.high));
}

namespace {

// One slot of a kind's `wear`: a fixed piece ("suit", weight 1) or {piece: weight}.
Checked read_wear(const Json& v, std::map<std::string, std::map<std::string, double>>& out) {
    // Anything but an object fails the whole kind.
    if (!v.is_object()) return std::unexpected(invalid_type(v, "a map"));
    // On failure, `out` keeps the slots read before the bad one.
    out.clear();
    for (const auto& [slot, item] : v.get_ref<const Json::object_t&>()) {
        std::map<std::string, double> weights;
        if (item.is_string()) {
            // The shorthand "top": "suit" becomes {"suit": 1}.
            weights.emplace(item.get<std::string>(), 1.0);
        } else if (item.is_object()) {
            // Qualified so that lookup reaches kumiro's map reader instead of stopping at this
            // namespace's `read_value` overloads.
            if (auto ok = kumiro::read_value(item, weights); !ok) return ok;
        } else {
            return std::unexpected(invalid_type(item, "a piece name or a map of piece weights"));
        }
        // Object keys are unique, so `emplace` never meets a slot already there.
        out.emplace(slot, std::move(weights));
    }
    return {};
}

}  // namespace

Checked read_value(const Json& v, Kind& out) {
    const Checked ok = read_record(
        v, "struct Kind", required("name", out.name), required("named", out.named),
        required("mode", out.mode), required("speed", out.speed), required("step", out.step),
        required("height", out.height), required("likes", out.likes), required("kid", out.kid),
        required("quirks", out.quirks), required("schedule", out.schedule),
        optional("companion", out.companion), required("pets", out.pets),
        required("talks", out.talks), required("dog", out.dog), required("acts", out.acts),
        optional("hands", out.hands), optional("template", out.templated),
        optional("palette", out.palette), optional("label", out.label), optional("rig", out.rig),
        optional("weight", out.weight));
    // When the record fails, `wear` is not read.
    if (!ok) return ok;
    // With no "wear" key, `out.wear` is left as it was.
    if (const auto it = v.find("wear"); it != v.end()) return read_wear(*it, out.wear);
    return {};
}

Checked read_value(const Json& v, PeopleMeta& out) {
    return read_record(v, "struct PeopleMeta", required("kinds", out.kinds));
}

std::expected<PeopleMeta, std::string> PeopleMeta::from_json(std::string_view text) {
    auto people = read_json<PeopleMeta>(text);
    // The prefix is added here, so callers get "people.json: " and the reader's message.
    if (!people) return std::unexpected("people.json: " + people.error());
    return people;
}

std::expected<void, std::string> check_people(const PeopleMeta& people) {
    const auto fail = [](std::string message) {
        return std::expected<void, std::string>(std::unexpected("people.json: " + message));
    };
    for (std::size_t k = 0; k < people.kinds.size(); ++k) {
        const Kind& kind = people.kinds[k];
        // Each kind is compared only with those before it, so a repeat is reported at its second
        // appearance.
        for (std::size_t j = 0; j < k; ++j)
            if (people.kinds[j].name == kind.name)
                return fail(fmt::format("kind `{}` is listed twice", kind.name));
        // The walk cycle advances a frame every `step` pixels; a person who never moves
        // would never leave the street.
        const std::pair<const char*, double> positive[] = {
            {"speed", kind.speed}, {"step", kind.step}, {"height", kind.height}};
        // `!(value > 0)` also rejects NaN, which `value <= 0` would let through; zero and
        // negatives fail too.
        for (const auto& [field, value] : positive)
            if (!(value > 0))
                return fail(fmt::format("`{}` of kind `{}` must be above 0, not {}", field,
                                        kind.name, value));
        if (kind.companion) {
            // Any kind in the list satisfies this, the kind itself included.
            const bool known =
                std::any_of(people.kinds.begin(), people.kinds.end(),
                            [&](const Kind& other) { return other.name == *kind.companion; });
            if (!known)
                return fail(fmt::format("companion `{}` of kind `{}` names no kind",
                                        *kind.companion, kind.name));
        }
    }
    return {};
}

std::expected<void, std::string> check_sheet(const Kind& kind, const Sheet& sheet) {
    // The path is only used in messages; `resolve_kinds` builds the same one to load the file.
    const std::string file = fmt::format("sprites/people_{}.json", kind.name);
    const auto has = [&](std::string_view name) {
        // An animation or a single frame of that name will do.
        return sheet.anims.contains(name) || sheet.frames.contains(name);
    };
    if (!has("stand"))
        return std::unexpected(fmt::format("{}: missing the `stand` animation", file));
    // Any mode other than "walk" needs the ride cycle.
    const char* cycle = kind.walks() ? "walk" : "ride";
    // The cycle must be eight named frames, "walk0" to "walk7" (or "ride0" to "ride7"); an
    // animation with that name does not count.
    for (int n = 0; n < 8; ++n) {
        const std::string frame = fmt::format("{}{}", cycle, n);
        if (!sheet.frames.contains(frame))
            return std::unexpected(fmt::format("{}: missing the frame `{}`", file, frame));
    }
    // Acts are checked before quirks; the first missing name is reported.
    for (const auto* list : {&kind.acts, &kind.quirks})
        for (const std::string& act : *list)
            if (!has(act))
                return std::unexpected(fmt::format(
                    "{}: missing the animation `{}` that kind `{}` acts", file, act, kind.name));
    return {};
}

std::expected<std::vector<KindSheet>, std::string> resolve_kinds(const PeopleMeta& people,
                                                                 const Loader& loader,
                                                                 Images& images) {
    // Runs before any sheet is loaded, so a bad people list reads no files.
    if (auto ok = check_people(people); !ok) return std::unexpected(ok.error());
    std::vector<KindSheet> sheets;
    sheets.reserve(people.kinds.size());
    for (const Kind& kind : people.kinds) {
        auto text = loader(fmt::format("sprites/people_{}.json", kind.name));
        if (!text) return std::unexpected(text.error());
        auto sheet = Sheet::from_json(*text);
        if (!sheet) return std::unexpected(sheet.error());
        // The sheet itself reads fine but may still lack a frame or act the kind needs.
        if (auto ok = check_sheet(kind, *sheet); !ok) return std::unexpected(ok.error());
        // Images registered for earlier kinds stay in `images` if a later kind fails.
        const std::uint32_t image = images.add("sprites/" + sheet->image);
        // Pushed in the order of `people.kinds`, so index k of the result belongs to kind k.
        sheets.push_back(KindSheet{std::move(*sheet), image});
    }
    return sheets;
}

std::int64_t hex(std::string_view text) {
    while (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    // Exactly six hex digits must remain; three-digit short forms return -1.
    if (text.size() != 6) return -1;
    std::int64_t value = 0;
    for (const char c : text) {
        int digit = 0;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return -1;
        // At most 0xFFFFFF after six digits, so this cannot overflow.
        value = value * 16 + digit;
    }
    // Written red first; packed red lowest, as tints travel.
    const std::int64_t red = (value >> 16) & 0xFF;
    const std::int64_t green = (value >> 8) & 0xFF;
    const std::int64_t blue = value & 0xFF;
    // "ff8000" reads as 0xFF8000: red 255, green 128, blue 0. That packs to 255 + 128·256 = 33023.
    return red | (green << 8) | (blue << 16);
}

Rgb colour_of(std::string_view text) {
    const std::int64_t packed = hex(text);
    // A malformed string gives `Rgb`'s default value.
    if (packed < 0) return Rgb{};
    // Unpacks with red lowest: 33023 gives red 255, green 128, blue 0.
    return Rgb{std::uint8_t(packed & 0xFF), std::uint8_t((packed >> 8) & 0xFF),
               std::uint8_t((packed >> 16) & 0xFF)};
}

}  // namespace kumiro::street
