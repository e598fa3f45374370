/*
 * Feeds text to the JSON parsing helpers and checks both the result and the wording of the
 * failure. ParseJsonText hands its reason back in a JsonError, while ParseJson writes it to the
 * log with the file name in front. Places are given as line:column, both counted from 1.
 */
#include "engine/resources/JsonFile.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {
// Nested(2) gives "[[]]": balanced lists, so depth is the only thing that can make them fail.
std::string Nested(int depth) { return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']'); }
}  // namespace

// Whatever a file or a saved record holds, parsing returns an answer: never an exception, never
// a tree too deep to print or copy.
TEST(JsonFile, AnyTextParsesOrComesBackWithItsReason) {
    struct Case {
        const char* label;
        std::string text;
        bool comments;
        std::string error;  // empty: parses
    };
    // Columns count leading spaces: in the third line of the missing-colon case, the 2 where a
    // colon should be is the seventh character, hence 3:7. The run of opening braces fails at its
    // second character, where a key is due, before depth matters.
    const Case cases[] = {
        {"plain", R"({"a": [1, 2.5, "x"]})", false, ""},
        {"comments where allowed", "{\n  // a note\n  \"a\": 1 /* more */\n}", true, ""},
        {"comments where not", "{\n  // a note\n  \"a\": 1\n}", false, "2:3: syntax error"},
        {"syntax error with its place", "{\n  \"a\": 1,\n  \"b\" 2\n}", true, "3:7: syntax error"},
        {"empty text", "", false, "1:1: syntax error"},
        {"beyond a double", "[1e400]", false, "number overflow parsing '1e400'"},
        {"beyond a double, negative", R"({"x": -2e308})", true, "number overflow parsing '-2e308'"},
        {"as deep as allowed", Nested(kMaxJsonDepth), false, ""},
        {"one level deeper", Nested(kMaxJsonDepth + 1), false, "objects and lists nest deeper than 128 levels"},
        {"far deeper", Nested(100000), false, "objects and lists nest deeper than 128 levels"},
        {"deep objects", std::string(50000, '{') , false, "1:2: syntax error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Both overloads, the one filling Json and the one filling nlohmann::json, must give the
        // same verdict and reason.
        for (const bool ordered : {false, true}) {
            JsonError error;
            Json orderedOut;
            nlohmann::json plainOut;
            const bool parsed = ordered ? ParseJsonText(c.text, orderedOut, error, c.comments)
                                        : ParseJsonText(c.text, plainOut, error, c.comments);
            EXPECT_EQ(parsed, c.error.empty()) << error.Describe();
            if (!c.error.empty()) {
                // Only the start is compared, since the parser may add its own detail after it.
                EXPECT_TRUE(error.Describe().starts_with(c.error)) << error.Describe();
            }
        }
    }
}

TEST(JsonFile, AFileThatIsNotJsonIsLoggedWithItsNameAndPlace) {
    LogCapture log;
    Json out;
    EXPECT_FALSE(ParseJson("{\"a\": 1e999}", "Prefabs/Gun.json", out));
    EXPECT_FALSE(ParseJson("{\n\"a\": }", "Scenes/Boot.json", out));
    ASSERT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_EQ(log.Lines()[0].text, "Prefabs/Gun.json: not valid JSON: number overflow parsing '1e999'");
    EXPECT_TRUE(log.Lines()[1].text.starts_with("Scenes/Boot.json:2:6: not valid JSON: syntax error")) << log.Lines()[1].text;
}

TEST(JsonFile, ShortDumpCutsLongValuesForMessages) {
    EXPECT_EQ(ShortDump(Json::parse(R"([1, "a"])")), R"([1,"a"])");
    // The limit counts the opening quote: one quote and nine letters make 10 characters, then the
    // dots follow.
    EXPECT_EQ(ShortDump(nlohmann::json(std::string(100, 'x')), 10), "\"xxxxxxxxx...");
}
