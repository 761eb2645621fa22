// The circle on disk: its JSON, and saving and restoring a scene's friendship state.
#include <gtest/gtest.h>

#include "tests/core/friends_fake.hpp"

namespace kumiro {
namespace {

using friends_test::FakeScene;

Friend mei() {
    Friend f;
    f.id = 1;
    f.name = "Mei";
    f.what = "a salaryman";
    f.met = Met{100, 2, 18.5};
    f.closeness = 0.3;
    f.facts = {"One.", "Two."};
    // Not in alphabetical order: the scene's own order must survive.
    f.look = OrderedJson{{"kind", "salaryman"}, {"resident", false}, {"outfit", nullptr}};
    return f;
}

const char* const mei_json =
    R"({"id":1,"name":"Mei","what":"a salaryman","met":{"day":100,"weekday":2,"hour":18.5},)"
    R"("closeness":0.3,"facts":["One.","Two."],)"
    R"("look":{"kind":"salaryman","resident":false,"outfit":null}})";

TEST(FriendsJson, WritesKeysInTheirOrderAndReadsBack) {
    Circle circle;
    circle.friends.push_back(mei());
    circle.next_id = 4;
    const std::string text = circle_text(circle);
    EXPECT_EQ(text, std::string(R"({"friends":[)") + mei_json + R"(],"next_id":4})");

    const auto back = read_json<Circle>(text);
    ASSERT_TRUE(back) << back.error();
    // Read on its own, a look keeps its content (its key order is kept by `restore`).
    Circle read = *back;
    EXPECT_EQ(Json(read.friends.at(0).look), Json(circle.friends[0].look));
    read.friends[0].look = circle.friends[0].look;
    EXPECT_EQ(read, circle);
}

TEST(FriendsJson, EveryKeyIsRequired) {
    struct Row {
        std::string text, error;
    };
    const Row table[] = {
        {R"({"friends":[]})", "missing field `next_id`"},
        {R"({"friends":[{"id":1}],"next_id":1})", "missing field `name`"},
        {R"({"friends":[],"next_id":1,"next_id":2})", "duplicate field `next_id`"},
        {R"({"friends":[{"id":1,"name":"a","what":"b","met":{"day":1,"weekday":0},)"
         R"("closeness":0,"facts":[],"look":null}],"next_id":1})",
         "missing field `hour`"},
        {R"({"friends":[{"id":1,"name":"a","what":"b","met":{"day":1,"weekday":0,"hour":1},)"
         R"("closeness":0,"facts":[]}],"next_id":1})",
         "missing field `look`"},
        {R"({"friends":[],"next_id":-1})", "invalid value: integer `-1`, expected u64"},
    };
    for (const Row& r : table) {
        const auto read = read_json<Circle>(r.text);
        ASSERT_FALSE(read) << r.text;
        EXPECT_TRUE(read.error().starts_with(r.error)) << read.error();
    }
}

TEST(FriendsRestore, SavedTextRoundTrips) {
    FakeScene scene;
    scene.befriend(1);
    scene.befriend(2);
    scene.bonds().circle.friends[1].closeness = 12.25;
    scene.extra = OrderedJson{{"z", 1}, {"a", 2}};
    const std::string text = save(scene);
    EXPECT_TRUE(text.starts_with(R"({"circle":{"friends":[{"id":1,)")) << text;
    EXPECT_TRUE(text.ends_with(R"("next_id":2},"extra":{"z":1,"a":2}})")) << text;

    FakeScene fresh;
    const RestoreReport report = restore(fresh, text);
    EXPECT_TRUE(report.parsed);
    EXPECT_TRUE(report.circle_read);
    EXPECT_FALSE(report.damaged());
    EXPECT_EQ(fresh.bonds().circle, scene.bonds().circle);
    ASSERT_EQ(fresh.restored_with.size(), 1u);
    EXPECT_EQ(fresh.restored_with[0]["extra"]["a"], 2);
    // Saved again, byte for byte the same: looks keep their own key order.
    fresh.extra = scene.extra;
    EXPECT_EQ(save(fresh), text);
}

TEST(FriendsRestore, BadBytesInANameDoNotStopTheSave) {
    FakeScene scene;
    scene.befriend(1);
    scene.bonds().circle.friends[0].name = "Mei\xFF";
    std::string text;
    EXPECT_NO_THROW(text = save(scene));
    FakeScene fresh;
    EXPECT_FALSE(restore(fresh, text).damaged());
    EXPECT_EQ(fresh.bonds().circle.friends.at(0).name, "Mei\uFFFD");
}

// A file with one bad friend between two good ones keeps the good ones, in order.
TEST(FriendsRestore, OneUnreadableFriendDoesNotCostTheOthers) {
    const std::string bad_entries[] = {
        R"({"id":2,"what":"x","met":{"day":1,"weekday":0,"hour":1},"closeness":0,"facts":[],"look":null})",
        R"({"id":2,"name":"x","what":"x","met":{"day":1,"weekday":0,"hour":1},"closeness":"far","facts":[],"look":null})",
        R"({"id":2,"name":"x","what":"x","met":{"day":1,"weekday":0,"hour":1},"closeness":0,"facts":[]})",
        R"({"id":2,"name":"x","name":"y","what":"x","met":{"day":1,"weekday":0,"hour":1},"closeness":0,"facts":[],"look":null})",
        R"({"id":2,"name":"x","what":"x","met":{"day":1,"day":2,"weekday":0,"hour":1},"closeness":0,"facts":[],"look":null})",
        R"({"id":-2,"name":"x","what":"x","met":{"day":1,"weekday":0,"hour":1},"closeness":0,"facts":[],"look":null})",
        R"(17)",
        R"(null)",
        // The same id as a friend before it.
        R"({"id":1,"name":"x","what":"x","met":{"day":1,"weekday":0,"hour":1},"closeness":0,"facts":[],"look":null})",
    };
    const std::string ren =
        R"({"id":3,"name":"Ren","what":"a kid","met":{"day":5,"weekday":1,"hour":9},)"
        R"("closeness":40,"facts":["Hops."],"look":[1,2]})";
    for (const std::string& bad : bad_entries) {
        const std::string text = std::string(R"({"circle":{"friends":[)") + mei_json + "," + bad +
                                 "," + ren + R"(],"next_id":3},"extra":5})";
        FakeScene scene;
        const RestoreReport report = restore(scene, text);
        EXPECT_TRUE(report.circle_read) << bad;
        EXPECT_TRUE(report.damaged()) << bad;
        EXPECT_EQ(report.dropped, 1u) << bad;
        const auto& friends = scene.bonds().circle.friends;
        ASSERT_EQ(friends.size(), 2u) << bad;
        EXPECT_EQ(friends[0], mei());
        EXPECT_EQ(friends[1].name, "Ren");
        EXPECT_EQ(friends[1].look, OrderedJson::parse("[1,2]"));
        // The scene's own keys are still offered.
        ASSERT_EQ(scene.restored_with.size(), 1u);
        EXPECT_EQ(scene.restored_with[0]["extra"], 5) << bad;
    }
}

// A look the reader cannot use (an object in it repeats a key) costs neither the friend nor
// any of the look: the friend stays, and the look goes back into the file as it was stored.
TEST(FriendsRestore, ALookThatDoesNotReadIsKeptAsItWasStored) {
    const std::string looks[] = {
        R"({"kind":"salaryman","kind":"schoolgirl"})",
        R"({"kind":"walker","outfit":{"top":"coat","hat":"beanie","top":"tshirt"}})",
        R"([1,{"a":1,"a":[2]}])",
        "{ \"kind\" : \"walker\" ,\n  \"kind\":\"rider\" }",
        R"({"plan":"Crab","\u0070lan":"Shark","note":"}\"]{"})",
    };
    for (const std::string& look : looks) {
        // Saved as the program writes it, so a save can be compared byte for byte.
        const std::string ren =
            R"({"id":3,"name":"Ren","what":"a kid","met":{"day":5,"weekday":1,"hour":9.5},)"
            R"("closeness":40.5,"facts":["Hops."],"look":)" +
            look + "}";
        const std::string text = std::string(R"({"circle":{"friends":[)") + mei_json + "," +
                                 ren + R"(],"next_id":3},"extra":5})";
        FakeScene scene;
        const RestoreReport report = restore(scene, text);
        EXPECT_TRUE(report.circle_read) << look;
        EXPECT_TRUE(report.damaged()) << look;
        EXPECT_EQ(report.dropped, 0u) << look;
        const auto& friends = scene.bonds().circle.friends;
        ASSERT_EQ(friends.size(), 2u) << look;
        EXPECT_EQ(friends[0], mei());
        EXPECT_EQ(friends[1].name, "Ren");
        EXPECT_EQ(friends[1].closeness, 40.5);
        // The scene is given nothing it could misread.
        EXPECT_TRUE(friends[1].look.is_null()) << look;

        scene.extra = 5;
        const std::string saved = save(scene);
        EXPECT_EQ(saved, text) << look;
        // And so on, start after start: the friend can still be mended by hand.
        FakeScene again;
        EXPECT_EQ(restore(again, saved).dropped, 0u);
        again.extra = 5;
        EXPECT_EQ(save(again), text) << look;
    }
}

