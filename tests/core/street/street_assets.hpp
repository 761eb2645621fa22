/*
 * Builds a whole small street from JSON held in memory, for the scene's tests. TinyStreet keeps
 * each asset as an editable json field. files() dumps the fields to a map from path to text, lays
 * raw texts over them and then drops the missing paths. loader() serves that map, and build()
 * hands it to Street::create with a seed. build reads the fields at the moment it is called, so a
 * test edits fields first and builds after.
 */
#pragma once
// A tiny street in memory: every file the street reads, small and valid, so the scene's tests
// never depend on the shipped art. Tests change a file before building to break it.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <expected>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/scene.hpp"
#include "core/street/street.hpp"
#include "tests/support/files.hpp"

namespace kumiro::street::testing {

using nlohmann::json;

// A sheet whose frames are 16 × 16 cells in one row, anchored at the bottom middle, each
// with one piece drawn in colour slot 0 (so townsfolk figures draw something).
inline json sheet_json(const std::string& name, const std::string& image,
                       const std::vector<std::string>& frames, const json& anims = json::object()) {
    // Frame i sits at x = 16·i in one row, so the third frame starts at x 32; its parts entry is
    // keyed by the same frame name.
    json f = json::object();
    json parts = json::object();
    for (std::size_t i = 0; i < frames.size(); ++i) {
        f[frames[i]] = {{"x", 16 * int(i)}, {"y", 0}, {"w", 16}, {"h", 16}};
        parts[frames[i]] = json::array({json::array({0, 16 * int(i), 0, 4, 4, 0, 0})});
    }
    return {{"name", name}, {"image", image}, {"size", {16, 16}}, {"anchor", {8, 15}},
            {"frames", f},  {"anims", anims}, {"parts", parts}};
}

// A looping animation of one 100 ms step showing the given frame.
inline json one_step(const std::string& frame) {
    return {{"steps", json::array({{{"frame", frame}, {"ms", 100}}})}, {"loop", true}};
}

// walk0 to walk7, then stand and wave: the frames that both kind sheets carry and that the
// wardrobe rig has a rule for.
inline std::vector<std::string> walk_frames() {
    std::vector<std::string> frames;
    for (int i = 0; i < 8; ++i) frames.push_back("walk" + std::to_string(i));
    frames.push_back("stand");
    frames.push_back("wave");
    return frames;
}

// Every field a kind needs, with empty quirks and schedule and only `wave` among its acts, so its
// sheet needs just stand and wave animations beside the walk cycle.
inline json kind_json(const std::string& name) {
    return {{"name", name},    {"named", false},           {"mode", "walk"},
            {"speed", 20},     {"step", 3},                {"height", 30},
            {"likes", 0.5},    {"kid", false},             {"quirks", json::array()},
            {"schedule", json::array()}, {"pets", false},  {"talks", false},
            {"dog", false},    {"acts", json::array({"wave"})}};
}

struct TinyStreet {
    // files() adds a picture for each layer in each palette: six layers by four palettes give 24
    // paths such as scene/sky_dawn.png.
    json scene = {
        {"size", {320, 200}},
        {"world_width", 960},
        {"rail_y", 140},
        {"ground_y", 184},
        {"palettes", {"dawn", "day", "dusk", "night"}},
        {"layers",
         {{{"name", "sky"}, {"parallax", 0.0}},
          {{"name", "clouds_far"}, {"parallax", 0.05}},
          {{"name", "clouds_near"}, {"parallax", 0.12}},
          {{"name", "line"}, {"parallax", 0.3}},
          {{"name", "houses"}, {"parallax", 0.6}},
          {{"name", "near"}, {"parallax", 1.0}}}},
        {"windows",
         {{{10, 40, 6, 255, 230, 168}},
          {{100, 50, 4, 255, 200, 120}, {100, 51, 4, 255, 200, 120}}}},
        {"trees", {{{"x", 200}, {"frame", "pine"}, {"base", 143}}}},
        {"train", {{"rail_y", 90}, {"parallax", 0.3}}},
    };
    json cat = sheet_json("cat", "cat.png", {"sit", "idle", "stand", "walk", "trot", "look_l",
                                             "look_r", "look_up", "look_up_r", "ear"});
    json fx = sheet_json("fx", "fx.png", {"bird0", "bird1", "heart", "note", "bang", "zee"},
                         {{"flap", {{"steps", {{{"frame", "bird0"}, {"ms", 80}},
                                               {{"frame", "bird1"}, {"ms", 80}}}},
                                    {"loop", true}}}});
    json toy = sheet_json("toy", "toy.png", {"still", "flutter"});
    json leaf = sheet_json("leaf", "leaf.png",
                           {"leaf0_0", "leaf0_1", "leaf0_2", "leaf0_3", "leaf1_0", "leaf1_1",
                            "leaf1_2", "leaf1_3", "leaf2_0", "leaf2_1", "leaf2_2", "leaf2_3"});
    json train = sheet_json("train", "train.png",
                            {"head", "motor", "mid", "tail", "head_lit", "motor_lit", "mid_lit",
                             "tail_lit"});
    json trees = sheet_json("trees", "trees.png", {"pine_0", "pine_1", "pine_2", "pine_3"});
    json bubbles = sheet_json("bubbles", "bubbles.png",
                              {"heart", "sun", "laugh", "question", "notes", "bell"});
    // Two kinds: a walker drawn from its own sheet's parts, and one dressed by the wardrobe.
    json people = {{"kinds", {kind_json("walker"), [] {
                                  // Copies the plain kind and adds rig `slim`, the one rig the
                                  // wardrobe defines.
                                  json k = kind_json("dressed");
                                  k["rig"] = "slim";
                                  return k;
                              }()}}};
    // Keyed by kind name; files() writes each one to sprites/people_<name>.json.
    json kind_sheets = {
        {"walker", sheet_json("people_walker", "people_walker.png", walk_frames(),
                              {{"stand", one_step("stand")}, {"wave", one_step("wave")}})},
        {"dressed", sheet_json("people_dressed", "people_dressed.png", walk_frames(),
                               {{"stand", one_step("stand")}, {"wave", one_step("wave")}})},
    };
    // Every walk frame gets the same rule, and the `top` dimension offers tshirt and coat.
    json wardrobe = [] {
        json rules = json::object();
        for (const std::string& frame : walk_frames())
            rules[frame] = json::array({json::array({json::array({0}), json::array({0, 1})})});
        return json{{"images", {"people_parts.png"}},
                    {"size", {16, 32}},
                    {"anchor", {8, 31}},
                    {"dims", json::array({json::array({"top", json::array({"tshirt", "coat"})})})},
                    {"layers", {"white", "top"}},
                    {"pieces", {{0, 0, 4, 4, 0, 255}, {4, 0, 4, 4, 0, 1}}},
                    {"sets", {{{0, 0, 0, 0}}, {{1, 1, 0, 0}}}},
                    {"rigs", {{"slim", {{"frames", rules}}}}}};
    }();
    // Raw replacements, for files that should not even parse.
    std::map<std::string, std::string> raw;
    // Files that are not there at all.
    std::vector<std::string> missing;

