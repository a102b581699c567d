#include <gtest/gtest.h>

#include <string>

#include "content/shown_text.h"

namespace {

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

}  // namespace
