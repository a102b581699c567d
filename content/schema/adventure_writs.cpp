/*
 * Reads the writ book from JSON at three levels: the book, its writs and each writ's facts.
 * Records go to readRecord and lists to readMember, and the functions share no state.
 */
#include "content/schema/adventure_writs.h"
#include "content/schema/adventure_writs_fields.h"

#include "content/field_passes.h"

namespace qm {

void readWritBook(const Json& value, WritBook& book, const ReadContext& context, const std::string& path) {
    // The book's table has a row for its writs, and a writ's table one for its facts, so this call
    // covers the whole book.
    readRecord(value, book, context, path);
}

void readWrits(const Json& value, std::vector<Writ>& writs, const ReadContext& context, const std::string& path) {
    readMember(value, writs, context, path);
}

void readWrit(const Json& value, Writ& writ, const ReadContext& context, const std::string& path) {
    readRecord(value, writ, context, path);
}

void readWritFacts(const Json& value, std::vector<WritFact>& facts, const ReadContext& context,
                   const std::string& path) {
    readMember(value, facts, context, path);
}

void readWritFact(const Json& value, WritFact& fact, const ReadContext& context, const std::string& path) {
    readRecord(value, fact, context, path);
}

}  // namespace qm
