// Who is on the reef: the population at the chosen level, fish added, arriving, passing by
// and removed, and what the user's pointer does to one fish.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

#include "core/loop.hpp"
#include "core/reef/shoal_steps.hpp"

namespace kumiro::reef {
namespace {

// Clears school indices that point past the school list, so the removals and counts below see only
// real schools.
void forget_lost_schools(std::vector<Fish>& fish, std::size_t school_count) {
    for (Fish& f : fish) {
        if (f.school && *f.school >= school_count) f.school.reset();
    }
}

}  // namespace

std::size_t loner_count(const std::vector<Fish>& fish) {
    return static_cast<std::size_t>(
        std::ranges::count_if(fish, [](const Fish& f) { return !f.school; }));
}

void fill_school(std::vector<Fish>& fish, std::size_t index, const School& school, Rng& rng,
                 const Wardrobe& wardrobe, double width) {
    // 8 to 16 members, each scattered within ±14 px across and ±8 px up and down of the centre and
    // tied to the school by index.
    const std::uint64_t count = 8 + rng.below(9);
    for (std::uint64_t k = 0; k < count; ++k) {
        const double x = wrap(school.x + 28 * rng.unit() - 14, width);
        const double y = school.y + 16 * rng.unit() - 8;
        fish.push_back(Fish::make(rng, wardrobe, school.kind, index, x, y));
    }
}

void Shoal::populate(std::uint32_t level, Rng& rng, Maker& maker, const Wardrobe& wardrobe,
                     const Ground& ground, const View& view, bool night) {
    const double width = view.width;
    // One to five schools; level 0 still gives one.
    const std::size_t wanted = std::clamp<std::uint32_t>(level, 1, 5);
    forget_lost_schools(fish, schools.size());
    while (schools.size() > wanted) {
        const std::size_t last = schools.size() - 1;
        // Walks backwards because remove erases and shifts later indices; fish without a school
        // compare unequal to last.
        for (std::size_t i = fish.size(); i-- > 0;) {
            if (fish[i].school == last) remove(i);
        }
        schools.pop_back();
    }
    while (schools.size() < wanted) {
        School school;
        school.kind = maker.fish(rng, true, night);
        school.x = unseen_x(rng, view);
        school.y = 50 + 100 * rng.unit();
        school.heading = rng.chance(0.5) ? 0.0 : std::numbers::pi;
        schools.push_back(school);
        fill_school(fish, schools.size() - 1, school, rng, wardrobe, width);
    }

    // Friends are never sent away to make room.
    const std::size_t loners_wanted = 4 * wanted + 4;
    std::size_t loners = loner_count(fish);
    // Removal runs from the back and skips school members and friends, so loners can stay above
    // the wanted count when friends alone exceed it.
    for (std::size_t i = fish.size(); i-- > 0 && loners > loners_wanted;) {
        if (fish[i].school || fish[i].friend_) continue;
        remove(i);
        --loners;
    }
    for (; loners < loners_wanted; ++loners) {
        KindRef kind = maker.fish(rng, false, night);
        add_loner(rng, wardrobe, std::move(kind), ground, unseen_x(rng, view));
    }
    // add_loner numbers its own fish; this covers the school members added by fill_school.
    take_in();
}

void Shoal::take_in() {
    // Id 0 marks a fish not yet numbered; ids come from a running counter, so each new fish gets a
    // fresh one.
    for (Fish& f : fish)
        if (f.id == 0) f.id = ++last_id;
}

std::optional<std::size_t> Shoal::index_of(std::uint64_t id) const {
    if (id == 0) return std::nullopt;
    for (std::size_t i = 0; i < fish.size(); ++i)
        if (fish[i].id == id) return i;
    return std::nullopt;
}

std::size_t Shoal::add_loner(Rng& rng, const Wardrobe& wardrobe, KindRef kind, const Ground& ground,
                             double x) {
    // A non-finite x becomes 0 before wrapping, so top_at gets a usable x.
    if (!std::isfinite(x)) x = 0;
    x = wrap(x, ground.width);
    const Temper temper = sane_temper(kind);
    const double rock = ground.top_at(x);
    // Fish with business on the rock live close to it; the rest anywhere above.
    const bool near_rock = temper.percher || temper.territorial || temper.grazer;
    // Fish tied to the rock start 10 to 30 px above its top; others 14 to 80 px.
    const double above = near_rock ? 10 + 20 * rng.unit() : 14 + 66 * rng.unit();
    // Where the rock reaches up near the surface, still in the water.
    const double y = std::max(rock - above, 20.0);
    fish.push_back(Fish::make(rng, wardrobe, std::move(kind), std::nullopt, x, y));
    take_in();
    return fish.size() - 1;
}

std::size_t Shoal::arrive(Rng& rng, const Wardrobe& wardrobe, KindRef kind, const Ground& ground,
                          const View& view) {
    // Starts 24 px beyond a random edge of the view, swims inward at 8 px/s with its home at a
    // height held to 70–160, and counts as arriving for 30 s, during which it makes no choices and
    // is not driven off.
    const bool from_left = rng.chance(0.5);
    const double x = wrap(from_left ? view.left - 24 : view.right + 24, view.width);
    const std::size_t index = add_loner(rng, wardrobe, std::move(kind), ground, x);
    Fish& f = fish[index];
    const double way = from_left ? 1 : -1;
    f.y = std::clamp(f.y, 70.0, 160.0);
    f.home_y = f.y;
    f.vx = 8 * way;
    f.vy = 0;
    f.facing = way;
    f.heading = from_left ? 0.0 : std::numbers::pi;
    f.arrival = 30;
    return index;
}

void Shoal::pass_by(Rng& rng, const View& view) {
    const double width = view.width;
    if (schools.empty()) return;
    // The chosen school jumps 40 px beyond a view edge and hurries for 40 s, during which
    // move_school uses the faster speed and stops its heading from wandering.
    const std::size_t s = rng.below(schools.size());
    School& school = schools[s];
    const double old_x = school.x;
    const double old_y = school.y;
    const bool from_left = rng.chance(0.5);
    const double way = from_left ? 1 : -1;
    school.x = wrap(from_left ? view.left - 40 : view.right + 40, view.width);
    school.heading = from_left ? 0.0 : std::numbers::pi;
    school.y = 60 + 80 * rng.unit();
    school.hurry = 40;
    // Members close up round the new centre and already swim its way.
    const double speed = 16 * sane_temper(school.kind).speed;
    for (Fish& f : fish) {
        if (f.school != s) continue;
        // Offsets from the old centre are capped at ±20 px across and ±12 px down, closing the
        // school up round its new centre.
        const double dx = std::clamp(wrapped_distance(old_x, f.x, width), -20.0, 20.0);
        const double dy = std::clamp(f.y - old_y, -12.0, 12.0);
        f.x = wrap(school.x + dx, width);
        f.y = school.y + dy;
        f.vx = speed * way;
        f.vy = 0;
        f.facing = way;
    }
}

void Shoal::remove(std::size_t index) {
    if (index >= fish.size()) return;
    // Erasing shifts every later index down by one, so stored target_fish indices above it are
    // decremented to keep pointing at the same fish.
    fish.erase(fish.begin() + static_cast<std::ptrdiff_t>(index));
    for (Fish& f : fish) {
        if (f.target != TargetKind::Fish) continue;
        if (f.target_fish > index) {
            --f.target_fish;
        } else if (f.target_fish == index) {
            // Whatever it was looking at or chasing is gone.
            if (f.mode == FishMode::Inspect || f.mode == FishMode::Drive) {
                f.mode = FishMode::Roam;
                f.mode_timer = 0;
            }
            f.target = TargetKind::Point;
        }
    }
}

double hit_radius(const Fish& fish) {
    // Picked by the kind's rig; a fish without a kind falls to the default of 7 px, or 8 when
    // puffed.
    const std::string_view rig = fish.kind ? std::string_view(fish.kind->rig) : "";
    if (rig == "torpedo") return 9;
    if (rig == "tiny") return 4.5;
    if (rig == "big") return 12;
    return fish.puffed() ? 8 : 7;
}

std::optional<std::size_t> Shoal::at(double x, double y, double width) const {
    std::optional<std::size_t> found;
    double best = 1;
    for (std::size_t i = 0; i < fish.size(); ++i) {
        const Fish& f = fish[i];
        if (f.hidden > 0.5) continue;  // tucked into the rock, out of reach
        // Dividing by the hit radius picks the fish the point lies deepest inside; starting best
        // at 1 requires being strictly within a radius. Six px from a radius-12 fish (0.5) beats 3
        // px from a radius-4.5 one (0.67).
        const double ratio = distance(x, y, f.x, f.y, width) / hit_radius(f);
        if (ratio < best) {
            best = ratio;
            found = i;
        }
    }
    return found;
}

void Shoal::poke(std::size_t index, Rng& rng, const Ground& ground, double width) {
    if (index >= fish.size()) return;
    Fish& f = fish[index];
    const Temper temper = sane_temper(f.kind);
    // A puffer puffs for 6 s and does nothing else.
    if (temper.puffs) {
        f.puff = 6;
        return;
    }
    // A school member darts off with its school: the scare at the click moves it.
    if (f.school) return;
    // Shy loners (over 0.45) and perchers hide for shy·10 + 5 s, e.g. 11 s at shy 0.6.
    if (temper.shy > 0.45 || temper.percher) hide(f, rng, ground, temper.shy * 10 + 5, width);
}

void Shoal::come(std::size_t index, double seconds) {
    if (index >= fish.size()) return;
    // Non-finite or negative times become 0.
    if (!std::isfinite(seconds)) seconds = 0;
    seconds = std::max(seconds, 0.0);
    Fish& f = fish[index];
    f.school.reset();
    f.startle = 0;
    f.hidden = 0;
    f.mode = FishMode::Come;
    f.mode_timer = seconds;
    f.target = TargetKind::Point;
    // Not turned over while it is on its way.
    f.arrival = std::max(f.arrival, seconds);
}

}  // namespace kumiro::reef
