#pragma once
// A tiny reef in memory: every file the reef reads, small and valid, so the scene's tests
// never depend on the shipped art. Tests change a file before building to break it.
#include <nlohmann/json.hpp>

#include <expected>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/reef/kinds.hpp"
#include "core/reef/reef.hpp"
#include "core/scene.hpp"
#include "tests/support/files.hpp"

namespace kumiro::reef::tiny {

using nlohmann::json;

// Frames of 16 × 16 cells in one row, anchored at the bottom middle.
inline json sheet_json(const std::string& name, const std::vector<std::string>& frames,
                       const json& anims = json::object()) {
    json f = json::object();
    for (std::size_t i = 0; i < frames.size(); ++i)
        f[frames[i]] = {{"x", 16 * int(i)}, {"y", 0}, {"w", 16}, {"h", 16}};
    return {{"name", name}, {"image", name + ".png"}, {"size", {16, 16}}, {"anchor", {8, 15}},
            {"frames", f},  {"anims", anims}};
}

inline json looping(const std::vector<std::string>& frames) {
    json steps = json::array();
    for (const std::string& f : frames) steps.push_back({{"frame", f}, {"ms", 100}});
    return {{"steps", steps}, {"loop", true}};
}

// A wardrobe with one dimension whose every rig draws one tinted piece in every frame a
// reef creature asks for.
inline json wardrobe_json(const std::string& name) {
    std::vector<std::string> frames;
    for (const char* base : {"swim", "puff", "crawl", "walk", "glide", "hover", "pulse", "up",
                             "creep", "idle", "jet", "peek", "sleep", "curl", "reach"})
        for (int i = 0; i < 4; ++i) frames.push_back(base + std::to_string(i));
    for (const char* still : {"wave", "hide", "rest", "shy", "hop", "jet", "startle", "mid", "low"})
        frames.emplace_back(still);
    // A moray leaning out of its hole, five levels, mouth shut and open.
    for (int out = 0; out < 5; ++out)
        for (int mouth = 0; mouth < 2; ++mouth)
            frames.push_back("out" + std::to_string(out) + "_" + std::to_string(mouth));
    json rules = json::object();
    for (const std::string& frame : frames)
        rules[frame] = json::array({json::array({json::array({0}), json::array({0, 1})})});
    json rigs = json::object();
    for (std::string_view rig : rig_names) rigs[std::string(rig)] = {{"frames", rules}};
    rigs["octopus"] = {{"frames", rules}};
    return {{"images", {name + "_parts.png"}},
            {"size", {16, 16}},
            {"anchor", {8, 8}},
            {"dims", json::array({json::array({"body", json::array({"none", "plain"})})})},
            {"layers", {"white", "body", "marking", "fin", "pale"}},
            {"pieces", {{0, 0, 6, 4, 0, 1}, {6, 0, 6, 4, 0, 2}}},
            {"sets", {{{0, 0, -3, -2}}, {{1, 1, -3, -2}}}},
            {"rigs", rigs}};
}

inline const std::vector<std::string>& wardrobe_names() {
    static const std::vector<std::string> names = {
        "reef_octopus", "reef_fish",  "reef_slug", "reef_crab",  "reef_ray",
        "reef_squid",   "reef_jelly", "reef_eel",  "reef_shark", "reef_star"};
    return names;
}

inline const std::vector<std::string>& sheet_names() {
    static const std::vector<std::string> names = {"reef_kelp", "reef_turtle", "reef_whale",
                                                   "reef_seahorse", "fx", "reef_icon",
                                                   "reef_octopus"};
    return names;
}

struct TinyReef {
    static constexpr int world = 640;
    static constexpr int den_x = 300;
    static constexpr int den_y = 200;

