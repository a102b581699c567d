// The books: the writs board (its sections, selection, poster and case file) and the town ledger (tabs,
// pages, scrolling, and figures a saved world may push past 32 bits), drawn on a recording canvas; and one
// real screenshot of each with the sample game's font.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "tests/ui/panels/panel_fixture.h"
#include "sim/clock.h"
#include "ui/colors.h"
#include "render/sprite_atlas.h"
#include "ui/panels/books.h"

namespace qm::game {
namespace {

using test::drawerInput;
using test::makeQuest;

constexpr int32_t kMaxInt = std::numeric_limits<int32_t>::max();
constexpr int32_t kMinInt = std::numeric_limits<int32_t>::min();

// The panels' fixture with a style whose colours are told apart, money in "L", the test font (line height 10)
// and world variables made to order.
class BooksTest : public test::panel::PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        world.caches.bypass = true;
        style = test::distinctStyle(&font);
        style.moneyUnit = "L";
    }
    void defineVar(const std::string& id, VarType type = VarType::Int, std::vector<std::string> values = {}) {
        VariableDef def;
        def.id = id;
        def.type = type;
        def.values = std::move(values);
        content.worldState.variables.push_back(def);
    }
    void setVar(const std::string& id, int32_t value) { ASSERT_TRUE(world.setVariable(content, id, value)); }
    static Condition varIs(const std::string& id, int32_t value) {
        Condition c;
        c.var = id;
        c.eq = value;
        return c;
    }
    // The texts drawn, in order, that are among `wanted`.
    std::vector<std::string> textsAmong(const std::vector<std::string>& wanted) const {
        std::vector<std::string> out;
        for (const std::string& t : drawn.texts())
            if (std::find(wanted.begin(), wanted.end(), t) != wanted.end()) out.push_back(t);
        return out;
    }
    // The fills of exactly this place and height, in drawing order.
    std::vector<const DrawRecord*> fillsAt(float x, float y, float h) const {
        std::vector<const DrawRecord*> out;
        for (const DrawRecord* r : drawn.of(DrawKind::Fill))
            if (r->rect.x == x && r->rect.y == y && r->rect.h == h) out.push_back(r);
        return out;
    }
};

// ---------------------------------------------------------------- writs board

class WritsBoard : public BooksTest {
protected:
    void SetUp() override {
        BooksTest::SetUp();
        content.config.writBook.title = "WRITS";
        defineVar("posted", VarType::Bool);
        defineVar("fate", VarType::Enum, {"none", "yielded", "dead", "delivered"});
        QuestDef bare = makeQuest("bare", "Go");
        bare.stages.back().outcome.clear();
        content.quests["bare"] = bare;
        content.quests["hunt"] = makeQuest("hunt", "Go");
    }
    Writ& addWrit(const std::string& target, const std::string& quest, int32_t reward = 100) {
        Writ writ;
        writ.id = target;
        writ.target = target;
        writ.quest = quest;
        writ.reward = reward;
        content.config.writBook.writs.push_back(writ);
        return content.config.writBook.writs.back();
    }
    void questAt(const std::string& quest, const std::string& stage) { world.quests.push_back({quest, stage, {stage}, 1}); }
    void frame(const UiInput& input = drawerInput(-1, -1)) {
        frameOf([&](const SessionView& v) { drawWritsBoard(v, state, *canvas, style, input, *panelSink); });
    }
    // The list's rows start 3 px into it, one line height each.
    static UiInput clickRow(int32_t row) { return drawerInput(60, 33.0f + 10.0f * static_cast<float>(row) + 5, true); }
    // The texts of the case file, in order, with their place and colour.
    std::vector<const DrawRecord*> caseTexts() const {
        std::vector<const DrawRecord*> out;
        for (const DrawRecord* r : drawn.of(DrawKind::Text))
            if (r->rect.x >= 364 && r->rect.y >= 34 && r->rect.y < 262) out.push_back(r);
        return out;
    }
    WritsBoardState state;
};

