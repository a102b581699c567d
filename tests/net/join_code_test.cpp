#include <gtest/gtest.h>

#include "net/join_code.h"

namespace {

TEST(NormalizeJoinCode, TypedCodesBecomeTheCanonicalFormAndAddressesNothing) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"1234", "QUIL-1234"},       {"12 34", "QUIL-1234"},  {"12-34", "QUIL-1234"},
        {"quil-1234", "QUIL-1234"},  {"QUIL-1234", "QUIL-1234"}, {" QuIl 1 2 3 4 ", "QUIL-1234"},
        {"12345", ""},               {"123", ""},             {"ABCD-1234", ""},
        {"QUI-1234", ""},            {"192.168.1.4", ""},     {"host:7777", ""},
        {"1234:", ""},               {"", ""},
    };
    for (const auto& [typed, code] : cases) EXPECT_EQ(qm::net::normalizeJoinCode(typed), code) << typed;
}

}  // namespace