    // Raw texts are laid over the generated ones and missing paths are erased last, so a path in
    // both raw and missing ends up absent; the type checks in the layer loop skip malformed layer
    // or palette entries, so a test that breaks them still gets its map.
    [[nodiscard]] std::map<std::string, std::string> files() const {
        std::map<std::string, std::string> out;
        out["scene/scene.json"] = scene.dump();
        out["sprites/cat.json"] = cat.dump();
        out["sprites/fx.json"] = fx.dump();
        out["sprites/toy.json"] = toy.dump();
        out["sprites/leaf.json"] = leaf.dump();
        out["sprites/train.json"] = train.dump();
        out["sprites/trees.json"] = trees.dump();
        out["sprites/bubbles.json"] = bubbles.dump();
        out["sprites/people.json"] = people.dump();
        out["sprites/people_parts.json"] = wardrobe.dump();
        for (const auto& [name, sheet] : kind_sheets.items())
            out["sprites/people_" + name + ".json"] = sheet.dump();
        // The layer pictures are looked for; their bytes are the renderer's business.
        for (const auto& layer : scene.value("layers", json::array()))
            for (const auto& palette : scene.value("palettes", json::array()))
                if (layer.is_object() && layer.contains("name") && layer["name"].is_string() &&
                    palette.is_string())
                    out["scene/" + layer["name"].get<std::string>() + "_" +
                        palette.get<std::string>() + ".png"] = "png";
        for (const auto& [path, text] : raw) out[path] = text;
        for (const std::string& path : missing) out.erase(path);
        return out;
    }

    // Builds a fresh map on each call, so later edits to the fields show in the next loader.
    [[nodiscard]] Loader loader() const { return support::texts_loader(files(), "/tiny/"); }

    [[nodiscard]] std::expected<std::unique_ptr<Street>, std::string> build(
        std::uint64_t seed = 1) const {
        return Street::create(loader(), seed);
    }
};

// The street these assets build, or nothing, with the reason recorded as a failure.
inline std::unique_ptr<Street> built(const TinyStreet& assets, std::uint64_t seed = 1) {
    // Hands back the street or, on failure, records the error and returns null, so a caller must
    // check for null before using it.
    auto street = assets.build(seed);
    if (!street) {
        ADD_FAILURE() << street.error();
        return nullptr;
    }
    return std::move(*street);
}

// Nothing comes by itself: no gusts, trains or birds unless a test asks for them.
inline void hush(Street& street) {
    // Works on the built street's own stage; 1e9 seconds puts each next event far beyond a test's
    // length.
    Stage& s = street.state().stage;
    s.next_gust = 1e9;
    s.next_train = 1e9;
    s.next_flock = 1e9;
}

}  // namespace kumiro::street::testing
