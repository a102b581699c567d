// The gambling tables of an adventure: the game each plays, its stakes, how suspicion grows, how one cheats
// and the variables that remember it all.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "content/fields.h"
#include "content/schema/effects.h"

namespace qm {

enum class GamblingGame : uint8_t { Pips = 0, Wheel = 1, Tally = 2 };
inline constexpr std::array<EnumName<GamblingGame>, kEnumCount<GamblingGame::Tally>> kGamblingGameNames{{
    {GamblingGame::Pips, "pips"}, {GamblingGame::Wheel, "wheel"}, {GamblingGame::Tally, "tally"}}};
static_assert(enumRowsInOrder(kGamblingGameNames));
constexpr std::span<const EnumName<GamblingGame>> enumNames(GamblingGame) { return kGamblingGameNames; }

struct GamblingTable {
    std::string id;
    std::string name;
    GamblingGame game = GamblingGame::Pips;
    int32_t minStake = 1;
    int32_t maxStake = 20;
    std::string rules;
    std::string heatVar;
    int32_t heatLimit = 10;
    int32_t heatPerBigWin = 1;
    std::string cheatItem;
    std::string cheatSkill;
    int32_t cheatHeat = 2;
    std::string rigVar;
    std::string knowVar;
    std::string wonVar;
    std::string lostVar;
    std::string caughtVar;
    Effects onCaught;
    std::string dealer;
    bool operator==(const GamblingTable&) const = default;
};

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
static_assert(decltype(kGamblingTableFields)::size == 19);
constexpr const auto& fieldTable(const GamblingTable*) { return kGamblingTableFields; }

void readGamblingTables(const Json& value, std::vector<GamblingTable>& tables, const ReadContext& context,
                        const std::string& path);
void readGamblingTable(const Json& value, GamblingTable& table, const ReadContext& context, const std::string& path);
void readGamblingGame(const Json& value, GamblingGame& game, const ReadContext& context, const std::string& path);

}  // namespace qm
