// The ledger screen of an adventure: its heading, page names, the yard's gauges, the crew, what can be
// built and who appraises the hold. A non-empty `title` is what turns the screen on, so a default-built
// section keeps it shut.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "content/fields.h"

namespace qm {

// One bar on the screen. The variable named by var supplies the amount, and low is a percentage of
// the bar's fill: with a most of 200, a low of 30 is crossed at 60, not at 30.
struct LedgerGauge {
    std::string label;
    std::string var;
    // The field table requires at least 1, so the most that the fill is measured against cannot be
    // zero or negative here.
    int32_t max = 100;
    std::string maxVar;
    int32_t low = 30;
    // Compares the members in declaration order, so a member added later takes part without an
    // edit here.
    bool operator==(const LedgerGauge&) const = default;
};

// The npc, hired, assignment and morale strings hold references, an NPC template id and three
// world variable names, not the values themselves.
struct LedgerCrewMember {
    std::string npc;
    std::string name;
    std::string role;
    std::string hired;
    std::string assignment;
    std::string morale;
    bool operator==(const LedgerCrewMember&) const = default;
};

struct LedgerUpgrade {
    std::string id;
    std::string name;
    std::string effect;
    // Names the world variable that records the building, and is the one required row of an
    // upgrade.
    std::string built;
    bool operator==(const LedgerUpgrade&) const = default;
};

struct LedgerBuyer {
    std::string npc;
    std::string name;
    bool operator==(const LedgerBuyer&) const = default;
};

struct LedgerConfig {
    std::string title;
    // Position gives a name its meaning, so the order matters; an empty list stands for the five
    // built-in names.
    std::vector<std::string> pages;
    std::vector<LedgerGauge> gauges;
    bool cargo = false;
    // The name of a world variable, not an amount, whereas debtTo is plain text that is not
    // resolved.
    std::string debt;
    std::string debtTo;
    std::vector<LedgerCrewMember> crew;
    std::vector<LedgerUpgrade> upgrades;
    std::vector<LedgerBuyer> buyers;
    bool operator==(const LedgerConfig&) const = default;
};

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
