/*
 * Checks the reading of palette JSON, the parsing of hex colour texts and the lookup of a colour
 * by a dotted name. The steps build on each other: readPalettesDoc stores the hex text unparsed,
 * findColor searches the stored palettes and gives a pointer or null, and resolveColor needs both
 * a found entry and a text that parses. The reading tests compare the whole list of diagnostic
 * lines, so an extra, lost or reordered message fails them just as a wrong value does.
 */
#include "content/schema/palettes.h"
#include "content/schema/palettes_fields.h"

#include <gtest/gtest.h>

#include "record_read_helper.h"

namespace qm {
namespace {

using test::Lines;
using test::readInto;

TEST(PalettesTest, TablesKeepTheDocumentOrder) {
    EXPECT_EQ(readFieldKeys(kPalettesDocFields), (std::vector<std::string_view>{"schemaVersion", "palettes"}));
    EXPECT_EQ(readFieldKeys(kPaletteFields), (std::vector<std::string_view>{"id", "name", "colors"}));
    EXPECT_EQ(readFieldKeys(kPaletteColorFields), (std::vector<std::string_view>{"role", "hex", "note"}));
}

TEST(PalettesTest, ReadsPalettesAndKeepsABadElementInPlace) {
    PalettesDoc doc;
    const Lines lines = readInto(readPalettesDoc, R"({"schemaVersion": 1, "palettes": [
        {"id": "ui", "name": "UI", "colors": [{"role": "text", "hex": "#FFFFFF", "note": "body"}, 3]},
        {"id": "base", "name": "Base", "colors": [], "tint": 1},
        7]})", doc);
    EXPECT_EQ(lines, (Lines{"error: palettes[0].colors[1]: expected an object, got number",
                            "warning: palettes[1].tint: unknown key, ignored (typo?)",
                            "error: palettes[2]: expected an object, got number"}));
    ASSERT_EQ(doc.palettes.size(), 3u);
    ASSERT_EQ(doc.palettes[0].colors.size(), 2u);
    EXPECT_EQ(doc.palettes[0].colors[0], (PaletteColor{"text", "#FFFFFF", "body"}));
    // The stray 3 still takes a slot, filled with a default colour, so the index in the message
    // "palettes[0].colors[1]" matches the index in the vector.
    EXPECT_EQ(doc.palettes[0].colors[1], PaletteColor{});
    EXPECT_EQ(doc.palettes[2], Palette{});
}

// "red" passes here without a diagnostic because reading does not parse the colour; the same kind
// of text fails later, in resolveColor.
TEST(PalettesTest, ReadingKeepsHexTextsAndIdsAsWritten) {
    PalettesDoc doc;
    EXPECT_EQ(readInto(readPalettesDoc, R"({"palettes": [{"id": "a.b", "colors": [{"role": "x", "hex": "red"}]}]})",
                       doc),
              Lines{});
    EXPECT_EQ(doc.palettes[0].id, "a.b");
    EXPECT_EQ(doc.palettes[0].colors[0].hex, "red");
}

TEST(PalettesTest, WrongTypesKeepDefaults) {
    PalettesDoc doc;
    EXPECT_EQ(readInto(readPalettesDoc, R"({"schemaVersion": "1", "palettes": {}})", doc),
              (Lines{"error: schemaVersion: expected an integer, got string",
                     "error: palettes: expected an array, got object"}));
    EXPECT_EQ(doc, PalettesDoc{});
    Palette p;
    EXPECT_EQ(readInto(readPalette, R"({"id": 1, "name": null})", p),
              (Lines{"error: id: expected an id string, got number", "error: name: expected a string, got null"}));
}

