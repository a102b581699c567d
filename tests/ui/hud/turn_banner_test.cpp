// The fight caption, the turn order strip and the turn banner; the boss bar and the writ target status.
#include <gtest/gtest.h>

#include "tests/ui/hud/hud_fixture.h"
#include "ui/hud/boss_bar.h"
#include "ui/hud/turn_banner.h"

namespace qm::game {
namespace {

// Draws the turn banner and the boss bar over a battle built by hand, and asks writTargetStatus
// for its label directly. The fighter helper fills the battle's order, and the draw helpers clear
// the record and draw once. The turn index picks who is named, while bannerState holds the caption
// and the moments from which it and the local turn are timed against nowMs. A test that takes the
// font away has to put it back before it looks for text again.
class FightHud : public test::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        me().inventory = Inventory{};
        me().pos = {5, 5};
        world.battle = Battle{};
    }
    // Appends to the battle's order, so the calling order is the turn order, and the battle has to
    // exist. A name gets a template and a placement on the current map, through which the HUD
    // finds it; an empty name leaves both out, and the label becomes "?".
    Entity& fighter(const std::string& instance, const std::string& name) {
        if (!name.empty()) {
            NpcTemplate& t = content.npcs[instance + "_t"];
            t.id = instance + "_t";
            t.name = name;
            NpcPlacement p;
            p.id = instance;
            p.templateId = t.id;
            content.maps.at(world.map).npcs.push_back(p);
        }
        Entity& e = addNpc(instance, {0, 0});
        e.combat = CombatState{};
        e.sheet = CharacterSheet{};
        world.battle->order.push_back(e.id);
        return e;
    }
    void draw() {
        drawn.clear();
        drawTurnBanner(hudView(), bannerState, *canvas, style);
    }
    void drawBar() {
        drawn.clear();
        drawBossBar(hudView(), *canvas, style);
    }
};

TEST_F(FightHud, TheCaptionShowsForItsFirst1800Ms) {
    // The caption doesn't depend on a battle: its own start time and the clock decide.
    world.battle.reset();
    bannerState.caption = "COMBAT";
    bannerState.captionTime = 1000;
    for (uint64_t elapsed : {0u, 1799u, 1800u}) {
        session.nowMs = 1000 + elapsed;
        draw();
        EXPECT_EQ(drewText("COMBAT"), elapsed < 1800) << elapsed;
    }
    style.font = nullptr;
    // Back inside the caption's time, so the empty record can be put down to the missing font.
    session.nowMs = 1000;
    draw();
    EXPECT_TRUE(drawn.records.empty());
}

TEST_F(FightHud, EightBoxesAtMostAndTheRestCounted) {
    for (int i = 0; i < 11; ++i) fighter("n" + std::to_string(i), "N" + std::to_string(i));
    draw();
    int boxes = 0;
    // A box of the strip is known by its top at 4 and its width of 60; with 11 fighters, 8 are
    // drawn and 3 counted.
    for (const DrawRecord& r : drawn.records)
        if (r.kind == DrawKind::Fill && r.rect.y == 4 && r.rect.w == 60) ++boxes;
    EXPECT_EQ(boxes, 8);
    EXPECT_TRUE(drewText("+3"));
    EXPECT_TRUE(drewText("N0'S TURN   ROUND 1"));
}

TEST_F(FightHud, TheRangefinderHidesTheCaptionTheStripAndTheBanner) {
    fighter("jeb", "Old Jeb");
    bannerState.caption = "COMBAT";
    bannerState.captionTime = session.nowMs;
    // A target other than 0 means the rangefinder is in use; setting it back to 0 brings
    // everything back, as battle and caption were left alone.
    session.rangefinderTarget = static_cast<int32_t>(world.battle->order.front());
    draw();
    EXPECT_TRUE(drawn.records.empty());
    session.rangefinderTarget = 0;
    draw();
    EXPECT_TRUE(drewText("COMBAT"));
    EXPECT_TRUE(drewText("OLD'S TURN   ROUND 1"));
}

TEST_F(FightHud, LabelsAndTurnTexts) {
    fighter("jeb", "Old Jeb");
    fighter("al", "Al Capone");
    fighter("stray", "");
    draw();
    EXPECT_TRUE(drewText("Old"));
    EXPECT_TRUE(drewText("OLD'S TURN   ROUND 1"));
    EXPECT_TRUE(drewText("Al Capone"));  // its space comes too early to cut at, and 54 px still fit
    EXPECT_TRUE(drewText("?"));
    // The index counts from 0, so 2 is the nameless third fighter.
    world.battle->turn = 2;
    draw();
    EXPECT_TRUE(drewText("?'S TURN   ROUND 1"));
}

