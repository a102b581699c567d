/*
 * Pins down how faction standing is read, moved and named. The first tests go through reputationOf
 * and the World's set, change and adjust calls on a fresh World; the tier tests add a tier table
 * to the content or check a faulty one directly. Values stay within -100 to 100, and a faction
 * without an entry answers with its starting value.
 */
#include "sim/reputation.h"

#include <gtest/gtest.h>

#include "sim/world.h"
#include "sim_fixture.h"

namespace qm {
namespace {

// "ghost" is listed as an ally but has no definition, so each spread from the guild also meets an
// unknown faction.
ContentDB factions() {
    ContentDB c = test::yardContent();
    auto add = [&](const std::string& id, int32_t start, std::vector<std::string> allies,
                   std::vector<std::string> rivals) {
        FactionDef f;
        f.id = id;
        f.startingReputation = start;
        f.allies = std::move(allies);
        f.rivals = std::move(rivals);
        c.factions.emplace(id, f);
    };
    add("guild", 30, {"dock", "ghost"}, {"gang"});
    add("dock", 0, {}, {});
    add("gang", 0, {}, {});
    return c;
}

TEST(Reputation, StartingValueUntilSetThenTheEntry) {
    const ContentDB c = factions();
    World w;
    EXPECT_EQ(reputationOf(&w, c, "guild"), 30);
    EXPECT_EQ(reputationOf(nullptr, c, "nobody"), 0);
    // The named faction's own change comes first in the result, ahead of those it spreads to.
    const auto moved = w.changeReputation(c, "guild", 10);
    ASSERT_FALSE(moved.empty());
    EXPECT_EQ(moved[0], (ReputationChange{"guild", 30, 40}));
    EXPECT_EQ(reputationOf(&w, c, "guild"), 40);
}

TEST(Reputation, SetClampsAndIgnoresUnknownFactions) {
    const ContentDB c = factions();
    World w;
    w.setReputation(c, "gang", 150);
    w.setReputation(c, "dock", -250);
    w.setReputation(c, "nobody", 5);
    // The unknown faction leaves no entry, and the list is ordered by id although "gang" was set
    // first.
    ASSERT_EQ(w.reputation.size(), 2u);
    EXPECT_EQ(w.reputation[0], (ReputationEntry{"dock", -100}));
    EXPECT_EQ(w.reputation[1], (ReputationEntry{"gang", 100}));
}

TEST(Reputation, ChangesSpreadByHalfToAlliesAndAgainstRivalsOnGains) {
    const ContentDB c = factions();
    struct Case {
        int32_t n;
        int32_t dock;
        int32_t gang;
    };
    // Halves round toward zero: 1 gives 0, -3 gives -1 and 5 gives 2. The rival loses 2 on the
    // gain of 5 but gains nothing from the loss of 3.
    for (const Case& k : {Case{1, 0, 0}, Case{-3, -1, 0}, Case{5, 2, -2}}) {
        World w;
        w.changeReputation(c, "guild", k.n);
        EXPECT_EQ(reputationOf(&w, c, "dock"), k.dock) << k.n;
        EXPECT_EQ(reputationOf(&w, c, "gang"), k.gang) << k.n;
    }
}

TEST(Reputation, AClampedFactionStillMovesItsAllies) {
    const ContentDB c = factions();
    World w;
    w.setReputation(c, "guild", 100);
    const auto moved = w.changeReputation(c, "guild", 10);
    // The guild cannot rise above 100, so it is not reported, yet the spread is half of the 10
    // asked for.
    EXPECT_EQ(moved, (std::vector<ReputationChange>{{"dock", 0, 5}, {"gang", 0, -5}}));
    // The return value is the new standing: 5 - 200 is held at -100.
    EXPECT_EQ(w.adjustReputation(c, "dock", -200), -100);
    EXPECT_EQ(w.adjustReputation(c, "nobody", 3), 0);
}

TEST(ReputationTiers, LastQualifyingTierAndNoneForEmptyFactions) {
    ContentDB c = factions();
    World w;
    EXPECT_EQ(reputationTier(c, 0), nullptr);
    c.config.reputation = {{"low", "Low", -100}, {"mid", "Mid", 0}, {"high", "High", 50}};
    struct Case {
        int32_t value;
        const char* tier;
    };
    // A tier holds from its own minimum up to the next one, so 49 is still "mid".
    for (const Case& k : {Case{-100, "low"}, Case{-1, "low"}, Case{0, "mid"}, Case{49, "mid"}, Case{100, "high"}})
        EXPECT_EQ(reputationTier(c, k.value)->id, k.tier) << k.value;
    EXPECT_EQ(w.factionTier(c, ""), nullptr);
    EXPECT_EQ(w.factionTier(c, "guild")->id, "mid");
}

TEST(ReputationTiers, CheckReportsEveryProblemInOrder) {
    // The second tier repeats both id and minimum; an equal minimum already counts as out of
    // order.
    std::vector<ReputationTier> tiers{{"a", "A", -50}, {"a", "A", -50}};
    tiers[1].refusesTalk = true;
    Diagnostics d;
    validateReputationTiers(tiers, d, "config.json");
    std::vector<std::string> lines;
    for (const Diagnostic& x : d) lines.push_back(x.path + ": " + x.message);
    EXPECT_EQ(lines, (std::vector<std::string>{"reputation[0].min: the first tier must start at -100",
                                               "reputation[1].id: duplicate tier id 'a'",
                                               "reputation[1].min: tiers must be sorted by 'min', lowest first",
                                               "reputation[1].refuseLine: refuses to talk but has no line"}));
}

}  // namespace
}  // namespace qm
