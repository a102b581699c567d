// The directory: its title, floor order and rows, the player's floor and the quest jobs per floor.
#include <gtest/gtest.h>

#include "tests/ui/panels/panel_fixture.h"
#include "ui/panels/directory.h"

namespace qm::game {
namespace {

using test::makeQuest;
using test::target;

// Draws the directory from a world map that each test fills through floor(), then reads back the
// text, position and colour that the recording canvas kept. Each frame() clears the recording
// first, so a check sees only the latest frame, and a change to the map shows only after another
// frame(). Quests started through the fixture add the job lines.
class Directory : public test::panel::QuestPanelTest {
protected:
    // The returned reference is good only until the next floor() call, since adding a location may
    // move the earlier ones. The y given here decides the drawn order.
    SurveyLocation& floor(const std::string& name, int32_t y, const std::string& map = "") {
        SurveyLocation l;
        l.id = name;
        l.name = name;
        l.pos = {0, y};
        l.map = map;
        content.worldMap.locations.push_back(l);
        return content.worldMap.locations.back();
    }
    Settings settings;
    void frame() {
        frameOf([&](const SessionView& v) { drawDirectory(v, *canvas, style, settings); });
    }
};

TEST_F(Directory, TitleOrderAndTheRowsThatFit) {
    content.worldMap.name = "";
    // Cellar goes in first with the largest y, so insertion order alone would fail the check. Roof
    // and Attic tie at 0 and must keep the order they were added in.
    floor("Cellar", 3);
    floor("Roof", 0);
    floor("Attic", 0);
    frame();
    EXPECT_NE(text("DIRECTORY"), nullptr);
    std::vector<std::string> names;
    for (const std::string& t : drawn.texts())
        if (t == "Cellar" || t == "Roof" || t == "Attic") names.push_back(t);
    EXPECT_EQ(names, (std::vector<std::string>{"Roof", "Attic", "Cellar"}));
    content.worldMap.name = "Tower";
    frame();
    EXPECT_NE(text("Tower: DIRECTORY"), nullptr);

    content.worldMap.locations.clear();
    for (int i = 0; i < 20; ++i) floor("Floor " + std::to_string(i), i);
    frame();
    int rows = 0;
    for (const std::string& t : drawn.texts()) rows += t.rfind("Floor ", 0) == 0;
    EXPECT_EQ(rows, 12);
    // Twelve of the twenty floors fit, so Floor 11 is the last row, at 52 + 220 = 272.
    EXPECT_EQ(text("Floor 11")->rect.y, 52.0f + 11 * 20.0f);
}

TEST_F(Directory, ADescriptionTakesTheLineUnderItsFloorsName) {
    floor("Roof", 0);
    for (int i = 1; i < 20; ++i) floor("Floor " + std::to_string(i), i);
    frame();
    EXPECT_EQ(text("Floor 1")->rect.y, 52.0f + 20.0f);  // 2 lines (12) less 4 px apart without descriptions
    // front() is Roof, the first floor added. Its description lands at 64 and pushes Floor 1 from
    // 72 to 76.
    content.worldMap.locations.front().description = "Wet.";
    frame();
    ASSERT_NE(text("Wet."), nullptr);
    EXPECT_EQ(text("Wet.")->rect.y, 52.0f + 12.0f);
    EXPECT_EQ(text("Floor 1")->rect.y, 52.0f + 24.0f);  // two full lines a row
}

TEST_F(Directory, HereJobsAndTheMainStory) {
    addMap("hall").place = "The Great Hall";
    addMap("vault");
    floor("Yard floor", 0, "yard");
    floor("Hall floor", 1, "hall");
    floor("Vault floor", 2, "vault");
    // Two targets of one quest on the same map count as two jobs.
    start(makeQuest("side", "S", {target("hall", "", "a"), target("hall", "", "b")}));
    QuestTarget hidden = target("vault", "", "c");
    Condition never;
    // No quest "nope" is ever started, so the mark's condition can't hold and the vault gets no
    // job line.
    never.quest = "nope";
    never.stage = "never";
    hidden.markWhen = never;
    start(makeQuest("side2", "S2", {hidden}));
    frame();
    EXPECT_NE(text("The Great Hall"), nullptr);
    EXPECT_NE(text("YOU ARE HERE"), nullptr);
    EXPECT_EQ(text("Yard floor")->color, style.highlight);
    const DrawRecord* jobs = text("2 jobs here");
    ASSERT_NE(jobs, nullptr);
    EXPECT_EQ(jobs->color, (Color{0xFF3246D6u}));
    EXPECT_EQ(text("a job here"), nullptr);  // the vault's target is not marked
    start(makeQuest("story", "M", {target("hall", "", "m")}, true));
    frame();
    EXPECT_NE(text("the main story is here"), nullptr);
    EXPECT_EQ(text("the main story is here")->color, (Color{0xFF40C4F0u}));
}

}  // namespace
}  // namespace qm::game
