// A save edited by hand, or a host's welcome, may hold any number of the right width: the reader and the
// consistency check take it, so every sum such a number reaches must stay defined. The sanitized build stops
// at the first overflow; every build checks that the world then plays on alike twice.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "content/content_db.h"
#include "content/json_text.h"
#include "content/directory_vfs.h"
#include "rules/combat_numbers.h"
#include "save/save_document.h"
#include "save/world_read.h"
#include "sim/clock.h"
#include "sim/state_hash.h"
#include "sim/world_write.h"
#include "tests/save/rich_game.h"

namespace qm {
namespace {

const ContentDB& sampleAdventure() {
    static const ContentDB content = [] {
        LoadedContent loaded = loadContent(platform::DirectoryVfs(std::string(QM_SOURCE_DIR) + "/game-data"));
        EXPECT_EQ(loaded.diagnostics.errorCount(), 0u);
        return std::move(loaded.content);
    }();
    return content;
}

// Ids and the references between records, which the consistency check already holds to the world, and the
// stream, whose state is any 64-bit value anyway.
bool isReference(const std::string& key) {
    for (const char* k : {"id", "entity", "order", "turn", "nextEntityId", "players", "rng", "schemaVersion"})
        if (key == k) return true;
    return false;
}

void collectNumbers(const Json& j, const Json::json_pointer& at, std::vector<Json::json_pointer>& out,
                    bool withReferences = false) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it)
            if (withReferences || !isReference(it.key()))
                collectNumbers(it.value(), at / it.key(), out, withReferences);
    } else if (j.is_array()) {
        for (std::size_t i = 0; i < j.size(); ++i) collectNumbers(j[i], at / i, out, withReferences);
    } else if (j.is_number_integer()) {
        out.push_back(at);
    }
}

bool readsClean(const Json& state, const World& start) {
    World w = start;
    Diagnostics d;
    const std::string file = "edited";
    readWorld(state, w, ReadContext{&d, &file}, "state");
    if (d.errorCount() == 0) checkWorldConsistency(w, ReadContext{&d, &file}, "state");
    return d.errorCount() == 0;
}

// The saved sample game with every number the reader takes set to `value`; a number whose member is
// narrower keeps what it had, so the save still loads.
std::string extremeSave(const ContentDB& content, const World& world, int64_t value) {
    Json doc = Json::parse(makeSaveFile(world, content, "edited"));
    Json& state = doc["state"];
    state["dayOffset"] = 0;
    state["tick"] = 0;
    std::vector<Json::json_pointer> numbers;
    collectNumbers(state, Json::json_pointer(), numbers);
    for (const Json::json_pointer& at : numbers) {
        const Json before = state[at];
        state[at] = value;
        if (!readsClean(state, world)) state[at] = before;
    }
    return doc.dump();
}

struct Played {
    uint64_t hash = 0;
    std::vector<int64_t> answers;
};

Played playOn(const ContentDB& content, World world) {
    Played out;
    const uint32_t hero = world.players[0].entity;
    uint32_t other = hero;
    for (const Entity& e : world.entities)
        if (e.id != hero) other = e.id;
    const int32_t big = std::numeric_limits<int32_t>::max();
    const int32_t small = std::numeric_limits<int32_t>::min();
    const Command orders[] = {cmd::MovePlayer{{1, 1}}, cmd::MovePlayer{{big, small}}, cmd::Attack{other, ""},
                              cmd::EndTurn{}, cmd::MovePlayer{{small, big}}};
    for (int t = 0; t < 400; ++t) {
        if (t % 80 == 0) world.submit(content, orders[(t / 80) % std::size(orders)], 0);
        world.advanceTick(content);
    }
    for (int64_t ahead : {0, 1, 1000})
        out.answers.push_back(world.stormAt(content, static_cast<uint64_t>(ahead)));
    out.answers.insert(out.answers.end(), {currentDay(&world, content), currentHour(&world, content),
                                           clockHhmm(&world, content), world.dayLight(content)});
    for (const Entity& e : world.entities)
        if (e.sheet) out.answers.insert(out.answers.end(), {maxHp(content, *e.sheet), apPerTurn(content, *e.sheet)});
    out.hash = stateHash(world);
    return out;
}

