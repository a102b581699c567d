// Shared by the configuration tests: read a JSON text into a `qm::Config` as the loader does (file
// "config.json", the empty path) and return the diagnostics as formatted lines; and check one record's
// table against a hand-written list of its keys and member kinds.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "content/diagnostics.h"
#include "content/fields.h"
#include "content/json_text.h"
#include "content/schema/config.h"
#include "content/schema/config_fields.h"
#include "record_read_helper.h"

namespace qm::test {

// Any reader of the shape (value, member, context, path), with the configuration's file name.
template <class T, class Reader>
Lines readWith(Reader reader, const Json& value, T& target, const std::string& path = "") {
    Diagnostics diagnostics;
    const std::string file = "config.json";
    reader(value, target, ReadContext{&diagnostics, &file}, path);
    return formatAll(diagnostics);
}

inline Lines readConfigJson(const Json& value, Config& config) { return readWith(readConfig, value, config); }
inline Lines readConfigText(std::string_view text, Config& config) { return readConfigJson(parseOrFail(text), config); }

// One member of a record as config.json writes it: its key and its kind, written "key:k" with k one of
// i (int32), t (text), d (id), b (bool), a (list), o (record), e (enumeration word).
struct RecordShape {
    std::string pointer;  // where an instance sits in config.json, as a JSON pointer ("" for the root)
    std::string path;     // the same place as a diagnostic path
    std::vector<std::string> members;
};

inline std::string wrongTypeMessage(char kind, Json& wrong) {
    wrong = 0;
    switch (kind) {
        case 'i': wrong = "x"; return "expected an integer, got string";
        case 't': return "expected a string, got number";
        case 'd': return "expected an id string, got number";
        case 'b': return "expected true or false, got number";
        case 'a': return "expected an array, got number";
        case 'o': return "expected an object, got number";
        case 'e': return "expected a string, got number";
        default: ADD_FAILURE() << "unknown kind " << kind; return {};
    }
}

// The table's keys must be the listed ones in the listed order, and a wrong JSON type at each key must
// draw the mismatch of the member's kind at its path, once.
template <class Table>
void expectShape(const Table& table, const RecordShape& shape) {
    std::vector<std::string> keys;
    Json doc = Json::object();
    Lines expected;
    for (const std::string& member : shape.members) {
        const auto colon = member.find(':');
        ASSERT_NE(colon, std::string::npos) << member;
        const std::string key = member.substr(0, colon);
        keys.push_back(key);
        Json wrong;
        const std::string message = wrongTypeMessage(member[colon + 1], wrong);
        doc[Json::json_pointer(shape.pointer + "/" + key)] = wrong;
        expected.push_back("error: config.json: " + keyPath(shape.path, key) + ": " + message);
    }
    const auto tableKeys = readFieldKeys(table);
    EXPECT_EQ(std::vector<std::string>(tableKeys.begin(), tableKeys.end()), keys) << shape.path;
    Config config;
    Lines lines = readConfigJson(doc, config);
    std::sort(lines.begin(), lines.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(lines, expected) << shape.path;
}

}  // namespace qm::test