TEST_F(WritsBoard, SectionsInOrderEachHeadedOnlyWithWrits) {
    addWrit("Taken", "hunt");                                    // 0: taken
    addWrit("Free", "free", 250);                                // 1: on the board
    addWrit("Ended", "hunt2");                                   // 2: closed with an outcome
    addWrit("Quiet", "bare");                                    // 3: closed without one
    addWrit("Later", "later").postedWhen = varIs("posted", 1);   // 4: not posted yet
    addWrit("Lost", "gone");                                     // 5: taken, the quest undefined
    content.quests["hunt2"] = makeQuest("hunt2", "Go");
    questAt("hunt", "s");
    questAt("hunt2", "end");
    questAt("bare", "end");
    questAt("gone", "s");
    frame();
    const std::vector<std::string> order = {"ON THE BOARD", "TAKEN", "CLOSED", "  Free", "  Taken", "  Lost",
                                            "  Ended", "  Quiet", "  Later"};
    EXPECT_EQ(textsAmong(order), (std::vector<std::string>{"ON THE BOARD", "  Free", "TAKEN", "  Taken", "  Lost",
                                                           "CLOSED", "  Ended", "  Quiet"}));
    EXPECT_EQ(text("ON THE BOARD")->color, style.textDim);
    ASSERT_NE(text("closed"), nullptr);
    EXPECT_EQ(text("closed")->color, style.textDim);
    EXPECT_EQ(text("  Quiet")->color, style.textDim);
    EXPECT_NE(text("It ended."), nullptr);
    // The first listed writ is selected; its reward is on the list and on the poster, in the poster's red.
    EXPECT_EQ(state.selectedWrit, 1);
    std::vector<const DrawRecord*> rewards;
    for (const DrawRecord* r : drawn.of(DrawKind::Text))
        if (r->text == "250 L") rewards.push_back(r);
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(rewards[1]->color, rgb(0x782822));
    EXPECT_EQ(rewards[1]->rect.y, 258 - 30 + 2 * 8);

    // Only writs on the board: no other header.
    content.config.writBook.writs.resize(2);
    world.quests.clear();
    frame();
    EXPECT_EQ(textsAmong(order), (std::vector<std::string>{"ON THE BOARD", "  Taken", "  Free"}));
}

TEST_F(WritsBoard, SelectionFollowsClicksAndLeavesAWritThatWentHidden) {
    addWrit("Shown", "a");
    addWrit("Flighty", "b").postedWhen = varIs("posted", 0);
    addWrit("Third", "c");
    state.selectedWrit = 1;
    frame();
    EXPECT_EQ(state.selectedWrit, 1);
    frame(clickRow(0));  // the header
    EXPECT_EQ(state.selectedWrit, 1);
    frame(clickRow(3));
    EXPECT_EQ(state.selectedWrit, 2);
    EXPECT_NE(text("Third"), nullptr);  // the poster's name

    state.selectedWrit = 1;
    setVar("posted", 1);  // no longer posted, never taken
    frame();
    EXPECT_EQ(state.selectedWrit, 0);
    state.selectedWrit = 99;
    frame();
    EXPECT_EQ(state.selectedWrit, 0);
}

TEST_F(WritsBoard, ALongTargetIsShortenedToTheListsRoom) {
    addWrit("Bartholomew Quillingsworth the Third", "a", 1000000);
    frame();
    const DrawRecord* row = nullptr;
    for (const DrawRecord* r : drawn.of(DrawKind::Text))
        if (r->text.rfind("  Barth", 0) == 0 && r->text.back() == '.') row = r;
    ASSERT_NE(row, nullptr);
    const int32_t room = 148 - font.textWidth("1000000 L");
    EXPECT_LE(font.textWidth(row->text), room);
    EXPECT_GT(font.textWidth(row->text.substr(0, row->text.size() - 1) + "Q."), room);
}

