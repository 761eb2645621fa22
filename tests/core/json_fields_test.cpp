/*
 * Checks how JSON records are read into a struct through a field table. Sample's read_value hands
 * read_record a type name plus one required or optional binding per field. The tests read text
 * through read_json<Sample> and compare either the filled fields or the error text. That text
 * names the problem, the value, the expected type, the field path and the line and column.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "core/json.hpp"

namespace kumiro {
namespace {

// A small record of every kind of field, read the way asset and saved-file readers do.
struct Sample {
    std::uint32_t count = 0;
    std::int32_t offset = 0;
    std::uint8_t slot = 0;
    double speed = 0;
    bool on = false;
    std::string label;
    std::vector<std::int32_t> list;
    std::array<std::int32_t, 2> pair{};
    std::map<std::string, std::uint32_t> table;
    std::optional<std::string> note;
    std::uint32_t level = 7;  // optional field: keeps this when left out
};

// Its table: the fields are read in this order and the first problem is the one reported.
Checked read_value(const Json& v, Sample& out) {
    // Only count and offset are required. "struct Sample" is the name used when the value is not
    // an object.
    return read_record(v, "struct Sample", required("count", out.count),
                       required("offset", out.offset), optional("slot", out.slot),
                       optional("speed", out.speed), optional("on", out.on),
                       optional("label", out.label), optional("list", out.list),
                       optional("pair", out.pair), optional("table", out.table),
                       optional("note", out.note), optional("level", out.level));
}

TEST(JsonFields, ReadsEveryKindOfField) {
    const auto s = read_json<Sample>(R"({"count": 4294967295, "offset": -2147483648,
        "slot": 255, "speed": 2, "on": true, "label": "n\u00e9", "list": [1, -2],
        "pair": [3, 4], "table": {"a": 1, "b": 2}, "note": null, "extra": [{"ignored": 1}]})");
    ASSERT_TRUE(s) << s.error();
    EXPECT_EQ(s->count, 4294967295u);
    EXPECT_EQ(s->offset, -2147483648);
    EXPECT_EQ(s->slot, 255);
    EXPECT_EQ(s->speed, 2.0);  // an integer reads as a number
    EXPECT_TRUE(s->on);
    EXPECT_EQ(s->label, "n\xc3\xa9");
    EXPECT_EQ(s->list, (std::vector<std::int32_t>{1, -2}));
    EXPECT_EQ(s->pair, (std::array<std::int32_t, 2>{3, 4}));
    EXPECT_EQ(s->table.at("b"), 2u);
    EXPECT_FALSE(s->note);
    EXPECT_EQ(s->level, 7u);
}

TEST(JsonFields, ProblemsAreNamedAndPlaced) {
    struct Case {
        std::string text;
        std::string error;
    };
    // The column points at the last character of what is wrong. For example, in the third case "x"
    // spans columns 35 to 37, so the error says 37, and a missing field points at the object's
    // closing brace. The path writes a list index as [1] and a map key after a dot, unescaped. The
    // third case reports offset, not list, because the table checks offset first.
    const Case cases[] = {
        {R"({"offset": 1})", "missing field `count` at line 1 column 13"},
        // The first problem in the table's order is the one reported.
        {R"({"offset": "x", "list": 5})", "missing field `count` at line 1 column 26"},
        {R"({"count": 1, "list": 5, "offset": "x"})",
         "invalid type: string \"x\", expected i32 in `offset` at line 1 column 37"},
        {"{\"count\": 1,\n \"offset\": \"x\"}",
         "invalid type: string \"x\", expected i32 in `offset` at line 2 column 14"},
        {R"({"count": -1, "offset": 0})",
         "invalid value: integer `-1`, expected u32 in `count` at line 1 column 12"},
        {R"({"count": 4294967296, "offset": 0})",
         "invalid value: integer `4294967296`, expected u32 in `count` at line 1 column 20"},
        {R"({"count": 1.0, "offset": 0})",
         "invalid type: floating point `1.0`, expected u32 in `count` at line 1 column 13"},
        {R"({"count": 1, "offset": 2147483648})",
         "invalid value: integer `2147483648`, expected i32 in `offset` at line 1 column 33"},
        {R"({"count": 1, "offset": 0, "slot": 256})",
         "invalid value: integer `256`, expected u8 in `slot` at line 1 column 37"},
        {R"({"count": 1, "offset": 0, "on": 1})",
         "invalid type: integer `1`, expected a boolean in `on` at line 1 column 33"},
        {R"({"count": 1, "offset": 0, "speed": "fast"})",
         "invalid type: string \"fast\", expected f64 in `speed` at line 1 column 41"},
        {R"({"count": 1, "offset": 0, "label": null})",
         "invalid type: null, expected a string in `label` at line 1 column 39"},
        {R"({"count": 1, "offset": 0, "list": {}})",
         "invalid type: map, expected a sequence in `list` at line 1 column 36"},
        {R"({"count": 1, "offset": 0, "list": [1, true]})",
         "invalid type: boolean `true`, expected i32 in `list[1]` at line 1 column 42"},
        {R"({"count": 1, "offset": 0, "pair": [1, 2, 3]})",
         "invalid length 3, expected an array of length 2 in `pair` at line 1 column 43"},
        {R"({"count": 1, "offset": 0, "table": {"a b": []}})",
         "invalid type: sequence, expected u32 in `table.a b` at line 1 column 45"},
        {R"({"count": 1, "offset": 0, "table": {"q\"": "z"}})",
         "invalid type: string \"z\", expected u32 in `table.q\"` at line 1 column 46"},
        {"[1]", "invalid type: sequence, expected struct Sample at line 1 column 3"},
        {R"({"count": 1, "count": 2})", "duplicate field `count` at line 1 column 20"},
    };
    for (const auto& c : cases) {
        const auto s = read_json<Sample>(c.text);
        ASSERT_FALSE(s) << c.text;
        EXPECT_EQ(s.error(), c.error) << c.text;
    }
}

TEST(JsonFields, ACopiedValueStillGivesTheMessage) {
    // A reader handed a value that is not inside the document cannot place it, but it still
    // says what is wrong.
    const auto doc = parse_json(R"({"a": "x"})");
    ASSERT_TRUE(doc);
    const Json copy = (*doc)["a"];
    std::uint32_t out = 0;
    const auto ok = kumiro::read_value(copy, out);
    ASSERT_FALSE(ok);
    // describe takes the source text, the parsed document and the error. Without a place for the
    // copy, it gives the same wording minus the line and column.
    EXPECT_EQ(describe(R"({"a": "x"})", *doc, ok.error()),
              "invalid type: string \"x\", expected u32");
}

}  // namespace
}  // namespace kumiro
