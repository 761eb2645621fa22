#pragma once
// A small street for the crowd's tests: kinds made in code, each with a sheet that has every
// frame its kind needs, an empty wardrobe, a cat sitting on the railing and a stage whose
// clock the test moves by hand.
#include <string>
#include <utility>
#include <vector>

#include "core/street/cat.hpp"
#include "core/street/crowd.hpp"
#include "core/street/stage.hpp"

namespace kumiro::street::town {

inline Rect cell(int column) { return Rect{column * 64, 0, 64, 44}; }

// A frame with one whole-frame piece drawn untinted, the way residents are drawn.
inline void frame(Sheet& sheet, const std::string& name, int column) {
    sheet.frames[name] = cell(column);
    sheet.parts[name] = {PartPiece{12, column * 64, 0, 64, 44, 0, 0}};
}

inline Sheet kind_sheet(const Kind& kind) {
    Sheet s;
    s.name = "people_" + kind.name;
    s.image = s.name + ".png";
    s.size = {64, 44};
    s.anchor = {24, 43};
    int column = 0;
    const std::string cycle = kind.walks() ? "walk" : "ride";
    for (int n = 0; n < 8; ++n) frame(s, cycle + std::to_string(n), column++);
    frame(s, "stand0", column++);
    s.anims["stand"] = Anim{{Step{"stand0", 500}}, true};
    for (const std::string& act : kind.acts) {
        frame(s, act + "0", column++);
        s.anims[act] = Anim{{Step{act + "0", 400}, Step{act + "0", 400}}, false};
    }
    return s;
}

// An adult passer-by who walks at 20 pixels a second and does nothing in particular.
inline Kind kind(std::string name, std::string mode = "walk") {
    Kind k;
    k.name = std::move(name);
    k.mode = std::move(mode);
    k.speed = 20;
    k.step = 4;
    k.height = 30;
    k.likes = 0.5;
    return k;
}

inline Sheet bubbles_sheet() {
    Sheet s;
    s.name = "bubbles";
    s.image = "bubbles.png";
    s.size = {12, 12};
    s.anchor = {6, 11};
    int column = 0;
    for (const char* icon : {"heart", "sun", "laugh", "question", "notes", "exclaim", "camera",
                             "sweat", "dots", "cat", "bell"})
        s.frames[icon] = Rect{12 * column++, 0, 12, 12};
    return s;
}

inline Crowd make_crowd(const std::vector<Kind>& kinds) {
    std::vector<KindSheet> sheets;
    for (std::size_t k = 0; k < kinds.size(); ++k)
        sheets.push_back(KindSheet{kind_sheet(kinds[k]), std::uint32_t(10 + k)});
    return Crowd(kinds, std::move(sheets), Wardrobe{}, {}, bubbles_sheet(), 7);
}

inline Stage make_stage(std::uint64_t seed) {
    Stage stage;
    stage.rng = Rng(seed);
    return stage;
}

struct Town {
    Stage stage;
    Crowd crowd;
    Cat cat;

    explicit Town(const std::vector<Kind>& kinds, std::uint64_t seed = 1)
        : stage(make_stage(seed)), crowd(make_crowd(kinds)), cat(Sheet{}, stage, 212) {}

    // Moves the clock by dt at a time for `seconds`, stepping the crowd (not the cat, who
    // keeps still unless the townsfolk move her).
    void run(double seconds, bool petting = false, double dt = 0.1) {
        for (double t = 0; t < seconds - 1e-9; t += dt) {
            stage.now += dt;
            crowd.update(stage, cat, petting, dt);
        }
    }

    // One step of the crowd at exactly `time`.
    void at(double time, bool petting = false) {
        const double dt = time - stage.now;
        stage.now = time;
        crowd.update(stage, cat, petting, dt);
    }

    Person& person(std::uint32_t id) { return *crowd.find(id); }

    // Adds a person of kind k at screen x, ground y, walking in `direction`.
    Person& add(std::size_t k, double screen_x, double direction, double y = 186) {
        const double x = wrap(screen_x + stage.camera_x, stage.geo.world_width);
        return person(crowd.add(stage, k, false, std::nullopt, x, y, direction));
    }

    [[nodiscard]] double screen(const Person& p) const {
        return wrapped_distance(stage.camera_x, p.x, stage.geo.world_width);
    }

    [[nodiscard]] std::vector<std::string> bubbles_of(std::uint32_t id) const {
        std::vector<std::string> icons;
        for (const Bubble& b : crowd.bubbles())
            if (b.person == id) icons.push_back(b.icon);
        return icons;
    }
};

}  // namespace kumiro::street::town
