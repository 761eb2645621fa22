// The reef's saved file: the circle and the octopus's fondness come back; a file that does
// not read is a fresh start.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/core/reef/reef_assets.hpp"

namespace kumiro::reef {
namespace {

using tiny::tiny_reef;

// The save holds only the circle and the octopus's fondness, and the test pins the exact text, key
// order included.
TEST(ReefSave, FondnessAndTheCircleComeBack) {
    auto reef = tiny_reef();
    reef->state().octopus.fondness = 42.5;
    const auto saved = reef->save();
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, R"({"circle":{"friends":[],"next_id":0},"octopus_fondness":42.5})");

    auto again = tiny_reef(2);
    // restore returns false when everything read. The malformed-file tests below expect true.
    EXPECT_FALSE(again->restore(*saved));
    EXPECT_EQ(again->state().octopus.fondness, 42.5);
    // Saving the restored reef gives back the very same text, so a save and restore round trip is
    // stable.
    EXPECT_EQ(again->save(), saved);
    // At a fondness of 42.5 the status shows her as fond, where a fresh reef reads "(calm)".
    EXPECT_NE(again->status().find("(fond of you)"), std::string::npos) << again->status();
}

// A friend with every field filled must come back whole. Comparing the parsed JSON means key order
// and number spelling do not matter.
TEST(ReefSave, AFriendInTheCircleIsKeptThroughASave) {
    const std::string text =
        R"({"circle":{"friends":[{"id":3,"name":"Pip","what":"a blue tang","met":{"day":1,)"
        R"("weekday":2,"hour":9.5},"closeness":4.0,"facts":["x"],"look":{"kind":1}}],)"
        R"("next_id":3},"octopus_fondness":1})";
    auto reef = tiny_reef();
    EXPECT_FALSE(reef->restore(text));
    const auto saved = nlohmann::json::parse(*reef->save());
    EXPECT_EQ(saved["circle"], nlohmann::json::parse(text)["circle"]);
}

// Empty text, a cut-off object, the wrong top-level type, a string, negative or overflowing
// fondness, a duplicated key and 200 nested brackets must all be refused.
TEST(ReefSave, AMalformedFileIsAFreshStart) {
    const std::vector<std::string> texts = {
        "",
        "{",
        "[]",
        "null",
        R"({"circle":{"friends":[],"next_id":0},"octopus_fondness":"lots"})",
        R"({"circle":{"friends":[],"next_id":0},"octopus_fondness":-4})",
        R"({"circle":{"friends":[],"next_id":0},"octopus_fondness":1e999})",
        R"({"circle":{"friends":[],"next_id":0},"octopus_fondness":1,"octopus_fondness":2})",
        std::string(200, '['),
    };
    for (const std::string& text : texts) {
        auto reef = tiny_reef();
        reef->state().octopus.fondness = 7;
        // Each refusal returns true and leaves the fondness of 7 set just before untouched.
        EXPECT_TRUE(reef->restore(text)) << text;
        // Either spelling of seven is accepted, since only the value is under test.
        EXPECT_TRUE(reef->save()->ends_with(R"("octopus_fondness":7.0})") ||
                    reef->save()->ends_with(R"("octopus_fondness":7})"))
            << text << " -> " << *reef->save();
        // The reef must still run an update after a refused file.
        reef->update(0.1);  // and the reef goes on
    }
}

// A missing circle, or a circle that is a bare number, still lets the fondness of 5 through.
// restore returns true, and the circle saves empty.
TEST(ReefSave, WhatReadsIsKeptWhenTheCircleDoesNot) {
    for (const char* text : {R"({"octopus_fondness": 5})", R"({"circle": 3, "octopus_fondness": 5})"}) {
        auto reef = tiny_reef();
        EXPECT_TRUE(reef->restore(text)) << text;
        EXPECT_EQ(reef->state().octopus.fondness, 5) << text;
        EXPECT_TRUE(reef->save()->starts_with(R"({"circle":{"friends":[],"next_id":0})"));
    }
}

// A missing or null fondness is not an error: restore returns false and the old value of 3 stays.
TEST(ReefSave, AMissingFondnessLeavesItAsItWas) {
    auto reef = tiny_reef();
    reef->state().octopus.fondness = 3;
    EXPECT_FALSE(reef->restore(R"({"circle":{"friends":[],"next_id":0}})"));
    EXPECT_EQ(reef->state().octopus.fondness, 3);
    EXPECT_FALSE(reef->restore(R"({"circle":{"friends":[],"next_id":0},"octopus_fondness":null})"));
    EXPECT_EQ(reef->state().octopus.fondness, 3);
}

}  // namespace
}  // namespace kumiro::reef
