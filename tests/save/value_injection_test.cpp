// Each integer of a rich save set to the edges of 32 and 64 bits in turn: whatever the load makes of it, a refusal
// or a world, must be defined behaviour (the sanitized build stops at the first overflow), a loaded world
// must play on, and what it then saves must load again. The test takes an even sample of the integers;
// QM_INJECT_ALL=1 runs every one of them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "content/content_db.h"
#include "content/directory_vfs.h"
#include "content/json_text.h"
#include "save/save_document.h"
#include "sim/world.h"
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

void integerLeaves(const Json& j, const Json::json_pointer& at, std::vector<Json::json_pointer>& out) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) integerLeaves(it.value(), at / it.key(), out);
    } else if (j.is_array()) {
        for (std::size_t i = 0; i < j.size(); ++i) integerLeaves(j[i], at / i, out);
    } else if (j.is_number_integer()) {
        out.push_back(at);
    }
}

struct Sweep {
    int tried = 0;
    int loaded = 0;
};

// Every `stride`-th integer of the save, starting at `offset`, set to each edge. Each save played costs about
// 25 ms in the sanitized build.
void sweep(const ContentDB& content, const std::string& save, std::size_t stride, std::size_t offset, Sweep& out) {
    const Json doc = Json::parse(save);
    std::vector<Json::json_pointer> leaves;
    integerLeaves(doc, Json::json_pointer(), leaves);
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
