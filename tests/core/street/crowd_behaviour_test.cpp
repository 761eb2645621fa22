// What the townsfolk do once out: chats, bells, little moments, heading over to Kumiro,
// leaving the street.
#include <gtest/gtest.h>

#include "crowd_town.hpp"

namespace kumiro::street {
namespace {

using town::Town;

// Tells which state a person's doing variant holds, so a test can check the state without
// extracting it.
template <class T>
bool is(const Person& p) {
    return std::holds_alternative<T>(p.doing);
}

// Starts from the town's default kind for the name, then marks it as talking and gives it the
// single act "bow", which is the act the chat-ending test expects a stranded talker to fall back
// to.
Kind talker(std::string name) {
    Kind k = town::kind(std::move(name));
    k.talks = true;
    k.acts = {"bow"};
    return k;
}

// Two talkers start 40 pixels apart, facing each other and almost standing still, both allowed to
// chat and having already noticed Kumiro, so a single 0.1 s step is expected to pair them.
TEST(StreetCrowdBehaviour, NeighboursChatOnceAndOnlyOnce) {
    Town t({talker("local")});
    const std::uint32_t a = t.add(0, 100, 1).id;
    const std::uint32_t b = t.add(0, 140, -1).id;  // 40 ahead: within 19 + 19 - 2 and + 6
    for (const std::uint32_t id : {a, b}) {
        t.person(id).may_chat = true;
        t.person(id).noticed = true;  // Kumiro is no distraction here
        t.person(id).speed = 0.001;
    }
    t.run(0.1);
    ASSERT_TRUE(is<doing::Chatting>(t.person(a)));
    ASSERT_TRUE(is<doing::Chatting>(t.person(b)));
    EXPECT_EQ(std::get<doing::Chatting>(t.person(a).doing).partner, b);
    EXPECT_EQ(std::get<doing::Chatting>(t.person(b).doing).partner, a);
    // Each keeps its own facing: a, at x 100, faces right towards b at 140, and b faces left
    // towards a.
    EXPECT_EQ(t.person(a).facing, 1);
    EXPECT_EQ(t.person(b).facing, -1);
    EXPECT_EQ(t.crowd.last_event(), "local and local stop to chat");
    EXPECT_EQ(t.crowd.frame(0), "bow0");
    // This run is long enough for the chat to end; afterwards both walk on and may_chat has been
    // cleared on both.
    t.run(8 + 1.25 + 0.2);
    for (const std::uint32_t id : {a, b}) {
        EXPECT_TRUE(is<doing::Going>(t.person(id))) << t.crowd.doing_word(t.person(id));
        EXPECT_FALSE(t.person(id).may_chat);
    }
    // Back where they met, they walk past each other.
    t.person(a).x = 100;
    t.person(b).x = 140;
    // With may_chat cleared, one more step at the meeting distance leaves both walking instead of
    // chatting again.
    t.run(0.1);
    EXPECT_TRUE(is<doing::Going>(t.person(a)));
    EXPECT_TRUE(is<doing::Going>(t.person(b)));
}

// The setup matches the chat test but at normal speed; removing b mid-chat is expected to leave a
// acting out "bow" rather than chatting with a partner who is gone.
TEST(StreetCrowdBehaviour, AChatEndsWhenThePartnerLeaves) {
    Town t({talker("local")});
    const std::uint32_t a = t.add(0, 100, 1).id;
    const std::uint32_t b = t.add(0, 140, -1).id;
    for (const std::uint32_t id : {a, b}) {
        t.person(id).may_chat = true;
        t.person(id).noticed = true;
    }
    t.run(0.1);
    ASSERT_TRUE(is<doing::Chatting>(t.person(a)));
    t.crowd.retire(std::vector<std::uint32_t>{b});
    t.run(0.1);
    const auto* bow = std::get_if<doing::Acting>(&t.person(a).doing);
    ASSERT_TRUE(bow);
    EXPECT_EQ(bow->act, "bow");
}

// Each pair of cases crosses one limit and keeps the other well inside it: at 100 pixels, 13.8 s
// stays but 14.0 s gives up, and at 2 s, 150 pixels stays but 170 gives up.
TEST(StreetCrowdBehaviour, HeadingOverGivesUpAfter14SecondsOr160Pixels) {
    struct Case {
        double set_out;   // seconds ago
        double distance;  // from Kumiro
        bool gives_up;
    };
    const Case cases[] = {
        {13.8, 100, false},
        {14.0, 100, true},
        {2, 150, false},
        {2, 170, true},
    };
    for (const Case& c : cases) {
        Town t({town::kind("local")});
        // With now at 100, a set_out of 13.8 makes the Heading start at 86.2.
        t.stage.now = 100;
        Person& p = t.add(0, 0, 1);
        p.x = t.cat.x() - c.distance;
        p.doing = doing::Heading{Plan::Wave, t.stage.now - c.set_out};
        const std::uint32_t id = p.id;
        t.run(0.1);
        EXPECT_EQ(is<doing::Going>(t.person(id)), c.gives_up) << c.set_out << " s, " << c.distance;
        // The bubble list is exactly {"sweat"} only in the cases that give up.
        EXPECT_EQ(t.bubbles_of(id) == std::vector<std::string>{"sweat"}, c.gives_up);
    }
}

// The petter starts with a pet plan already under way; a run with the second argument true is
// expected to end the plan as Going with one "laugh" bubble.
TEST(StreetCrowdBehaviour, APettingPlanGivesWayToTheUser) {
    Kind petter = town::kind("fumi");
    petter.pets = true;
    petter.hands.high = std::array<double, 2>{10, -20};
    petter.acts = {"pet_high"};
    Town t({petter});
    Person& p = t.add(0, 100, 1, 182);
    p.doing = doing::Heading{Plan::Pet, 0};
    const std::uint32_t id = p.id;
    t.run(0.1, true);
    EXPECT_TRUE(is<doing::Going>(t.person(id)));
    EXPECT_EQ(t.bubbles_of(id), (std::vector<std::string>{"laugh"}));
}

// Placed 10.5 pixels short of Kumiro, the petter is expected to start petting within one step;
// retiring the petter must then clear the cat's petted state on the next step.
TEST(StreetCrowdBehaviour, APetterWhoLeavesLetsHerGo) {
    Kind petter = town::kind("fumi");
    petter.pets = true;
    petter.hands.high = std::array<double, 2>{10, -20};
    petter.acts = {"pet_high"};
    Town t({petter});
    Person& p = t.add(0, 0, 1, 182);
    p.x = t.cat.x() - 10.5;
    p.doing = doing::Heading{Plan::Pet, 0};
    const std::uint32_t id = p.id;
    t.run(0.1);
    ASSERT_TRUE(is<doing::PettingCat>(t.person(id))) << t.crowd.doing_word(t.person(id));
    EXPECT_TRUE(t.cat.petted());
    EXPECT_EQ(t.crowd.last_event(), "fumi pets Kumiro");
    t.crowd.retire(std::vector<std::uint32_t>{id});
    t.run(0.1);
    EXPECT_FALSE(t.cat.petted());
}

// With density 1, after 0.1 s the kid heads over with the Wave plan, and within 5 s more the wave
// itself is logged.
TEST(StreetCrowdBehaviour, AKidWhoNoticesHerWavesWhenNothingElseComesToMind) {
    Kind kid = town::kind("kid");
    kid.kid = true;
    kid.acts = {"wave"};
    Town t({kid, kid});
    t.crowd.set_density(1);  // nobody else comes by meanwhile
    const std::uint32_t id = t.add(0, t.cat.x() - 100, 1).id;
    t.run(0.1);
    const auto* heading = std::get_if<doing::Heading>(&t.person(id).doing);
    ASSERT_TRUE(heading) << t.crowd.doing_word(t.person(id));
    EXPECT_EQ(heading->plan, Plan::Wave);
    EXPECT_EQ(t.crowd.last_event(), "kid heads over to Kumiro (wave)");
    t.run(5);
    EXPECT_EQ(t.crowd.last_event(), "kid waves at Kumiro");

    // The next kid within 20 s only walks by.
    const std::uint32_t next = t.add(1, t.cat.x() - 100, 1).id;
    t.run(0.1);
    // The second kid notices Kumiro yet keeps walking, a moment after the first kid's wave.
    EXPECT_TRUE(t.person(next).noticed);
    EXPECT_TRUE(is<doing::Going>(t.person(next)));
}

// Each pair of cases differs in one value across a limit: 51 versus 49 pixels past 320, and 31
// versus 29 seconds of age; a seen person leaves just past either edge, while one walking inward
// from beyond stays.
TEST(StreetCrowdBehaviour, LeavingTheStreet) {
    struct Case {
        const char* what;
        double screen;
        double direction;
        double age;
        bool seen;
        bool retired;
    };
    const Case cases[] = {
        {"never seen, 50 beyond, 31 s old", 320 + 51, 1, 31, false, true},
        {"never seen, 50 beyond, 29 s old", 320 + 51, 1, 29, false, false},
        {"never seen, 49 beyond, 31 s old", 320 + 49, 1, 31, false, false},
        {"seen, just gone", 320 + 51, 1, 1, true, true},
        {"seen, left edge", -51, -1, 1, true, true},
        {"walking in from beyond", -51, 1, 31, false, false},
    };
    for (const Case& c : cases) {
        Town t({town::kind("local")});
        t.stage.now = 500;
        Person& p = t.add(0, c.screen, c.direction);
        // spawned is set back from now, so the person's age is now minus spawned.
        p.spawned = t.stage.now - c.age;
        p.seen = c.seen;
        // A near-zero speed keeps the person where it was placed during the 0.1 s step.
        p.speed = 0.001;
        t.run(0.1);
        EXPECT_EQ(t.crowd.persons().empty(), c.retired) << c.what;
    }
}

// Ages 149 and 151 fall on either side of 150 s; the person sits 60 pixels past 320, held in a
// "stand" act that lasts until 100 s past now.
TEST(StreetCrowdBehaviour, ABusyPersonLeavesAfterItsWelcomeAnyway) {
    // A person spawned long ago who is still acting walks on, and then leaves.
    for (const double age : {149.0, 151.0}) {
        Town t({town::kind("local")});
        t.stage.now = 1000;
        Person& p = t.add(0, 320 + 60, 1);
        p.spawned = t.stage.now - age;
        p.seen = true;
        t.crowd.act(p, "stand", t.stage.now + 100);
        // After the first step nobody has left yet; only the older person has been switched from
        // acting to Going.
        t.run(0.1);
        EXPECT_EQ(t.crowd.persons().empty(), false);
        const bool going = !t.crowd.persons().empty() && is<doing::Going>(t.crowd.persons()[0]);
        EXPECT_EQ(going, age > 150) << age;
        // The second step retires the person who was turned to Going and keeps the younger one.
        t.run(0.1);
        EXPECT_EQ(t.crowd.persons().empty(), age > 150) << age;
    }
}

// Distances of 30 and 66 pixels are expected to startle Kumiro and 75 and 100 not, checked from
// both sides with the sneezer facing her.
TEST(StreetCrowdBehaviour, ASneezeStartlesHerOnlyClose) {
    struct Case {
        double distance;
        bool startled;
    };
    const Case cases[] = {{30, true}, {66, true}, {75, false}, {100, false}};
    for (const Case& c : cases) {
        for (const double side : {-1.0, 1.0}) {
            Kind sneezer = town::kind("sneezer");
            sneezer.acts = {"sneeze"};
            Town t({sneezer});
            const double screen = t.cat.x() + side * c.distance;
            Person& p = t.add(0, screen, -side);
            p.moment = Moment{"sneeze", screen + 10 * side, false};
            const std::uint32_t id = p.id;
            t.run(0.1);
            // The sneeze is logged at every distance; only the cat's "startle" animation depends
            // on the distance.
            EXPECT_EQ(t.crowd.last_event(), "sneezer: sneeze");
            EXPECT_EQ(t.cat.animation() == "startle", c.startled) << c.distance << " " << side;
            t.run(0.8);
            // After 0.8 s more, the sneezer shows a single "exclaim" bubble in every case.
            EXPECT_EQ(t.bubbles_of(id), (std::vector<std::string>{"exclaim"}));
        }
    }
}

// Over 120 steps of 0.1 s, 12 s in all, the walker is moved back before each step to 30 pixels
// ahead of the rider on the same row, so it stays in the rider's way.
TEST(StreetCrowdBehaviour, ARiderRingsAtMostEveryFiveSeconds) {
    Town t({town::kind("cyclist", "bike"), town::kind("local")});
    const std::uint32_t rider = t.add(0, 60, 1, 186).id;
    const std::uint32_t walker = t.add(1, 90, 1, 188).id;
    t.person(walker).speed = 0.001;
    t.person(walker).noticed = true;
    t.person(rider).noticed = true;
    std::vector<double> rings;
    double last = t.person(rider).last_bell;
    for (int step = 0; step < 120; ++step) {
        // Keep the walker 30 pixels ahead, level with the rider.
        Person& r = t.person(rider);
        Person& w = t.person(walker);
        // wrap keeps the walker's x inside the world width when the rider is near the world's end.
        w.x = wrap(r.x + 30, t.stage.geo.world_width);
        w.y = w.to_y = r.y;
        t.run(0.1);
        // A change in last_bell marks a ring, and its new value is the time of that ring.
        if (t.person(rider).last_bell != last) {
            last = t.person(rider).last_bell;
            rings.push_back(last);
        }
    }
    ASSERT_GE(rings.size(), 2u);
    // Each gap must be at least 5 s, less a small tolerance for the sums of 0.1 s steps.
    for (std::size_t i = 1; i < rings.size(); ++i) EXPECT_GE(rings[i] - rings[i - 1], 5 - 1e-9);
    EXPECT_LT(rings[1] - rings[0], 5.2);  // and rings again once it may
    EXPECT_EQ(t.crowd.last_event(), "cyclist rings the bell");
}

// The rider starts at row 186 with the walker 40 pixels ahead at row 189; after one step the
// walker's target row is 193, the rider's is 190, and the rider shows a "bell" bubble.
TEST(StreetCrowdBehaviour, AWalkerInTheWayStepsAside) {
    Town t({town::kind("cyclist", "bike"), town::kind("local")});
    Person& r = t.add(0, 60, 1, 186);
    r.noticed = true;
    const std::uint32_t rider = r.id;
    Person& w = t.add(1, 100, 1, 189);
    w.noticed = true;
    w.speed = 0.001;
    const std::uint32_t walker = w.id;
    t.run(0.1);
    EXPECT_EQ(t.person(walker).to_y, 193);  // nearer side: steps nearer still
    EXPECT_EQ(t.person(rider).to_y, 190);
    EXPECT_EQ(t.bubbles_of(rider), (std::vector<std::string>{"bell"}));
}

}  // namespace
}  // namespace kumiro::street
