// What the album tells about a reef friend, and who among them is up at which hour.
#include <array>
#include <cmath>

#include <fmt/format.h>

#include "core/loop.hpp"
#include "core/reef/friendship.hpp"

namespace kumiro::reef {
namespace {

// facts_of trims its list to this many from the end, so when a creature has more, the line about
// where it lives is the first to go.
constexpr std::size_t most_facts = 8;
// Closer to the den than this, a creature lives "just by" it.
constexpr double by_the_cave = 90;

// Each critter's own lines, in reveal order. plan_lines must hold these arrays in the order of
// Plan's values, since plan_facts indexes it by the plan's number.
constexpr std::string_view slug_lines[] = {
    "Creeps over the rock, tasting it as it goes.",
    "Its bright colors are a warning: it tastes awful.",
    "Pulls its horns in when something touches it.",
};
constexpr std::string_view star_lines[] = {
    "Moves so slowly you'd hardly notice.",
    "Has no head and no brain, and gets along fine.",
    "Never leaves the rock.",
};
constexpr std::string_view crab_lines[] = {
    "Waves its claws at you when you come near.",
    "Walks sideways, always.",
    "Scuttles off when startled, then comes back.",
};
constexpr std::string_view hermit_lines[] = {
    "Lives in a borrowed shell.",
    "Hides in its shell when anything big comes near.",
    "When it meets another hermit crab they size up each other's shells, and sometimes swap.",
};
constexpr std::string_view shrimp_lines[] = {
    "Waves its long white feelers to say: cleaning station open.",
    "Keeps to its own rock.",
    "Hops when something touches it.",
};
constexpr std::string_view stingray_lines[] = {
    "Naps on the sand, half buried.",
    "Startled, it bursts up in a puff of sand and glides off to settle somewhere else.",
};
constexpr std::string_view eagle_ray_lines[] = {
    "Never stays: it glides along the reef and away.",
    "Flies through the water like a bird.",
    "Call it and it glides by again.",
};
constexpr std::string_view squid_lines[] = {
    "Only comes out at night, hovering in a loose line with the others.",
    "Ripples with color as it hovers.",
    "Jets off in a puff of ink when startled.",
};
constexpr std::string_view cuttle_lines[] = {
    "Out by day, pottering near the sea floor.",
    "Flashes its colors when it's showing off.",
    "Jets off, inking, when startled.",
};
constexpr std::string_view jelly_lines[] = {
    "Just drifts, pulsing.",
    "Glows after dark.",
    "Has no brain, no heart and no bones, and has been doing fine for half a billion years.",
};
constexpr std::string_view moray_lines[] = {
    "Lives in a hole in the rock.",
    "That open mouth is just breathing.",
    "Leans right out when something interesting comes close.",
    "Pulls back in when startled.",
};
constexpr std::string_view garden_eel_lines[] = {
    "Lives in a burrow in the sand, with the rest of the colony.",
    "Never leaves its burrow: it sways there and eats what drifts by.",
    "Ducks out of sight when anything passes over.",
};
constexpr std::string_view shark_lines[] = {
    "Means no harm, though nobody else on the reef believes it.",
    "Cruises by and is gone.",
    "Everyone hides when it comes. It must get lonely.",
};

// In plan order.
constexpr std::array<std::span<const std::string_view>, plan_count> plan_lines{
    slug_lines,     star_lines,  crab_lines,  hermit_lines, shrimp_lines,
    stingray_lines, eagle_ray_lines, squid_lines, cuttle_lines, jelly_lines,
    moray_lines,    garden_eel_lines, shark_lines,
};

// Drifters, passers-by and schools have no one place on the reef to call home.
bool keeps_to_one_place(const Kind& kind, std::optional<Plan> plan) {
    // A schooling temper rules out a home before the plan is looked at, for fish and critters
    // alike.
    if (kind.temper.schools) return false;
    // A lone fish does keep to one place.
    if (!plan) return true;
    switch (*plan) {
    case Plan::EagleRay:
    case Plan::Squid:
    case Plan::Jelly:
    case Plan::Shark: return false;
    default: return true;
    }
}

// d is the signed wrapped offset from the den to x, so the reef's seam is no boundary. With the
// den at 100 and x at 300, d is 200 and the creature lives east. Within 90 either way, it lives by
// the cave.
std::string_view where_it_lives(double x, double den_x, double world_width) {
    const double d = wrapped_distance(den_x, x, world_width);
    if (std::abs(d) < by_the_cave) return "Lives just by the octopus's cave.";
    if (d < 0) return "Lives on the west side of the reef.";
    return "Lives on the east side of the reef.";
}

}  // namespace

// A marvel outranks being a new kind, so a golden new kind is described as golden. With no marvel,
// is_new chooses between the two plain lines.
std::string_view identity(const Kind& kind) {
    if (kind.marvel) {
        switch (*kind.marvel) {
        case Marvel::Glowing: return "Glows softly after dark, lit from inside.";
        case Marvel::Golden: return "Golden all over. Maybe one in a thousand is.";
        case Marvel::Ghost: return "Almost see-through, like a little ghost.";
        }
    }
    if (kind.is_new) return "A kind nobody has a name for. You may be the first to ever see one.";
    return "A real reef species: divers would know its name.";
}

std::vector<std::string> fish_facts(const Kind& kind) {
    const Temper& t = kind.temper;
    std::vector<std::string> facts;
    facts.emplace_back(t.nocturnal
                           ? "A night owl: sleeps tucked into the rock all day and comes out "
                             "after dark."
                           : "Out by day. At night it tucks itself into the rock to sleep.");
    if (t.puffs) facts.emplace_back("When it's scared it puffs up into a spiky ball.");
    if (t.territorial) facts.emplace_back("Guards its own patch of reef and sees other fish off it.");
    if (t.grazer) facts.emplace_back("Spends its days nibbling algae off the rock.");
    if (t.percher) facts.emplace_back("Likes to sit on the rock and hop from perch to perch.");
    if (t.schools) facts.emplace_back("Grew up in a school, but it's happy to hang out with you.");
    if (t.curious > 0.5)
        facts.emplace_back("Curious about everything, you included.");
    else if (t.shy > 0.6)
        facts.emplace_back("Shy: bolts into a crack in the rock at the slightest fright.");
    if (t.speed > 1.2)
        facts.emplace_back("A fast swimmer: hard to keep up with.");
    else if (t.speed < 0.8)
        facts.emplace_back("Never in a hurry to get anywhere.");
    return facts;
}

// A plan value past the table gives no lines rather than reading outside it.
std::span<const std::string_view> plan_facts(Plan plan) {
    const auto index = std::size_t(plan);
    if (index >= plan_lines.size()) return {};
    return plan_lines[index];
}

// Identity comes first, then either the critter's plan lines or the fish's temper facts, then its
// home if it keeps to one place.
std::vector<std::string> facts_of(const Kind& kind, std::optional<Plan> plan, double x,
                                  double den_x, double world_width) {
    std::vector<std::string> facts;
    facts.emplace_back(identity(kind));
    if (plan) {
        for (const std::string_view line : plan_facts(*plan)) facts.emplace_back(line);
    } else {
        for (std::string& fact : fish_facts(kind)) facts.push_back(std::move(fact));
    }
    if (keeps_to_one_place(kind, plan)) facts.emplace_back(where_it_lives(x, den_x, world_width));
    if (facts.size() > most_facts) facts.resize(most_facts);
    return facts;
}

// A fish compares the hour with temper.nocturnal, so a day fish at night comes back false. A
// missing friend or an unloaded kind is always false.
bool awake(const std::optional<Remembered>& friend_, bool night) {
    if (!friend_ || !friend_->kind) return false;
    const auto& plan = friend_->look.plan;
    if (!plan) return night == friend_->kind->temper.nocturnal;
    if (*plan == Plan::Squid) return night;
    if (*plan == Plan::Cuttle) return !night;
    return true;
}

// Words the sentence only; it does not check awake. A fish asleep at night is a day fish, so it
// waits for morning, and by day a night fish waits for dark. A cuttlefish, the other critter awake
// can turn away, gets "until morning".
std::string asleep(const std::optional<Remembered>& friend_, std::string_view name, bool night) {
    const bool readable = friend_ && friend_->kind;
    // An unreadable friend has no plan here, so it gets a fish's wording.
    const std::optional<Plan> plan = readable ? friend_->look.plan : std::nullopt;
    if (plan == Plan::Squid) return fmt::format("{} only comes out at night.", name);
    if (!plan) {
        if (night) return fmt::format("{} is asleep in the rock until morning.", name);
        return fmt::format("{} is asleep in the rock until dark.", name);
    }
    return fmt::format("{} is asleep until morning.", name);
}

}  // namespace kumiro::reef