TEST(ExtremeNumbers, ASaveOfTheLargestAndSmallestNumbersLoadsAndPlaysOnAlike) {
    const ContentDB& content = sampleAdventure();
    // A companion to place beside its leader, two stacks of one item to count, a table seat and a fight:
    // the loops that sum or step from a saved number.
    const World rich = test::richGame(content, true);

    for (const int64_t value : {int64_t{std::numeric_limits<int32_t>::max()},
                                int64_t{std::numeric_limits<int32_t>::min()}}) {
        const std::string text = extremeSave(content, rich, value);
        Diagnostics diagnostics;
        auto loaded = loadSaveFile(text, content, diagnostics, "edited");
        ASSERT_TRUE(std::holds_alternative<SaveFile>(loaded)) << value << ": " << std::get<std::string>(loaded);
        const World& world = std::get<SaveFile>(loaded).state;
        ASSERT_FALSE(world.entities.empty());
        EXPECT_EQ(world.entities.front().pos.x, value) << "the edit reached the world";

        const Played first = playOn(content, world);
        const Played second = playOn(content, world);
        EXPECT_EQ(first.hash, second.hash) << value;
        EXPECT_EQ(first.answers, second.answers) << value;
    }
}

// Each integer of a rich save set to the edges of 32 and 64 bits in turn: whatever the load makes of it, a
// refusal or a world, must be defined behaviour, a loaded world must play on, and what it then saves must load
// again. The test takes an even sample of the integers; QM_INJECT_ALL=1 runs every one of them.
struct Sweep {
    int tried = 0;
    int loaded = 0;
};

// Every `stride`-th integer of the save, starting at `offset`, set to each edge. Each save played costs about
// 25 ms in the sanitized build.
void sweep(const ContentDB& content, const std::string& save, std::size_t stride, std::size_t offset, Sweep& out) {
    const Json doc = Json::parse(save);
    std::vector<Json::json_pointer> leaves;
    collectNumbers(doc, Json::json_pointer(), leaves, true);
    ASSERT_GT(leaves.size(), 100u) << "the rich save is missing its records";
    for (std::size_t i = offset % stride; i < leaves.size(); i += stride)
        for (const Json& edge : {Json(std::numeric_limits<int32_t>::min()), Json(std::numeric_limits<int32_t>::max()),
                                 Json(std::numeric_limits<int64_t>::min()), Json(std::numeric_limits<int64_t>::max()),
                                 Json(std::numeric_limits<uint64_t>::max())}) {
            Json edited = doc;
            edited[leaves[i]] = edge;
            ++out.tried;
            Diagnostics diagnostics;
            auto loaded = loadSaveFile(edited.dump(), content, diagnostics, "edited");
            SaveFile* save = std::get_if<SaveFile>(&loaded);
            if (!save) continue;
            ++out.loaded;
            World& world = save->state;
            test::playAFewOrders(world, content);
            Diagnostics again;
            auto reloaded = loadSaveFile(makeSaveFile(world, content, "again"), content, again, "again");
            if (const std::string* why = std::get_if<std::string>(&reloaded))
                ADD_FAILURE() << leaves[i].to_string() << " = " << edge << ": played on, then saved a game that "
                              << "is refused: " << *why;
        }
}

TEST(ValueInjection, EveryIntegerOfARichSaveAtTheEdgesLoadsOrIsRefusedAndPlaysOn) {
    const ContentDB& content = sampleAdventure();
    const bool all = std::getenv("QM_INJECT_ALL") && *std::getenv("QM_INJECT_ALL") == '1';
    Sweep totals;
    for (const bool inAFight : {false, true}) {
        const World rich = test::richGame(content, inAFight);
        // The sample's offsets differ between the two saves, so together they reach more kinds of leaf.
        sweep(content, makeSaveFile(rich, content, "rich"), all ? 1 : 7, inAFight ? 3 : 0, totals);
    }
    EXPECT_GT(totals.loaded, 0);
    std::printf("value injection: %d saves tried, %d loaded and played\n", totals.tried, totals.loaded);
}

}  // namespace
}  // namespace qm
