// Conditions written as JSON text for the condition tests; a text that does not read cleanly fails the test.
#pragma once
#include <string>

#include <gtest/gtest.h>

#include "content/content_db.h"
#include "content/diagnostics.h"
#include "content/json_text.h"

namespace qm::test {

inline Condition parseCondition(const std::string& text) {
    Diagnostics d;
    const std::string file = "test";
    const ReadContext ctx{&d, &file};
    Condition c;
    auto json = parseJsonWithDiagnostics(text, d, file);
    EXPECT_TRUE(json) << text;
    if (json) readCondition(*json, c, ctx, "");
    EXPECT_TRUE(d.empty()) << text;
    return c;
}

}  // namespace qm::test
