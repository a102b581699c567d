// Font documents and their loader, UTF-8 decoding, measuring and drawing at both scales.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/directory_vfs.h"
#include "content/json_text.h"
#include "tests/render/canvas_fixture.h"

namespace {

using qm::Color;
using qm::DrawKind;
using qm::Json;

using Fonts = qm::test::CanvasTest;

std::string loadError(qm::Canvas& canvas, const qm::IContentSource& source, const std::string& id) {
    auto loaded = qm::loadFont(canvas, source, "fonts", id);
    return std::holds_alternative<std::string>(loaded) ? std::get<std::string>(loaded) : "loaded";
}

TEST_F(Fonts, LoadErrorsNameTheFileAndUnknownKeysAreAccepted) {
    const std::string png = qm::test::makePng(4, 4, [](int, int) { return 0xFFFFFFFFu; });
    auto doc = [](const std::string& image) { return qm::test::testFontDocument("f", image, 6); };
    assets.files["fonts/ok.png"] = png;
    assets.files["fonts/broken.png"] = "not an image";
    Json extra = doc("ok.png");
    extra["kerning"] = true;
    extra["glyphs"][0]["shadow"] = 1;
    Json fractional = doc("ok.png");
    fractional["size"] = 12.5;
    Json notArray = doc("ok.png");
    notArray["glyphs"] = {{"codepoint", 65}};
    Json badGlyph = doc("ok.png");
    badGlyph["glyphs"][3]["advance"] = "6";
    assets.files["fonts/extra.json"] = qm::dumpCompact(extra);
    assets.files["fonts/fractional.json"] = qm::dumpCompact(fractional);
    assets.files["fonts/notarray.json"] = qm::dumpCompact(notArray);
    assets.files["fonts/badglyph.json"] = qm::dumpCompact(badGlyph);
    assets.files["fonts/syntax.json"] = "{\"id\": ";
    assets.files["fonts/noimage.json"] = qm::dumpCompact(doc("missing.png"));
    assets.files["fonts/outside.json"] = qm::dumpCompact(doc("../ok.png"));
    assets.files["fonts/undecodable.json"] = qm::dumpCompact(doc("broken.png"));

    const std::pair<std::string, std::string> cases[] = {
        {"absent", "font not found: fonts/absent.json"},
        {"fractional", "bad font file: fonts/fractional.json"},
        {"notarray", "bad font file: fonts/notarray.json"},
        {"badglyph", "bad font file: fonts/badglyph.json"},
        {"syntax", "bad font file: fonts/syntax.json"},
        {"noimage", "font atlas not found: fonts/missing.png"},
        {"outside", "font atlas not found: fonts/../ok.png"},
        {"undecodable", "can't decode fonts/broken.png"},
        {"extra", "loaded"},
    };
    for (const auto& [id, expected] : cases) EXPECT_EQ(loadError(*canvas, assets, id), expected) << id;
    // Only the successful load keeps a texture.
    EXPECT_EQ(canvas->ownedTextures.size(), 1u);
}

TEST(Utf8Decode, BadBytesGiveOneQuestionMarkEachAndNothingPastTheEnd) {
    struct Case {
        std::string text;
        std::vector<uint32_t> codes;
    };
    const Case cases[] = {
        {"A\xC3\xA9\xE2\x82\xAC", {'A', 0xE9, 0x20AC}},
        {"\xFF", {'?'}},
        {"\x80" "A", {'?', 'A'}},
        {"\xC3" "A", {'?', 'A'}},                  // lead byte, then no continuation
        {"\xE2\x82\xAC\xE2\x82", {0x20AC, '?'}},  // a 3-byte sequence cut after its second byte
        {"\xF0\x9F\x98\x80", {0x1F600}},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> codes;
        for (std::size_t p = 0; p < c.text.size();) codes.push_back(qm::utf8Decode(c.text, p));
        EXPECT_EQ(codes, c.codes);
    }
}

// A run without gaps is looked up by offset; past a gap, or where a code point is listed twice, the
// glyph found is still the first one with that code point.
TEST(FontFace, FindsTheFirstGlyphOfACodePointWithOrWithoutGaps) {
    qm::FontFace face;
    for (uint32_t c : {32u, 33u, 34u, 36u, 36u, 40u, 41u, 41u, 300u})
        face.glyphs.push_back({c, static_cast<int32_t>(face.glyphs.size())});
    for (uint32_t c = 0; c < 320; ++c) {
        const auto first = std::find_if(face.glyphs.begin(), face.glyphs.end(),
                                        [c](const qm::Glyph& g) { return g.codepoint == c; });
        EXPECT_EQ(face.findGlyph(c), first != face.glyphs.end() ? &*first : nullptr) << c;
    }
    EXPECT_EQ(face.findGlyph(0xFFFFFFFFu), nullptr);
    EXPECT_EQ(qm::FontFace{}.findGlyph(32), nullptr);
}

TEST_F(Fonts, MeasuringCountsQuestionMarksForMissingGlyphs) {
    const qm::Font font = loadTestFont(6);
    EXPECT_EQ(font.textWidth(""), 0);
    EXPECT_EQ(font.textWidth("Ab é"), 24);
    EXPECT_EQ(font.textWidth("\xE2\x98\x83"), 6);  // U+2603 is not in the font: '?'
    qm::Font noQuestion = font;
    noQuestion.base.glyphs.clear();
    EXPECT_EQ(noQuestion.textWidth("ab"), 10);  // size / 2 each
}

TEST_F(Fonts, DrawTextStartsOnWholePixelsAndAdvancesLikeTheMeasure) {
    const qm::Font font = loadTestFont(6);
    drawn.glyphs = true;
    canvas->beginFrame(Color{});
    EXPECT_EQ(canvas->drawText(font, 10.7f, 20.4f, "A \xE2\x98\x83", Color{0xFFFFFFFFu}), 18);
    const auto glyphs = drawn.of(DrawKind::Glyph);
    ASSERT_EQ(glyphs.size(), 2u);  // the space draws nothing
    EXPECT_EQ(glyphs[0]->rect, (qm::Rect{10, 20, 5, 8}));  // baseline 20 + ascent 8, yoff -8
    EXPECT_EQ(glyphs[1]->rect, (qm::Rect{22, 20, 5, 8}));  // '?' for the snowman
    const qm::DrawRecord* text = drawn.findText("A \xE2\x98\x83");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->rect, (qm::Rect{10, 20, 18, 10}));
    // The glyph boxes are white in the image and modulated by the colour.
    canvas->drawText(font, 100, 100, "M", Color{0xFF0000FFu});
    EXPECT_EQ(pixelAt(101, 101), (std::array<int, 3>{255, 0, 0}));
}

