// Where the critters live: the morays' holes and the garden eels' colony, how many of each
// plan the reef keeps, where a newcomer goes, passers-by sent in, and the answers to clicks.
#include "core/reef/critters.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/loop.hpp"

namespace kumiro::reef {
namespace {

double distance(double a, double b, double width) {
    return std::abs(wrapped_distance(a, b, width));
}

// Only sharks draw from rng: 30% get the hammer rig, the rest the reef rig.
std::string_view rig_for(Rng& rng, Plan plan) {
    if (plan == Plan::Shark) return rng.unit() < 0.3 ? "hammer" : "reef";
    return plan_rig(plan);
}

// Between neighbours in a line of squid: a body length and a little.
constexpr double squid_spacing = 24;

// Clear means no crack at x or 10 px either side.
bool rock_free(const Ground& ground, double x) {
    return !ground.crack_at(x) && !ground.crack_at(x - 10) && !ground.crack_at(x + 10);
}

}  // namespace

// Level is clamped to 1..5 and e = l / 2 is 0, 1, 1, 2, 2. At level 4 by night that gives 5 squid
// and 4 jellies. Passers count 0, so balance never adds them; only send brings them in.
std::size_t target_count(Plan plan, std::uint32_t level, bool night, std::size_t holes,
                         std::size_t burrows) {
    const std::uint32_t l = std::clamp<std::uint32_t>(level, 1, 5);
    const std::size_t e = l / 2;
    switch (plan) {
    case Plan::Slug:
    case Plan::Hermit: return e + 1;
    case Plan::Star: return l < 3 ? 2 : 3;
    case Plan::Crab: return l < 3 ? 1 : 2;
    case Plan::Shrimp:
    case Plan::Stingray: return 1;
    case Plan::EagleRay:
    case Plan::Shark: return 0;
    case Plan::Squid: return night ? e + 3 : 0;
    case Plan::Cuttle: return !night && l >= 2 ? 1 : 0;
    case Plan::Jelly: return night ? e + 2 : 1;
    case Plan::Moray: return holes;
    case Plan::GardenEel: return burrows;
    }
    return 0;
}

// While a shark is present, answers its position at most every 0.5 s. Its first frame answers at
// once, since its absence left the timer at 0.
std::optional<Point> SharkScares::update(const std::optional<Point>& shark, double dt) {
    if (!shark) {
        timer = 0;
        return std::nullopt;
    }
    timer -= dt;
    if (timer > 0) return std::nullopt;
    timer = 0.5;
    return shark;
}

// Scans every 3 px for rock standing more than 14 px above the sand. A rock edge with rock 6 px
// inward and none 8 px outward becomes a candidate hole facing out.
Critters::Critters(Rng& rng, const Ground& ground, double den_x, double width) {
    // Holes sit at the edges of rock outcrops that stand well proud of the sand, facing out.
    std::vector<Hole> candidates;
    for (double x = 0; x < width; x += 3) {
        if (!ground.crack_at(x) || ground.top_at(x) >= ground.sand_at(x) - 14) continue;
        if (!ground.crack_at(x + 8) && ground.crack_at(x - 6)) candidates.push_back({x, 0, 1});
        if (!ground.crack_at(x - 8) && ground.crack_at(x + 6)) candidates.push_back({x, 0, -1});
    }
    // Draws candidates at random, repeats allowed, up to as many times as there are candidates. It
    // keeps at most 3 holes, each over 150 px from the den and from the others, and sets each 2 px
    // back into the rock.
    for (std::size_t draw = 0; draw < candidates.size() && holes.size() < 3; ++draw) {
        const Hole& c = candidates[rng.next() % candidates.size()];
        if (distance(c.x, den_x, width) <= 150) continue;
        const bool crowded = std::ranges::any_of(
            holes, [&](const Hole& h) { return distance(c.x, h.x, width) <= 150; });
        if (crowded) continue;
        holes.push_back({wrap(c.x - 2 * c.facing, width), ground.top_at(c.x + 8), c.facing});
    }

    // The garden eels take the middle of the longest open stretch of sand away from the den.
    double best_start = 0, best_length = 0, start = 0, length = 0;
    // Steps to and including width so the last open run is closed and compared too. A run never
    // joins across the seam.
    for (double x = 0; x <= width; x += 2) {
        const bool open = x < width && !ground.crack_at(x) && distance(x, den_x, width) > 50;
        if (open) {
            if (length == 0) start = x;
            length += 2;
        }
        if (!open || x + 2 > width) {
            if (length > best_length) best_start = start, best_length = length;
            length = 0;
        }
    }
    // Burrows span half of the run less 8 px either side of its middle, clamped to 10..32 px,
    // spaced 5 to 9 px apart. A 100 px run gives a 64 px span.
    if (best_length > 0) {
        const double middle = best_start + best_length / 2;
        const double half = std::clamp(best_length / 2 - 8, 10.0, 32.0);
        for (double x = middle - half; x <= middle + half; x += 5 + 4 * rng.unit())
            burrows.push_back({wrap(x, width), ground.top_at(x + 1)});
    }

    // The first shark comes in 240 to 700 s, the first ray in 120 to 400 s, and turnover in 40 to
    // 90 s.
    shark_timer = 240 + 460 * rng.unit();
    ray_timer = 120 + 280 * rng.unit();
    turnover_timer = 40 + 50 * rng.unit();
}

std::size_t Critters::count(Plan plan) const {
    return std::size_t(std::ranges::count(critters, plan, &Critter::plan));
}

std::optional<Point> Critters::spot(Rng& rng, const Ground& ground, Plan plan, double x,
                                    double width) const {
    // Every spot is a world position, whatever x it was looked for round.
    x = wrap(x, width);
    switch (plan) {
    case Plan::Slug: return Point{x, ground.top_at(x)};
    case Plan::Star:
    case Plan::Shrimp:
        // Cracks are narrow: look around x rather than hoping x lands in one.
        for (int i = 0; i < 30; ++i) {
            // The search widens with each try, up to ±348 px on the last.
            const double at = wrap(x + (24 * rng.unit() - 12) * i, width);
            if (ground.crack_at(at)) return Point{at, ground.top_at(at)};
        }
        // Then the nearest crack either way, so a thin one is found too.
        for (double d = 1; d <= width / 2; ++d)
            for (const double at : {wrap(x + d, width), wrap(x - d, width)})
                if (ground.crack_at(at)) return Point{at, ground.top_at(at)};
        return std::nullopt;
    case Plan::EagleRay:
    case Plan::Shark: return Point{x, 70 + 60 * rng.unit()};
    // With n squid already here, the side alternates and the distance is ⌈n/2⌉ body lengths: n = 1
    // goes 24 px right, n = 2 goes 24 px left, n = 3 goes 48 px right.
    case Plan::Squid: {
        // Squid hover in a loose line: each newcomer a body length further out from the
        // first, on alternate sides, so they never bunch into one heap.
        const auto first = std::ranges::find(critters, Plan::Squid, &Critter::plan);
        if (first != critters.end()) {
            const std::size_t n = count(Plan::Squid);
            const double side = n % 2 == 1 ? 1 : -1;
            const double out = double((n + 1) / 2) * squid_spacing + 4 * rng.unit() - 2;
            return Point{wrap(first->home_x + side * out, width),
                         first->home_y + 8 * rng.unit() - 4};
        }
        const double sx = wrap(x + 48 * rng.unit() - 24, width);
        const double sy = 60 + 60 * rng.unit();
        return Point{sx, sy + 16 * rng.unit() - 8};
    }
    case Plan::Cuttle: return Point{x, ground.top_at(x) - 16};
    case Plan::Jelly: return Point{x, 40 + 110 * rng.unit()};
    case Plan::Moray:
        // A hole counts as taken only when a moray sits on its exact coordinates, which holds
        // because morays and garden eels never change x or y.
        for (const Hole& h : holes) {
            const bool taken = std::ranges::any_of(critters, [&](const Critter& c) {
                return c.plan == Plan::Moray && c.x == h.x && c.y == h.y;
            });
            if (!taken) return Point{h.x, h.y};
        }
        return std::nullopt;
    case Plan::GardenEel:
        for (const Point& b : burrows) {
            const bool taken = std::ranges::any_of(critters, [&](const Critter& c) {
                return c.plan == Plan::GardenEel && c.x == b.x && c.y == b.y;
            });
            if (!taken) return b;
        }
        return std::nullopt;
    case Plan::Crab:
    case Plan::Hermit:
    case Plan::Stingray: {
        double at = x;
        // Up to 40 tries within ±60 px for ground clear of cracks. If none is found, x itself is
        // used unless it is in a crack.
        for (int i = 0; i < 40; ++i) {
            const double tried = wrap(x + 120 * rng.unit() - 60, width);
            if (rock_free(ground, tried)) {
                at = tried;
                break;
            }
        }
        if (ground.crack_at(at)) return std::nullopt;
        return Point{at, ground.top_at(at)};
    }
    }
    return std::nullopt;
}

namespace {

// The touches a newcomer gets beyond `Critter::make`, wherever it came from.
void settle_in(Critter& c, Rng& rng, const std::vector<Hole>& holes,
               const std::vector<Critter>& others) {
    // Passers are marked so update drops them after crossing the view, and balance never removes
    // them.
    if (c.plan == Plan::EagleRay || c.plan == Plan::Shark) {
        c.passing = true;
        c.travelled = 0;
    }
    if (c.plan == Plan::Jelly) c.target = 6 * rng.unit() - 3;
    // A line of squid drifts one way together, and so stays a line.
    if (c.plan == Plan::Squid) {
        const auto first = std::ranges::find(others, Plan::Squid, &Critter::plan);
        if (first != others.end()) c.facing = first->facing;
    }
    // A moray takes the outward facing of the hole it sits on exactly, or faces right otherwise.
    if (c.plan == Plan::Moray) {
        c.facing = 1;
        for (const Hole& h : holes)
            if (h.x == c.x && h.y == c.y) c.facing = h.facing;
    }
}

}  // namespace

void Critters::balance(Rng& rng, Maker& maker, const Wardrobes& wardrobes, const Ground& ground,
                       const View& view, std::uint32_t level, bool night) {
    const double width = view.width;
    // The clamped level is kept for the rebalance update runs after turnover.
    m_level = std::clamp<std::uint32_t>(level, 1, 5);
    m_night = night;
    for (std::size_t p = 0; p < plan_count; ++p) {
        const Plan plan = Plan(p);
        const std::size_t target = target_count(plan, level, night, holes.size(), burrows.size());
        // Surplus critters leave only out of sight; when all are in view they stay for now.
        while (count(plan) > target) {
            std::optional<std::size_t> leaving;
            for (std::size_t i = critters.size(); i-- > 0;) {
                const Critter& c = critters[i];
                if (c.plan != plan || c.passing) continue;
                if (!out_of_sight(view, c.x)) continue;
                const bool keep_friend = c.friend_ && !(plan == Plan::Squid && !night) &&
                                         !(plan == Plan::Cuttle && night);
                if (keep_friend) continue;
                leaving = i;
                break;
            }
            if (!leaving) break;
            critters.erase(critters.begin() + std::ptrdiff_t(*leaving));
        }
        while (count(plan) < target) {
            const double x = unseen_x(rng, view);
            const auto where = spot(rng, ground, plan, x, width);
            // The first spot that can't be found stops adding that plan for this call.
            if (!where) break;
            const Dresser& dresser = wardrobes[std::size_t(plan_family(plan))];
            KindRef kind = maker.other(rng, plan_family(plan), rig_for(rng, plan));
            Critter c = Critter::make(rng, dresser.wardrobe, std::move(kind), plan, where->x,
                                      where->y);
            settle_in(c, rng, holes, critters);
            critters.push_back(std::move(c));
        }
    }
    take_in();
}

// Ids come from an ever-rising counter; 0 marks a critter not yet numbered.
void Critters::take_in() {
    for (Critter& c : critters)
        if (c.id == 0) c.id = ++last_id;
}

std::optional<std::size_t> Critters::index_of(std::uint64_t id) const {
    // Id 0 is never looked up, since it means unassigned.
    if (id == 0) return std::nullopt;
    for (std::size_t i = 0; i < critters.size(); ++i)
        if (critters[i].id == id) return i;
    return std::nullopt;
}

std::optional<std::size_t> Critters::place(Rng& rng, const Wardrobe& wardrobe, KindRef kind,
                                           Plan plan, const Ground& ground, double x,
                                           double width) {
    std::optional<Point> where;
    // A moray or garden eel goes to the free home nearest x. If every home is taken, the first
    // stranger of that plan is evicted and its spot reused. If all of them are friends, nothing is
    // placed.
    if (plan == Plan::Moray || plan == Plan::GardenEel) {
        std::vector<Point> homes;
        if (plan == Plan::Moray)
            for (const Hole& h : holes) homes.push_back({h.x, h.y});
        else
            homes = burrows;
        const auto taken = [&](const Point& p) {
            return std::ranges::any_of(critters, [&](const Critter& c) {
                return c.plan == plan && c.x == p.x && c.y == p.y;
            });
        };
        double nearest = std::numeric_limits<double>::infinity();
        for (const Point& p : homes) {
            const double d = distance(p.x, x, width);
            if (!taken(p) && d < nearest) nearest = d, where = p;
        }
        if (!where) {
            const auto stranger = std::ranges::find_if(
                critters, [&](const Critter& c) { return c.plan == plan && !c.friend_; });
            if (stranger == critters.end()) return std::nullopt;
            where = Point{stranger->x, stranger->y};
            critters.erase(stranger);
        }
    } else {
        // Other plans search at offsets growing with each try, then fall back to x on the ground.
        for (int i = 0; i < 30 && !where; ++i)
            where = spot(rng, ground, plan, x + (24 * rng.unit() - 12) * i, width);
        if (!where) where = Point{wrap(x, width), ground.top_at(x)};
    }
    Critter c = Critter::make(rng, wardrobe, std::move(kind), plan, where->x, where->y);
    settle_in(c, rng, holes, critters);
    critters.push_back(std::move(c));
    take_in();
    // The newcomer is always at the back, so its index is the last one.
    return critters.size() - 1;
}

std::optional<std::size_t> Critters::send(Rng& rng, Maker& maker, const Wardrobes& wardrobes,
                                          Plan plan, const View& view) {
    // Only one passer of each plan at a time.
    if (count(plan) > 0) return std::nullopt;
    const double margin = plan == Plan::Shark ? 60 : 30;
    const bool from_left = rng.chance(0.5);
    // It enters 60 px (shark) or 30 px (ray) outside a random side of the view, facing inward.
    const double x = wrap(from_left ? view.left - margin : view.right + margin, view.width);
    const double y = 70 + 60 * rng.unit();
    KindRef kind = maker.other(rng, plan_family(plan), rig_for(rng, plan));
    const Dresser& dresser = wardrobes[std::size_t(plan_family(plan))];
    Critter c = Critter::make(rng, dresser.wardrobe, std::move(kind), plan, x, y);
    c.facing = from_left ? 1 : -1;
    c.passing = true;
    c.travelled = 0;
    c.state = CritterState::Gliding;
    critters.push_back(std::move(c));
    take_in();
    if (plan == Plan::Shark)
        shark_timer = 600 + 900 * rng.unit();
    else
        ray_timer = 300 + 500 * rng.unit();
    return critters.size() - 1;
}

std::vector<CritterEffect> Critters::poke(std::size_t index, Rng& rng, double x, double width) {
    std::vector<CritterEffect> effects;
    if (index >= critters.size()) return effects;
    Critter& c = critters[index];
    // away is +1 when the critter is right of the click.
    const double away = wrapped_distance(x, c.x, width) >= 0 ? 1 : -1;
    switch (c.plan) {
    case Plan::Slug:
        c.state = CritterState::Shy;
        c.timer = 4 + 3 * rng.unit();
        break;
    case Plan::Crab:
        c.state = CritterState::Waving;
        c.timer = 0.8;
        c.facing = away;
        c.target = 22;
        break;
    case Plan::Hermit:
        c.state = CritterState::Hiding;
        c.timer = 6 + 4 * rng.unit();
        break;
    case Plan::Shrimp:
        c.state = CritterState::Hopping;
        c.timer = 0.5;
        break;
    case Plan::Stingray:
        // A gliding stingray ignores pokes; a resting one bolts 90 to 160 px away.
        if (c.state != CritterState::Resting) break;
        effects.push_back({CritterEffect::Puff::Sand, c.x, c.y});
        c.state = CritterState::Gliding;
        c.facing = away;
        c.home_x = wrap(c.x + away * (90 + 70 * rng.unit()), width);
        break;
    case Plan::Squid:
    case Plan::Cuttle:
        c.state = CritterState::Jetting;
        c.timer = 0.6 + 0.4 * rng.unit();
        c.vx = -48 * c.facing;
        c.vy = 20 * rng.unit() - 10;
        effects.push_back({CritterEffect::Puff::Ink, c.x, c.y});
        break;
    case Plan::Jelly: {
        const double push = wrapped_distance(x, c.x, width) < 0 ? -2 : 2;
        // Reflects the drift about the push: drifting at +3 and poked from the left gives 2 - 3 =
        // -1.
        c.target = push - c.target;
        break;
    }
    case Plan::Moray:
        c.state = CritterState::Shy;
        c.target = 0;
        c.timer = 6 + 6 * rng.unit();
        break;
    case Plan::GardenEel:
        c.target = 0;
        c.timer = 3 + 2 * rng.unit();
        break;
    case Plan::Star:
    case Plan::EagleRay:
    case Plan::Shark: break;
    }
    return effects;
}

std::optional<std::size_t> Critters::at(double x, double y, double width) const {
    std::optional<std::size_t> best;
    // Starting at 1 keeps only real hits. Of those the smallest ratio wins, and ties keep the
    // earlier critter.
    double nearest = 1;
    for (std::size_t i = 0; i < critters.size(); ++i) {
        const double d = critters[i].hit(x, y, width);
        if (d < nearest) nearest = d, best = i;
    }
    return best;
}

}  // namespace kumiro::reef
