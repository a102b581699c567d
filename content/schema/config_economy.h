// The day-to-day economy and talk: the day's ledger lines, the events rolled each new day, the markets whose
// prices fall as things are sold, and the exchanges overheard between NPCs.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "content/fields.h"
#include "content/schema/condition.h"
#include "content/schema/effects.h"

namespace qm {

// Water moved by a line's effects is summed into the day's net and settled once.
struct DailyLine {
    std::string id;
    std::string label;
    Condition when;
    Effects effects;
    bool operator==(const DailyLine&) const = default;
};
inline constexpr auto kDailyLineFields = fields<DailyLine>(
    id("id", "Id", &DailyLine::id),
    field("label", "Label", &DailyLine::label),
    field("when", "When", &DailyLine::when, rules().omitDefault()),
    field("effects", "Effects", &DailyLine::effects));
constexpr const auto& fieldTable(const DailyLine*) { return kDailyLineFields; }

// Without a `chance` an event never happens; `once` keeps it to one time a game.
struct DailyEvent {
    std::string id;
    int32_t chance = 0;
    Condition when;
    Effects effects;
    bool once = true;
    bool operator==(const DailyEvent&) const = default;
};
inline constexpr auto kDailyEventFields = fields<DailyEvent>(
    id("id", "Id", &DailyEvent::id, rules().requiredField()),
    field("chance", "Chance (%)", &DailyEvent::chance, rules().range(0, 100)),
    field("when", "When", &DailyEvent::when, rules().omitDefault()),
    field("effects", "Effects", &DailyEvent::effects),
    field("once", "Once", &DailyEvent::once, rules().omitDefault()));
constexpr const auto& fieldTable(const DailyEvent*) { return kDailyEventFields; }

// `tag` is matched against item tags; `var` is the glut variable that sales raise.
struct Market {
    std::string tag;
    std::string var;
    int32_t perSale = 5;
    int32_t floor = 40;
    bool operator==(const Market&) const = default;
};
inline constexpr auto kMarketFields = fields<Market>(
    id("tag", "Kind (item tag)", &Market::tag, rules().requiredField()),
    id("var", "Glut variable", &Market::var, rules().requiredField().refTo(RefKind::WorldVar)),
    field("perSale", "Per item sold", &Market::perSale, rules().range(0, 100)),
    field("floor", "Never under (%)", &Market::floor, rules().range(1, 100)));
constexpr const auto& fieldTable(const Market*) { return kMarketFields; }

struct ExchangeLine {
    std::string npc;
    std::string text;
    bool operator==(const ExchangeLine&) const = default;
};
inline constexpr auto kExchangeLineFields = fields<ExchangeLine>(
    id("npc", "Who (NPC)", &ExchangeLine::npc, rules().requiredField().refTo(RefKind::NpcTemplate)),
    field("text", "Says", &ExchangeLine::text, rules().requiredField()));
constexpr const auto& fieldTable(const ExchangeLine*) { return kExchangeLineFields; }

// Lines are in speaking order; an exchange without lines is never chosen.
struct Exchange {
    std::string id;
    Condition when;
    std::vector<ExchangeLine> lines;
    bool repeat = false;
    bool operator==(const Exchange&) const = default;
};
inline constexpr auto kExchangeFields = fields<Exchange>(
    id("id", "ID", &Exchange::id, rules().requiredField()),
    field("when", "When", &Exchange::when),
    field("lines", "Lines", &Exchange::lines),
    field("repeat", "Repeats", &Exchange::repeat, rules().omitDefault()));
constexpr const auto& fieldTable(const Exchange*) { return kExchangeFields; }

void readDailyLine(const Json& value, DailyLine& line, const ReadContext& context, const std::string& path);
void readDailyLines(const Json& value, std::vector<DailyLine>& list, const ReadContext& context,
                    const std::string& path);
void readDailyEvent(const Json& value, DailyEvent& event, const ReadContext& context, const std::string& path);
void readDailyEvents(const Json& value, std::vector<DailyEvent>& list, const ReadContext& context,
                     const std::string& path);
void readMarket(const Json& value, Market& market, const ReadContext& context, const std::string& path);
void readMarkets(const Json& value, std::vector<Market>& list, const ReadContext& context, const std::string& path);
void readExchangeLine(const Json& value, ExchangeLine& line, const ReadContext& context, const std::string& path);
void readExchangeLines(const Json& value, std::vector<ExchangeLine>& list, const ReadContext& context,
                       const std::string& path);
void readExchange(const Json& value, Exchange& exchange, const ReadContext& context, const std::string& path);
void readExchanges(const Json& value, std::vector<Exchange>& list, const ReadContext& context,
                   const std::string& path);

}  // namespace qm