TEST_F(WritsBoard, PosterCentresItsLinesAndTheFace) {
    Writ& writ = addWrit("Vane", "a", 250);
    writ.terms = "DEAD OR ALIVE";
    writ.aliases = "Lamps";
    writ.portrait = "face";
    SpriteAtlas atlas;
    Sprite face;
    face.id = "face";
    face.w = 41;  // 20.5 logical pixels wide at detail 2
    face.h = 60;
    face.detail = 2;
    face.anchorX = 4;
    face.anchorY = 2;
    atlas.sprites = {face};
    SessionView v = panelView();
    v.atlas = &atlas;
    drawn.clear();
    drawWritsBoard(v, state, *canvas, style, drawerInput(-1, -1), *panelSink);
    const Color ink = rgb(0x2C221A);
    struct Line {
        std::string text;
        Rect at;
        Color colour;
    };
    // (150 - width) / 2 + 200, rounded: a 6-px font puts odd lengths on half pixels, rounded up. Each line
    // keeps a pixel under the one above it.
    const Line lines[] = {{"WANTED", {257, 36}, ink},
                          {"DEAD OR ALIVE", {236, 47}, rgb(0xE2D6B8)},
                          {"Vane", {263, 228}, ink},
                          {"\"Lamps\"", {254, 239}, scaleColor(ink, 160)},
                          {"250 L", {260, 250}, rgb(0x782822)}};
    for (const Line& line : lines) {
        const DrawRecord* r = text(line.text);
        ASSERT_NE(r, nullptr) << line.text;
        EXPECT_EQ(r->rect.x, line.at.x) << line.text;
        EXPECT_EQ(r->rect.y, line.at.y) << line.text;
        EXPECT_EQ(r->color, line.colour) << line.text;
    }
    EXPECT_EQ(fillsAt(206, 48, 9).at(0)->color, rgb(0x782822));  // the band under the terms, as tall as their glyphs
    EXPECT_EQ(fillsAt(210, 58, 168).at(0)->rect.w, 130);
    // The face at round((150 - 20.5) / 2 + 200) = 265 plus its anchor, which the canvas takes off again
    // in logical pixels.
    const DrawRecord* drawnFace = drawn.findSprite("face");
    ASSERT_NE(drawnFace, nullptr);
    EXPECT_EQ(drawnFace->rect.x, 265 + 4 - 2);
    EXPECT_EQ(drawnFace->rect.y, 60 + 2 - 1);

    writ.portrait = "nobody";  // no such sprite: the photo ground stays empty
    frame();
    EXPECT_EQ(drawn.count(DrawKind::Sprite), 0u);
}

TEST_F(WritsBoard, CaseFileMarksStatusAndEvidence) {
    Writ& writ = addWrit("Vane", "a");
    writ.offence = "arson";
    writ.client = "the mill";
    writ.facts = {{"seen at the mill", "confirmed", {}}, {"has a twin", "false", {}}, {"likes rain", "note", {}},
                  {"armed", "alleged", {}},             {"odd one", "rumour", {}},
                  {"not yet known", "confirmed", varIs("posted", 1)}};
    writ.evidence = {"lamp", "nothing_known"};
    writ.condition = "fate";
    content.items["lamp"].id = "lamp";
    content.items["lamp"].name = "Brass lamp";
    me().inventory = Inventory{};
    me().inventory->items.push_back({"lamp", 1});
    frame();
    struct Case {
        std::string text;
        Color colour;
        float x;
    };
    const Case cases[] = {{"TARGET: AT LARGE", style.text, 368},
                          {"Alleged: arson", style.text, 368},
                          {"Sworn by: the mill", style.textDim, 368},
                          {"CASE NOTES", style.highlight, 368},
                          {"[+]", style.worldTag, 368},
                          {"seen at the mill", style.worldTag, 392},
                          {"[x]", rgb(0xD8634F), 368},
                          {"has a twin", rgb(0xD8634F), 392},
                          {"[-]", style.text, 368},
                          {"likes rain", style.text, 392},
                          {"[?]", style.textDim, 368},
                          {"armed", style.textDim, 392},
                          {"[?]", style.textDim, 368},
                          {"odd one", style.textDim, 392},
                          {"EVIDENCE", style.highlight, 368},
                          {"held   Brass lamp", style.checkTag, 368},
                          {"       nothing_known", style.textDim, 368}};
    const std::vector<const DrawRecord*> drawnCase = caseTexts();
    ASSERT_EQ(drawnCase.size(), std::size(cases));
    float y = 34;
    for (size_t i = 0; i < drawnCase.size(); ++i) {
        EXPECT_EQ(drawnCase[i]->text, cases[i].text) << i;
        EXPECT_EQ(drawnCase[i]->color, cases[i].colour) << cases[i].text;
        EXPECT_EQ(drawnCase[i]->rect.x, cases[i].x) << cases[i].text;
        if (cases[i].text == "CASE NOTES" || cases[i].text == "EVIDENCE") y += 3;
        EXPECT_EQ(drawnCase[i]->rect.y, y) << cases[i].text;
        if (cases[i].text.front() != '[') y += 11;  // a mark shares its text's line
    }
    EXPECT_EQ(text("[?] alleged  [+] confirmed  [x] false")->color, style.frameDark);
    EXPECT_NE(text("B or Esc: close"), nullptr);

    struct Status {
        int32_t fate;
        const char* label;
        Color colour;
    };
    for (const Status& s : {Status{1, "TARGET: HANDS UP", style.checkTag}, Status{2, "TARGET: DEAD", style.worldTag}}) {
        setVar("fate", s.fate);
        frame();
        ASSERT_NE(text(s.label), nullptr) << s.label;
        EXPECT_EQ(text(s.label)->color, s.colour) << s.label;
    }
}

