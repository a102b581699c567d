// The task overlay on a small world: a placed object's job asks its question and, in co-op, who does it, then
// plays its minigame; each origin's outcome becomes its command, its log line or nothing.
#include <gtest/gtest.h>

#include "render/font.h"
#include "rules/character_rules.h"
#include "tests/ui/drawer_fixture.h"
#include "ui/panels/task_overlay.h"

namespace qm::test {
namespace {

using game::Minigame;
using game::TaskState;

// Takes a job from startTask through its question and the choice of player to the minigame, then
// checks what the outcome sends to the sink. TaskState carries the job between frames:
// taskToConfirm while the question is open, taskToAssign while a player is being picked, and
// minigame while one is on screen. Time moves only when a test changes now, and frameView copies
// now and seed into the session before startTask or drawTask sees them. Some tests skip the
// opening steps and put a minigame into the state directly.
class TaskOverlayTest : public DrawerTest {
protected:
    void SetUp() override {
        DrawerTest::SetUp();
        content.config.sounds.uiOpen = "ui_open";
        // The pump has no question and no minigame kind, so for a lone player starting it leads
        // straight to a plain hold.
        addTaskObject("pump", "Prime the pump", "", "");
    }

    // A placed object `instance` of its own template whose task has that verb, kind and question.
    void addTaskObject(const std::string& instance, const std::string& verb, const std::string& kind,
                       const std::string& confirm, const std::string& skill = "") {
        // The template holds the task and the placement only refers to it by id, so both are
        // needed before startTask can find the job from the instance name.
        ObjectTemplate object;
        object.id = instance + "_t";
        object.name = instance;
        ObjectTask task;
        task.verb = verb;
        task.minigame = kind;
        task.confirm = confirm;
        task.skill = skill;
        task.seconds = 4;
        object.task = task;
        content.objects[object.id] = object;
        ObjectPlacement placement;
        placement.id = instance;
        placement.templateId = object.id;
        // One tile to the east of the local player.
        placement.pos = {me().pos.x + 1, me().pos.y};
        content.maps[world.map].objects.push_back(placement);
    }

    game::SessionView frameView() {
        session.nowMs = now;
        session.minigameSeed = seed;
        return view();
    }
    void start(const std::string& instance, bool permission = true) {
        game::startTask(frameView(), state, *panelSink, instance, permission);
    }
    // One frame of the overlay; a click at (x, y) when `click`.
    void draw(float x = -1.0f, float y = -1.0f, bool click = false) {
        drawn.clear();
        game::UiInput input;
        input.x = x;
        input.y = y;
        input.clicked = click;
        game::drawTask(frameView(), state, *canvas, style, input, *panelSink);
    }
    // Draws a frame to find the label, then a second with the click one pixel inside it. The
    // coordinates are computed before draw clears the records, so the pointer is not read after
    // that. A missing label fails the test but only leaves this helper.
    void clickButton(const std::string& label) {
        draw();
        const DrawRecord* r = text(label);
        ASSERT_NE(r, nullptr) << label;
        draw(r->rect.x + 1.0f, r->rect.y + 1.0f, true);
    }
    // Ends the running minigame with that outcome and draws the frame that hands it over.
    void endMinigame(bool won) {
        // The outcome is stamped at the current time and stays on screen for kMinigameShowEndMs.
        // Only the frame drawn after that delay hands it over and clears the minigame, so the
        // clock has to move before draw.
        ASSERT_TRUE(state.minigame);
        if (won) state.minigame->finish(now, "ok");
        else state.minigame->fail(now, "no");
        now += game::kMinigameShowEndMs;
        draw();
    }

