// What the album tells about a reef friend, and who is up at which hour.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/reef/friendship.hpp"

namespace kumiro::reef {
namespace {

// A plain small fish kind. Only the temper, marvel and is_new change between tests.
Kind fish_kind(Temper temper = {}, std::optional<Marvel> marvel = std::nullopt, bool is_new = false) {
    Kind k;
    k.name = "silver damsel";
    k.rig = "small";
    k.temper = temper;
    k.marvel = marvel;
    k.is_new = is_new;
    return k;
}

// A plan of nullopt stands for a fish, and nocturnal sets the fish's temper.
std::optional<Remembered> remembered(std::optional<Plan> plan, bool nocturnal = false) {
    Temper temper;
    temper.nocturnal = nocturnal;
    Remembered r;
    r.look.plan = plan;
    r.kind = std::make_shared<const Kind>(fish_kind(temper));
    return r;
}

TEST(ReefFriendFacts, IdentitySaysWhatIsSpecialAboutTheSpecies) {
    struct Row {
        std::optional<Marvel> marvel;
        bool is_new;
        std::string_view expected;
    };
    // A marvel line is chosen before the newness line, so a glowing new kind still gets the glow
    // sentence. Without a marvel, is_new decides between the unnamed-kind line and the
    // real-species line.
    const Row table[] = {
        {Marvel::Glowing, true, "Glows softly after dark, lit from inside."},
        {Marvel::Golden, false, "Golden all over. Maybe one in a thousand is."},
        {Marvel::Ghost, true, "Almost see-through, like a little ghost."},
        {std::nullopt, true, "A kind nobody has a name for. You may be the first to ever see one."},
        {std::nullopt, false, "A real reef species: divers would know its name."},
    };
    for (const Row& r : table) EXPECT_EQ(identity(fish_kind({}, r.marvel, r.is_new)), r.expected);
}

// Each trait line comes in a fixed order. With both curious and shy at 0.9, only the curious line
// shows.
TEST(ReefFriendFacts, FishFactsFollowTheTemperInOrder) {
    Temper every;
    every.nocturnal = every.puffs = every.territorial = every.grazer = every.percher =
        every.schools = true;
    every.curious = 0.9;
    every.shy = 0.9;  // curiosity wins
    every.speed = 1.5;
    EXPECT_EQ(fish_facts(fish_kind(every)),
              (std::vector<std::string>{
                  "A night owl: sleeps tucked into the rock all day and comes out after dark.",
                  "When it's scared it puffs up into a spiky ball.",
                  "Guards its own patch of reef and sees other fish off it.",
                  "Spends its days nibbling algae off the rock.",
                  "Likes to sit on the rock and hop from perch to perch.",
                  "Grew up in a school, but it's happy to hang out with you.",
                  "Curious about everything, you included.",
                  "A fast swimmer: hard to keep up with.",
              }));

    // Curious at 0.5 gives no line, shy at 0.61 gives the shy line, and speed 0.79 gives the slow
    // line. A day fish always gets its day line, just as a nocturnal one gets the night owl line.
    Temper shy_and_slow;
    shy_and_slow.curious = 0.5;  // not above a half
    shy_and_slow.shy = 0.61;
    shy_and_slow.speed = 0.79;
    EXPECT_EQ(fish_facts(fish_kind(shy_and_slow)),
              (std::vector<std::string>{
                  "Out by day. At night it tucks itself into the rock to sleep.",
                  "Shy: bolts into a crack in the rock at the slightest fright.",
                  "Never in a hurry to get anywhere.",
              }));

    // Shy at 0.6 and speed 1.2 both give no line, leaving only the day line. That puts the shy
    // cut-off between 0.6 and 0.61, the fast one between 1.2 and 1.5, and the slow one between
    // 0.79 and 1.2.
    Temper middling;
    middling.shy = 0.6;
    middling.speed = 1.2;
    EXPECT_EQ(fish_facts(fish_kind(middling)).size(), 1u);
}

// Each plan has three plan_facts lines, except the moray with four and the stingray with two.
TEST(ReefFriendFacts, EveryPlanHasItsOwnLines) {
    for (std::size_t i = 0; i < plan_count; ++i) {
        const Plan plan = Plan(i);
        const auto lines = plan_facts(plan);
        EXPECT_EQ(lines.size(), plan == Plan::Moray ? 4u : plan == Plan::Stingray ? 2u : 3u)
            << plan_name(plan);
    }
    EXPECT_EQ(plan_facts(Plan::Hermit)[2],
              "When it meets another hermit crab they size up each other's shells, and sometimes "
              "swap.");
    EXPECT_EQ(plan_facts(Plan::Shark)[0],
              "Means no harm, though nobody else on the reef believes it.");
}

// facts_of takes the kind, the plan, the critter's x, the den's x and the reef width. The identity
// line comes first, then the plan's lines, then where it lives. Here 350 is 50 from the den at
// 300, so it lives by the cave.
TEST(ReefFriendFacts, AMorayByTheDenHasEveryLineInOrder) {
    const Kind kind = fish_kind({}, std::nullopt, true);
    EXPECT_EQ(facts_of(kind, Plan::Moray, 350, 300, 1000),
              (std::vector<std::string>{
                  "A kind nobody has a name for. You may be the first to ever see one.",
                  "Lives in a hole in the rock.",
                  "That open mouth is just breathing.",
                  "Leans right out when something interesting comes close.",
                  "Pulls back in when startled.",
                  "Lives just by the octopus's cave.",
              }));
}

// The distance is taken round a 1000 px reef. A distance of 89 still counts as by the cave, while
// 90 goes to a side, west for a smaller x and east for a larger one.
TEST(ReefFriendFacts, WhereItLivesIsTakenTheShortWayRoundTheReef) {
    struct Row {
        double x, den_x;
        std::string_view expected;
    };
    const Row table[] = {
        {350, 300, "Lives just by the octopus's cave."},
        {211, 300, "Lives just by the octopus's cave."},
        {210, 300, "Lives on the west side of the reef."},   // |d| = 90 is not by the cave
        {390, 300, "Lives on the east side of the reef."},
        {900, 30, "Lives on the west side of the reef."},    // 130 west, round the seam
        {20, 950, "Lives just by the octopus's cave."},       // 70 east, round the seam
        {100, 900, "Lives on the east side of the reef."},   // 200 east, round the seam
        {700, 100, "Lives on the west side of the reef."},   // 400 west beats 600 east
    };
    for (const Row& r : table) {
        // A crab gets the identity line, three plan lines and a home line, five in all, with the
        // home last.
        const auto facts = facts_of(fish_kind(), Plan::Crab, r.x, r.den_x, 1000);
        ASSERT_EQ(facts.size(), 5u);
        EXPECT_EQ(facts.back(), r.expected) << r.x << " with the den at " << r.den_x;
    }
}

// These four plans get only the identity line and their plan lines, with no home. A fish with no
// plan gets a home line unless it schools; a schooling fish ends on its school line instead.
TEST(ReefFriendFacts, DriftersPassersByAndSchoolsLiveNowhereInParticular) {
    for (const Plan plan : {Plan::EagleRay, Plan::Squid, Plan::Jelly, Plan::Shark}) {
        const auto facts = facts_of(fish_kind(), plan, 300, 300, 1000);
        EXPECT_EQ(facts.size(), 1 + plan_facts(plan).size()) << plan_name(plan);
    }
    Temper schooling;
    schooling.schools = true;
    const auto school = facts_of(fish_kind(schooling), std::nullopt, 300, 300, 1000);
    EXPECT_EQ(school.back(), "Grew up in a school, but it's happy to hang out with you.");
    const auto loner = facts_of(fish_kind(), std::nullopt, 300, 300, 1000);
    EXPECT_EQ(loner.back(), "Lives just by the octopus's cave.");
    // A stingray and a cuttlefish keep to their part of the reef.
    for (const Plan plan : {Plan::Stingray, Plan::Cuttle})
        EXPECT_EQ(facts_of(fish_kind(), plan, 300, 300, 1000).back(),
                  "Lives just by the octopus's cave.");
}

TEST(ReefFriendFacts, AFishWithEveryTraitIsCutToEight) {
    Temper every;
    every.nocturnal = every.puffs = every.territorial = every.grazer = every.percher = true;
    every.curious = 0.9;
    every.speed = 1.5;
    // Not schooling, so it has a home too: nine facts in all, and the home is cut.
    const auto facts = facts_of(fish_kind(every, Marvel::Ghost), std::nullopt, 0, 500, 1000);
    ASSERT_EQ(facts.size(), 8u);
    EXPECT_EQ(facts.front(), "Almost see-through, like a little ghost.");
    EXPECT_EQ(facts.back(), "A fast swimmer: hard to keep up with.");
}

TEST(ReefFriendHours, WhoIsUpAndWhySleepersDoNotCome) {
    struct Row {
        std::optional<Remembered> friend_;
        bool night;
        bool awake;
        std::string asleep;
    };
    // A squid is awake only at night, while cuttles, crabs and morays are awake whenever it is day
    // and also at the night rows shown for crabs. A fish follows its temper. With no remembered
    // friend at all, it is never awake. The asleep sentence depends on the plan for squid and the
    // other plans. For fish, or when nothing is remembered, it depends only on whether it is
    // night, not on the temper.
    const Row table[] = {
        {remembered(Plan::Squid), true, true, "Nori only comes out at night."},
        {remembered(Plan::Squid), false, false, "Nori only comes out at night."},
        {remembered(Plan::Cuttle), true, false, "Nori is asleep until morning."},
        {remembered(Plan::Cuttle), false, true, "Nori is asleep until morning."},
        {remembered(std::nullopt), true, false, "Nori is asleep in the rock until morning."},
        {remembered(std::nullopt), false, true, "Nori is asleep in the rock until dark."},
        {remembered(std::nullopt, true), true, true, "Nori is asleep in the rock until morning."},
        {remembered(std::nullopt, true), false, false, "Nori is asleep in the rock until dark."},
        {remembered(Plan::Crab), true, true, "Nori is asleep until morning."},
        {remembered(Plan::Moray), false, true, "Nori is asleep until morning."},
        {std::nullopt, true, false, "Nori is asleep in the rock until morning."},
        {std::nullopt, false, false, "Nori is asleep in the rock until dark."},
    };
    for (const Row& r : table) {
        // Labels each failing row by its plan name, as a fish, or as unreadable when nothing was
        // remembered.
        const std::string what =
            !r.friend_ ? "unreadable"
            : r.friend_->look.plan ? std::string(plan_name(*r.friend_->look.plan))
                                   : "fish";
        EXPECT_EQ(awake(r.friend_, r.night), r.awake) << what << " night " << r.night;
        EXPECT_EQ(asleep(r.friend_, "Nori", r.night), r.asleep) << what << " night " << r.night;
    }
}

}  // namespace
}  // namespace kumiro::reef