TEST_F(WritsBoard, ALongCaseFileStopsAtThePanelsFoot) {
    Writ& writ = addWrit("Vane", "a");
    for (int i = 0; i < 40; ++i) writ.facts.push_back({"fact " + std::to_string(i), "note", {}});
    frame();
    float last = 0;
    for (const DrawRecord* r : caseTexts()) last = std::max(last, r->rect.y);
    // Too long to fit from 34, the file starts at 32: the status line there, the heading at 46 after its gap,
    // then a fact every 11 px from 57. The last ends by the panel's bottom edge - 1 (y not below 261 - 10):
    // 244, its mark with it; the one at 255 is dropped.
    EXPECT_EQ(text("TARGET: AT LARGE")->rect.y, 32.0f);
    EXPECT_EQ(last, 244.0f);
    EXPECT_EQ(text("[-]")->rect.y, 244.0f);
    EXPECT_NE(text("fact 17"), nullptr);
    EXPECT_EQ(text("fact 18"), nullptr);
}

TEST_F(WritsBoard, NoWritsSaysSoAndDrawsNoPoster) {
    addWrit("Later", "later").postedWhen = varIs("posted", 1);
    frame();
    const DrawRecord* none = text("No writs. The board at the Writ Office will have some.");
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->rect, (Rect{28, 40, none->rect.w, none->rect.h}));
    EXPECT_EQ(none->color, style.textDim);
    EXPECT_EQ(text("WANTED"), nullptr);
    EXPECT_EQ(text("[?] alleged  [+] confirmed  [x] false"), nullptr);
}

// ---------------------------------------------------------------- town ledger

class TownLedger : public BooksTest {
protected:
    void SetUp() override {
        BooksTest::SetUp();
        content.config.ledger.title = "THE BOOKS";
        content.config.daily.clear();
        content.config.town = {};
    }
    void frame(const UiInput& input = drawerInput(-1, -1)) {
        frameOf([&](const SessionView& v) { drawTownLedger(v, state, *canvas, style, input, *panelSink); });
    }
    static UiInput digit(int32_t d) {
        UiInput in = drawerInput(-1, -1);
        in.digit = d;
        return in;
    }
    void addGauge(const std::string& var, int32_t value, int32_t low = 25, const std::string& maxVar = "",
                  int32_t max = 100) {
        defineVar(var);
        setVar(var, value);
        content.config.ledger.gauges.push_back({var, var, max, maxVar, low});
    }
    void addDaily(const std::string& label, int32_t water) {
        DailyLine line;
        line.label = label;
        line.effects.water = water;
        content.config.daily.push_back(line);
    }
    TownLedgerState state;
};

