/*
 * Checks parse_json on its own. Success gives a document indexed by key or position with typed
 * get. A failure gives text naming the problem and its line and column, with no exception wording
 * leaking through. It also checks the limits on repeated keys, depth and size.
 */
#include "core/json.hpp"

#include <gtest/gtest.h>

#include <string>

namespace kumiro {
namespace {

TEST(ParseJson, ReadsNestedDocuments) {
    const auto doc = parse_json(R"({"a": [1, 2.5, "x", null, true], "b": {"c": -3}})");
    ASSERT_TRUE(doc) << doc.error();
    EXPECT_EQ((*doc)["a"][1].get<double>(), 2.5);
    EXPECT_EQ((*doc)["b"]["c"].get<int>(), -3);
    EXPECT_EQ((*doc)["a"].size(), 5u);
}

TEST(ParseJson, FailuresNameTheProblemAndWhere) {
    struct Case {
        std::string text;
        std::string contains;
    };
    const Case cases[] = {
        {"{\"a\": 1,\n \"a\": 2}", "duplicate field `a` at line 2 column 4"},
        {"{\"x\": {\"k\": 1, \"k\": 1}}", "duplicate field `k`"},
        {"", "at line 1 column 1"},
        {"{\"a\": 1", "at line 1 column"},
        {"{\n\n  oops}", "at line 3 column 3"},
        {"[1, 2] trailing", "at line 1"},
        {"\xff\xfe", "at line 1"},
    };
    for (const auto& c : cases) {
        const auto doc = parse_json(c.text);
        ASSERT_FALSE(doc) << c.text;
        EXPECT_NE(doc.error().find(c.contains), std::string::npos) << doc.error();
        EXPECT_EQ(doc.error().find("json.exception"), std::string::npos) << doc.error();
    }
}

TEST(ParseJson, RepeatedKeysInSeparateObjectsAreFine) {
    EXPECT_TRUE(parse_json(R"([{"k": 1}, {"k": 2}])"));
    EXPECT_TRUE(parse_json(R"({"k": {"k": 1}})"));
}

// 100000 open brackets are refused with a recursion-limit message rather than overflowing the
// stack.
TEST(ParseJson, DeepNestingIsRefusedNotACrash) {
    const std::string deep(100000, '[');
    const auto doc = parse_json(deep);
    ASSERT_FALSE(doc);
    EXPECT_NE(doc.error().find("recursion limit"), std::string::npos) << doc.error();
}

TEST(ParseJson, HugeInputIsRefused) {
    // One byte past max_json_bytes is refused, even when every byte is a space.
    const std::string huge(max_json_bytes + 1, ' ');
    EXPECT_FALSE(parse_json(huge));
}

}  // namespace
}  // namespace kumiro
