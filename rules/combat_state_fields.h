// The field tables of the records in combat_state.h: the rows the read, write and validation passes walk.
// Only the files that compile those passes (or look at a table) include this; naming a record needs
// only combat_state.h.
#pragma once

#include "rules/combat_state.h"

namespace qm {

inline constexpr auto kCombatStateFields = fields<CombatState>(
    field("hp", "HP", &CombatState::hp),
    field("ap", "AP", &CombatState::ap),
    field("hostile", "Hostile", &CombatState::hostile),
    field("dead", "Dead", &CombatState::dead),
    id("corpse", "Corpse", &CombatState::corpse, rules().omitDefault()),
    field("apPenalty", "AP penalty", &CombatState::apPenalty, rules().omitDefault()),
    field("bossPhase", "Boss phase", &CombatState::bossPhase, rules().omitDefault()),
    field("attacksThisTurn", "Attacks this turn", &CombatState::attacksThisTurn, rules().omitDefault()),
    field("hitThisFight", "Hit this fight", &CombatState::hitThisFight, rules().omitDefault()),
    field("broken", "Broken (running)", &CombatState::broken, rules().omitDefault()),
    field("fled", "Fled", &CombatState::fled, rules().omitDefault()),
    field("downed", "Downed (1 yields, 2 out, 3 hurt)", &CombatState::downed, rules().omitDefault()));
constexpr const auto& fieldTable(const CombatState*) { return kCombatStateFields; }

inline constexpr auto kBattleFields = fields<Battle>(
    field("order", "Order", &Battle::order),
    field("turn", "Turn", &Battle::turn),
    field("round", "Round", &Battle::round),
    field("aiDelay", "AI delay", &Battle::aiDelay));
constexpr const auto& fieldTable(const Battle*) { return kBattleFields; }

}  // namespace qm
