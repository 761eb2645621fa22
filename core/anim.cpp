#include "core/anim.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kumiro {
namespace {

struct Playing {
    const std::vector<Step>* steps = nullptr;
    bool loop = false;
};

Playing steps_of(const AnimPlayer& player, const Sheet& sheet) {
    if (std::holds_alternative<anim::FromSheet>(player.source)) {
        const auto it = sheet.anims.find(player.name);
        if (it == sheet.anims.end()) return {};
        return {&it->second.steps, it->second.loop};
    }
    if (const auto* own = std::get_if<anim::Steps>(&player.source)) return {&own->steps, own->loop};
    return {};
}

double step_ms(const Step& step) {
    return std::max(double(step.ms), 1.0);
}

}  // namespace

void AnimPlayer::start(std::string_view new_name, anim::Source new_source) {
    name = new_name;
    source = std::move(new_source);
    index = 0;
    time_ms = 0;
    finished = false;
}

void AnimPlayer::play(std::string_view new_name) {
    if (new_name == name) return;
    start(new_name, anim::FromSheet{});
}

void AnimPlayer::update(const Sheet& sheet, double seconds) {
    if (finished) return;
    const Playing playing = steps_of(*this, sheet);
    if (playing.steps == nullptr || playing.steps->empty()) return;
    const std::vector<Step>& steps = *playing.steps;
    // Handed a different sheet whose animation is shorter, the index may be past its end;
    // frame() then shows the name, and the step is left alone rather than read out of range.
    if (index >= steps.size()) return;
    time_ms += 1000.0 * seconds;
    if (playing.loop) {
        // Whole cycles come back to the same step, so skip them at once: a long pause
        // must not turn into millions of steps.
        double cycle = 0;
        for (const Step& step : steps) cycle += step_ms(step);
        if (time_ms >= cycle) time_ms = std::fmod(time_ms, cycle);
        while (time_ms >= step_ms(steps[index])) {
            time_ms -= step_ms(steps[index]);
            index = (index + 1) % steps.size();
        }
        return;
    }
    while (time_ms >= step_ms(steps[index])) {
        time_ms -= step_ms(steps[index]);
        if (index + 1 == steps.size()) {
            finished = true;
            return;
        }
        ++index;
    }
}

std::string_view AnimPlayer::frame(const Sheet& sheet) const {
    if (const auto* still = std::get_if<anim::Still>(&source)) return still->frame;
    const Playing playing = steps_of(*this, sheet);
    if (playing.steps == nullptr || index >= playing.steps->size()) return name;
    return (*playing.steps)[index].frame;
}

}  // namespace kumiro
