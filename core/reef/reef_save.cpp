// The reef's saved file: its circle of friends and how fond the octopus is of the user,
//   {"circle": {"friends": [...], "next_id": 0}, "octopus_fondness": 12.5}
// and, at the start of a run, the friends put back on the reef. A file that does not read
// leaves the reef as it is: a fresh start, never a crash.
#include <algorithm>
#include <cmath>

#include "core/json.hpp"
#include "core/reef/reef.hpp"

namespace kumiro::reef {

namespace {

constexpr double put_back_chance = 0.6;  // a friend who keeps hours, at the start of a run

bool homebody(Plan plan) {
    switch (plan) {
    case Plan::Slug:
    case Plan::Star:
    case Plan::Crab:
    case Plan::Hermit:
    case Plan::Shrimp:
    case Plan::Stingray:
    case Plan::Moray:
    case Plan::GardenEel: return true;
    default: return false;
    }
}

bool passes_by(const std::optional<Plan>& plan) {
    return plan == Plan::EagleRay || plan == Plan::Shark;
}

}  // namespace

bool Reef::restore(std::string_view text) {
    const bool damaged = FriendlyScene::restore(text);
    return damaged || m_fondness_refused;
}

// ---- saving --------------------------------------------------------------------------------

void Reef::save_more(OrderedJson& object) const {
    if (std::isfinite(m_state.octopus.fondness)) object["octopus_fondness"] = m_state.octopus.fondness;
    else object["octopus_fondness"] = nullptr;
}

void Reef::restored(const Json& value) {
    // Fondness only ever grows from 0: anything else in the file is not hers. Null is how a
    // fondness that was not a number is kept.
    m_fondness_refused = false;
    if (value.is_object()) {
        if (const auto it = value.find("octopus_fondness"); it != value.end()) {
            const bool hers = it->is_number() && std::isfinite(it->get<double>()) &&
                              it->get<double>() >= 0;
            if (hers) m_state.octopus.fondness = it->get<double>();
            else if (!it->is_null()) m_fondness_refused = true;
        }
    }

    // Friends who live in one spot are home; those who keep hours may be out; passers-by
    // only come when called.
    std::vector<std::uint64_t> ids;
    for (const Friend& f : m_bonds.circle.friends) ids.push_back(f.id);
    for (const std::uint64_t id : ids) {
        const auto remembered = look(id);
        const std::optional<Plan> plan =
            remembered ? remembered->look.plan : std::optional<Plan>{};
        if (remembered && passes_by(plan)) continue;
        if (!(remembered && plan && homebody(*plan))) {
            if (!awake(id) || !(m_state.rng.unit() < put_back_chance)) continue;
        }
        const auto here = present();
        if (std::ranges::any_of(here, [&](const Presence& p) { return p.friend_id == id; }))
            continue;
        bring(id, false);
    }
}

}  // namespace kumiro::reef