TEST_F(TownLedger, PagesNamedDashAreLeftOutAndDigitsCountTheShownOnes) {
    content.config.ledger.pages = {"", "-", "-"};
    content.config.ledger.crew.push_back({"", "Ada", "", "", "", ""});
    addGauge("hull", 30);
    frame();
    EXPECT_EQ(textsAmong({"TODAY", "CREW", "CONTRACTS", "YARD", "STANDING"}),
              (std::vector<std::string>{"TODAY", "YARD", "STANDING"}));
    EXPECT_EQ(text("TODAY")->color, style.highlight);
    EXPECT_EQ(text("YARD")->color, style.frameDark);
    frame(digit(2));
    EXPECT_EQ(state.ledgerPage, 3);
    EXPECT_NE(text("hull"), nullptr);
    frame(digit(4));  // more than the tabs shown
    EXPECT_EQ(state.ledgerPage, 3);

    // A click on the third tab, which starts 3 px after the second.
    const float standingX = 50 + (font.textWidth("TODAY") + 14 + 3) + (font.textWidth("YARD") + 14 + 3);
    state.ledgerScroll = 5;
    frame(drawerInput(standingX + 2, 50, true));
    EXPECT_EQ(state.ledgerPage, 4);
    EXPECT_EQ(state.ledgerScroll, 0);

    state.ledgerPage = 1;  // a page that does not show falls back to the first
    frame();
    EXPECT_EQ(state.ledgerPage, 0);
}

TEST_F(TownLedger, GaugeBarsAndFiguresEvenPastThirtyTwoBits) {
    struct Gauge {
        int32_t value;
        int32_t low;
        std::string maxVar;
        int32_t maxValue;
        int32_t max;
        float bar;
        std::string right;
        bool warn;
    };
    const Gauge gauges[] = {
        {30, 25, "", 0, 100, 60, "30%", false},
        {30, 25, "cap", 40, 100, 150, "30 / 40", false},
        {20, 25, "", 0, 100, 40, "20%", true},
        {7, 0, "", 0, 1, 200, "7 / 1", false},               // a max below 2 counts as 1
        {30000000, 25, "", 0, 100, 200, "30000000%", false},  // x 100 wraps in 32 bits
        {-30000000, 0, "", 0, 100, 0, "-30000000%", false},
        {kMaxInt, 25, "capB", kMaxInt, 100, 200, "2147483647 / 2147483647", false},
    };
    for (const Gauge& g : gauges) {
        SCOPED_TRACE(g.right);
        content.config.ledger.gauges.clear();
        content.worldState.variables.clear();
        world.vars.clear();
        if (!g.maxVar.empty()) {
            defineVar(g.maxVar);
            setVar(g.maxVar, g.maxValue);
        }
        addGauge("level", g.value, g.low, g.maxVar, g.max);
        state.ledgerPage = 3;
        frame();
        const std::vector<const DrawRecord*> bars = fillsAt(168, 70, 6);
        ASSERT_EQ(bars.size(), 2u);
        EXPECT_EQ(bars[0]->rect.w, 200);
        EXPECT_EQ(bars[1]->rect.w, g.bar);
        EXPECT_EQ(bars[1]->color, g.warn ? style.worldTag : style.checkTag);
        const DrawRecord* right = text(g.right);
        ASSERT_NE(right, nullptr);
        EXPECT_EQ(right->color, g.warn ? style.worldTag : style.highlight);
        EXPECT_EQ(right->rect.x + static_cast<float>(font.textWidth(g.right)), 580);
    }
}

