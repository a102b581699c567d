/*
 * Checks which typed texts normalizeJoinCode turns into the QUIL-1234 form and which give an empty
 * string.
 */
#include <gtest/gtest.h>

#include "net/join_code.h"

namespace {

TEST(NormalizeJoinCode, TypedCodesBecomeTheCanonicalFormAndAddressesNothing) {
    // Spaces, hyphens and letter case don't matter, but the digits must number four and the
    // prefix, if typed, must be whole: "QUI-1234" fails. A dot or colon refuses the text, even in
    // "1234:".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"1234", "QUIL-1234"},       {"12 34", "QUIL-1234"},  {"12-34", "QUIL-1234"},
        {"quil-1234", "QUIL-1234"},  {"QUIL-1234", "QUIL-1234"}, {" QuIl 1 2 3 4 ", "QUIL-1234"},
        {"12345", ""},               {"123", ""},             {"ABCD-1234", ""},
        {"QUI-1234", ""},            {"192.168.1.4", ""},     {"host:7777", ""},
        {"1234:", ""},               {"", ""},                {"QUIL 1234", "QUIL-1234"},
        {"abcd1234", ""},            {"10.0.0.1", ""},
        // Bytes of 128 and more are no letters in any locale: they read as if absent.
        {"12\xC3\xA9" "34", "QUIL-1234"}, {"\xE9QUIL-1234", "QUIL-1234"}, {"1\xFF" "234\xAA", "QUIL-1234"},
    };
    for (const auto& [typed, code] : cases) EXPECT_EQ(qm::net::normalizeJoinCode(typed), code) << typed;
}

}  // namespace
