// The perk chooser's pages, cards and takes, and the level-up notice's slide, life and click.
#include <gtest/gtest.h>

#include "tests/ui/panels/panel_fixture.h"
#include "ui/panels/perk_chooser.h"

namespace qm::game {
namespace {

using test::drawerInput;

class PerkChooser : public test::panel::QuestPanelTest {
protected:
    // The sheet starts empty, without picks or perks; tests that take a perk grant the picks
    // themselves.
    void SetUp() override {
        QuestPanelTest::SetUp();
        me().sheet = CharacterSheet{};
        panels.perkChooserOpen = true;
    }
    // Ids start at p10 so they keep two digits and sort as text in number order: 17 perks run from
    // p10 to p26. Each has a single rank, so one pick completes it.
    void addPerks(int n) {
        for (int i = 0; i < n; ++i) {
            PerkDef perk;
            perk.id = "p" + std::to_string(10 + i);
            perk.name = "Perk " + std::to_string(10 + i);
            PerkRankDef rank;
            rank.name = "Rank of " + perk.id;
            rank.description = "Does " + perk.id + ".";
            perk.ranks = {rank};
            content.perks[perk.id] = perk;
        }
    }
    void frame(const UiInput& input = drawerInput(-1, -1)) {
        frameOf([&](const SessionView& v) { drawPerkChooser(v, state, *canvas, style, input, *panelSink); });
    }
    // The centre of card slot i.
    static UiInput card(int i, bool click = true) {
        // Slots run four to a row, 154 apart across and 65 down. Slot 0 gives (91, 57) and slot 5
        // gives (245, 122), the middle of cards 150 x 62 in size.
        return drawerInput(16.0f + static_cast<float>(i % 4) * 154.0f + 75.0f,
                           26.0f + static_cast<float>(i / 4) * 65.0f + 31.0f, click);
    }
    // Cards are counted by the text they lead with: the next rank's name, or the perk's own name
    // once it is complete. The match is on the start of the text and minds case, so the "PERKS"
    // title doesn't count.
    int cardsDrawn() const {
        int n = 0;
        for (const std::string& t : drawn.texts()) n += t.rfind("Rank of ", 0) == 0 || t.rfind("Perk ", 0) == 0;
        return n;
    }
    // The sheet is an optional, filled by SetUp; a test that reset it could not use this.
    CharacterSheet& sheet() { return *me().sheet; }
    PerkChooserState state;
};

TEST_F(PerkChooser, SeventeenPerksMakeTwoPagesAndAPagePastTheEndShowsTheLast) {
    addPerks(17);
    frame();
    EXPECT_NE(text("1/2"), nullptr);
    EXPECT_EQ(cardsDrawn(), 16);
    frame(drawerInput(360, 10, true));  // ">"
    EXPECT_EQ(state.perkChooserPage, 1);
    frame(drawerInput(360, 10, true));  // ">" on the last page does nothing
    EXPECT_EQ(state.perkChooserPage, 1);
    EXPECT_NE(text("2/2"), nullptr);
    EXPECT_EQ(cardsDrawn(), 1);
    // Drawing clamps a page out of range and writes it back, so 7 becomes 1, the last index of two
    // pages.
    state.perkChooserPage = 7;
    frame();
    EXPECT_EQ(state.perkChooserPage, 1);
    // The state still says page 1 here, which no longer exists, so the clamp must bring it to 0.
    content.perks.erase("p26");  // down to 16: one page, no page buttons
    frame();
    EXPECT_EQ(state.perkChooserPage, 0);
    EXPECT_EQ(text("1/1"), nullptr);
}

TEST_F(PerkChooser, WithoutPicksCardsNeedAPickAndIgnoreClicks) {
    addPerks(2);
    // The click is on a card that can't be taken; the empty perk list at the end shows that it
    // changed nothing.
    frame(card(0));
    int needs = 0;
    for (const std::string& t : drawn.texts()) needs += t == "Needs a pick";
    EXPECT_EQ(needs, 2);
    EXPECT_NE(text("PERKS  (no picks: level up)"), nullptr);
    EXPECT_GT(drawn.countRect(DrawKind::Fill, {16, 26, 150, 62}), 0u);
    bool dull = false;
    // Several fills may share the card's rectangle, so all are searched for the dimmed background
    // colour.
    for (const DrawRecord* r : drawn.of(DrawKind::Fill))
        dull = dull || (r->rect == Rect{16, 26, 150, 62} && r->color == scaleColor(style.background, 85));
    EXPECT_TRUE(dull);
    EXPECT_TRUE(sheet().perks.empty());
}

TEST_F(PerkChooser, TakingKeepsTheChooserOpenWhilePicksRemainAndACompletedPerkSortsLast) {
    addPerks(3);
    sheet().perkPicks = 2;
    // One of the two picks goes here, so the chooser stays open; the second take uses the last
    // pick and closes it.
    frame(card(0));
    EXPECT_EQ(sheet().perkRank("p10"), 1);
    EXPECT_TRUE(panels.perkChooserOpen);
    frame();
    EXPECT_NE(text("CHOOSE A PERK  (1 to pick)"), nullptr);
    // p10 is complete now: it went to the last slot, reading "You have all of it." under its own name.
    const DrawRecord* done = text("You have all of it.");
    ASSERT_NE(done, nullptr);
    // Three cards start at x 16, 170 and 324, so a text at 324 or beyond is on the third.
    EXPECT_GE(done->rect.x, 16.0f + 2 * 154.0f);
    EXPECT_NE(text("Perk 10"), nullptr);
    // The same slot now holds p11, since p10 moved to the end.
    frame(card(0));
    EXPECT_EQ(sheet().perkRank("p11"), 1);
    EXPECT_FALSE(panels.perkChooserOpen);
}

// A leading "needs " is dropped, "Level" in either case becomes "Lvl", and the first letter is
// raised. Reasons of another shape just gain the capital, and an empty one stays empty.
TEST(PerkCardStatus, ReasonsLoseNeedsAndShortenLevel) {
    const struct {
        const char* reason;
        const char* status;
    } cases[] = {
        {"needs Level 3", "Lvl 3"},
        {"needs level 5 and Wits 4", "Lvl 5 and Wits 4"},
        {"can't be combined with Iron Gut", "Can't be combined with Iron Gut"},
        {"a trait: picked at the start or never", "A trait: picked at the start or never"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(perkCardStatus(c.reason), c.status) << c.reason;
}

class LevelUpNotice : public test::panel::QuestPanelTest {
protected:
    // The fixture has the same name as the game's type, hence the qualified name. The notice is
    // for level 4 and begins at 10000 ms, the time the tests count from.
    void show(bool perkWaiting) { popups.levelUpNotice = game::LevelUpNotice{4, perkWaiting, 10000}; }
    // A notice that has been dismissed is passed as null, so a test can go on drawing after it is
    // gone.
    void at(uint64_t ms, const UiInput& input = drawerInput(-1, -1)) {
        session.nowMs = ms;
        frameOf([&](const SessionView& v) { drawLevelUpNotice(v, popups.levelUpNotice ? &*popups.levelUpNotice : nullptr, *canvas, style, input, *panelSink); });
    }
    // The box is known by its width of 240. With no box the result is a huge number, so a missing
    // box fails the position checks.
    float boxY() const {
        for (const DrawRecord* r : drawn.of(DrawKind::Fill))
            if (r->rect.w == 240.0f) return r->rect.y;
        return 1e9f;
    }
};

// The box slides 66 pixels, from -40 to 26, in 250 ms, so at 125 ms it has moved 33 and stands at
// -7. At 15900 it is half way through a 120-pixel exit. The end counts as alive: 16000 keeps the
// notice and 16001 drops it.
TEST_F(LevelUpNotice, SlidesInRestsAndGoesAfterSixSeconds) {
    show(false);
    at(10000);
    EXPECT_FLOAT_EQ(boxY(), -40.0f);
    at(10125);
    EXPECT_FLOAT_EQ(boxY(), -7.0f);
    at(10250);
    EXPECT_FLOAT_EQ(boxY(), 26.0f);
    EXPECT_NE(text("LEVEL 4"), nullptr);
    EXPECT_NE(text("Tougher, if not wiser."), nullptr);
    at(15900);
    EXPECT_FLOAT_EQ(boxY(), 26.0f - 0.5f * 120.0f);
    at(16000);
    EXPECT_TRUE(popups.levelUpNotice.has_value());
    at(16001);
    EXPECT_FALSE(popups.levelUpNotice.has_value());
    EXPECT_TRUE(drawn.records.empty());
}

TEST_F(LevelUpNotice, AClickOpensTheChooserOnlyWithAWaitingPerk) {
    show(false);
    // At 11000 the box is at rest, so the click is sure to be on it.
    at(11000, drawerInput(300, 40, true));
    EXPECT_FALSE(panels.perkChooserOpen);
    EXPECT_TRUE(popups.levelUpNotice.has_value());
    show(true);
    at(11000, drawerInput(100, 40, true));  // beside the box
    EXPECT_FALSE(panels.perkChooserOpen);
    // The prompt is checked before the click that takes the notice away.
    EXPECT_NE(text("A perk to choose. Click here, or C."), nullptr);
    at(11000, drawerInput(300, 40, true));
    EXPECT_TRUE(panels.perkChooserOpen);
    EXPECT_FALSE(popups.levelUpNotice.has_value());
}

// Age comes from the clock, not from frames shown. At 17000 the six seconds are over, but a busy
// session neither draws nor drops the notice; the first free frame drops it.
TEST_F(LevelUpNotice, AgesWhileHiddenBehindAPanel) {
    show(true);
    session.busy = true;  // as the papers make it
    at(17000);
    EXPECT_TRUE(drawn.records.empty());
    EXPECT_TRUE(popups.levelUpNotice.has_value());  // kept while busy
    session.busy = false;
    at(17001);
    EXPECT_FALSE(popups.levelUpNotice.has_value());
}

}  // namespace
}  // namespace qm::game
