// Shared by the validation tests: a resolver that knows a few named things, and runners that return the
// diagnostics as "path: message" lines (file and severity only where a test asks for them).
#pragma once
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "content/diagnostics.h"
#include "content/fields.h"
#include "content/json_text.h"
#include "content/validate/validators.h"

namespace qm::test {

using Found = std::vector<std::string>;

// Knows exactly the (kind, id) pairs it was given.
struct KnownThings : RefResolver {
    std::set<std::pair<RefKind, std::string>> known;
    KnownThings(std::initializer_list<std::pair<RefKind, std::string>> things) : known(things) {}
    bool has(RefKind kind, std::string_view id) const override { return known.count({kind, std::string(id)}) != 0; }
};

inline Found pathsAndMessages(const Diagnostics& d) {
    Found out;
    for (const Diagnostic& e : d) out.push_back(e.path + ": " + e.message);
    return out;
}

// A record read from JSON text that must read clean.
template <class R, class Reader>
R readClean(std::string_view text, Reader read) {
    R record{};
    Diagnostics d;
    const std::string file = "test.json";
    auto value = parseJsonWithDiagnostics(text, d, file);
    if (value) read(*value, record, ReadContext{&d, &file}, std::string());
    EXPECT_EQ(pathsAndMessages(d), Found{}) << text;
    return record;
}

// Reads a record from JSON text with its reader, then runs its validator at the root.
template <class R, class Reader, class Validator>
Found readAndValidate(std::string_view text, Reader read, Validator validate, const RefResolver* resolver = nullptr) {
    R record{};
    Diagnostics readDiagnostics;
    const std::string file = "test.json";
    auto value = parseJsonWithDiagnostics(text, readDiagnostics, file);
    EXPECT_TRUE(value.has_value()) << text;
    if (value) read(*value, record, ReadContext{&readDiagnostics, &file}, std::string());
    EXPECT_EQ(readDiagnostics.size(), 0u) << "the test's JSON should read clean: " << text;
    Diagnostics d;
    const ValidateContext context{resolver, &d, &file};
    const std::string root;
    validate(ValidateVisitor<R>{record, context, root});
    return pathsAndMessages(d);
}

}  // namespace qm::test