TEST_F(TownLedger, CrewMoodsSkipsAndAssignments) {
    defineVar("job", VarType::Enum, {"idle", "night_watch"});
    defineVar("hired", VarType::Bool);
    for (const char* id : {"m50", "m49", "m24"}) defineVar(id);
    setVar("m50", 50);
    setVar("m49", 49);
    setVar("m24", 24);
    setVar("job", 1);
    auto& crew = content.config.ledger.crew;
    crew.push_back({"", "Ada", "cook", "", "job", "m50"});
    crew.push_back({"", "Bo", "", "hired", "", "m49"});  // not hired: skipped
    crew.push_back({"", "Cy", "", "", "", "m49"});
    crew.push_back({"", "Di", "", "", "", "m24"});
    state.ledgerPage = 1;
    frame();
    EXPECT_EQ(textsAmong({"Ada, cook", "Bo", "Cy", "Di", "getting by", "grumbling", "about to do something"}),
              (std::vector<std::string>{"Ada, cook", "getting by", "Cy", "grumbling", "Di", "about to do something"}));
    EXPECT_EQ(text("on: night watch")->color, style.text);
    EXPECT_EQ(text("getting by")->rect, (Rect{174, 76, text("getting by")->rect.w, text("getting by")->rect.h}));
    struct Bar {
        float y;
        float w;
        Color colour;
    };
    for (const Bar& b : {Bar{80, 50, style.checkTag}, Bar{100, 49, style.worldTag}, Bar{120, 24, style.worldTag}}) {
        const std::vector<const DrawRecord*> bars = fillsAt(66, b.y, 6);
        ASSERT_EQ(bars.size(), 2u) << b.y;
        EXPECT_EQ(bars[0]->color, scaleColor(style.background, 160));
        EXPECT_EQ(bars[1]->rect.w, b.w);
        EXPECT_EQ(bars[1]->color, b.colour);
    }

    // Scrolled by one row, Ada's name is above, yet her mood still shows at the top.
    state.ledgerScroll = 1;
    frame();
    EXPECT_EQ(text("Ada, cook"), nullptr);
    EXPECT_EQ(text("getting by")->rect.y, 66);
    EXPECT_EQ(text("Cy")->rect.y, 76);

    for (VarValue& v : world.vars)  // outside the enum's values, as only a hand-edited save holds it
        if (v.id == "job") v.value = 7;
    state.ledgerScroll = 0;
    frame();
    EXPECT_EQ(text("on: night watch"), nullptr);

    crew = {{"", "Bo", "", "hired", "", ""}};
    frame();
    EXPECT_EQ(text("Nobody on the books.")->color, style.textDim);
}

TEST_F(TownLedger, TodayMoneyDebtDayAndTimers) {
    me().inventory = Inventory{};
    me().inventory->water = 12;
    content.config.ui.moneyName = "";
    defineVar("debt");
    setVar("debt", 40);
    content.config.ledger.debt = "debt";
    addDaily("Rent", -5);
    addDaily("Tips", 2);
    const int32_t today = currentDay(&world, content);
    world.timers = {{"a", "Tomorrow", today + 1}, {"b", "Later", today + 2}, {"c", "Now", today}, {"d", "Past", today - 1}};
    frame();
    struct Row {
        std::string left;
        std::string right;
        Color colour;
    };
    const Row rows[] = {{"Water on hand", "12 L", style.highlight}, {"Owed", "40 L", style.worldTag},
                        {"Rent", "-5 L", style.worldTag},         {"Tips", "+2 L", style.checkTag},
                        {"Each day comes to", "-3 L", style.worldTag}, {"Tomorrow", "1 day", style.worldTag},
                        {"Later", "2 days", style.text},          {"Past", "today", style.worldTag}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.left);
        const DrawRecord* left = text(r.left);
        const DrawRecord* right = text(r.right);
        ASSERT_NE(left, nullptr);
        ASSERT_NE(right, nullptr);
        EXPECT_EQ(right->rect.y, left->rect.y);
        EXPECT_EQ(right->color, r.colour);
    }
    EXPECT_EQ(text("Rent")->rect.x, 68);
    EXPECT_EQ(textsAmong({"today"}).size(), 2u);
    EXPECT_EQ(text("EACH DAY")->rect.y, 66 + 2 * 10 + 4);
    EXPECT_EQ(text("Each day comes to")->color, style.highlight);
    EXPECT_EQ(text("DUE")->color, style.checkTag);
    EXPECT_NE(text("B or Esc: close   1-5: pages"), nullptr);

    // With a treasury the town's money comes first.
    defineVar("treasury");
    setVar("treasury", -8);
    content.config.town.treasury = "treasury";
    content.config.town.name = "Halfway";
    content.config.ledger.debtTo = "the bank";
    frame();
    EXPECT_EQ(text("-8 L")->color, style.worldTag);
    EXPECT_NE(text("The treasury of Halfway"), nullptr);
    EXPECT_EQ(text("12 L")->color, style.text);
    EXPECT_NE(text("Owed to the bank"), nullptr);
}

