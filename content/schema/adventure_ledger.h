// The ledger screen of an adventure: its heading, page names, the yard's gauges, the crew, what can be
// built and who appraises the hold. A non-empty `title` is what turns the screen on, so a default-built
// section keeps it shut.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "content/fields.h"

namespace qm {

struct LedgerGauge {
    std::string label;
    std::string var;
    int32_t max = 100;
    std::string maxVar;
    int32_t low = 30;
    bool operator==(const LedgerGauge&) const = default;
};

inline constexpr auto kLedgerGaugeFields = fields<LedgerGauge>(
    field("label", "Label", &LedgerGauge::label, rules().requiredField()),
    id("var", "Variable", &LedgerGauge::var, rules().requiredField().refTo(RefKind::WorldVar)),
    field("max", "Most", &LedgerGauge::max, rules().atLeast(1)),
    id("maxVar", "Most (variable)", &LedgerGauge::maxVar, rules().refTo(RefKind::WorldVar).omitDefault()),
    // Compared with the bar's fill, a percentage of the most, not with the variable itself.
    field("low", "Low under (%)", &LedgerGauge::low, rules().range(0, 100)));
constexpr const auto& fieldTable(const LedgerGauge*) { return kLedgerGaugeFields; }

struct LedgerCrewMember {
    std::string npc;
    std::string name;
    std::string role;
    std::string hired;
    std::string assignment;
    std::string morale;
    bool operator==(const LedgerCrewMember&) const = default;
};

inline constexpr auto kLedgerCrewMemberFields = fields<LedgerCrewMember>(
    id("npc", "NPC template", &LedgerCrewMember::npc, rules().refTo(RefKind::NpcTemplate).omitDefault()),
    field("name", "Name", &LedgerCrewMember::name),
    field("role", "Role", &LedgerCrewMember::role, rules().omitDefault()),
    id("hired", "Hired (variable)", &LedgerCrewMember::hired, rules().refTo(RefKind::WorldVar).omitDefault()),
    id("assignment", "Assignment (enum variable)", &LedgerCrewMember::assignment,
       rules().refTo(RefKind::WorldVar).omitDefault()),
    id("morale", "Morale (variable)", &LedgerCrewMember::morale, rules().refTo(RefKind::WorldVar).omitDefault()));
constexpr const auto& fieldTable(const LedgerCrewMember*) { return kLedgerCrewMemberFields; }

struct LedgerUpgrade {
    std::string id;
    std::string name;
    std::string effect;
    std::string built;
    bool operator==(const LedgerUpgrade&) const = default;
};

inline constexpr auto kLedgerUpgradeFields = fields<LedgerUpgrade>(
    id("id", "Id", &LedgerUpgrade::id),
    field("name", "Name", &LedgerUpgrade::name),
    field("effect", "What it does", &LedgerUpgrade::effect, rules().omitDefault()),
    id("built", "Built (variable)", &LedgerUpgrade::built, rules().requiredField().refTo(RefKind::WorldVar)));
constexpr const auto& fieldTable(const LedgerUpgrade*) { return kLedgerUpgradeFields; }

struct LedgerBuyer {
    std::string npc;
    std::string name;
    bool operator==(const LedgerBuyer&) const = default;
};

inline constexpr auto kLedgerBuyerFields = fields<LedgerBuyer>(
    id("npc", "Trader (NPC template)", &LedgerBuyer::npc, rules().requiredField().refTo(RefKind::NpcTemplate)),
    field("name", "Name", &LedgerBuyer::name));
constexpr const auto& fieldTable(const LedgerBuyer*) { return kLedgerBuyerFields; }

struct LedgerConfig {
    std::string title;
    std::vector<std::string> pages;
    std::vector<LedgerGauge> gauges;
    bool cargo = false;
    std::string debt;
    std::string debtTo;
    std::vector<LedgerCrewMember> crew;
    std::vector<LedgerUpgrade> upgrades;
    std::vector<LedgerBuyer> buyers;
    bool operator==(const LedgerConfig&) const = default;
};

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

void readLedgerConfig(const Json& value, LedgerConfig& ledger, const ReadContext& context, const std::string& path);
void readLedgerGauges(const Json& value, std::vector<LedgerGauge>& gauges, const ReadContext& context,
                      const std::string& path);
void readLedgerGauge(const Json& value, LedgerGauge& gauge, const ReadContext& context, const std::string& path);
void readLedgerCrew(const Json& value, std::vector<LedgerCrewMember>& crew, const ReadContext& context,
                    const std::string& path);
void readLedgerCrewMember(const Json& value, LedgerCrewMember& member, const ReadContext& context,
                          const std::string& path);
void readLedgerUpgrades(const Json& value, std::vector<LedgerUpgrade>& upgrades, const ReadContext& context,
                        const std::string& path);
void readLedgerUpgrade(const Json& value, LedgerUpgrade& upgrade, const ReadContext& context,
                       const std::string& path);
void readLedgerBuyers(const Json& value, std::vector<LedgerBuyer>& buyers, const ReadContext& context,
                      const std::string& path);
void readLedgerBuyer(const Json& value, LedgerBuyer& buyer, const ReadContext& context, const std::string& path);

}  // namespace qm
