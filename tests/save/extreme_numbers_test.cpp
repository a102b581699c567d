// A save edited by hand, or a host's welcome, may hold any number of the right width: the reader and the
// consistency check take it, so every sum such a number reaches must stay defined. The sanitized build stops
// at the first overflow; every build checks that the world then plays on alike twice. The sweep of one
// integer at a time, which also draws what it loads, is with the session's tests.
#include <gtest/gtest.h>

#include <cstdint>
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
    for (const Json::json_pointer& at : test::integerLeaves(state, false)) {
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

}  // namespace
}  // namespace qm
