// Integers from peers are read only when they fit 32 signed bits and are written as integers.
#include "net/json_numbers.h"

#include <gtest/gtest.h>

namespace qm::net {
namespace {

TEST(JsonNumbers, Int32ValueTakesOnlyIntegersThatFit) {
    const struct {
        const char* json;
        std::optional<int32_t> value;
    } cases[] = {
        {"7", 7},
        {"-7", -7},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int32_t>::min()},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"18446744073709551615", std::nullopt},  // unsigned, past every signed width
        {"2.0", std::nullopt},
        {"true", std::nullopt},
        {"\"1\"", std::nullopt},
        {"null", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(int32Value(Json::parse(c.json)), c.value) << c.json;
}

TEST(JsonNumbers, Int32OfReadsAMemberAndNothingWhenItIsMissing) {
    const Json message = Json::parse(R"({"choice":3,"big":4294967296})");
    EXPECT_EQ(int32Of(message, "choice"), 3);
    EXPECT_EQ(int32Of(message, "big"), std::nullopt);
    EXPECT_EQ(int32Of(message, "other"), std::nullopt);
}

}  // namespace
}  // namespace qm::net
