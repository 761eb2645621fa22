// Townsfolk who come to meet Kumiro (to pet her, take her picture, call her over, wave at
// her) stand beside her, facing her, never in her.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/core/street/cat_fixture.hpp"
#include "tests/core/street/crowd_town.hpp"

namespace kumiro::street {
namespace {

enum class Meet { Pet, Photo, Wave, Beckon, CallOver };

const char* name_of(Meet m) {
    switch (m) {
        case Meet::Pet: return "pet";
        case Meet::Photo: return "photo";
        case Meet::Wave: return "wave";
        case Meet::Beckon: return "beckon";
        case Meet::CallOver: return "call over";
    }
    return "?";
}

Kind neighbour() {
    Kind k = town::kind("neighbour");
    k.pets = true;
    k.likes = 1;
    k.hands.low = std::array<double, 2>{11, -8};
    k.acts = {"wave", "photo", "beckon", "pet_low"};
    return k;
}

// A cat living on a street with the crowd around her, both stepped together.
struct Street {
    Stage stage;
    Crowd crowd;
    Cat cat;

    Street(double cat_x, double camera_x, std::uint64_t seed, const Kind& kind = neighbour())
        : stage(town::make_stage(seed)),
          crowd(town::make_crowd({kind})),
          cat(cat_testing::cat_sheet(), stage, cat_x) {
        stage.camera_x = camera_x;
        stage.snapped_camera_x = camera_x;
        crowd.set_density(1);
    }

    void step(double dt = 0.02) {
        stage.now += dt;
        cat.update(stage, {}, dt);
        crowd.update(stage, cat, false, dt);
    }