    TaskState state;
    uint64_t now = 5000;
    uint64_t seed = 77;  // the session's seed for a minigame started now, which is not the clock
};

TEST_F(TaskOverlayTest, AQuestionIsAskedFirstAndYesStartsTheMinigameWithTheTasksTerms) {
    addTaskObject("gate", "Force the gate", "bolts", "Put your back into it?", "tinkering");
    start("gate");
    EXPECT_EQ(state.taskToConfirm, "gate");
    EXPECT_FALSE(state.minigame);
    EXPECT_EQ(game::pendingTaskConfirm(content, world, state), "Put your back into it?");

    draw();
    // One wrapped line: H = 1 x 10 + 52, so "Yes" sits at y 138.
    ASSERT_NE(text("Yes"), nullptr);
    EXPECT_GE(text("Yes")->rect.y, 138.0f);
    ASSERT_NE(text("Force the gate"), nullptr);
    EXPECT_EQ(text("Force the gate")->rect.x, 180.0f);
    EXPECT_EQ(text("Put your back into it?")->rect.y, 132.0f);
    clickButton("Yes");
    ASSERT_TRUE(state.minigame);
    EXPECT_TRUE(state.taskToConfirm.empty());
    EXPECT_EQ(state.minigame->kind, "bolts");
    EXPECT_EQ(state.minigame->title, "Force the gate");
    EXPECT_EQ(state.minigame->holdSeconds, 4);
    EXPECT_EQ(state.minigame->seed, seed);
    // The expected modifier is worked out from the sheet rather than written as a number, so a
    // change to the fixture's character does not break the test. The clamp keeps it within -100 to
    // 100.
    EXPECT_EQ(state.minigame->skillModifier, std::clamp(effectiveSkill(content, *me().sheet, "tinkering"), -100, 100));
    EXPECT_EQ(state.taskObject, "gate");
    ASSERT_FALSE(panelSink->sounds.empty());
    EXPECT_EQ(panelSink->sounds.back(), std::make_pair(std::string("ui_open"), 0.5f));
}

TEST_F(TaskOverlayTest, TheQuestionPanelGrowsByALinePerWrappedLineAndNotYetAsksNothingMore) {
    const std::string question(60, 'x');  // 360 px of one word: broken into lines of at most 280 px
    addTaskObject("gate", "Force", "", question + " " + question);
    start("gate");
    draw();
    // At 6 px a letter, 46 letters are 276 px and a 47th would pass 280. The 120 letters therefore
    // cannot fit on two lines, which is why at least three are required below.
    const std::size_t lines = wrapText(font, question + " " + question, 280).size();
    ASSERT_GE(lines, 3u);
    // Three lines give 82, so the label must lie from y 168 up to but not including 186, the 18 px
    // of its button.
    const float h = static_cast<float>(lines) * 10.0f + 52.0f;
    const DrawRecord* yes = text("Yes");
    ASSERT_NE(yes, nullptr);
    EXPECT_GE(yes->rect.y, 110.0f + h - 24.0f);
    EXPECT_LT(yes->rect.y, 110.0f + h - 6.0f);
    clickButton("Not yet");
    EXPECT_TRUE(state.taskToConfirm.empty());
    EXPECT_FALSE(state.minigame);
    EXPECT_TRUE(panelSink->sounds.empty());
}

TEST_F(TaskOverlayTest, WithoutAFontTheQuestionIsFiftyTwoHighAndItsButtonsStillWork) {
    addTaskObject("gate", "Force", "", "Sure?");
    style.font = nullptr;
    start("gate");
    // With no font there are no wrapped lines and no label for clickButton to find, so the click
    // goes to fixed coordinates: 110 + 52 - 24 + 1 is y 139.
    draw(181.0f, 110.0f + 52.0f - 24.0f + 1.0f, true);  // "Yes" at {180, 138, 136, 18}
    EXPECT_TRUE(drawn.texts().empty());
    ASSERT_TRUE(state.minigame);
    EXPECT_EQ(state.minigame->title, "Force");
}

TEST_F(TaskOverlayTest, OtherLivingPlayersAreOfferedTheJobInSlotOrder) {
    addPlayer(1);
    addPlayer(2);
    addPlayer(3);
    start("pump");
    // The pump asks no question, so the choice of player comes up at once and holds back the
    // minigame.
    EXPECT_EQ(state.taskToAssign, "pump");
    EXPECT_FALSE(state.minigame);
    draw();
    const char* labels[] = {"P2 does it", "P3 does it", "P4 does it"};
    // The buttons are 18 high and 22 apart. Checking a range rather than an exact y leaves room
    // for the label's placement inside its button.
    const float ys[] = {164.0f, 186.0f, 208.0f};
    for (int i = 0; i < 3; ++i) {
        const DrawRecord* r = text(labels[i]);
        ASSERT_NE(r, nullptr) << labels[i];
        EXPECT_GE(r->rect.y, ys[i]);
        EXPECT_LT(r->rect.y, ys[i] + 18.0f);
    }
    clickButton("P3 does it");
    ASSERT_EQ(panelSink->submitted.size(), 1u);
    // Labels count players from one and commands count slots from zero, so "P3 does it" sends slot
    // 2.
    EXPECT_EQ(std::get<cmd::AssignTask>(panelSink->submitted[0]), (cmd::AssignTask{"pump", 2}));
    EXPECT_TRUE(state.taskToAssign.empty());
}

TEST_F(TaskOverlayTest, DeadOrAbsentOthersAreNeverAsked) {
    start("pump");
    EXPECT_TRUE(state.taskToAssign.empty());
    EXPECT_TRUE(state.minigame);

    // The first start left a minigame running, which would satisfy the last check by itself, so
    // the state begins again.
    state = TaskState{};
    Entity& other = addPlayer(1);
    // The combat state has to exist before its dead flag can be set.
    other.combat = CombatState{};
    other.combat->dead = true;
    start("pump");
    EXPECT_TRUE(state.taskToAssign.empty());
    EXPECT_TRUE(state.minigame);
}

TEST_F(TaskOverlayTest, IllDoItAsksTheQuestionAgainBeforeTheMinigame) {
    addPlayer(1);
    addTaskObject("gate", "Force", "", "Sure?");
    start("gate");
    clickButton("Yes");
    EXPECT_EQ(state.taskToAssign, "gate");
    // Taking the job oneself returns to the question instead of starting at once. The second "Yes"
    // must then lead to the minigame and not back to the choice of player, or the two panels would
    // alternate for ever.
    clickButton("I'll do it");
    EXPECT_EQ(state.taskToConfirm, "gate");
    EXPECT_FALSE(state.minigame);
    clickButton("Yes");
    EXPECT_TRUE(state.minigame);
    EXPECT_TRUE(state.taskToAssign.empty());
}

TEST_F(TaskOverlayTest, ATaskThatIsGoneAsksNothing) {
    start("nothing_here");
    EXPECT_FALSE(state.shown());
}

TEST_F(TaskOverlayTest, EachOriginTurnsItsOutcomeIntoItsCommandOrLine) {
    struct Case {
        const char* name;
        int32_t choice;  // -1: not a reply
        bool check;
        bool lock;
        bool won;
        std::optional<Command> sent;
        const char* line;  // "" none
    };
    // Losing a reply's minigame sends ChooseOption with false only if the reply has a check, since
    // failing is then a result of its own. Without a check, a loss sends nothing and the talk
    // stays where it was.
    const Case cases[] = {
        {"task won", -1, false, false, true, cmd::DoTask{"pump"}, ""},
        {"task lost", -1, false, false, false, std::nullopt, ""},
        {"lock won", -1, false, true, true, cmd::PickLock{"pump"}, ""},
        {"lock lost", -1, false, true, false, std::nullopt, "The lock beats you, this time."},
        {"reply won", 2, false, false, true, cmd::ChooseOption{2, true}, ""},
        {"reply with a check lost", 1, true, false, false, cmd::ChooseOption{1, false}, ""},
        {"reply without a check lost", 1, false, false, false, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state = TaskState{};
        panelSink->submitted.clear();
        panelSink->checks.clear();
        panelSink->lines.clear();
        panelSink->counters.clear();
        state.minigame.emplace("dig", "t", 0, 3, now, MinigameWords{});
        // The object is set in the reply rows too, so they also show that a pending choice takes
        // precedence over the task: "reply won" must send ChooseOption and not DoTask.
        state.taskObject = "pump";
        state.pendingChoice = c.choice;
        state.choiceHasCheck = c.check;
        state.lockPick = c.lock;
        endMinigame(c.won);
        EXPECT_FALSE(state.minigame);
        EXPECT_EQ(state.pendingChoice, -1);
        EXPECT_FALSE(state.lockPick);
        if (c.sent) {
            ASSERT_EQ(panelSink->submitted.size(), 1u);
            EXPECT_EQ(panelSink->submitted[0], *c.sent);
        } else {
            EXPECT_TRUE(panelSink->submitted.empty());
        }
        // The world refuses what these frames send (the character stands nowhere near a lock or a talk).
        ASSERT_EQ(panelSink->checks.size(), panelSink->submitted.size());
        for (const CommandCheck& check : panelSink->checks) {
            if (!check.ok) {
                EXPECT_NE(std::find(panelSink->lines.begin(), panelSink->lines.end(), "Can't: " + check.reason + "."),
                          panelSink->lines.end());
            }
        }
        if (*c.line != '\0') {
            EXPECT_EQ(panelSink->lines, std::vector<std::string>{c.line});
        }
        // The counter follows the minigame's outcome, not the world's answer, so a win counts even
        // when its command is refused.
        EXPECT_EQ(panelSink->counters, c.won ? std::vector<std::string>{"job_won:dig"} : std::vector<std::string>{});
    }
}

TEST_F(TaskOverlayTest, ARefusedCommandIsLoggedWithTheWorldsReason) {
    state.minigame.emplace("dig", "t", 0, 3, now, MinigameWords{});
    // No placement has this id, so the world has to refuse the DoTask that the win sends.
    state.taskObject = "nothing_here";
    endMinigame(true);
    ASSERT_EQ(panelSink->checks.size(), 1u);
    ASSERT_FALSE(panelSink->checks[0].ok);
    EXPECT_FALSE(panelSink->checks[0].reason.empty());
    EXPECT_EQ(panelSink->lines, std::vector<std::string>{"Can't: " + panelSink->checks[0].reason + "."});
}

TEST_F(TaskOverlayTest, LeavingSendsNothingAndAHeldHoldWinsItsBareCounterWithSoundsAtSevenTenths) {
    state.minigame.emplace("dig", "t", 0, 3, now, MinigameWords{});
    state.pendingChoice = 3;
    // With a check pending, a loss would send ChooseOption{3, false}. Leaving must not be treated
    // as that loss.
    state.choiceHasCheck = true;
    draw(460.0f, 280.0f, true);  // "Leave it" of the big frame, at {452, 274, 70, 18}
    EXPECT_FALSE(state.minigame);
    EXPECT_EQ(state.pendingChoice, -1);
    EXPECT_TRUE(panelSink->submitted.empty());
    EXPECT_TRUE(panelSink->counters.empty());

    start("pump");  // a hold of 4 s
    ASSERT_TRUE(state.minigame);
    EXPECT_EQ(state.minigame->kind, "");
    state.leftButtonDown = true;
    // Drops whatever starting the job played, so the single sound expected below belongs to the
    // win.
    panelSink->sounds.clear();
    // Up to 82 frames 50 ms apart, the last one 4050 ms after the start, just past the 4 s hold.
    // The win is still being shown then, so the minigame has to be there after the loop.
    for (int i = 0; i <= 4 * 20 + 1 && state.minigame; ++i) {
        draw();
        now += 50;
    }
    ASSERT_TRUE(state.minigame);
    EXPECT_TRUE(state.minigame->won);
    ASSERT_EQ(panelSink->sounds.size(), 1u);
    EXPECT_EQ(panelSink->sounds[0], std::make_pair(std::string("one_clank"), 0.7f));
    now += game::kMinigameShowEndMs;
    draw();
    EXPECT_FALSE(state.minigame);
    // The counter's name ends in the minigame's kind, and a plain hold has an empty one.
    EXPECT_EQ(panelSink->counters, std::vector<std::string>{"job_won:"});
    ASSERT_EQ(panelSink->submitted.size(), 1u);
    EXPECT_EQ(panelSink->submitted[0], Command{cmd::DoTask{"pump"}});
}

}  // namespace
}  // namespace qm::test
