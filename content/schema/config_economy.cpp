/*
 * Reads the records of the daily economy and of overheard talk from JSON, one by one or as lists.
 * Each pair of functions splits the work the same way: readRecord for a single record, readMember
 * for a vector. Conditions and effects inside a record are reached through its field table, so a
 * new member needs a row there and no change to these functions.
 */
#include "content/schema/config_economy.h"
#include "content/schema/config_economy_fields.h"

#include "content/field_passes.h"

namespace qm {

void readDailyLine(const Json& value, DailyLine& line, const ReadContext& context, const std::string& path) {
    readRecord(value, line, context, path);
}

void readDailyLines(const Json& value, std::vector<DailyLine>& list, const ReadContext& context,
                    const std::string& path) {
    readMember(value, list, context, path);
}

void readDailyEvent(const Json& value, DailyEvent& event, const ReadContext& context, const std::string& path) {
    readRecord(value, event, context, path);
}

// Keep the entries in file order: events are rolled in that order up to the daily limit, so an
// earlier one has the first claim on the day. With a limit of 1, a second event gets its turn only
// if the first didn't happen.
void readDailyEvents(const Json& value, std::vector<DailyEvent>& list, const ReadContext& context,
                     const std::string& path) {
    readMember(value, list, context, path);
}

void readMarket(const Json& value, Market& market, const ReadContext& context, const std::string& path) {
    readRecord(value, market, context, path);
}

void readMarkets(const Json& value, std::vector<Market>& list, const ReadContext& context, const std::string& path) {
    readMember(value, list, context, path);
}

void readExchangeLine(const Json& value, ExchangeLine& line, const ReadContext& context, const std::string& path) {
    readRecord(value, line, context, path);
}

// The order of the array is the order of speaking, so the vector must not be sorted afterwards.
void readExchangeLines(const Json& value, std::vector<ExchangeLine>& list, const ReadContext& context,
                       const std::string& path) {
    readMember(value, list, context, path);
}

void readExchange(const Json& value, Exchange& exchange, const ReadContext& context, const std::string& path) {
    readRecord(value, exchange, context, path);
}

void readExchanges(const Json& value, std::vector<Exchange>& list, const ReadContext& context,
                   const std::string& path) {
    readMember(value, list, context, path);
}

}  // namespace qm
