// Quiet turnover: now and then a loner or a whole school out of sight is swapped for a new
// species, so the cast keeps changing without anyone vanishing in view.
#include <cmath>
#include <optional>

#include "core/reef/shoal_steps.hpp"

namespace kumiro::reef {
namespace {

// A loner out of sight and not busy; a friend only while it sleeps through its off shift.
bool loner_may_go(const Fish& fish, const View& view, bool night) {
    if (fish.school || fish.arrival > 0 || fish.mode == FishMode::Drive) return false;
    if (fish.friend_ && fish.awake(night)) return false;
    return out_of_sight(view, fish.x);
}

// Every member out of sight, no friend among them, and not passing by on request. A school
// that has lost all its members must have its centre out of sight, as it is filled again.
bool school_may_change(const std::vector<Fish>& fish, std::size_t index, const School& school,
                       const View& view) {
    if (school.hurry > 0) return false;
    bool anyone = false;
    for (const Fish& f : fish) {
        if (f.school != index) continue;
        anyone = true;
        if (f.friend_ || !out_of_sight(view, f.x)) return false;
    }
    return anyone || out_of_sight(view, school.x);
}

}  // namespace

KindRef Shoal::turnover(Rng& rng, Maker& maker, const Wardrobe& wardrobe, const Ground& ground,
                        bool night, double dt, const View& view) {
    if (!std::isfinite(dt)) dt = 0;
    KindRef newest;

    loner_timer -= dt;
    if (loner_timer < 0) {
        loner_timer = 20 + 25 * rng.unit();
        std::vector<std::size_t> candidates;
        for (std::size_t i = 0; i < fish.size(); ++i) {
            if (loner_may_go(fish[i], view, night)) candidates.push_back(i);
        }
        // Fish on their off shift go first; with nobody to replace, the turn is skipped.
        std::optional<std::size_t> taken;
        for (const std::size_t i : candidates) {
            if (!fish[i].awake(night) && rng.chance(0.4)) {
                taken = i;
                break;
            }
        }
        if (!taken && !candidates.empty()) taken = candidates[rng.below(candidates.size())];
        if (taken) {
            // Newcomers asked for swim in on top of the level; the one who goes out of sight
            // while there are more loners than the level holds is not replaced, so a day of
            // newcomers does not crowd the reef.
            const bool surplus = loner_count(fish) > 4 * schools.size() + 4;
            const double x = fish[*taken].x;
            remove(*taken);
            if (!surplus) {
                newest = maker.fish(rng, false, night);
                add_loner(rng, wardrobe, newest, ground, x);
            }
        }
    }

    school_timer -= dt;
    if (school_timer < 0) {
        school_timer = 150 + 170 * rng.unit();
        std::vector<std::size_t> candidates;
        for (std::size_t s = 0; s < schools.size(); ++s) {
            if (school_may_change(fish, s, schools[s], view)) candidates.push_back(s);
        }
        if (!candidates.empty()) {
            const std::size_t s = candidates[rng.below(candidates.size())];
            KindRef kind = maker.fish(rng, true, night);
            schools[s].kind = kind;
            bool anyone = false;
            for (Fish& f : fish) {
                if (f.school != s) continue;
                anyone = true;
                f = Fish::make(rng, wardrobe, kind, s, f.x, f.y);
            }
            if (!anyone) fill_school(fish, s, schools[s], rng, wardrobe, view.width);
            if (!newest) newest = std::move(kind);
            take_in();
        }
    }
    return newest;
}

}  // namespace kumiro::reef
