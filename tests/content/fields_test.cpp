/*
 * Exercises reading and writing of records driven by tables that tie JSON keys to struct members.
 * Two test records, Leaf nested in Sample, cover the kinds of member, and a fieldTable overload
 * for each type hands out its table. Many tests go through readSample, which parses text, reads it
 * into a fresh Sample and returns the record with its diagnostics as formatted lines. Bad input is
 * reported, not thrown, and reading goes on, so one document can give several lines while the
 * members without errors are still filled.
 */
#include "content/fields.h"

#include <gtest/gtest.h>

#include "content/field_passes.h"
#include "content/schema/common.h"
#include "content/schema/common_fields.h"

namespace qm {
namespace {

enum class Shade : uint8_t { Dark, Light };
// The size comes from the last enumerator. A value added after Light must therefore replace Light
// here too, or the table stays at two rows and the guard below does not notice.
inline constexpr std::array<EnumName<Shade>, kEnumCount<Shade::Light>> kShadeNames{
    {{Shade::Dark, "dark"}, {Shade::Light, "light"}}};
static_assert(enumRowsInOrder(kShadeNames));

// The table guard refuses what a size check let through: a row missing from a table sized by its
// enumeration, rows out of order, and a row without a name.
enum class Tri : uint8_t { A, B, C };
// An array with fewer initialisers than elements still compiles, so only the guard catches the
// missing third row.
static_assert(!enumRowsInOrder(std::array<EnumName<Tri>, kEnumCount<Tri::C>>{{{Tri::A, "a"}, {Tri::B, "b"}}}));
static_assert(!enumRowsInOrder(std::array<EnumName<Tri>, 3>{{{Tri::A, "a"}, {Tri::C, "c"}, {Tri::B, "b"}}}));
static_assert(!enumRowsInOrder(std::array<EnumName<Tri>, 3>{{{Tri::A, "a"}, {Tri::B, ""}, {Tri::C, "c"}}}));
static_assert(enumRowsInOrder(std::array<EnumName<Tri>, 3>{{{Tri::A, "a"}, {Tri::B, "b"}, {Tri::C, "c"}}}));
// The argument picks the overload by its type; its value is not used.
constexpr std::span<const EnumName<Shade>> enumNames(Shade) { return kShadeNames; }

struct Leaf {
    // A default other than 0 lets the tests tell a Leaf left at its defaults from one whose weight
    // was set to zero.
    int32_t weight = 3;
    std::vector<std::string> tags;
    bool operator==(const Leaf&) const = default;
};
// Declaring tags with id() instead of field() changes the complaint about a wrong type to
// "expected an id string", given for each bad element of the list.
inline constexpr auto kLeafFields = fields<Leaf>(field("weight", "Weight", &Leaf::weight), id("tags", "Tags", &Leaf::tags));
constexpr const auto& fieldTable(const Leaf*) { return kLeafFields; }

struct Sample {
    int32_t count = 1;
    uint32_t mask = 0;
    bool on = false;
    std::string name;
    std::string ref;
    Shade shade = Shade::Dark;
    Leaf leaf;
    std::vector<Leaf> leaves;
    std::vector<int32_t> numbers;
    std::vector<std::string> words;
    std::optional<int32_t> maybe;
    std::optional<Leaf> maybeLeaf;
    TilePos at;
    Facing facing = Facing::South;
    Json raw;
    bool operator==(const Sample&) const = default;
};
// The order of rows is behaviour: diagnostics and written keys both follow it. Only count carries
// a range and omitDefault; the range is not enforced while reading, so -7 is read without
// complaint.
inline constexpr auto kSampleFields = fields<Sample>(
    field("count", "Count", &Sample::count, rules().range(0, 5).omitDefault()),
    field("mask", "Mask", &Sample::mask),
    field("on", "On", &Sample::on),
    field("name", "Name", &Sample::name),
    id("ref", "Reference", &Sample::ref, rules().refTo(RefKind::Item)),
    field("shade", "Shade", &Sample::shade),
    field("leaf", "Leaf", &Sample::leaf),
    field("leaves", "Leaves", &Sample::leaves),
    field("numbers", "Numbers", &Sample::numbers),
    field("words", "Words", &Sample::words),
    field("maybe", "Maybe", &Sample::maybe),
    field("maybeLeaf", "Maybe leaf", &Sample::maybeLeaf),
    field("at", "At", &Sample::at),
    field("facing", "Facing", &Sample::facing),
    field("raw", "Raw", &Sample::raw));
constexpr const auto& fieldTable(const Sample*) { return kSampleFields; }

struct Read {
    Sample record;
    std::vector<std::string> lines;
};

Read readSample(const std::string& text) {
    Diagnostics d;
    const std::string file = "s.json";
    auto json = parseJsonWithDiagnostics(text, d, file);
    Read out;
    // The context holds the addresses of d and file, so both must outlive the call. The empty path
    // stands for the top level and makes the first key "count", not ".count". If parsing failed,
    // the record keeps its defaults and lines holds the parse error.
    if (json) readRecord(*json, out.record, ReadContext{&d, &file}, "");
    for (const auto& e : d) out.lines.push_back(formatDiagnostic(e));
    return out;
}

TEST(Fields, EmptyObjectGivesDefaultsAndNoDiagnostics) {
    auto r = readSample("{}");
    EXPECT_TRUE(r.lines.empty());
    EXPECT_EQ(r.record.count, 1);
    EXPECT_EQ(r.record.leaf.weight, 3);
    EXPECT_FALSE(r.record.maybe.has_value());
    EXPECT_EQ(r.record.facing, Facing::South);
}

TEST(Fields, ScalarReadersTable) {
    struct Case {
        const char* json;
        const char* line;  // empty: no diagnostic
    };
    // Both ends of the 32-bit range are accepted and one step beyond is "out of range", a
    // different complaint from a wrong type. 3.0 and 1e2 are whole in value, but the parser stores
    // a number written with a point or an exponent as floating point, so they are refused as
    // integers. Enumeration names must match exactly, including case and spaces.
    const Case cases[] = {
        {R"({"count":2147483647})", ""},
        {R"({"count":-2147483648})", ""},
        {R"({"count":2147483648})", "error: s.json: count: number 2147483648 is out of range"},
        {R"({"count":-2147483649})", "error: s.json: count: number -2147483649 is out of range"},
        {R"({"count":3.0})", "error: s.json: count: expected an integer, got number"},
        {R"({"count":1e2})", "error: s.json: count: expected an integer, got number"},
        {R"({"count":"5"})", "error: s.json: count: expected an integer, got string"},
        {R"({"count":true})", "error: s.json: count: expected an integer, got boolean"},
        {R"({"count":null})", "error: s.json: count: expected an integer, got null"},
        {R"({"count":-7})", ""},  // below min: only validation reports it
        {R"({"mask":4294967295})", ""},
        {R"({"mask":4294967296})", "error: s.json: mask: number 4294967296 is out of range"},
        {R"({"mask":-1})", "error: s.json: mask: number -1 is out of range"},
        {R"({"on":1})", "error: s.json: on: expected true or false, got number"},
        {R"({"name":5})", "error: s.json: name: expected a string, got number"},
        {R"({"ref":5})", "error: s.json: ref: expected an id string, got number"},
        {R"({"shade":"Dark"})", "error: s.json: shade: unknown value 'Dark' (allowed: dark, light)"},
        {R"({"shade":" dark"})", "error: s.json: shade: unknown value ' dark' (allowed: dark, light)"},
        {R"({"shade":1})", "error: s.json: shade: expected a string, got number"},
        {R"({"facing":"North"})",
         "error: s.json: facing: unknown value 'North' (allowed: north, east, south, west)"},
        {R"({"leaf":[]})", "error: s.json: leaf: expected an object, got array"},
        {R"({"leaves":{}})", "error: s.json: leaves: expected an array, got object"},
        {R"({"raw":[1,{"x":null}]})", ""},
    };
    for (const Case& c : cases) {
        auto r = readSample(c.json);
        if (c.line[0] == '\0') {
            EXPECT_TRUE(r.lines.empty()) << c.json << " gave " << (r.lines.empty() ? "" : r.lines[0]);
        } else {
            // Stops here on a wrong count, since lines[0] must exist for the next check.
            ASSERT_EQ(r.lines.size(), 1u) << c.json;
            EXPECT_EQ(r.lines[0], c.line);
        }
    }
    EXPECT_EQ(readSample(R"({"count":2147483647})").record.count, 2147483647);
    EXPECT_EQ(readSample(R"({"count":3.0})").record.count, 1);  // unchanged after an error
    EXPECT_EQ(readSample(R"({"shade":"light"})").record.shade, Shade::Light);
}

TEST(Fields, ListsKeepOneEntryPerElement) {
    // A bad element keeps its place with a default value, so positions in the record still match
    // those in the document: "x" becomes 0 at index 1 and 7 stays at index 2. Dropping it would
    // shift every later element.
    auto r = readSample(R"({"numbers":[5,"x",7],"words":["", "a", 3],"leaves":[{"weight":9},7]})");
    EXPECT_EQ(r.record.numbers, (std::vector<int32_t>{5, 0, 7}));
    EXPECT_EQ(r.record.words, (std::vector<std::string>{"", "a", ""}));
    ASSERT_EQ(r.record.leaves.size(), 2u);
    EXPECT_EQ(r.record.leaves[0].weight, 9);
    EXPECT_EQ(r.record.leaves[1].weight, 3);
    // leaves comes last in the text but is reported first, because its row stands before numbers
    // and words in the table.
    EXPECT_EQ(r.lines, (std::vector<std::string>{
                           "error: s.json: leaves[1]: expected an object, got number",
                           "error: s.json: numbers[1]: expected an integer, got string",
                           "error: s.json: words[2]: expected a string, got number",
                       }));
}

TEST(Fields, ListGivenNonArrayKeepsEntriesAndEmptyArrayEmpties) {
    Diagnostics d;
    const std::string file = "s.json";
    Sample s;
    // Reading works on top of what the record already holds. An object in place of the list leaves
    // both entries alone, while [] is a valid list and replaces them.
    s.numbers = {1, 2};
    readRecord(Json::parse(R"({"numbers":{}})"), s, ReadContext{&d, &file}, "");
    EXPECT_EQ(s.numbers.size(), 2u);
    readRecord(Json::parse(R"({"numbers":[]})"), s, ReadContext{&d, &file}, "");
    EXPECT_TRUE(s.numbers.empty());
}

TEST(Fields, OptionalsNullNumberAndMissing) {
    // A key with a bad value still fills the optional, with 0 or a default Leaf. So has_value()
    // says that the key was there and not null, not that its value was good.
    auto r = readSample(R"({"maybe":"s","maybeLeaf":3})");
    ASSERT_TRUE(r.record.maybe.has_value());
    EXPECT_EQ(*r.record.maybe, 0);
    ASSERT_TRUE(r.record.maybeLeaf.has_value());
    EXPECT_EQ(r.record.maybeLeaf->weight, 3);
    EXPECT_EQ(r.lines, (std::vector<std::string>{"error: s.json: maybe: expected an integer, got string",
                                                 "error: s.json: maybeLeaf: expected an object, got number"}));

    Diagnostics d;
    const std::string file = "s.json";
    Sample s;
    s.maybe = 4;
    readRecord(Json::parse(R"({})"), s, ReadContext{&d, &file}, "");
    EXPECT_EQ(s.maybe, 4);  // a missing key leaves it as it was
    // Null is the accepted way to clear an optional and gives no diagnostic, whereas for a plain
    // member such as count it is an error.
    readRecord(Json::parse(R"({"maybe":null})"), s, ReadContext{&d, &file}, "");
    EXPECT_FALSE(s.maybe.has_value());
    EXPECT_TRUE(d.empty());
}

TEST(Fields, DiagnosticsInTableOrderThenStrayKeysInDocumentOrder) {
    // Stray keys of a nested record are reported when that record is finished, so leaf.tagz comes
    // before zeta although zeta opens the document, and after leaf.weight although it stands
    // before it in the text. Keys are case-sensitive: Count is stray, and count is still read by
    // its own row.
    auto r = readSample(R"({"zeta":1,"name":1,"leaf":{"tagz":[],"weight":"w","tags":[1]},"Count":2,"count":"c"})");
    EXPECT_EQ(r.lines, (std::vector<std::string>{
                           "error: s.json: count: expected an integer, got string",
                           "error: s.json: name: expected a string, got number",
                           "error: s.json: leaf.weight: expected an integer, got string",
                           "error: s.json: leaf.tags[0]: expected an id string, got number",
                           "warning: s.json: leaf.tagz: unknown key, ignored (typo?)",
                           "warning: s.json: zeta: unknown key, ignored (typo?)",
                           "warning: s.json: Count: unknown key, ignored (typo?)",
                       }));
}

TEST(Fields, TopLevelListPathsAndPathHelpers) {
    // An empty parent path adds no dot, so top-level keys stand alone.
    EXPECT_EQ(keyPath("", "a"), "a");
    EXPECT_EQ(keyPath("a.b[2]", "c"), "a.b[2].c");
    EXPECT_EQ(indexPath("", 0), "[0]");
    Diagnostics d;
    const std::string file = "f";
    std::vector<Leaf> leaves;
    // A list at the top of a document has no key, so its paths begin with the index. Only the
    // second element is wrong, as true does not count as an integer.
    readMember(Json::parse(R"([{"weight":1},{"weight":true}])"), leaves, ReadContext{&d, &file}, "");
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].path, "[1].weight");
}