// A scene's own key written twice beside the circle is left out (it cannot be trusted) and
// reported; the circle and the scene's other keys still read.
TEST(FriendsRestore, ASceneKeyWrittenTwiceCostsNoFriend) {
    struct Row {
        std::string around;  // the scene's keys, beside the circle
        Json offered;        // what the scene is given of them
    };
    const Row table[] = {
        {R"("extra":1,"extra":2)", Json::object()},
        {R"("extra":1,"fondness":2.5,"extra":1)", Json{{"fondness", 2.5}}},
        {R"("fondness":2.5,"extra":{"a":1},"extra":3,"extra":4)", Json{{"fondness", 2.5}}},
    };
    const std::string circle = std::string(R"("circle":{"friends":[)") + mei_json +
                               R"(],"next_id":1})";
    for (const Row& r : table) {
        for (const bool circle_first : {true, false}) {
            const std::string text = circle_first ? "{" + circle + "," + r.around + "}"
                                                  : "{" + r.around + "," + circle + "}";
            FakeScene scene;
            const RestoreReport report = restore(scene, text);
            EXPECT_TRUE(report.circle_read) << text;
            EXPECT_TRUE(report.damaged()) << text;
            EXPECT_EQ(report.dropped, 0u) << text;
            ASSERT_EQ(scene.bonds().circle.friends.size(), 1u) << text;
            EXPECT_EQ(scene.bonds().circle.friends[0], mei());
            ASSERT_EQ(scene.restored_with.size(), 1u);
            Json offered = scene.restored_with[0];
            offered.erase("circle");
            EXPECT_EQ(offered, r.offered) << text;
        }
    }
}

