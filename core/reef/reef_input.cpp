// The pointer on the reef: clicks feed, poke and greet; a double-click makes friends; a hold
// on the octopus strokes her.
#include <cmath>

#include "core/loop.hpp"
#include "core/reef/reef.hpp"

namespace kumiro::reef {

// Hit test in world coordinates: the horizontal gap is taken with wrapped_distance over the world
// width, so she can be hit across the wrap seam. The box depends on her state. In the cave or
// peeking, it is a small box centred on her y. Jetting, it is centred 21 below her y. Asleep, it
// runs from 22 below her y to 1 above. Otherwise it runs from 34 below to 1 above. For example, at
// y=100 while crawling, any y strictly between 66 and 101 within 16 across is a hit.
bool Reef::on_octopus(double x, double y) const {
    const double dx = std::abs(wrapped_distance(m_state.octopus.x, x, m_state.meta.world_width));
    const double ox = m_state.octopus.y;
    switch (m_state.octopus.state) {
        case OctopusState::InCave:
        case OctopusState::PeekingOut: return dx < 10 && std::abs(y - ox) < 12;
        case OctopusState::Jetting: return dx < 18 && std::abs(y - (ox - 21)) < 10;
        case OctopusState::Asleep: return dx < 15 && y > ox - 22 && y < ox + 1;
        default: return dx < 16 && y > ox - 34 && y < ox + 1;
    }
}

// Rejects non-finite points before world_x converts the screen x. Only the octopus counts as a
// character here.
bool Reef::has_character(double x, double y) const {
    if (!std::isfinite(x) || !std::isfinite(y)) return false;
    return on_octopus(m_state.world_x(x), y);
}

// Expects x already in world coordinates, as input() passes it. Targets are tried in a fixed
// order: octopus, critter, fish, then water. The first hit returns, so a critter in front of a
// fish takes the click.
void Reef::click(double x, double y) {
    const double width = m_state.meta.world_width;
    if (on_octopus(x, y)) {
        m_state.last_input = "click on the octopus";
        m_state.octopus.poke(m_state.rng, x, y);
        return;
    }
    if (const auto index = m_state.critters.at(x, y, width)) {
        Critter& critter = m_state.critters.critters[*index];
        // A critter without a kind gets an empty name, so the message reads "click on a ".
        const std::string name = critter.kind ? critter.kind->name : std::string();
        m_state.last_input = "click on a " + name;
        m_state.last_clicked = LastClicked{LastClicked::What::Critter, *index, name, m_state.clock};
        // remember_press runs before the greeting or poke, whichever branch follows.
        const Character who = character({Who::What::Critter, *index});
        remember_press(*this, who);
        // A friend is greeted, not startled.
        if (critter.friend_)
            greet(*this, who, critter.friend_id);
        else
            show(m_state.critters.poke(*index, m_state.rng, x, width));
        return;
    }
    if (const auto index = m_state.shoal.at(x, y, width)) {
        const Fish& fish = m_state.shoal.fish[*index];
        const std::string name = fish.kind ? fish.kind->name : std::string();
        m_state.last_input = "click on a " + name;
        m_state.last_clicked = LastClicked{LastClicked::What::Fish, *index, name, m_state.clock};
        const Character who = character({Who::What::Fish, *index});
        remember_press(*this, who);
        // A friendly fish is only greeted. A stranger is poked and also scares the fish around the
        // click point, unlike a critter, whose poke result is passed to show().
        if (fish.friend_) {
            greet(*this, who, fish.friend_id);
        } else {
            m_state.shoal.poke(*index, m_state.rng, m_state.ground, width);
            scare(x, y);
        }
        return;
    }
    // Reached only when nothing above was hit, so every miss drops food.
    m_state.last_input = "click on the water: food";
    sprinkle(x, y);
}

void Reef::input(const Input& event) {
    // Guarded by the stroking flag, so a Release after a Leave, or one with no stroke, does
    // nothing.
    const auto end_stroke = [this] {
        if (!m_state.stroking) return;
        m_state.stroking = false;
        m_state.octopus.stroke_end(m_state.rng);
    };
    // A point that is not a number lands nowhere.
    if (!std::isfinite(event.x) || !std::isfinite(event.y)) {
        // Release and Leave still go on with a non-finite point so that a stroke can end. Neither
        // of them reads x or y.
        if (event.kind == InputKind::Release || event.kind == InputKind::Leave) {
            // Both carry no meaningful point.
        } else {
            return;
        }
    }
    // The octopus and hit tests get the world x, while pointer_x keeps the raw event.x.
    const double x = m_state.world_x(event.x);
    const double y = event.y;
    switch (event.kind) {
        case InputKind::Click: click(x, y); break;
        case InputKind::DoubleClick:
            // A double-click on the octopus never makes friends and falls back to a click (a
            // poke). Elsewhere, if double_click declines, the gesture counts as a plain click.
            if (!on_octopus(x, y) && double_click(*this, kumiro::Point{x, y}))
                m_state.last_input = "double-click: friends";
            else
                click(x, y);
            break;
        // A stroke can only begin with a hold that starts inside her box.
        case InputKind::Hold:
            m_state.pointer = true;
            m_state.pointer_x = event.x;
            m_state.pointer_y = y;
            if (on_octopus(x, y)) {
                m_state.stroking = true;
                m_state.last_input = "hold on the octopus: stroking";
                m_state.octopus.stroke_start(x, y);
            } else {
                m_state.last_input = "hold on the water";
            }
            break;
        case InputKind::Drag:
            m_state.pointer = true;
            m_state.pointer_x = event.x;
            m_state.pointer_y = y;
            // Only the stroking flag is checked, so a drag keeps stroking even after the pointer
            // leaves her box.
            if (m_state.stroking) m_state.octopus.stroke(x, y);
            break;
        case InputKind::Release: end_stroke(); break;
        case InputKind::Move:
            m_state.pointer = true;
            m_state.pointer_x = event.x;
            m_state.pointer_y = y;
            break;
        case InputKind::Leave:
            m_state.pointer = false;
            // The host sends Leave to cancel a gesture (before the menu or the album opens),
            // and the Release may then never come: a stroke ends here too.
            end_stroke();
            break;
    }
}

}  // namespace kumiro::reef
