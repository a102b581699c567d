// Reads a JSON text with one of the record readers and returns the diagnostics as formatted lines, so a
// test states exactly what an author would see.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "content/diagnostics.h"
#include "content/fields.h"
#include "content/json_text.h"

namespace qm::test {

using Lines = std::vector<std::string>;

inline Json parseOrFail(std::string_view text) {
    Diagnostics parseDiagnostics;
    auto parsed = parseJsonWithDiagnostics(text, parseDiagnostics, "test");
    EXPECT_TRUE(parsed.has_value()) << "test JSON does not parse: " << text;
    return parsed ? *parsed : Json();
}

inline Lines formatAll(const Diagnostics& diagnostics) {
    Lines lines;
    for (const Diagnostic& d : diagnostics) lines.push_back(formatDiagnostic(d));
    return lines;
}

template <class T, class Reader>
Lines readInto(Reader reader, std::string_view text, T& target, const std::string& path = "") {
    const Json value = parseOrFail(text);
    Diagnostics diagnostics;
    const std::string file;
    const ReadContext context{&diagnostics, &file};
    reader(value, target, context, path);
    return formatAll(diagnostics);
}

// The keys of a table that an object lacks: a "uses every key" fixture proves it is one with this.
template <class Table>
std::vector<std::string_view> keysMissingFrom(const Json& object, const Table& table) {
    std::vector<std::string_view> missing;
    for (std::string_view key : readFieldKeys(table))
        if (!object.is_object() || !object.contains(std::string(key))) missing.push_back(key);
    return missing;
}

}  // namespace qm::test
