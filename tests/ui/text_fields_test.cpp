/*
 * Tables of start value, input and expected result pin how four text fields grow and shrink: three
 * filter input byte by byte up to a limit, while the report note takes a piece whole or not at
 * all.
 */
#include <gtest/gtest.h>

#include <string>

#include "ui/text_fields.h"

using qm::game::TextField;

namespace {

// appendToField changes the string it is given, so the start comes in by value and the changed
// copy is returned.
std::string typed(TextField field, std::string start, std::string_view text) {
    qm::game::appendToField(field, start, text);
    return start;
}

TEST(TextFields, EachFieldTakesOnlyItsBytesUpToItsLimit) {
    struct Case {
        TextField field;
        std::string start;
        std::string text;
        std::string want;
    };
    const std::string chat159(159, 'c');
    const std::string join39(39, 'j');
    // The long starts stand one byte below the limits of 160 and 40, so the first of two typed
    // bytes fits and the second is dropped. A creation name stops at 20 bytes and refuses a space
    // only while it is empty: "  {Ann} Lee" loses its two leading spaces, " B" after "A" keeps its
    // one.
    const Case cases[] = {
        {TextField::Chat, "", "hi\tthere\x7f~ \xc3\xa9", "hithere~ "},
        {TextField::Chat, chat159, "xy", chat159 + "x"},
        {TextField::JoinText, "", "quil-1234 10.0.0.5:9000_/", "quil-123410.0.0.5:9000"},
        {TextField::JoinText, join39, "ab", join39 + "a"},
        {TextField::CreationName, "", "  {Ann} Lee", "Ann Lee"},
        {TextField::CreationName, "", "Bartholomew Quennell-Smythe", "Bartholomew Quennell"},
        {TextField::CreationName, "A", " B", "A B"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(typed(c.field, c.start, c.text), c.want) << static_cast<int>(c.field) << " '" << c.text << "'";
}

TEST(TextFields, TheReportNoteTakesAWholePieceOrNothing) {
    const std::string note1999(1999, 'n');
    EXPECT_EQ(typed(TextField::ReportNote, note1999, "x"), note1999 + "x") << "exactly 2000 bytes fit";
    EXPECT_EQ(typed(TextField::ReportNote, note1999, "xy"), note1999) << "one byte over drops the piece";
    EXPECT_EQ(typed(TextField::ReportNote, "", "\t\xc3\xa9{}"), "\t\xc3\xa9{}") << "any bytes";
}

TEST(TextFields, BackspaceRemovesAByteOrTheNotesLastCharacter) {
    struct Case {
        TextField field;
        std::string value;
        std::string want;
    };
    // In the note the three bytes e2 82 ac are one UTF-8 character and go together. Continuation
    // bytes with no lead byte before them, as in 80 80, are removed down to the empty string.
    const Case cases[] = {
        {TextField::Chat, "ab", "a"},
        {TextField::Chat, "", ""},
        {TextField::JoinText, "1234", "123"},
        {TextField::CreationName, "Ann", "An"},
        {TextField::ReportNote, "a\xe2\x82\xac", "a"},
        {TextField::ReportNote, "\x80\x80", ""},
        {TextField::ReportNote, "", ""},
    };
    for (const Case& c : cases) {
        std::string value = c.value;
        qm::game::eraseFromField(c.field, value);
        EXPECT_EQ(value, c.want) << static_cast<int>(c.field) << " '" << c.value << "'";
    }
}

}  // namespace