TEST_F(TownLedger, DaySumsAndDueDaysPastThirtyTwoBitsClamp) {
    addDaily("Windfall", kMaxInt);
    addDaily("Another", kMaxInt);
    world.dayOffset = -5;  // the clock off: day -4
    world.timers = {{"a", "Never", kMaxInt}, {"b", "Ages ago", kMinInt}};
    content.config.ticksPerDay = 0;
    frame();
    EXPECT_EQ(text("+2147483647 L")->color, style.checkTag);
    ASSERT_EQ(textsAmong({"+2147483647 L"}).size(), 3u);  // both lines and their sum
    EXPECT_NE(text("2147483647 days"), nullptr);
    EXPECT_EQ(text("today")->rect.y, text("Ages ago")->rect.y);
    world.dayOffset = 5;  // day 6: the long-past due day is further back than 32 bits reach
    frame();
    ASSERT_NE(text("today"), nullptr);
    EXPECT_EQ(text("today")->rect.y, text("Ages ago")->rect.y);
    EXPECT_EQ(text("2147483642 days"), nullptr);  // what the wrapped difference would read

    content.config.daily.clear();
    addDaily("Loss", kMinInt);
    addDaily("Loss again", -1);
    frame();
    EXPECT_EQ(textsAmong({"-2147483648 L"}).size(), 2u);
}

TEST_F(TownLedger, ScrollingPastTheEndKeepsTheLastRow) {
    for (int i = 0; i < 25; ++i) addDaily("line " + std::to_string(i), 1);
    world.timers.clear();
    frame();  // 28 rows, 19 fit between 66 and 272 - 2 x 10
    const DrawRecord* note = text("v 9 more   (wheel)");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->rect.y, 262);
    EXPECT_EQ(note->color, style.textDim);
    EXPECT_EQ(note->rect.x + static_cast<float>(font.textWidth(note->text)), 580);
    EXPECT_NE(text("line 16"), nullptr);
    EXPECT_EQ(text("line 17"), nullptr);

    frame(drawerInput(-1, -1, false, -100));
    EXPECT_EQ(state.ledgerScroll, 27);
    EXPECT_NE(text("^ 27 above      (wheel)"), nullptr);
    frame();
    EXPECT_EQ(state.ledgerScroll, 27);
    EXPECT_NE(text("^ 27 above      (wheel)"), nullptr);
    EXPECT_NE(text("Each day comes to"), nullptr);
    EXPECT_EQ(text("line 24"), nullptr);

    frame(drawerInput(-1, -1, false, 30));
    EXPECT_EQ(state.ledgerScroll, 0);
    EXPECT_NE(text("v 9 more   (wheel)"), nullptr);
}

TEST_F(TownLedger, ContractsYardAndStanding) {
    QuestDef open = makeQuest("open", "Fetch the cart");
    open.contract = true;
    QuestDef shut = makeQuest("shut", "Go");
    shut.contract = true;
    shut.stages.back().outcome.clear();
    content.quests["open"] = open;
    content.quests["shut"] = shut;
    content.quests["plain"] = makeQuest("plain", "Not a contract");
    world.quests = {{"plain", "s", {"s"}, 1}, {"open", "s", {"s"}, 1}, {"shut", "end", {"end"}, 1}};
    state.ledgerPage = 2;
    frame();
    EXPECT_EQ(text("Title of plain"), nullptr);
    EXPECT_EQ(text("Title of open")->color, style.highlight);
    EXPECT_EQ(text("Fetch the cart")->rect.x, 68);
    EXPECT_EQ(text("done")->color, style.textDim);
    world.quests.clear();
    frame();
    EXPECT_NE(text("No contracts. The board in the office has work."), nullptr);

    content.config.ship.cargoTag = "cargo";
    content.config.ledger.cargo = true;
    defineVar("shed");
    content.config.ledger.upgrades = {{"shed", "Shed", "Keeps rain off", "shed"}, {"mill", "Mill", "", ""}};
    setVar("shed", 1);
    state.ledgerPage = 3;
    frame();
    EXPECT_EQ(text("Empty. Echoes.")->color, style.textDim);
    EXPECT_EQ(text("built")->color, style.checkTag);
    EXPECT_EQ(text("Keeps rain off")->color, style.text);
    EXPECT_EQ(text("not built")->color, style.textDim);
    EXPECT_EQ(text("Mill")->color, style.textDim);
    content.items["crate"].id = "crate";
    content.items["crate"].name = "Crate";
    content.items["crate"].tags = {"cargo"};
    me().inventory = Inventory{};
    me().inventory->items.push_back({"crate", 3});
    frame();
    EXPECT_EQ(text("Empty. Echoes."), nullptr);
    EXPECT_EQ(text("Crate")->rect.y, text("3")->rect.y);

    content.factions.clear();
    content.factions["bank"].id = "bank";
    content.factions["bank"].name = "The Bank";
    content.factions["gang"].id = "gang";
    content.factions["gang"].name = "The Gang";
    content.config.reputation = {{"cold", "Cold", -100}, {"warm", "Warm", 1}};
    world.setReputation(content, "bank", 5);
    world.setReputation(content, "gang", -3);
    state.ledgerPage = 4;
    frame();
    EXPECT_EQ(textsAmong({"The Bank", "The Gang"}), (std::vector<std::string>{"The Bank", "The Gang"}));
    EXPECT_EQ(text("Warm  +5")->color, style.checkTag);
    EXPECT_EQ(text("Cold  -3")->color, style.worldTag);
}

