#pragma once
// A small cat sheet and a quiet street for the cat's tests: every animation she asks for by
// name, with short known timings, and no art.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <utility>

#include "core/street/cat.hpp"
#include "core/street/stage.hpp"

namespace kumiro::street::cat_testing {

// Each animation: its name, how long each of its two steps lasts, whether it loops.
inline Sheet cat_sheet() {
    Sheet sheet;
    sheet.name = "cat";
    sheet.image = "cat.png";
    sheet.size = {56, 40};
    sheet.anchor = {28, 39};
    struct Made {
        const char* name;
        std::uint32_t ms;
        bool loop;
    };
    const Made anims[] = {
        {"idle", 200, true},     {"walk", 110, true},    {"trot", 75, true},
        {"stand", 200, true},    {"wiggle", 100, true},  {"leap", 100, false},
        {"land", 90, false},     {"stretch", 1000, false}, {"groom", 750, false},
        {"yawn", 750, false},    {"loaf", 300, true},    {"curl", 400, true},
        {"flop", 300, true},     {"belly", 300, true},   {"doze", 400, true},
        {"purr", 750, false},    {"meow", 500, false},   {"startle", 300, false},
        {"grab", 600, false},    {"falling", 250, false}, {"purring", 200, true},
        {"knead", 150, true},    {"lean", 200, true},    {"butt_up", 200, true},
        {"swat", 250, false},
    };
    std::int32_t x = 0;
    const auto frame = [&](const std::string& name) {
        sheet.frames[name] = Rect{x, 0, 56, 40};
        x += 56;
    };
    for (const Made& m : anims) {
        const std::string a = std::string(m.name) + "0";
        const std::string b = std::string(m.name) + "1";
        frame(a);
        frame(b);
        sheet.anims[m.name] = Anim{{{a, m.ms}, {b, m.ms}}, m.loop};
    }
    for (const char* still : {"sit", "blink", "happy", "ear", "tail_left", "tail_right",
                              "loaf_happy", "curl_ear", "curl_breathe", "look_l", "look_r",
                              "look_up", "look_up_r"})
        frame(still);
    return sheet;
}

// The street's default geometry: a 320 × 200 view of a 960-pixel loop, railing at 140,
// sidewalk at 184.
inline Stage quiet_stage(std::uint64_t seed = 1) {
    Stage stage;
    stage.rng = Rng(seed);
    return stage;
}

// Moves the clock on and lets the cat live through it in steps of `step` seconds.
inline void live(Cat& cat, Stage& stage, double seconds, double step = 0.02,
                 std::span<const Onlooker> onlookers = {}) {
    const auto steps = static_cast<int>(std::lround(seconds / step));
    for (int i = 0; i < steps; ++i) {
        stage.now += step;
        cat.update(stage, onlookers, step);
    }
}

template <class M>
bool in(const Cat& cat) {
    return std::holds_alternative<M>(cat.mode());
}

inline bool resting_in(const Cat& cat, Rest pose) {
    const auto* r = std::get_if<mode::Resting>(&cat.mode());
    return r != nullptr && r->pose == pose;
}

// Jumps her down to the sidewalk on the spot and lets her land.
inline void to_sidewalk(Cat& cat, Stage& stage) {
    cat.walk(stage, false, arrival::Jump{cat.x(), Lane::Sidewalk}, cat.x());
    live(cat, stage, 1.1);
    ASSERT_EQ(cat.lane(), Lane::Sidewalk);
}

}  // namespace kumiro::street::cat_testing