    double world() const { return double(stage.geo.world_width); }
};

bool met(const Person& p, Meet m) {
    switch (m) {
        case Meet::Pet:
        case Meet::Beckon:
        case Meet::CallOver: return std::holds_alternative<doing::PettingCat>(p.doing);
        case Meet::Photo:
        case Meet::Wave:
            if (const auto* a = std::get_if<doing::Acting>(&p.doing))
                return a->act == (m == Meet::Photo ? "photo" : "wave");
            return false;
    }
    return false;
}

struct Case {
    Meet meet;
    double cat_screen;  // where she sits in the view
    double from;        // where the person starts, from her (negative: on her left)
    double cat_facing;
    bool seam;  // the street's two ends meet between them
};

// Settles her on the sidewalk, sitting and facing the given way.
void settle(Street& s, double facing) {
    s.cat.walk(s.stage, false, arrival::Jump{s.cat.x(), Lane::Sidewalk}, s.cat.x());
    for (int i = 0; i < 60; ++i) s.step();
    s.cat.walk(s.stage, false, arrival::Sit{}, wrap(s.cat.x() + 3 * facing, s.world()));
    for (int i = 0; i < 50 && !s.cat.sitting(); ++i) s.step();
}

TEST(StreetMeeting, WhoeverMeetsHerStandsBesideHerFacingHer) {
    const Case cases[] = {
        {Meet::Pet, 160, -70, 1, false},   {Meet::Pet, 160, 70, 1, false},
        {Meet::Pet, 160, -70, -1, false},  {Meet::Pet, 30, 60, -1, false},
        {Meet::Pet, 290, -60, 1, false},   {Meet::Pet, 40, -60, 1, true},
        {Meet::Photo, 160, -90, 1, false}, {Meet::Photo, 160, 10, -1, false},
        {Meet::Photo, 290, -12, 1, false}, {Meet::Photo, 40, -70, 1, true},
        {Meet::Wave, 160, -60, -1, false}, {Meet::Wave, 160, -6, 1, false},
        {Meet::Wave, 30, 3, 1, false},     {Meet::Wave, 40, 8, -1, true},
        {Meet::Beckon, 160, -90, 1, false}, {Meet::Beckon, 160, 90, -1, false},
        {Meet::Beckon, 290, -90, 1, false}, {Meet::Beckon, 40, -90, 1, true},
        {Meet::CallOver, 160, -100, 1, false}, {Meet::CallOver, 200, 100, -1, false},
        {Meet::CallOver, 290, -100, -1, false}, {Meet::CallOver, 60, -100, 1, true},
    };
    const double apart = meeting_distance(neighbour());
    for (const Case& c : cases) {
        // Whether she comes when called is up to her: the first street where she does.
        bool seen = false;
        for (std::uint64_t seed = 1; seed <= 40 && !seen; ++seed) {
            const double camera = c.seam ? 930 : 0;
            Street s(wrap(camera + c.cat_screen, 960), camera, seed);
            settle(s, c.cat_facing);
            if (!s.cat.sitting()) continue;
            const double direction = c.from < 0 ? 1 : -1;
            const std::uint32_t id = s.crowd.add(s.stage, 0, false, std::nullopt,
                                                 wrap(s.cat.x() + c.from, s.world()), 186,
                                                 direction);
            Person* p = s.crowd.find(id);
            ASSERT_NE(p, nullptr);
            p->moment.reset();
            if (c.meet == Meet::CallOver) {
                p->noticed = false;
            } else {
                p->noticed = true;
                const Plan plan = c.meet == Meet::Pet     ? Plan::Pet
                                  : c.meet == Meet::Photo ? Plan::Photo
                                  : c.meet == Meet::Wave  ? Plan::Wave
                                                          : Plan::Beckon;
                p->doing = doing::Heading{plan, s.stage.now};
            }
            // A call over is told from a plan to pet her by the call that came first.
            bool called = false;
            for (int i = 0; i < 1000 && s.crowd.find(id) && !met(*s.crowd.find(id), c.meet); ++i) {
                s.step();
                if (const Person* now = s.crowd.find(id))
                    called = called || std::holds_alternative<doing::Calling>(now->doing);
            }
            if (!s.crowd.find(id)) continue;
            const Person& q = *s.crowd.find(id);
            if (!met(q, c.meet) || (c.meet == Meet::CallOver && !called)) continue;
            seen = true;
            const double d = wrapped_distance(q.x, s.cat.x(), s.world());
            const std::string what = std::string(name_of(c.meet)) + " at " +
                                     std::to_string(c.cat_screen) + " from " +
                                     std::to_string(c.from) + (c.seam ? " across the seam" : "");
            // Her body and theirs side by side, a pixel apart, give or take the last step.
            EXPECT_GE(std::abs(d), apart - 1) << what;
            EXPECT_GE(std::abs(d), cat_reach + reach_of(neighbour()).ahead) << what;
            EXPECT_EQ(q.facing, d < 0 ? -1 : 1) << what;
            if (c.meet == Meet::Pet || c.meet == Meet::Beckon || c.meet == Meet::CallOver) {
                EXPECT_LT(std::abs(d), apart + reach_slack) << what;
            }
        }
        EXPECT_TRUE(seen) << name_of(c.meet) << " at " << c.cat_screen << " from " << c.from;
    }
}

// Walking along, she keeps to the person's heels rather than walking in their legs.
TEST(StreetMeeting, WalkingAlongSheKeepsToTheirHeels) {
    // Someone fond of her with nothing else in mind.
    Kind plain = town::kind("stroller");
    plain.likes = 1;
    bool seen = false;
    for (std::uint64_t seed = 1; seed <= 60 && !seen; ++seed) {
        Street s(150, 0, seed, plain);
        settle(s, 1);
        if (!s.cat.sitting()) continue;
        const std::uint32_t id =
            s.crowd.add(s.stage, 0, false, std::nullopt, 60, 186, 1);
        Person* p = s.crowd.find(id);
        p->moment.reset();
        for (int i = 0; i < 400; ++i) {
            s.step();
            if (s.crowd.find(id)->along_until) break;
        }
        if (!s.crowd.find(id) || !s.crowd.find(id)->along_until) continue;
        // Give her time to fall in behind.
        for (int i = 0; i < 100; ++i) s.step();
        const Person* q = s.crowd.find(id);
        if (!q || !q->along_until) continue;
        seen = true;
        const double behind = wrapped_distance(s.cat.x(), q->x, s.world()) * q->direction;
        EXPECT_GE(behind, cat_reach + reach_of(plain).behind) << seed;
    }
    EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace kumiro::street
