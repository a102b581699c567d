/*
 * Reads and changes how factions regard the party, held in the world as a vector sorted by faction
 * id, so reads and writes share one binary search. `changeReputation` spreads a change to allies
 * and rivals through `applyChange`, which writes with `setReputation` and reads back what was
 * really stored. `adjustReputation` moves a single faction and returns where it ended. The tier
 * look-ups turn such a value into a content record and change nothing.
 */
#include "sim/reputation.h"

#include <algorithm>
#include <set>

#include "content/content_db.h"
#include "sim/world.h"

namespace qm {

namespace {

// The result may be the end or the entry of another faction, so callers compare the name before
// using it.
auto lowerBoundFaction(const std::vector<ReputationEntry>& list, const std::string& faction) {
    return std::lower_bound(list.begin(), list.end(), faction,
                            [](const ReputationEntry& e, const std::string& f) { return e.faction < f; });
}

// Moves one faction by d and records the move when the clamp let any of it through.
void applyChange(World& world, const ContentDB& content, const std::string& faction, int32_t d,
                 std::vector<ReputationChange>& out) {
    if (d == 0 || !content.findFaction(faction)) return;
    const int32_t before = reputationOf(&world, content, faction);
    // Summed in 64 bits so a huge `d` cannot overflow before the clamp. From 95, a `d` of 10
    // stores 100 and is reported as 95 to 100; from 100 it reports nothing.
    const int64_t wanted = std::clamp<int64_t>(int64_t{before} + d, -100, 100);
    world.setReputation(content, faction, static_cast<int32_t>(wanted));
    const int32_t after = reputationOf(&world, content, faction);
    if (after != before) out.push_back({faction, before, after});
}

}  // namespace

int32_t reputationOf(const World* world, const ContentDB& content, const std::string& faction) {
    if (world) {
        auto it = lowerBoundFaction(world->reputation, faction);
        if (it != world->reputation.end() && it->faction == faction) return it->value;
    }
    const FactionDef* def = content.findFaction(faction);
    return def ? def->startingReputation : 0;
}

void World::setReputation(const ContentDB& content, const std::string& faction, int32_t value) {
    if (!content.findFaction(faction)) return;
    value = std::clamp(value, -100, 100);
    auto it = lowerBoundFaction(reputation, faction);
    if (it != reputation.end() && it->faction == faction) {
        // The search returns a const iterator, so the write goes through its index.
        reputation[static_cast<std::size_t>(it - reputation.begin())].value = value;
    } else {
        // Inserting at the lower bound keeps the list sorted, which every later search relies on.
        reputation.insert(it, {faction, value});
    }
}

std::vector<ReputationChange> World::changeReputation(const ContentDB& content, const std::string& faction,
                                                      int32_t n) {
    std::vector<ReputationChange> out;
    const FactionDef* def = content.findFaction(faction);
    if (!def || n == 0) return out;
    applyChange(*this, content, faction, n, out);
    // Halving truncates toward zero: 5 gives allies 2, -5 gives them -2, and 1 gives 0, which
    // `applyChange` drops. Rivals move the opposite way, and only on a gain. The allies of an ally
    // are not followed.
    for (const std::string& ally : def->allies) applyChange(*this, content, ally, n / 2, out);
    if (n > 0)
        for (const std::string& rival : def->rivals) applyChange(*this, content, rival, -(n / 2), out);
    return out;
}

int32_t World::adjustReputation(const ContentDB& content, const std::string& faction, int32_t delta) {
    if (!content.findFaction(faction)) return 0;
    const int64_t wanted = int64_t{reputationOf(this, content, faction)} + delta;
    setReputation(content, faction, static_cast<int32_t>(std::clamp<int64_t>(wanted, -100, 100)));
    return reputationOf(this, content, faction);
}

const ReputationTier* reputationTier(const ContentDB& content, int32_t value) {
    const ReputationTier* found = nullptr;
    for (const ReputationTier& t : content.config.reputation)
        if (t.min <= value) found = &t;
    return found;
}

const ReputationTier* World::factionTier(const ContentDB& content, const std::string& faction) const {
    // No faction means no tier, while an unknown but non-empty id is still ranked by the value 0.
    if (faction.empty()) return nullptr;
    return reputationTier(content, reputationOf(this, content, faction));
}

}  // namespace qm