// ---------------------------------------------------------------- screenshots

class BooksShot : public test::panel::SamplePanelShot {
protected:
    // Under the build folder, where a look at the panel is easy to find.
    template <typename Draw>
    void shootInBuild(const std::string& name, Draw draw) {
        canvas->beginFrame(Color{0xFF302820u});
        draw(makeUiStyle(*sample, &font));
        const std::string path = std::string(QM_BINARY_DIR) + "/" + name;
        ASSERT_TRUE(canvas->saveScreenshot(path)) << SDL_GetError();
        EXPECT_GT(std::filesystem::file_size(path), 1000u);
    }
};

TEST_F(BooksShot, WritsBoard) {
    WritBook& book = sample->config.writBook;
    book.title = "WRITS OF THE VALLEY";
    Writ vane;
    vane.target = "Ezra Vane";
    vane.aliases = "the Lamplighter";
    vane.quest = "writ_vane";
    vane.reward = 250;
    vane.terms = "ALIVE ONLY";
    vane.offence = "setting fire to the mill and the mill's cat";
    vane.client = "the miller's widow";
    vane.threat = "low, unless cornered";
    vane.lastSeen = "the east road, heading for the hills";
    vane.facts = {{"Bought lamp oil the night of the fire.", "confirmed", {}},
                  {"Has a twin brother.", "false", {}},
                  {"Sings when he is nervous.", "note", {}},
                  {"Carries a knife.", "alleged", {}}};
    vane.evidence = {"a_scorched_glove"};
    Writ ox;
    ox.target = "Ox Pelham";
    ox.quest = "writ_ox";
    ox.reward = 90;
    book.writs = {vane, ox};
    world->quests.push_back({"writ_ox", "s", {"s"}, 1});
    WritsBoardState state;
    test::RecordingPanelSink sink(*sample, *world);
    shootInBuild("books_writs.png", [&](const UiStyle& style) {
        drawWritsBoard(sampleView(), state, *canvas, style, drawerInput(-1, -1), sink);
    });
}

TEST_F(BooksShot, TownLedger) {
    LedgerConfig& ledger = sample->config.ledger;
    ledger.title = "THE YARD'S BOOKS";
    ledger.debtTo = "the harbour bank";
    ledger.gauges = {{"Hull", "", 100, "", 30}};
    ledger.upgrades = {{"crane", "A second crane", "Two ships a week instead of one.", ""}};
    DailyLine wages;
    wages.label = "Wages";
    wages.effects.water = -6;
    DailyLine dues;
    dues.label = "Harbour dues";
    dues.effects.water = 4;
    sample->config.daily = {wages, dues};
    world->timers = {{"loan", "The loan falls due", 3}, {"ship", "The Heron sails", 1}};
    TownLedgerState state;
    test::RecordingPanelSink sink(*sample, *world);
    shootInBuild("books_ledger.png", [&](const UiStyle& style) {
        drawTownLedger(sampleView(), state, *canvas, style, drawerInput(-1, -1), sink);
    });
}

}  // namespace
}  // namespace qm::game