TEST_F(Fonts, AtScaleTwoAGlyphMissingFromTheDoubleFaceComesFromTheBaseFace) {
    const qm::Font font = loadTestFont(6, true, {'B'});
    ASSERT_NE(font.doubleSize.texture, nullptr);
    drawn.glyphs = true;
    canvas->hiRes = true;
    canvas->beginFrame(Color{});
    ASSERT_EQ(canvas->currentDrawScale(), 2);
    EXPECT_EQ(canvas->drawText(font, 4, 0, "AB", Color{0xFFFFFFFFu}), 12);
    const auto glyphs = drawn.of(DrawKind::Glyph);
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_EQ(glyphs[0]->sprite, "double");
    EXPECT_EQ(glyphs[0]->rect, (qm::Rect{4, 0, 5, 8}));
    EXPECT_EQ(glyphs[1]->sprite, "base");
    EXPECT_EQ(glyphs[1]->rect, (qm::Rect{10, 0, 5, 8}));

    canvas->hiRes = false;
    canvas->beginFrame(Color{});
    ASSERT_EQ(canvas->currentDrawScale(), 1);
    EXPECT_EQ(canvas->drawText(font, 4, 0, "AB", Color{0xFFFFFFFFu}), 12);
}

TEST_F(Fonts, WithoutADoubleFaceTheBaseFaceDrawsAtBothScales) {
    const qm::Font font = loadTestFont(6, false);
    EXPECT_EQ(font.doubleSize.texture, nullptr);
    drawn.glyphs = true;
    canvas->hiRes = true;
    canvas->beginFrame(Color{});
    EXPECT_EQ(canvas->drawText(font, 0, 0, "A", Color{0xFFFFFFFFu}), 6);
    ASSERT_EQ(drawn.count(DrawKind::Glyph), 1u);
    EXPECT_EQ(drawn.of(DrawKind::Glyph)[0]->sprite, "base");
    // A font without texture draws nothing and advances nothing.
    EXPECT_EQ(canvas->drawText(qm::Font{}, 0, 0, "A", Color{}), 0);
}

}  // namespace

namespace {

// The sample adventure's own font: both faces load, every character the interface writes has a glyph, and
// the double face is the base face at twice the size, so layouts never change with the window's scale.
TEST_F(Fonts, TheSampleAdventuresFontCoversTheInterfaceAtBothSizes) {
    const qm::platform::DirectoryVfs folder(QM_SOURCE_DIR "/assets");
    auto loaded = qm::loadFont(*canvas, folder, "fonts", "quillmar");
    ASSERT_TRUE(std::holds_alternative<qm::Font>(loaded)) << std::get<std::string>(loaded);
    const qm::Font& font = std::get<qm::Font>(loaded);
    ASSERT_NE(font.doubleSize.texture, nullptr);
    std::vector<uint32_t> codes{0xB7};
    for (uint32_t c = 32; c < 127; ++c) codes.push_back(c);
    for (uint32_t c : codes) {
        const qm::Glyph* base = font.base.findGlyph(c);
        const qm::Glyph* twice = font.doubleSize.findGlyph(c);
        ASSERT_NE(base, nullptr) << c;
        ASSERT_NE(twice, nullptr) << c;
        EXPECT_EQ(twice->advance, 2 * base->advance) << c;
        EXPECT_EQ(twice->w, 2 * base->w) << c;
        EXPECT_EQ(twice->yoff, 2 * base->yoff) << c;
        // Nothing reaches above the line or below the next one.
        EXPECT_GE(font.base.ascent + base->yoff, 0) << c;
        EXPECT_LE(font.base.ascent + base->yoff + base->h, font.base.lineHeight) << c;
    }
    EXPECT_EQ(font.textWidth("Hi."), 6 + 2 + 2);
}

}  // namespace
