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

// The values run from 0 without gaps because the name rows follow the same order. Tally, as the
// last one, also sizes the name array, so a game added after it must replace it there.
enum class GamblingGame : uint8_t { Pips = 0, Wheel = 1, Tally = 2 };
inline constexpr std::array<EnumName<GamblingGame>, kEnumCount<GamblingGame::Tally>> kGamblingGameNames{{
    {GamblingGame::Pips, "pips"}, {GamblingGame::Wheel, "wheel"}, {GamblingGame::Tally, "tally"}}};
// Swapping two name rows, such as wheel and pips, fails here at compile time instead of pairing a
// game with the wrong word.
static_assert(enumRowsInOrder(kGamblingGameNames));
// The argument's value is ignored and only its type picks the overload. The span points at static
// storage, so it may be kept.
constexpr std::span<const EnumName<GamblingGame>> enumNames(GamblingGame) { return kGamblingGameNames; }

struct GamblingTable {
    std::string id;
    std::string name;
    GamblingGame game = GamblingGame::Pips;
    int32_t minStake = 1;
    int32_t maxStake = 20;
    std::string rules;
    std::string heatVar;
    // With the default cheatHeat of 2, five cheats add up to this limit of 10.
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

void readGamblingTables(const Json& value, std::vector<GamblingTable>& tables, const ReadContext& context,
                        const std::string& path);
void readGamblingTable(const Json& value, GamblingTable& table, const ReadContext& context, const std::string& path);
void readGamblingGame(const Json& value, GamblingGame& game, const ReadContext& context, const std::string& path);

}  // namespace qm
