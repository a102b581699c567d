/*
 * Pins down the exact text the JSON layer accepts and produces. Going in, parseJsonWithDiagnostics
 * returns a value and adds nothing, or returns nothing and adds one error that gives a position or
 * says the nesting is too deep. Coming out, dumpPretty and dumpCompact are compared byte for byte,
 * and PrettyText is held against dumpPretty. The helper failure() checks the shape of a failed
 * parse, which leaves its callers only the message to compare.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/json_text.h"

namespace {

using qm::Diagnostics;
using qm::Json;

// Parses text that must fail and returns the one error's message.
std::string failure(const std::string& text) {
    Diagnostics d;
    // An entry made beforehand shows that a failed parse appends to the list and keeps what was
    // there, hence two entries but one error below.
    d.warning("earlier.json", "", "kept");
    const auto value = qm::parseJsonWithDiagnostics(text, d, "doc.json");
    EXPECT_FALSE(value.has_value()) << text;
    EXPECT_EQ(d.size(), 2u) << text;
    EXPECT_EQ(d.errorCount(), 1u) << text;
    // The EXPECT checks above do not stop the function, and ASSERT cannot be used in one that
    // returns a string, so this keeps d[1] from being read when it does not exist.
    if (d.size() != 2) return "";
    EXPECT_EQ(d[0].message, "kept");
    EXPECT_EQ(d[1].file, "doc.json");
    EXPECT_EQ(d[1].path, "");
    return d[1].message;
}

TEST(ParseJson, ValidValuesOfAnyKindParseWithoutDiagnostics) {
    Diagnostics d;
    const auto object = qm::parseJsonWithDiagnostics(" \n{\"b\": 1, \"a\": [true, null]}\r\n\t", d, "x.json");
    ASSERT_TRUE(object.has_value());
    EXPECT_EQ(object->begin().key(), "b");  // insertion order is kept
    EXPECT_EQ((*object)["a"][0], true);
    // A document need not be an object or array. For "null" the optional is filled and holds a
    // JSON null, which is not the same as a failed parse.
    for (const char* text : {"[1, 2]", "42", "\"text\"", "null", "-1.5e3"}) {
        EXPECT_TRUE(qm::parseJsonWithDiagnostics(text, d, "x.json").has_value()) << text;
    }
    EXPECT_EQ(d.size(), 0u);
}

TEST(ParseJson, SyntaxErrorsGiveLineColumnAndToken) {
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {"", "invalid JSON (syntax error) at line 1, column 1"},
        {"   ", "invalid JSON (syntax error) at line 1, column 4"},
        {"[1, 2]}", "invalid JSON (syntax error) at line 1, column 7 near '}'"},
        {"{}{}", "invalid JSON (syntax error) at line 1, column 3 near '{'"},
        {"{\n  \"a\": 1,\n  x\n}", "invalid JSON (syntax error) at line 3, column 3 near 'x'"},
        {"{\n\"a\": 1,\n}", "invalid JSON (syntax error) at line 3, column 1 near '}'"},
        // Columns count bytes: the two-byte letter and the carriage return each add theirs.
        {"{\"\xc3\xa4\": x}", "invalid JSON (syntax error) at line 1, column 8 near 'x'"},
        {"{\r\n\r x}", "invalid JSON (syntax error) at line 2, column 3 near 'x'"},
    };
    for (const auto& c : cases) EXPECT_EQ(failure(c.text), c.message) << c.text;
}

TEST(ParseJson, CommentsAndUnrepresentableNumbersAreSyntaxErrors) {
    // 1e999 is well formed but too large for a double. The positions differ from text to text, so
    // only the beginning is compared; rfind with position 0 can match nowhere else.
    for (const char* text : {"// note\n{}", "{} // note", "/* note */ {}", "{\"a\": /* note */ 1}", "[1e999]"}) {
        EXPECT_EQ(failure(text).rfind("invalid JSON (syntax error) at line ", 0), 0u) << text;
    }
}

TEST(ParseJson, NearPartOnlyForTokensOfAtMost40Bytes) {
    const std::string longString = "{\"" + std::string(50, 'a') + "\x01\"}";
    // The brace, the quote and 50 letters fill 52 columns, so the control character is at 53.
    EXPECT_EQ(failure(longString), "invalid JSON (syntax error) at line 1, column 53");
    // The library shows the control character as "<U+0001>": 9 bytes with the quote.
    const std::string forty = "{\"" + std::string(31, 'a') + "\x01\"}";
    EXPECT_EQ(failure(forty), "invalid JSON (syntax error) at line 1, column 34 near '\"" + std::string(31, 'a') +
                                  "<U+0001>'");
    // One letter more makes the token 32 + 9 = 41 bytes, which drops the near part but keeps the
    // position.
    const std::string fortyOne = "{\"" + std::string(32, 'a') + "\x01\"}";
    EXPECT_EQ(failure(fortyOne), "invalid JSON (syntax error) at line 1, column 35");
}

std::string nested(std::size_t depth, const std::string& open, const std::string& close) {
    std::string text;
    for (std::size_t i = 0; i < depth; ++i) text += open;
    text += "0";
    for (std::size_t i = 0; i < depth; ++i) text += close;
    return text;
}