TEST(FriendsRestore, IdsOfLostFriendsAreNotHandedOutAgain) {
    // next_id is gone, and friend 9 does not read; friend 9's id must stay spent.
    const std::string text =
        std::string(R"({"circle":{"friends":[)") + mei_json + R"(,{"id":9,"name":7}]}})";
    FakeScene scene;
    const RestoreReport report = restore(scene, text);
    EXPECT_TRUE(report.circle_read);
    EXPECT_TRUE(report.damaged());
    ASSERT_EQ(scene.bonds().circle.friends.size(), 1u);
    EXPECT_EQ(scene.befriend(5), 10u);
}

TEST(FriendsRestore, ACircleHoldsTwelveAtMost) {
    Circle big;
    for (std::uint64_t id = 1; id <= 14; ++id) {
        Friend f = mei();
        f.id = id;
        big.friends.push_back(f);
    }
    big.next_id = 14;
    FakeScene scene;
    const RestoreReport report = restore(scene, R"({"circle":)" + circle_text(big) + "}");
    EXPECT_TRUE(report.damaged());
    EXPECT_EQ(report.dropped, 2u);
    ASSERT_EQ(scene.bonds().circle.friends.size(), max_friends);
    EXPECT_EQ(scene.bonds().circle.friends.back().id, 12u);
    // Still full, and the dropped ids are not reused.
    scene.add(1);
    EXPECT_TRUE(double_click(scene, FakeScene::at(1)));
    EXPECT_EQ(scene.drain_news(),
              std::vector<std::string>{
                  "Your circle here is full (12). Let someone go in the album to make room."});
    let_go(scene, 3);
    EXPECT_EQ(scene.befriend(1), 15u);
}

// Whatever the file holds, the scene starts (or goes on) with the circle it had.
TEST(FriendsRestore, UnreadableTextLeavesTheCircleAsItWas) {
    struct Row {
        std::string text;
        bool parsed;
    };
    const Row table[] = {
        {"", false},
        {"not json", false},
        {R"({"circle":{"friends":[)", false},
        {std::string(200, '[') + std::string(200, ']'), false},
        {"[1,2]", true},
        {"{}", true},
        {R"({"circle":5})", true},
        {R"({"circle":{"next_id":3}})", true},
        {R"({"circle":{"friends":{},"next_id":3}})", true},
        {R"({"circle":{"friends":[],"next_id":3},"circle":{"friends":[],"next_id":3}})", true},
    };
    for (const Row& r : table) {
        FakeScene scene;
        const std::uint64_t id = scene.befriend(1);
        const Circle before = scene.bonds().circle;
        const RestoreReport report = restore(scene, r.text);
        EXPECT_EQ(report.parsed, r.parsed) << r.text;
        EXPECT_FALSE(report.circle_read) << r.text;
        EXPECT_TRUE(report.damaged()) << r.text;
        EXPECT_EQ(scene.bonds().circle, before) << r.text;
        EXPECT_EQ(scene.figure(1).friend_id, id) << r.text;
        // The scene always gets to settle its characters: null when the text was not JSON.
        ASSERT_EQ(scene.restored_with.size(), 1u) << r.text;
        if (!r.parsed) {
            EXPECT_TRUE(scene.restored_with[0].is_null()) << r.text;
        }
    }
}

TEST(FriendsRestore, CharactersOfFriendsNotInTheFileAreLetGo) {
    FakeScene scene;
    const std::uint64_t first = scene.befriend(1);
    scene.befriend(2);
    const std::string text =
        std::string(R"({"circle":{"friends":[)") + mei_json + R"(],"next_id":7}})";
    scene.log.clear();
    const RestoreReport report = restore(scene, text);
    EXPECT_FALSE(report.damaged());
    ASSERT_EQ(first, 1u);
    EXPECT_EQ(scene.figure(1).friend_id, 1u);  // Mei, id 1, is in the file
    EXPECT_FALSE(scene.figure(2).friend_id);
    EXPECT_EQ(scene.log, std::vector<std::string>{"unlink 2"});
    EXPECT_FALSE(scene.bonds().greeted.contains(2));
    EXPECT_EQ(scene.bonds().last_friend, std::nullopt);  // friend 2 was the last one met
    EXPECT_EQ(scene.bonds().circle.next_id, 7u);
}

}  // namespace
}  // namespace kumiro
