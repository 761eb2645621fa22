// The townsfolk: the wardrobe that dresses passers-by ("sprites/people_parts.*"), the people
// file ("sprites/people.json") and one sheet per kind ("sprites/people_{kind}.*"), all drawn
// by one figure builder, plus previews to look at.
#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "art/kit/picture.hpp"
#include "art/kit/sheet.hpp"
#include "art/people/kinds.hpp"
#include "art/people/parts.hpp"
#include "art/people/preview.hpp"
#include "art/preview.hpp"
#include "art/subjects.hpp"

namespace kumiro::art {

namespace {

using namespace people;
using nlohmann::json;

// A full-colour picture as indices of its own palette.
Canvas indexed(const Picture& p, Inks& ink) {
    // Each kind passes one Inks to all of its frames, so the indices written here come from a
    // single palette that grows across the whole sheet.
    Canvas c(p.width, p.height);
    for (std::int32_t y = 0; y < p.height; ++y)
        for (std::int32_t x = 0; x < p.width; ++x) {
            const Rgba v = p.get(x, y);
            // Any nonzero alpha gets an index, so half-transparent pixels count as drawn. Fully
            // transparent pixels are never set.
            if (v.a) c.set(x, y, ink(v));
        }
    return c;
}

// Scans rows from the top. The first row holding any non-transparent pixel sets the height,
// counted down to anchor_y inclusive, so a top pixel 30 rows above anchor_y gives 31. A fully
// transparent picture gives 0.
std::int32_t figure_height(const Picture& p) {
    for (std::int32_t y = 0; y < p.height; ++y)
        for (std::int32_t x = 0; x < p.width; ++x)
            if (p.get(x, y).a) return anchor_y - y + 1;
    return 0;
}

// Keeps the steps in the order given; `loop` decides whether the animation repeats.
SheetAnim steps(std::initializer_list<std::pair<const char*, std::uint32_t>> list, bool loop) {
    SheetAnim a;
    for (const auto& [f, ms] : list) a.steps.push_back({f, ms});
    a.loop = loop;
    return a;
}

std::map<std::string, SheetAnim> kind_anims(const KindArt& k) {
    std::map<std::string, SheetAnim> out;
    // Every kind gets this idle loop: 4510 ms of standing and breathing (1100 + 800 + 1000 + 110 +
    // 700 + 800), with one 110 ms blink in the middle.
    out["stand"] = steps({{"stand", 1100}, {"stand1", 800}, {"stand", 1000}, {"blink", 110}, {"stand", 700},
                          {"stand1", 800}},
                         true);
    // Only the act names tested below get an animation; any other name in k.acts is skipped
    // without error. Of the one-shot acts, bow, sneeze and back_stretch end on stand, phone_bow
    // ends on its own first frame, and hop_wave borrows and ends on the wave frames.
    for (const std::string& act : k.acts) {
        if (act == "wave") out[act] = steps({{"wave0", 180}, {"wave1", 180}}, true);
        else if (act == "bow") out[act] = steps({{"bow0", 180}, {"bow1", 700}, {"bow0", 220}, {"stand", 150}}, false);
        else if (act == "hop_wave")
            out[act] = steps({{"hop_wave0", 110}, {"hop_wave1", 170}, {"hop_wave2", 170}, {"hop_wave0", 110},
                              {"wave0", 190}, {"wave1", 190}, {"wave0", 190}},
                             false);
        else if (act == "photo") out[act] = steps({{"photo0", 450}, {"photo1", 140}, {"photo0", 500}}, true);
        else if (act == "phone_bow")
            out[act] = steps({{"phone_bow0", 600}, {"phone_bow1", 350}, {"phone_bow0", 300}, {"phone_bow1", 350},
                              {"phone_bow0", 500}, {"phone_bow1", 350}, {"phone_bow0", 600}},
                             false);
        else if (act == "phone_look")
            out[act] = steps({{"phone_look0", 900}, {"phone_look1", 120}, {"phone_look0", 600}, {"phone_look1", 120}},
                             true);
        else if (act == "sneeze") out[act] = steps({{"sneeze0", 550}, {"sneeze1", 350}, {"stand", 250}}, false);
        else if (act == "back_stretch")
            out[act] = steps({{"back_stretch0", 400}, {"back_stretch1", 900}, {"back_stretch0", 300}, {"stand", 200}},
                             false);
        else if (act == "beckon") out[act] = steps({{"beckon0", 260}, {"beckon1", 260}}, true);
        else if (act == "pet_low") out[act] = steps({{"pet_low0", 300}, {"pet_low1", 300}}, true);
        else if (act == "pet_high") out[act] = steps({{"pet_high0", 300}, {"pet_high1", 300}}, true);
        else if (act == "tug") out[act] = steps({{"tug0", 200}, {"tug1", 200}}, true);
        else if (act == "talk")
            out[act] = steps({{"talk0", 260}, {"talk1", 220}, {"talk0", 200}, {"talk1", 320}}, true);
    }
    return out;
}

// Builds one kind's entry in people.json. `height` is the value make_people measured on the kind's
// stand frame.
json kind_json(const KindArt& k, std::int32_t height) {
    json j;
    j["name"] = k.name;
    j["named"] = k.named;
    j["mode"] = k.mode;
    j["speed"] = k.speed;
    j["step"] = k.step;
    j["height"] = height;
    j["likes"] = k.likes;
    j["kid"] = k.kid;
    j["quirks"] = k.quirks;
    json schedule = json::array();
    for (const Routine& r : k.schedule)
        schedule.push_back({{"days", r.days}, {"from", r.from}, {"to", r.to}, {"chance", r.chance}});
    j["schedule"] = schedule;
    j["pets"] = k.pets;
    j["talks"] = k.talks;
    j["dog"] = k.dog;
    j["acts"] = k.acts;
    if (k.companion) j["companion"] = *k.companion;
    // The hand points are recomputed from the pet_low0 and pet_high0 poses as rounded offsets from
    // the anchor, so the file follows any change to those poses. The "hands" object is written
    // only when at least one flag is set.
    if (k.hand_low || k.hand_high) {
        json hands = json::object();
        if (k.hand_low) {
            const P h = hand_offset(k.body, k.build, "pet_low0");
            hands["low"] = {h.x, h.y};
        }
        if (k.hand_high) {
            const P h = hand_offset(k.body, k.build, "pet_high0");
            hands["high"] = {h.x, h.y};
        }
        j["hands"] = hands;
    }
    // "template" is true exactly when the kind has a rig; in that case the rig name is written
    // below as well.
    j["template"] = k.rig.has_value();
    if (k.palette)
        j["palette"] = {{"age", k.palette->age},     {"female", k.palette->female}, {"dress", k.palette->dress},
                        {"sport", k.palette->sport}, {"suit", k.palette->suit}};
    if (k.label) j["label"] = *k.label;
    if (k.rig) j["rig"] = std::string(rig_name(*k.rig));
    if (!k.wear.empty()) {
        json wear = json::object();
        // A slot with exactly one choice is written as that piece's bare name. A slot with several
        // choices, or none, becomes an object mapping piece name to weight.
        for (const auto& [slot_name, weights] : k.wear) {
            if (weights.size() == 1) {
                wear[slot_name] = weights.front().first;
            } else {
                json w = json::object();
                for (const auto& [piece, weight] : weights) w[piece] = weight;
                wear[slot_name] = w;
            }
        }
        j["wear"] = wear;
    }
    j["weight"] = k.weight;
    return j;
}

// Errors from building the document or rendering the atlas are prefixed with "people parts: ". In
// both of those cases nothing is written, and a failed PNG write returns before the JSON is
// attempted.
Made write_parts(const Output& out, const Parts& parts) {
    auto doc = wardrobe_json(parts.wardrobe);
    if (!doc) return std::unexpected("people parts: " + doc.error());
    auto picture = render(parts.atlas, part_inks().ink.palette("people_parts"));
    if (!picture) return std::unexpected("people parts: " + picture.error());
    if (auto ok = write_png(out.assets / "sprites" / "people_parts.png", *picture); !ok) return ok;
    // Compact: the rule tables are long.
    const std::string text = doc->dump() + "\n";
    return write_file(out.assets / "sprites" / "people_parts.json",
                      std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace

// Stops at the first failure. Sheets already written for earlier kinds stay on disk, but
// people.json and the people previews are written only after every kind has succeeded.
Made make_people(const Output& out) {
    auto parts = build_parts();
    if (!parts) return std::unexpected(parts.error());
    if (auto ok = write_parts(out, *parts); !ok) return ok;

    json list = json::array();
    for (const KindArt& k : kinds()) {
        // Each frame fills one whole cell and is described by a single piece covering that cell.
        SheetSpec plan;
        plan.name = "people_" + k.name;
        plan.size = {cell_w, cell_h};
        plan.anchor = {anchor_x, anchor_y};
        Inks ink;
        std::int32_t height = 0;
        for (const std::string& frame : kind_frames(k)) {
            const Picture pic = kind_frame(k, frame);
            // The height reported in people.json comes from the stand frame alone; a kind with no
            // stand frame keeps 0.
            if (frame == "stand") height = figure_height(pic);
            plan.frames.push_back({frame, indexed(pic, ink)});
            plan.parts[frame] = {SheetPiece{12, frame, 0, 0, cell_w, cell_h, 0, 0}};
        }
        // Sheet pixels are byte-sized indices, so all of one kind's frames together may use at
        // most 256 colours. The check runs once, after every frame has been indexed.
        if (ink.size() > 256) return std::unexpected(fmt::format("people_{}: too many colours", k.name));
        plan.anims = kind_anims(k);
        auto packed = pack_sheet(plan, 512);
        if (!packed) return std::unexpected(packed.error());
        const std::vector<art::Palette> palettes = {ink.palette("people")};
        if (auto ok = write_sheet(out.assets, plan, *packed, palettes); !ok) return ok;
        if (auto ok = write_sheet_previews(out.preview / "people", plan, *packed, palettes); !ok) return ok;
        list.push_back(kind_json(k, height));
    }
    if (auto ok = write_json(out.assets / "sprites" / "people.json", json{{"kinds", list}}); !ok) return ok;
    return write_people_previews(out.preview / "people", out.assets, *parts);
}

}  // namespace kumiro::art
