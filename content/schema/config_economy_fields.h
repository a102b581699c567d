// The field tables of the records in config_economy.h: the rows the read, write and validation passes walk.
// Only the files that compile those passes (or look at a table) include this; naming a record needs
// only config_economy.h.
#pragma once

#include "content/schema/config_economy.h"
#include "content/schema/condition_fields.h"
#include "content/schema/effects_fields.h"

namespace qm {

// Only the condition may be left out; the effects are written even when there are none, as their
// row has no omitDefault.
inline constexpr auto kDailyLineFields = fields<DailyLine>(
    id("id", "Id", &DailyLine::id),
    field("label", "Label", &DailyLine::label),
    field("when", "When", &DailyLine::when, rules().omitDefault()),
    field("effects", "Effects", &DailyLine::effects));
constexpr const auto& fieldTable(const DailyLine*) { return kDailyLineFields; }

// `chance` is a percentage and is always spelled out, as 0 means the event can't happen. `once`
// starts true and may be left out, so only an event that can return has to say so, with false.
inline constexpr auto kDailyEventFields = fields<DailyEvent>(
    id("id", "Id", &DailyEvent::id, rules().requiredField()),
    field("chance", "Chance (%)", &DailyEvent::chance, rules().range(0, 100)),
    field("when", "When", &DailyEvent::when, rules().omitDefault()),
    field("effects", "Effects", &DailyEvent::effects),
    field("once", "Once", &DailyEvent::once, rules().omitDefault()));
constexpr const auto& fieldTable(const DailyEvent*) { return kDailyEventFields; }

// `var` must name a world variable, as the glut is kept there and not in this record. At the
// default of 5 per sale, three items sold raise it by 15; at 0, sales leave it alone. The floor
// begins at 1 percent, so a market can't be set to let prices drop to nothing.
inline constexpr auto kMarketFields = fields<Market>(
    id("tag", "Kind (item tag)", &Market::tag, rules().requiredField()),
    id("var", "Glut variable", &Market::var, rules().requiredField().refTo(RefKind::WorldVar)),
    field("perSale", "Per item sold", &Market::perSale, rules().range(0, 100)),
    field("floor", "Never under (%)", &Market::floor, rules().range(1, 100)));
constexpr const auto& fieldTable(const Market*) { return kMarketFields; }

// The speaker is an NPC template and not one placed person, and a line needs both a speaker and
// words.
inline constexpr auto kExchangeLineFields = fields<ExchangeLine>(
    id("npc", "Who (NPC)", &ExchangeLine::npc, rules().requiredField().refTo(RefKind::NpcTemplate)),
    field("text", "Says", &ExchangeLine::text, rules().requiredField()));
constexpr const auto& fieldTable(const ExchangeLine*) { return kExchangeLineFields; }

// `lines` is not marked as required, so an exchange can be saved before anything is said in it.
// `repeat` starts false: a conversation that may be heard again has to ask for it.
inline constexpr auto kExchangeFields = fields<Exchange>(
    id("id", "ID", &Exchange::id, rules().requiredField()),
    field("when", "When", &Exchange::when),
    field("lines", "Lines", &Exchange::lines),
    field("repeat", "Repeats", &Exchange::repeat, rules().omitDefault()));
constexpr const auto& fieldTable(const Exchange*) { return kExchangeFields; }

}  // namespace qm
