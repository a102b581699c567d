// The field tables of the records in adventure_tables.h: the rows the read, write and validation passes walk.
// Only the files that compile those passes (or look at a table) include this; naming a record needs
// only adventure_tables.h.
#pragma once

#include "content/schema/adventure_tables.h"
#include "content/schema/effects_fields.h"

namespace qm {

// Each stake is held to 1 to 10000 on its own and is written even at its default. The heat numbers
// are left out at their defaults, which are not zero: a heatLimit of 10 is omitted while a 0 is
// written. Reading such content back therefore depends on starting from a default-built
// GamblingTable, and changing a default in the struct changes what already written tables mean.
// The dealer is plain text with no reference rule, unlike cheatItem and cheatSkill.
inline constexpr auto kGamblingTableFields = fields<GamblingTable>(
    id("id", "ID", &GamblingTable::id, rules().requiredField()),
    field("name", "Name", &GamblingTable::name),
    field("game", "Game", &GamblingTable::game),
    field("minStake", "Minimum stake", &GamblingTable::minStake, rules().range(1, 10000)),
    field("maxStake", "Maximum stake", &GamblingTable::maxStake, rules().range(1, 10000)),
    field("rules", "Rules (shown)", &GamblingTable::rules, rules().omitDefault()),
    id("heatVar", "Suspicion variable", &GamblingTable::heatVar, rules().refTo(RefKind::WorldVar).omitDefault()),
    field("heatLimit", "Suspicion limit", &GamblingTable::heatLimit, rules().omitDefault()),
    field("heatPerBigWin", "Suspicion per big win", &GamblingTable::heatPerBigWin, rules().omitDefault()),
    id("cheatItem", "Cheat item", &GamblingTable::cheatItem, rules().refTo(RefKind::Item).omitDefault()),
    id("cheatSkill", "Cheat skill", &GamblingTable::cheatSkill, rules().refTo(RefKind::Skill).omitDefault()),
    field("cheatHeat", "Suspicion per cheat", &GamblingTable::cheatHeat, rules().omitDefault()),
    id("rigVar", "Rigged (variable)", &GamblingTable::rigVar, rules().refTo(RefKind::WorldVar).omitDefault()),
    id("knowVar", "Rig known (variable)", &GamblingTable::knowVar, rules().refTo(RefKind::WorldVar).omitDefault()),
    id("wonVar", "Won (variable)", &GamblingTable::wonVar, rules().refTo(RefKind::WorldVar).omitDefault()),
    id("lostVar", "Lost (variable)", &GamblingTable::lostVar, rules().refTo(RefKind::WorldVar).omitDefault()),
    id("caughtVar", "Caught (variable)", &GamblingTable::caughtVar, rules().refTo(RefKind::WorldVar).omitDefault()),
    field("onCaught", "When caught", &GamblingTable::onCaught, rules().omitDefault()),
    field("dealer", "Dealer", &GamblingTable::dealer, rules().omitDefault()));
// Matches the nineteen members of GamblingTable; a new member needs a row above as well as a new
// count here.
static_assert(decltype(kGamblingTableFields)::size == 19);
// Chosen by pointer type alone, so a null GamblingTable pointer is enough to reach the table.
constexpr const auto& fieldTable(const GamblingTable*) { return kGamblingTableFields; }

}  // namespace qm
