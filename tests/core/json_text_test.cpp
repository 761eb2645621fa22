// Finding a value's own text inside a JSON text.
#include "core/json_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace kumiro {
namespace {

TEST(JsonText, FindsAMembersTextAsItStands) {
    struct Row {
        std::string object;
        std::string key;
        std::optional<std::string> found;
    };
    const Row table[] = {
        {R"({"a":1,"look":{"x":[1,2]}})", "look", R"({"x":[1,2]})"},
        // Braces, brackets, quotes and commas inside strings are text, not structure.
        {R"({"a":"}\"]{,","look":"{"})", "look", R"("{")"},
        {R"({"a":{"look":1},"look":2})", "look", "2"},
        {R"({"a":[{"look":1}],"look":[])", "look", "[]"},
        {" { \"look\" :\n\t{ \"k\" : \"v\" } , \"b\":1 } ", "look", R"({ "k" : "v" })"},
        {R"({"\u006cook":true})", "look", "true"},
        {"\xEF\xBB\xBF{\"look\":null}", "look", "null"},
        {R"({"look":-1.5e3,"look":2})", "look", "-1.5e3"},  // the first of a repeated key
        {R"({"a":1})", "look", std::nullopt},
        {R"({})", "look", std::nullopt},
        {R"([1,2])", "look", std::nullopt},
        {R"("look")", "look", std::nullopt},
        // Text that is not JSON finds nothing rather than running past its end.
        {R"({"look":)", "look", std::nullopt},
        {R"({"a":"unclosed,"look":1)", "look", std::nullopt},
        {R"({"a":{"b":1,"look":2)", "look", std::nullopt},
        {"", "look", std::nullopt},
    };
    for (const Row& r : table) {
        const auto found = member_text(r.object, r.key);
        EXPECT_EQ(found ? std::optional<std::string>(std::string(*found)) : std::nullopt, r.found)
            << r.object;
    }
}

TEST(JsonText, ListsAnArraysElements) {
    struct Row {
        std::string array;
        std::vector<std::string> elements;
    };
    const Row table[] = {
        {"[]", {}},
        {" [ ] ", {}},
        {R"([1, "a,b" ,{"c":[2,3]},[],null])", {"1", R"("a,b")", R"({"c":[2,3]})", "[]", "null"}},
        {R"(["]",{"x":"["}])", {R"("]")", R"({"x":"["})"}},
        {R"({"a":1})", {}},
        {R"([1,{"a":)", {"1"}},
    };
    for (const Row& r : table) {
        std::vector<std::string> got;
        for (std::string_view e : element_texts(r.array)) got.emplace_back(e);
        EXPECT_EQ(got, r.elements) << r.array;
    }
}

}  // namespace
}  // namespace kumiro