TEST(ParseHexColorTest, AcceptsSixAndEightDigitsOfEitherCase) {
    struct Case {
        const char* text;
        uint32_t rgba;
    };
    // The first pair of digits lands in the lowest byte and alpha in the highest, so "#112233"
    // becomes 0xFF332211. Six digits imply an alpha of FF, while eight give it explicitly, as in
    // 0x44332211.
    for (const Case& c : {Case{"#112233", 0xFF332211u}, Case{"#11223344", 0x44332211u},
                          Case{"#aBcDeF", 0xFFEFCDABu}, Case{"#ABCDEF", 0xFFEFCDABu}, Case{"#00000000", 0u}}) {
        // A non-zero start value shows that parsing writes the result, even for "#00000000", where
        // the expected value is 0.
        Color color{0x12345678u};
        EXPECT_TRUE(parseHexColor(c.text, color)) << c.text;
        EXPECT_EQ(color.rgba, c.rgba) << c.text;
    }
    Color color;
    ASSERT_TRUE(parseHexColor("#11223344", color));
    EXPECT_EQ(color.r(), 0x11);
    EXPECT_EQ(color.g(), 0x22);
    EXPECT_EQ(color.b(), 0x33);
    EXPECT_EQ(color.a(), 0x44);
}

TEST(ParseHexColorTest, RefusesMalformedTextsAndLeavesTheColourUntouched) {
    // Both the length and the characters matter: "#FF00FF0" has seven digits, "x112233" has the
    // right length but no leading #, and "#1122334G" goes wrong only at its last digit, after the
    // other channels could have been read.
    for (const char* text : {"#FFF", "FF00FF", "#FF00FF ", " #FF00FF", "#FF00FF0", "", "#12345G", "#G2345678",
                             "#1122334G", "x112233"}) {
        Color color{0x12345678u};
        EXPECT_FALSE(parseHexColor(text, color)) << '"' << text << '"';
        EXPECT_EQ(color.rgba, 0x12345678u) << '"' << text << '"';
    }
}

// Two palettes share the id "ui" and some roles repeat, so lookups must choose between them; the
// empty id and the empty role are there to be matched like other texts.
PalettesDoc twoUiPalettes() {
    PalettesDoc doc;
    doc.palettes.push_back(Palette{"ui", "First", {{"text", "#111111", ""}, {"text", "#222222", ""},
                                                   {"both", "#333333", ""}, {"", "#444444", ""},
                                                   {"text.dim", "#555555", ""}}});
    doc.palettes.push_back(Palette{"ui", "Second", {{"x", "#666666", ""}, {"both", "#777777", ""}}});
    doc.palettes.push_back(Palette{"", "Nameless", {{"text", "#888888", ""}, {"bad", "red", ""}}});
    return doc;
}

TEST(FindColorTest, SplitsAtTheFirstDotAndTakesTheEarliestMatch) {
    const PalettesDoc doc = twoUiPalettes();
    struct Case {
        const char* name;
        const char* hex;  // null: not found
    };
    // "ui.text.dim" splits into "ui" and "text.dim". "ui.x" is missing from the first "ui"
    // palette, so the search goes on to the second, while "ui.both" is in both and takes #333333
    // from the first. A name without a dot finds nothing.
    for (const Case& c : {Case{"ui", nullptr}, Case{"ui.text", "#111111"}, Case{"ui.x", "#666666"},
                          Case{"ui.both", "#333333"}, Case{"ui.", "#444444"}, Case{".text", "#888888"},
                          Case{"ui.text.dim", "#555555"}, Case{"UI.text", nullptr}, Case{"ui.missing", nullptr},
                          Case{"", nullptr}}) {
        const PaletteColor* found = doc.findColor(c.name);
        if (!c.hex) {
            EXPECT_EQ(found, nullptr) << c.name;
        } else {
            ASSERT_NE(found, nullptr) << c.name;
            EXPECT_EQ(found->hex, c.hex) << c.name;
        }
    }
}

TEST(ResolveColorTest, NeedsBothTheNameAndAParsableHex) {
    const PalettesDoc doc = twoUiPalettes();
    EXPECT_EQ(resolveColor(doc, "ui.x"), Color{0xFF666666u});
    // The entry is found in the palette with the empty id, but its hex "red" does not parse, so
    // the result is empty.
    EXPECT_EQ(resolveColor(doc, ".bad"), std::nullopt);
    EXPECT_EQ(resolveColor(doc, "ui.none"), std::nullopt);
    EXPECT_EQ(resolveColor(PalettesDoc{}, "ui.text"), std::nullopt);
}

}  // namespace
}  // namespace qm