TEST(Fields, TableShapeAndKeyCheck) {
    auto keys = readFieldKeys(kSampleFields);
    // This is the number of rows in kSampleFields, so it changes whenever a field is added or
    // removed.
    ASSERT_EQ(keys.size(), 15u);
    EXPECT_EQ(keys.front(), "count");
    EXPECT_EQ(keys.back(), "raw");
    EXPECT_TRUE(hasKey(kSampleFields, "maybeLeaf"));
    EXPECT_FALSE(hasKey(kSampleFields, "maybeleaf"));
    EXPECT_FALSE(hasKey(kSampleFields, "count "));
    EXPECT_EQ(refKindWord(RefKind::PaletteColor), "palette colour");
    // A value outside the enumeration gets a general word instead of an empty one.
    EXPECT_EQ(refKindWord(static_cast<RefKind>(99)), "reference");
}

TEST(Fields, WriteFollowsTableOrderAndOmitsMarkedDefaults) {
    Sample s;
    s.name = "n";
    Json out = writeRecord(s);
    // count is at its default of 1 and its row has omitDefault, so it is left out. mask is at its
    // default too, but without that mark it is written and becomes the first key.
    EXPECT_FALSE(out.contains("count"));
    EXPECT_EQ(out.begin().key(), "mask");
    s.count = 4;
    EXPECT_EQ(writeRecord(s)["count"], 4);
    EXPECT_EQ(writeRecord(s).begin().key(), "count");
}

TEST(Fields, WriteLeavesEmptyOptionalsOutAndNeverWritesNull) {
    Sample s;
    Json out = writeRecord(s);
    EXPECT_FALSE(out.contains("maybe"));  // no omit flag, still absent while empty
    EXPECT_FALSE(out.contains("maybeLeaf"));
    EXPECT_EQ(out["leaf"].dump(), R"({"weight":3,"tags":[]})");
    EXPECT_EQ(out["facing"], "south");
    // Zero in a filled optional is a value and must be written; only an empty optional leaves its
    // key out.
    s.maybe = 0;
    s.maybeLeaf = Leaf{};
    // No row of the name table has this value, so the writer puts an empty string in its place.
    s.shade = static_cast<Shade>(5);
    out = writeRecord(s);
    EXPECT_EQ(out["maybe"], 0);
    EXPECT_EQ(out["maybeLeaf"].dump(), R"({"weight":3,"tags":[]})");
    EXPECT_EQ(out["shade"], "");
    EXPECT_EQ(dumpCompact(writeRecord(s)), dumpCompact(out));
}

}  // namespace
}  // namespace qm
