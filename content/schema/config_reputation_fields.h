// The field tables of the records in config_reputation.h: the rows the read, write and validation passes walk.
// Only the files that compile those passes (or look at a table) include this; naming a record needs
// only config_reputation.h.
#pragma once

#include "content/schema/config_reputation.h"

namespace qm {

inline constexpr auto kReputationTierFields = fields<ReputationTier>(
    id("id", "Tier ID", &ReputationTier::id, rules().requiredField()),
    field("name", "Name", &ReputationTier::name, rules().requiredField()),
    field("min", "From value", &ReputationTier::min, rules().range(-100, 100)),
    field("pricePercent", "Prices (%)", &ReputationTier::pricePercent, rules().range(10, 1000)),
    field("hostile", "Hostile", &ReputationTier::hostile, rules().omitDefault()),
    field("refusesTalk", "Refuses to talk", &ReputationTier::refusesTalk, rules().omitDefault()),
    field("refuseLine", "Refuse line", &ReputationTier::refuseLine,
          rules().omitDefault().withHelp("{npc} = the NPC's name")));
constexpr const auto& fieldTable(const ReputationTier*) { return kReputationTierFields; }

inline constexpr auto kDayCycleKeyFields = fields<DayCycleKey>(
    field("at", "At (% of day)", &DayCycleKey::at, rules().range(0, 100)),
    id("tint", "Tint", &DayCycleKey::tint, rules().requiredField().refTo(RefKind::PaletteColor)),
    field("light", "Lamp light", &DayCycleKey::light, rules().range(0, 255)));
constexpr const auto& fieldTable(const DayCycleKey*) { return kDayCycleKeyFields; }

}  // namespace qm
