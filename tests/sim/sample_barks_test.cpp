// The sample's folk on the green say what fits the hour: a line about tonight waits for the evening, and a
// placement that brings its own barks keeps to them at every hour. The dark lamp and the mudjaw are spoken
// of only while the lamp is dark and the mudjaw lives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "content/content_db.h"
#include "content/directory_vfs.h"
#include "sim/clock.h"
#include "sim/world.h"

namespace qm {
namespace {

// Takes the first entity of that instance whose template resolves. A missing one is recorded as a
// failure without stopping the test, and the caller gets an empty list.
std::vector<std::string> barksOf(const World& world, const ContentDB& content, const std::string& instance) {
    for (const Entity& e : world.entities) {
        if (e.instance != instance) continue;
        const std::optional<NpcTemplate> npc = world.npcTemplateOf(content, e);
        if (npc) return world.currentBarks(content, *npc);
    }
    ADD_FAILURE() << "no " << instance << " on the staithe";
    return {};
}

// A new game of the sample on the staithe.
class SampleBarks : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so no test works on content with
    // errors or on a world that was not made.
    void SetUp() override {
        ASSERT_EQ(loaded.diagnostics.errorCount(), 0u);
        NewGameResult game = World::newGame(sample, "staithe", 1, 7);
        ASSERT_TRUE(game.world) << game.error;
        world = std::move(*game.world);
    }
    LoadedContent loaded = loadContent(platform::DirectoryVfs(std::string(QM_SOURCE_DIR) + "/game-data"));
    // Refers into `loaded`, which must therefore be declared before it.
    const ContentDB& sample = loaded.content;
    World world;
};

TEST_F(SampleBarks, TonightIsSaidOnlyAfterDarkAndOnlyByHessa) {
    const int32_t perDay = sample.config.ticksPerDay;
    ASSERT_GT(perDay, 0);

    struct Case {
        int32_t hour;
        const char* instance;
        bool tonight;
    };
    // The rows sit on both edges of the evening, 17 to 18 and 5 to 6, and the span runs across
    // midnight. Old Pell at 23 shows the placement with its own barks.
    for (const Case c : {Case{8, "hessa", false}, Case{12, "hessa", false}, Case{17, "hessa", false},
                         Case{18, "hessa", true}, Case{23, "hessa", true}, Case{5, "hessa", true},
                         Case{6, "hessa", false}, Case{23, "old_pell", false}}) {
        // The second remainder keeps hours before the day's start from going negative: with a
        // start at 6, hour 5 gives -1, then 23.
        const int32_t sinceDawn = ((c.hour - sample.config.dayStartHour) % 24 + 24) % 24;
        // Taking the tick off makes tick plus offset the time wanted. The subtraction is unsigned
        // and may wrap, which the later addition undoes. The division rounds down, so the next
        // assertion confirms that the hour was really hit.
        world.clockOffset = static_cast<uint64_t>(sinceDawn) * static_cast<uint64_t>(perDay) / 24 - world.tick;
        ASSERT_EQ(currentHour(&world, sample), c.hour);
        const std::vector<std::string> lines = barksOf(world, sample, c.instance);
        // With no lines at all, the rows that expect no "tonight" would pass without showing
        // anything.
        EXPECT_FALSE(lines.empty()) << c.instance << " at " << c.hour;
        const bool tonight = std::any_of(lines.begin(), lines.end(),
                                         [](const std::string& l) { return l.find("tonight") != std::string::npos; });
        EXPECT_EQ(tonight, c.tonight) << c.instance << " at " << c.hour;
    }
}

TEST_F(SampleBarks, TheDarkLampAndTheMudjawOnlyWhileSo) {
    const int32_t perDay = sample.config.ticksPerDay;
    // Holds the world by reference, so each call answers for the variables and hour set just
    // before it.
    const auto says = [&](const std::string& instance, const std::string& words) {
        const std::vector<std::string> lines = barksOf(world, sample, instance);
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(words) != std::string::npos; });
    };
    struct Case {
        int32_t lampLit;
        int32_t mudjawsKilled;
        int32_t hour;
        bool pellOnTheLamp;  // "the lamp never went out three times in a month. Till now."
        bool hessaOnMudjaws;
    };
    // Each state is tried by day or by night, or both, to show that the hour does not matter. The
    // row with the lamp lit and no mudjaw killed expects silence from Hessa: her line needs the
    // dark lamp as well as the living mudjaw.
    for (const Case c : {Case{0, 0, 10, true, true}, Case{0, 0, 22, true, true}, Case{0, 1, 10, true, false},
                         Case{0, 1, 22, true, false}, Case{1, 0, 10, false, false}, Case{1, 1, 22, false, false}}) {
        // One world serves all rows, so both variables are set each time; otherwise a row would
        // inherit the values of the one before.
        world.setVariable(sample, "lamp_lit", c.lampLit);
        world.setVariable(sample, "mudjaws_killed", c.mudjawsKilled);
        const int32_t sinceDawn = ((c.hour - sample.config.dayStartHour) % 24 + 24) % 24;
        world.clockOffset = static_cast<uint64_t>(sinceDawn) * static_cast<uint64_t>(perDay) / 24 - world.tick;
        const std::string at = "lamp_lit " + std::to_string(c.lampLit) + ", mudjaws_killed " +
                               std::to_string(c.mudjawsKilled) + ", hour " + std::to_string(c.hour);
        EXPECT_EQ(says("old_pell", "never went out"), c.pellOnTheLamp) << at;
        EXPECT_EQ(says("hessa", "Mudjaws"), c.hessaOnMudjaws) << at;
        // Hessa must still have something to say when the mudjaw line is withheld.
        EXPECT_FALSE(barksOf(world, sample, "hessa").empty()) << at;
    }
}

}  // namespace
}  // namespace qm
