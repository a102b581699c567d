#include "save/world_read.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "content/field_passes.h"
#include "sim/world.h"
#include "sim/world_fields.h"

namespace qm {

// The one place that instantiates the read pass over the world's tables.
void readWorld(const Json& json, World& world, const ReadContext& context, const std::string& path) {
    readRecord(json, world, context, path);
}

namespace {

constexpr const char* kUnsorted = "must be sorted, without repeats";
constexpr const char* kNoSuchEntity = "no entity has this id";

// Linear: the entities may be the unsorted list that the check itself refuses.
bool worldHasEntity(const World& world, uint32_t id) {
    return std::any_of(world.entities.begin(), world.entities.end(), [id](const Entity& e) { return e.id == id; });
}

// The first element that does not sort strictly after the one before it (byte order of the keys).
template <class List, class Key>
std::optional<std::size_t> firstOutOfOrder(const List& list, Key key) {
    for (std::size_t i = 1; i < list.size(); ++i)
        if (!(key(list[i - 1]) < key(list[i]))) return i;
    return std::nullopt;
}

class Checker {
public:
    Checker(const ReadContext& context, const std::string& path) : context_(context), path_(path) {}

    std::string at(std::string_view key) const { return keyPath(path_, key); }

    void error(const std::string& path, const char* message) const {
        context_.diagnostics->error(*context_.file, path, message);
    }

    template <class List, class Key>
    void sorted(const List& list, const std::string& listPath, Key key) const {
        if (auto i = firstOutOfOrder(list, key)) error(indexPath(listPath, *i), kUnsorted);
    }

    void sortedTexts(const std::vector<std::string>& list, std::string_view key) const {
        sorted(list, at(key), [](const std::string& s) -> const std::string& { return s; });
    }

    void perksOf(const std::optional<CharacterSheet>& sheet, const std::string& ownerPath) const {
        if (!sheet) return;
        sorted(sheet->perks, keyPath(keyPath(ownerPath, "sheet"), "perks"),
               [](const SheetPerk& p) -> const std::string& { return p.perk; });
    }

private:
    const ReadContext& context_;
    const std::string& path_;
};

}  // namespace

void checkWorldConsistency(const World& world, const ReadContext& context, const std::string& path) {
    const Checker check(context, path);

    // A session plays as a player slot and follows its entity from the first frame.
    const std::string players = check.at("players");
    if (world.players.empty()) check.error(players, "must hold at least one player");
    for (std::size_t i = 0; i < world.players.size(); ++i) {
        if (i < 4 && world.players[i].id == i) continue;
        check.error(keyPath(indexPath(players, i), "id"), "player slots must be 0 to 3 in order");
        break;
    }
    for (std::size_t i = 0; i < world.players.size(); ++i)
        if (!worldHasEntity(world, world.players[i].entity))
            check.error(keyPath(indexPath(players, i), "entity"), kNoSuchEntity);

    const std::string entities = check.at("entities");
    check.sorted(world.entities, entities, [](const Entity& e) { return e.id; });
    for (std::size_t i = 0; i < world.entities.size(); ++i)
        check.perksOf(world.entities[i].sheet, indexPath(entities, i));

    check.sorted(world.objects, check.at("objects"),
                 [](const ObjectState& o) { return std::tie(o.map, o.instance); });
    check.sorted(world.vars, check.at("vars"), [](const VarValue& v) -> const std::string& { return v.id; });
    check.sortedTexts(world.visitedMaps, "visitedMaps");

    if (world.battle && !world.battle->order.empty() &&
        (world.battle->turn < 0 || static_cast<std::size_t>(world.battle->turn) >= world.battle->order.size()))
        check.error(keyPath(check.at("battle"), "turn"), "turn is outside the fight's order");
    if (world.battle)
        for (std::size_t i = 0; i < world.battle->order.size(); ++i)
            if (!worldHasEntity(world, world.battle->order[i]))
                check.error(indexPath(keyPath(check.at("battle"), "order"), i), kNoSuchEntity);

    check.sorted(world.quests, check.at("quests"), [](const QuestState& q) -> const std::string& { return q.quest; });
    check.sorted(world.reputation, check.at("reputation"),
                 [](const ReputationEntry& r) -> const std::string& { return r.faction; });

    const std::string npcStates = check.at("npcStates");
    check.sorted(world.npcStates, npcStates, [](const NpcState& n) { return std::tie(n.map, n.instance); });
    for (std::size_t i = 0; i < world.npcStates.size(); ++i)
        check.perksOf(world.npcStates[i].sheet, indexPath(npcStates, i));

    check.sortedTexts(world.xpPaid, "xpPaid");

    if (world.shipBattle && (world.shipBattle->range < 0 || world.shipBattle->range > 2))
        check.error(keyPath(check.at("shipBattle"), "range"), "must be 0 to 2");
    if (world.table && world.table->playing && world.table->deck.empty())
        check.error(keyPath(check.at("table"), "deck"), "a hand is out but the deck is empty");

    check.sortedTexts(world.met, "met");
}

}  // namespace qm
