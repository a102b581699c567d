#include <gtest/gtest.h>

#include <string>

#include "content/shown_text.h"

namespace {

std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

TEST(ShownText, ControlBytesAreEscapedAndEverythingElseKept) {
    struct Case {
        std::string in;
        std::string out;
    } cases[] = {
        {"ws://host:7777/join", "ws://host:7777/join"},
        {"a\r\nInjected: yes", "a\\r\\nInjected: yes"},
        {std::string("nul\0end", 7), "nul\\x00end"},
        {"\t\x1b[2J\x7f", "\\x09\\x1b[2J\\x7f"},
        // Text beyond ASCII is no control byte; a backslash already there stays as it is.
        {"caf\xc3\xa9 \\n ~", "caf\xc3\xa9 \\n ~"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(qm::escapeControlBytes(c.in), c.out) << c.out;
}

TEST(ShownText, AReasonIsCutAtFiftyBytesBeforeItIsEscaped) {
    struct Case {
        std::string in;
        std::string out;
    } cases[] = {
        {"the game is full", "the game is full"},
        {std::string(50, 'z'), std::string(50, 'z')},
        {std::string(51, 'z'), std::string(47, 'z') + "..."},
        // Escaped after the cut: the control bytes count as one byte each, and a line of them stays one line.
        {std::string(50, '\n'), repeated("\\n", 50)},
        {std::string(51, '\x1b'), repeated("\\x1b", 47) + "..."},
        {"a\r\nb\x1b[2J" + std::string(1 << 20, 'x'), "a\\r\\nb\\x1b[2J" + std::string(39, 'x') + "..."},
    };
    for (const Case& c : cases) EXPECT_EQ(qm::shownReason(c.in), c.out) << c.out;
    EXPECT_EQ(qm::cutText("a\x1b" + std::string(60, 'y'), 56, 53), "a\x1b" + std::string(51, 'y') + "...");
    EXPECT_EQ(qm::cutText(std::string(56, 'y'), 56, 53), std::string(56, 'y'));
}

}  // namespace
