// The field tables of the records in adventure_ledger.h: the rows the read, write and validation passes walk.
// Only the files that compile those passes (or look at a table) include this; naming a record needs
// only adventure_ledger.h.
#pragma once

#include "content/schema/adventure_ledger.h"

namespace qm {

inline constexpr auto kLedgerGaugeFields = fields<LedgerGauge>(
    field("label", "Label", &LedgerGauge::label, rules().requiredField()),
    id("var", "Variable", &LedgerGauge::var, rules().requiredField().refTo(RefKind::WorldVar)),
    field("max", "Most", &LedgerGauge::max, rules().atLeast(1)),
    id("maxVar", "Most (variable)", &LedgerGauge::maxVar, rules().refTo(RefKind::WorldVar).omitDefault()),
    // Compared with the bar's fill, a percentage of the most, not with the variable itself.
    field("low", "Low under (%)", &LedgerGauge::low, rules().range(0, 100)));
constexpr const auto& fieldTable(const LedgerGauge*) { return kLedgerGaugeFields; }

inline constexpr auto kLedgerCrewMemberFields = fields<LedgerCrewMember>(
    id("npc", "NPC template", &LedgerCrewMember::npc, rules().refTo(RefKind::NpcTemplate).omitDefault()),
    field("name", "Name", &LedgerCrewMember::name),
    field("role", "Role", &LedgerCrewMember::role, rules().omitDefault()),
    id("hired", "Hired (variable)", &LedgerCrewMember::hired, rules().refTo(RefKind::WorldVar).omitDefault()),
    id("assignment", "Assignment (enum variable)", &LedgerCrewMember::assignment,
       rules().refTo(RefKind::WorldVar).omitDefault()),
    id("morale", "Morale (variable)", &LedgerCrewMember::morale, rules().refTo(RefKind::WorldVar).omitDefault()));
constexpr const auto& fieldTable(const LedgerCrewMember*) { return kLedgerCrewMemberFields; }

inline constexpr auto kLedgerUpgradeFields = fields<LedgerUpgrade>(
    id("id", "Id", &LedgerUpgrade::id),
    field("name", "Name", &LedgerUpgrade::name),
    field("effect", "What it does", &LedgerUpgrade::effect, rules().omitDefault()),
    id("built", "Built (variable)", &LedgerUpgrade::built, rules().requiredField().refTo(RefKind::WorldVar)));
constexpr const auto& fieldTable(const LedgerUpgrade*) { return kLedgerUpgradeFields; }

inline constexpr auto kLedgerBuyerFields = fields<LedgerBuyer>(
    id("npc", "Trader (NPC template)", &LedgerBuyer::npc, rules().requiredField().refTo(RefKind::NpcTemplate)),
    field("name", "Name", &LedgerBuyer::name));
constexpr const auto& fieldTable(const LedgerBuyer*) { return kLedgerBuyerFields; }

inline constexpr auto kLedgerConfigFields = fields<LedgerConfig>(
    // The one row written even when empty: it is the screen's on/off switch.
    field("title", "Title", &LedgerConfig::title),
    field("pages", "Page names", &LedgerConfig::pages,
          rules().withHelp("Five: empty is TODAY, CREW, CONTRACTS, YARD, STANDING").omitDefault()),
    field("gauges", "Gauges (fourth page)", &LedgerConfig::gauges, rules().omitDefault()),
    field("cargo", "The hold (fourth page)", &LedgerConfig::cargo, rules().omitDefault()),
    id("debt", "Debt (variable)", &LedgerConfig::debt, rules().refTo(RefKind::WorldVar).omitDefault()),
    field("debtTo", "Owed to", &LedgerConfig::debtTo, rules().omitDefault()),
    field("crew", "Crew", &LedgerConfig::crew, rules().omitDefault()),
    field("upgrades", "What's built", &LedgerConfig::upgrades, rules().omitDefault()),
    field("buyers", "Buyers (the appraisal)", &LedgerConfig::buyers, rules().omitDefault()));
constexpr const auto& fieldTable(const LedgerConfig*) { return kLedgerConfigFields; }

}  // namespace qm