TEST_F(FightHud, TheLocalTurnBlinksAndAnotherPlayersTurnNamesTheSlot) {
    world.battle->order = {me().id};
    bannerState.yourTurnTime = 5000;
    // The times fit a blink in steps of 150 ms, lit first, for 1200 ms. At 6199 the eighth step is
    // dark; at 6200 a ninth would be lit, so the plain colour there shows that the blinking has
    // ended.
    const struct {
        uint64_t at;
        bool highlighted;
    } cases[] = {{5000, true}, {5150, false}, {5300, true}, {6199, false}, {6200, false}};
    for (const auto& c : cases) {
        session.nowMs = c.at;
        draw();
        const DrawRecord* banner = text("YOUR TURN   ROUND 1");
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(banner->color == style.highlight, c.highlighted) << c.at;
    }
    addPlayer(1);
    // Slots count from 0 and the names from 1, so slot 2 is P3.
    const Entity& third = addPlayer(2);
    world.battle->order = {third.id};
    draw();
    EXPECT_TRUE(drewText("P3"));
    EXPECT_TRUE(drewText("PLAYER 3'S TURN   ROUND 1"));
}

TEST_F(FightHud, OnlyTheFirstBossInTheOrderHasABar) {
    BossDef boss;
    boss.title = "The Tall";
    boss.phases = {BossPhase{}, BossPhase{}};
    boss.phases[0].belowPercent = 25;
    boss.phases[1].belowPercent = 50;
    fighter("grunt", "Grunt");
    fighter("big", "Big");
    fighter("bigger", "Bigger");
    content.npcs["big_t"].boss = boss;
    content.npcs["bigger_t"].boss = boss;
    // The turn belongs to Bigger while the bar shows Big: the order decides, not the turn.
    world.battle->turn = 2;
    for (Entity& e : world.entities)
        if (e.combat) e.combat->hp = 1000;
    drawBar();
    EXPECT_TRUE(drewText("Big  .  The Tall"));
    EXPECT_FALSE(drewText("Bigger  .  The Tall"));
    const float y = 2 * 10 + 20;
    // The bar is 300 px wide from x 170, so the marks for 25 and 50 percent stand 75 and 150 px
    // in, 2 px over the bar at top and bottom.
    EXPECT_EQ(drawn.countRect(DrawKind::Fill, {320 - 150 + 75, y + 14 - 2, 1, 14}), 1u);
    EXPECT_EQ(drawn.countRect(DrawKind::Fill, {320 - 150 + 150, y + 14 - 2, 1, 14}), 1u);

    style.font = nullptr;
    drawBar();
    EXPECT_EQ(drawn.count(DrawKind::Text), 0u);
    const auto fullBar = [&] {
        for (const DrawRecord& r : drawn.records)
            if (r.kind == DrawKind::Fill && r.rect == Rect{320 - 150, 58, 300, 10} && r.color == style.worldTag)
                return true;
        return false;
    };
    EXPECT_TRUE(fullBar());  // hit points over the maximum fill it
    EXPECT_EQ(drawn.countRect(DrawKind::Fill, {320 - 150 + 75, 58 - 2, 1, 14}), 1u);

    // A dead boss is passed over, and the bar goes to the next one in the order.
    for (Entity& e : world.entities)
        if (e.instance == "big") e.combat->dead = true;
    style.font = &font;
    drawBar();
    EXPECT_TRUE(drewText("Bigger  .  The Tall"));
}

TEST_F(FightHud, WritTargetStatus) {
    VariableDef var;
    var.id = "jeb_state";
    var.type = VarType::Enum;
    var.values = {"free", "yielded", "fled", "escaped", "delivered"};
    content.worldState.variables.push_back(var);
    Writ writ;
    // Starts as true, so the false below has to come from the call, even for a writ with no
    // condition.
    bool inHand = true;
    EXPECT_EQ(writTargetStatus(content, world, writ, &inHand), "AT LARGE");
    EXPECT_FALSE(inHand);

    writ.condition = "jeb_state";
    writ.npc = "jeb";
    // The value is an index into the enumeration's names, so 1 is "yielded" and 4 "delivered".
    // Values outside the list, -1 and 5, fall back to AT LARGE.
    const struct {
        int32_t value;
        const char* label;
        bool held;
    } cases[] = {{-1, "AT LARGE", false}, {0, "AT LARGE", false},     {1, "HANDS UP", true},
                 {2, "GOT AWAY", false},  {3, "GOT AWAY", false},     {4, "IN THE CELLS", true},
                 {5, "AT LARGE", false}};
    for (const auto& c : cases) {
        world.vars = {{"jeb_state", c.value}};
        EXPECT_EQ(writTargetStatus(content, world, writ, &inHand), c.label) << c.value;
        EXPECT_EQ(inHand, c.held) << c.value;
    }
    world.vars = {{"jeb_state", 4}};  // delivered
    PartyMember prisoner;
    prisoner.npc = "jeb";
    prisoner.prisoner = true;
    // A prisoner still in the party outranks the delivered state; once their status is Left, the
    // variable counts again. The last argument may be left out.
    world.party = {prisoner};
    EXPECT_EQ(writTargetStatus(content, world, writ), "IN IRONS, WITH YOU");
    world.party[0].status = PartyStatus::Left;
    EXPECT_EQ(writTargetStatus(content, world, writ), "IN THE CELLS");
}

}  // namespace
}  // namespace qm::game
