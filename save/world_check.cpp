// The checks a world read back passes before it is played.
#include "save/world_read.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <numeric>
#include <optional>
#include <tuple>
#include <type_traits>

#include "content/content_db.h"
#include "rules/side_games/side_games.h"
#include "sim/world.h"
#include "sim/world_fields.h"

namespace qm {

namespace {

constexpr const char* kUnsorted = "must be sorted, without repeats";
constexpr const char* kNoSuchEntity = "no entity has this id";
constexpr const char* kNoSuchPlayer = "no such player";

// The number of a drop's "dropped_<n>" id; nothing for an id of another form (items placed on a map).
std::optional<int32_t> dropNumber(const std::string& id) {
    constexpr std::string_view prefix = "dropped_";
    if (id.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    int32_t n = 0;
    const char* end = id.data() + id.size();
    const auto [at, ec] = std::from_chars(id.data() + prefix.size(), end, n);
    if (ec != std::errc() || at != end) return std::nullopt;
    return n;
}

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

// The indices of the elements whose key an earlier element already has, in list order. Sorted, not pairwise:
// a hand-edited list may be millions long.
template <class List, class Key>
std::vector<std::size_t> repeatsOf(const List& list, Key key) {
    std::vector<std::size_t> byKey(list.size());
    std::iota(byKey.begin(), byKey.end(), std::size_t{0});
    std::stable_sort(byKey.begin(), byKey.end(),
                     [&](std::size_t a, std::size_t b) { return key(list[a]) < key(list[b]); });
    std::vector<std::size_t> repeats;
    for (std::size_t k = 1; k < byKey.size(); ++k)
        if (key(list[byKey[k - 1]]) == key(list[byKey[k]])) repeats.push_back(byKey[k]);
    std::sort(repeats.begin(), repeats.end());
    return repeats;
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

    // A sheet's perks sorted, and its numbers at or above their table's minimum: the rules count levels and
    // ranks from 1 and spend points down to 0, so a level 0 never reaches the next one.
    void sheetOf(const std::optional<CharacterSheet>& sheet, const std::string& ownerPath) const {
        if (!sheet) return;
        const std::string at = keyPath(ownerPath, "sheet");
        atLeastMinimum(*sheet, at);
        const std::string perks = keyPath(at, "perks");
        sorted(sheet->perks, perks, [](const SheetPerk& p) -> const std::string& { return p.perk; });
        for (std::size_t i = 0; i < sheet->perks.size(); ++i) atLeastMinimum(sheet->perks[i], indexPath(perks, i));
    }

    template <class Record>
    void atLeastMinimum(const Record& record, const std::string& recordPath) const {
        tableOf<Record>().forEach([&](const auto& row) {
            using Member = typename std::decay_t<decltype(row)>::Member;
            if constexpr (std::is_same_v<Member, int32_t>)
                if (row.rules.min && record.*row.member < *row.rules.min)
                    context_.diagnostics->error(*context_.file, keyPath(recordPath, row.key),
                                                "must be at least " + std::to_string(*row.rules.min));
        });
    }

    // New records take the next id, so one at or below an existing record's id would repeat it. A signed
    // next id at the top of its range stays there (the count saturates), so there the last id repeats anyway.
    template <class Next, class List, class Id>
    void nextIdAbove(Next next, const List& list, std::string_view key, Id idOf, const char* message) const {
        if (std::is_signed_v<Next> && next == std::numeric_limits<Next>::max()) return;
        for (const auto& record : list)
            if (const auto id = idOf(record); id && *id >= next) return error(at(key), message);
    }

    void playerSlot(const World& world, uint8_t player, std::string_view record) const {
        if (!world.findPlayer(player)) error(keyPath(at(record), "player"), kNoSuchPlayer);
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
    bool slotsInOrder = true;
    for (std::size_t i = 0; i < world.players.size(); ++i) {
        if (i < 4 && world.players[i].id == i) continue;
        check.error(keyPath(indexPath(players, i), "id"), "player slots must be 0 to 3 in order");
        slotsInOrder = false;
        break;
    }
    // A guest takes over its slot's character: two slots on one would have two people walk it. Slots already
    // refused as such are not looked at again.
    if (slotsInOrder)
        for (const std::size_t i : repeatsOf(world.players, [](const Player& p) { return p.entity; }))
            check.error(keyPath(indexPath(players, i), "entity"), "two players share this entity");
    for (std::size_t i = 0; i < world.players.size(); ++i) {
        const auto e = std::find_if(world.entities.begin(), world.entities.end(),
                                    [&](const Entity& x) { return x.id == world.players[i].entity; });
        // A character shaped as an NPC or a companion is dropped by the first tick, leaving the slot nobody.
        if (e == world.entities.end())
            check.error(keyPath(indexPath(players, i), "entity"), kNoSuchEntity);
        else if (!e->instance.empty() || e->companion)
            check.error(keyPath(indexPath(players, i), "entity"), "must be a player character");
    }

    const std::string entities = check.at("entities");
    check.sorted(world.entities, entities, [](const Entity& e) { return e.id; });
    for (std::size_t i = 0; i < world.entities.size(); ++i) {
        // 0 is nobody wherever an entity is named: a character numbered 0 could never be told from none.
        if (world.entities[i].id == 0) check.error(keyPath(indexPath(entities, i), "id"), "must be above 0");
        check.sheetOf(world.entities[i].sheet, indexPath(entities, i));
    }
    check.nextIdAbove(world.nextEntityId, world.entities, "nextEntityId",
                      [](const Entity& e) { return std::optional<uint32_t>(e.id); }, "must be above every entity's id");
    // The counter never wraps; a world whose next id would wrap it to 0 and on into ids in use is not played.
    if (world.nextEntityId >= kEntityIdLimit)
        check.error(check.at("nextEntityId"), ("must be below " + std::to_string(kEntityIdLimit)).c_str());
    check.nextIdAbove(world.nextDropId, world.ground, "nextDropId",
                      [](const GroundItem& g) { return dropNumber(g.id); }, "must be above every drop's id");
    check.nextIdAbove(world.nextDecorId, world.decor, "nextDecorId",
                      [](const Decoration& d) { return std::optional<int32_t>(d.id); },
                      "must be above every decoration's id");

    check.sorted(world.objects, check.at("objects"),
                 [](const ObjectState& o) { return std::tie(o.map, o.instance); });
    check.sorted(world.vars, check.at("vars"), [](const VarValue& v) -> const std::string& { return v.id; });
    check.sortedTexts(world.visitedMaps, "visitedMaps");

    if (world.battle && !world.battle->order.empty() &&
        (world.battle->turn < 0 || static_cast<std::size_t>(world.battle->turn) >= world.battle->order.size()))
        check.error(keyPath(check.at("battle"), "turn"), "turn is outside the fight's order");
    if (world.battle) {
        // The order is the turn order, not sorted: a fighter in it twice would keep a turn once it has left.
        const std::vector<uint32_t>& order = world.battle->order;
        const std::string orderPath = keyPath(check.at("battle"), "order");
        for (std::size_t i = 0; i < order.size(); ++i)
            if (!worldHasEntity(world, order[i])) check.error(indexPath(orderPath, i), kNoSuchEntity);
        for (const std::size_t i : repeatsOf(order, [](uint32_t id) { return id; }))
            check.error(indexPath(orderPath, i), "repeats an id");
    }

    check.sorted(world.quests, check.at("quests"), [](const QuestState& q) -> const std::string& { return q.quest; });
    check.sorted(world.reputation, check.at("reputation"),
                 [](const ReputationEntry& r) -> const std::string& { return r.faction; });

    const std::string npcStates = check.at("npcStates");
    check.sorted(world.npcStates, npcStates, [](const NpcState& n) { return std::tie(n.map, n.instance); });
    for (std::size_t i = 0; i < world.npcStates.size(); ++i)
        check.sheetOf(world.npcStates[i].sheet, indexPath(npcStates, i));

    check.sortedTexts(world.xpPaid, "xpPaid");

    if (world.shipBattle && (world.shipBattle->range < 0 || world.shipBattle->range > 2))
        check.error(keyPath(check.at("shipBattle"), "range"), "must be 0 to 2");
    if (world.table && world.table->playing && world.table->deck.empty())
        check.error(keyPath(check.at("table"), "deck"), "a hand is out but the deck is empty");

    check.sortedTexts(world.met, "met");

    // With the slots themselves wrong or missing, which slot a record means is moot.
    if (!slotsInOrder || world.players.empty()) return;
    if (world.conversation) check.playerSlot(world, world.conversation->player, "conversation");
    if (world.trade) check.playerSlot(world, world.trade->player, "trade");
    if (world.table) check.playerSlot(world, world.table->player, "table");
}

void checkWorldAgainstContent(const World& world, const ContentDB& content, const ReadContext& context,
                              const std::string& path) {
    const Checker check(context, path);
    // Each of these names what every order of its screen looks up first; one that names nothing would refuse
    // them all, the way out included, for good.
    if (world.shipBattle && !findOtherShip(content.config.ship, world.shipBattle->ship))
        check.error(keyPath(check.at("shipBattle"), "ship"), "no such ship");
    if (world.table && !findGamblingTable(content, world.table->table))
        check.error(keyPath(check.at("table"), "table"), "no such table");
    if (world.conversation) {
        const DialogueDoc* dialogue = content.findDialogue(world.conversation->dialogue);
        if (!dialogue)
            check.error(keyPath(check.at("conversation"), "dialogue"), "no such dialogue");
        else if (!dialogue->findNode(world.conversation->node))
            check.error(keyPath(check.at("conversation"), "node"), "no such node");
    }
}

}  // namespace qm
