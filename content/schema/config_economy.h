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

// Without a `chance` an event never happens; `once` keeps it to one time a game.
struct DailyEvent {
    std::string id;
    int32_t chance = 0;
    Condition when;
    Effects effects;
    bool once = true;
    bool operator==(const DailyEvent&) const = default;
};

// `tag` is matched against item tags; `var` is the glut variable that sales raise.
struct Market {
    std::string tag;
    std::string var;
    int32_t perSale = 5;
    int32_t floor = 40;
    bool operator==(const Market&) const = default;
};

struct ExchangeLine {
    std::string npc;
    std::string text;
    bool operator==(const ExchangeLine&) const = default;
};

// Lines are in speaking order; an exchange without lines is never chosen.
struct Exchange {
    std::string id;
    Condition when;
    std::vector<ExchangeLine> lines;
    bool repeat = false;
    bool operator==(const Exchange&) const = default;
};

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