TEST(ParseJson, NestingDeeperThan512IsRefused) {
    Diagnostics d;
    EXPECT_TRUE(qm::parseJsonWithDiagnostics(nested(512, "[", "]"), d, "x.json").has_value());
    // One array around 511 objects is exactly 512 levels, so both kinds share one count. If
    // parsing failed, value_or gives a null value and the check fails without reading an empty
    // optional.
    EXPECT_TRUE(qm::parseJsonWithDiagnostics("[" + nested(511, "{\"k\":", "}") + "]", d, "x.json")
                    .value_or(Json()).is_array());
    EXPECT_EQ(d.size(), 0u);
    // Brackets inside strings are not nesting.
    EXPECT_TRUE(qm::parseJsonWithDiagnostics("[\"" + std::string(2000, '[') + "\\\"\"]", d, "x.json").has_value());
    EXPECT_EQ(d.size(), 0u);

    EXPECT_EQ(failure(nested(513, "[", "]")), "invalid JSON (nested too deeply)");
    EXPECT_EQ(failure(nested(513, "{\"k\":", "}")), "invalid JSON (nested too deeply)");
    // Each repeat opens an array and an object, so 300 repeats make 600 levels.
    EXPECT_EQ(failure(nested(300, "[{\"k\":", "}]")), "invalid JSON (nested too deeply)");
    // The brackets are never closed, but the limit is reached long before the end of the text, so
    // the nesting message wins over a syntax error.
    EXPECT_EQ(failure(std::string(1'000'000, '[')), "invalid JSON (nested too deeply)");
    // A syntax error before the limit is reached stays a syntax error.
    EXPECT_EQ(failure("[x" + std::string(1000, '[')), "invalid JSON (syntax error) at line 1, column 2 near 'x'");
}

TEST(DumpJson, PrettyAndCompactForms) {
    // The pretty form ends with a newline and the compact form does not.
    EXPECT_EQ(qm::dumpPretty(Json::object()), "{}\n");
    EXPECT_EQ(qm::dumpCompact(Json::object()), "{}");
    Json value = Json::object();
    value["zeta"] = 1;
    value["alpha"] = Json::array({true, "x"});
    value["mid"] = {{"k", nullptr}};
    EXPECT_EQ(qm::dumpCompact(value), "{\"zeta\":1,\"alpha\":[true,\"x\"],\"mid\":{\"k\":null}}");
    EXPECT_EQ(qm::dumpPretty(value),
              "{\n  \"zeta\": 1,\n  \"alpha\": [\n    true,\n    \"x\"\n  ],\n  \"mid\": {\n    \"k\": null\n  }\n}\n");
    EXPECT_EQ(qm::dumpCompact(Json{{"name", "K\xc3\xa4the"}}), "{\"name\":\"K\xc3\xa4the\"}");
}

TEST(DumpJson, InvalidUtf8IsReplacedNotThrown) {
    // 0xff never occurs in UTF-8 and 0xc3 needs a second byte that is not there; each becomes
    // U+FFFD, the bytes ef bf bd, in keys as in values. The literal is split after \xff because a
    // hex escape takes in all hex digits that follow, and b is one.
    const Json value = {{"bad", std::string("a\xff" "b\xc3")}, {"k\xfe", 1}};
    std::string pretty, compact;
    EXPECT_NO_THROW(pretty = qm::dumpPretty(value));
    EXPECT_NO_THROW(compact = qm::dumpCompact(value));
    EXPECT_EQ(compact, "{\"bad\":\"a\xef\xbf\xbd" "b\xef\xbf\xbd\",\"k\xef\xbf\xbd\":1}");
    EXPECT_EQ(pretty, "{\n  \"bad\": \"a\xef\xbf\xbd" "b\xef\xbf\xbd\",\n  \"k\xef\xbf\xbd\": 1\n}\n");
}

// Written a piece at a time, any value comes out as the library's own pretty dump of it, down to the byte.
TEST(PrettyText, EveryKindOfValueAsThePrettyDump) {
    const Json cases[] = {
        Json::object(),
        Json::array(),
        Json::parse(R"({"a": {}, "b": [], "c": [[], {}, [1, [2, {"d": []}]]], "e": {"f": {"g": null}}})"),
        Json::parse(R"([true, false, null, 0, -1, 18446744073709551615, -9223372036854775808, 1.5, -0.0, 1e300])"),
        Json{{"quote\"back\\slash", "tab\tline\nreturn\r\x01" "\x1f" "\x7f"}},
        Json{{"name", "K\xc3\xa4the \xe2\x82\xac"}, {"bad", std::string("a\xff" "b\xc3")}, {"k\xfe", 1}},
        Json::parse(R"({"deep": [{"x": [{"y": [{"z": "end"}]}]}], "after": "yes"})"),
        Json("a lone string"),
        Json(42),
    };
    for (const Json& value : cases) {
        std::string text;
        qm::PrettyText(text).value(value, 0);
        // PrettyText writes no final newline, so one is added here to match dumpPretty.
        EXPECT_EQ(text + "\n", qm::dumpPretty(value)) << qm::dumpCompact(value);
    }
}

}  // namespace