    json scene = [] {
        // Rock at 200, with a crack (rock top well above the sand) at columns 100..119.
        std::vector<int> ground(world, 200), sand(world, 200);
        for (int x = 100; x < 120; ++x) ground[x] = 190;
        return json{{"size", {320, 240}},
                    {"world_width", world},
                    {"palettes", {"dawn", "day", "dusk", "night"}},
                    {"layers",
                     {{{"name", "water"}, {"parallax", 0.0}},
                      {{"name", "far"}, {"parallax", 0.3}},
                      {{"name", "mid"}, {"parallax", 0.6}},
                      {{"name", "near"}, {"parallax", 1.0}}}},
                    {"ground", ground},
                    {"sand", sand},
                    {"den", {den_x, den_y}},
                    {"kelp",
                     {{{"x", 150}, {"base", 200}, {"frame", "tall"}, {"layer", "mid"}},
                      {{"x", 420}, {"base", 200}, {"frame", "tall"}, {"layer", "nowhere"}}}}};
    }();
    std::map<std::string, json> sheets = {
        {"reef_kelp", sheet_json("reef_kelp", {"tall_0", "tall_1", "tall_2", "tall_3"})},
        {"reef_turtle", sheet_json("reef_turtle", {"swim0", "swim1", "swim2", "swim3"},
                                   {{"swim", looping({"swim0", "swim1", "swim2", "swim3"})}})},
        {"reef_whale", sheet_json("reef_whale", {"swim0", "swim1"},
                                  {{"swim", looping({"swim0", "swim1"})}})},
        {"reef_seahorse", sheet_json("reef_seahorse", {"bob0", "bob1"})},
        {"fx", sheet_json("fx", {"flake0", "flake1", "mote", "glint", "bubble1", "bubble2",
                                 "spawn", "heart", "zee"})},
        {"reef_icon", sheet_json("reef_icon", {"icon"})},
        {"reef_octopus", sheet_json("reef_octopus", {"den"})},
    };
    std::map<std::string, json> wardrobes = [] {
        std::map<std::string, json> out;
        for (const std::string& name : wardrobe_names()) out[name] = wardrobe_json(name);
        return out;
    }();
    // Raw replacements, for files that should not even parse.
    std::map<std::string, std::string> raw;
    // Files that are not there at all.
    std::vector<std::string> missing;

    [[nodiscard]] std::map<std::string, std::string> files() const {
        std::map<std::string, std::string> out;
        out["reef/scene.json"] = scene.dump();
        for (const auto& [name, sheet] : sheets) out["sprites/" + name + ".json"] = sheet.dump();
        for (const auto& [name, w] : wardrobes) out["sprites/" + name + "_parts.json"] = w.dump();
        for (const auto& [path, text] : raw) out[path] = text;
        for (const std::string& path : missing) out.erase(path);
        return out;
    }

    [[nodiscard]] Loader loader() const { return support::texts_loader(files(), "/tiny/"); }

    [[nodiscard]] std::expected<std::unique_ptr<Reef>, std::string> build(
        std::uint64_t seed = 1) const {
        return Reef::open(loader(), seed);
    }
};

// A reef that must open.
inline std::unique_ptr<Reef> tiny_reef(std::uint64_t seed = 1) {
    // Its files written once: many tests open dozens of reefs.
    static const std::map<std::string, std::string> files = TinyReef{}.files();
    auto reef = Reef::open(support::texts_loader(files, "/tiny/"), seed);
    if (!reef) throw std::runtime_error(reef.error());
    return std::move(*reef);
}

// A hand-made species, so a test can put exactly the fish it needs in the water.
inline KindRef plain_kind(std::string name, std::optional<Marvel> marvel = std::nullopt) {
    auto kind = std::make_shared<Kind>();
    kind->name = std::move(name);
    kind->rig = "small";
    kind->colors = {Rgb{200, 80, 40}, Rgb{40, 40, 40}, Rgb{220, 200, 60}, Rgb{250, 240, 230}};
    kind->marvel = marvel;
    return kind;
}

}  // namespace kumiro::reef::tiny
