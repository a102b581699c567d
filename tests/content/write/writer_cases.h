// Writer tests as tables: each case writes one record and names the JSON text it must give.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

#include "content/fields.h"
#include "content/json_text.h"

namespace qm::test {

// What a record's own writer puts in an empty object.
template <class R>
Json visited(void (*writer)(const WriteVisitor<R>&), const R& record) {
    Json out = Json::object();
    writer({record, out});
    return out;
}

struct WriterCase {
    const char* what;
    std::function<Json()> write;
    const char* expected;
};

template <class Cases>
void expectAll(const Cases& cases) {
    for (const WriterCase& c : cases) EXPECT_EQ(c.write().dump(), c.expected) << c.what;
}
inline void expectAll(std::initializer_list<WriterCase> cases) { expectAll<std::initializer_list<WriterCase>>(cases); }

}  // namespace qm::test
