// The dialogue view and the conversation panel: the typewriter rule, the reply list with its notes, the
// panel's rows, pages and input against the recording canvas, the view completed from a session view with
// what the panel keeps between frames, and one real picture of the panel on the software renderer.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <map>

#include "render/widgets.h"
#include "tests/render/canvas_fixture.h"
#include "tests/ui/panels/talk_world.h"
#include "ui/panels/dialogue_view.h"
#include "ui/session_view.h"
#include "ui/settings.h"

namespace qm::game {
namespace {

// Time times speed over 1000 gives a budget of points, spent byte by byte. A plain byte costs 1, a
// comma 3 and a full stop 6. After 200 ms at 90 the budget is 18, more than the 12 that "Hi. Yes"
// costs. A speed of zero or less shows the whole text at once.
TEST(DialogueView, TypewriterRule) {
    const struct {
        const char* text;
        uint64_t ms;
        int32_t speed;
        std::size_t shown;
    } cases[] = {
        {"Hi. Yes", 100, 90, 4},  // budget 9: H, i, '.' (6), space
        {"Hi. Yes", 200, 90, 7},
        {"Hi. Yes", 0, 90, 0},
        {"Hi. Yes", 0, 0, 7},
        {"Hi. Yes", 0, -5, 7},
        {"", 500, 90, 0},
        {"a,b", 1000, 4, 2},            // the comma costs 3, leaving none for 'b'
        {"\xC3\xA9t\xC3\xA9", 20, 100, 2},  // one point a byte: may stop inside a character
    };
    for (const auto& c : cases) EXPECT_EQ(revealedLength(c.text, c.ms, c.speed), c.shown) << c.text << " " << c.ms;
}

// The local player's conversation over a small world, one frame at a time, as the session runs it.
class TalkWorld : public test::TalkWorldTest {
protected:
    // One frame at `now`: the view completed from the session view and, when there is one, the panel drawn.
    // The picked reply's choice, -1 for none, or kNoPanel when no panel shows.
    static constexpr int32_t kNoPanel = -100;
    // The clock must be set before the view is built from the session. The records and the skip
    // flag are cleared first, so a frame without a panel leaves nothing over from the last one.
    // The panel state is kept, since the typewriter and the paging run over several frames.
    int32_t frame(uint64_t now, const UiInput& input = {}) {
        session.nowMs = now;
        const SessionView v = view();
        drawn.clear();
        skipped = false;
        const std::optional<DialogueView> dialogue = conversationView(v, state, settings);
        if (!dialogue) return kNoPanel;
        return drawConversationView(v, state, *dialogue, *canvas, style, input, skipped);
    }
    static UiInput digit(int32_t d) {
        UiInput in;
        in.digit = d;
        return in;
    }

    TalkPanelState state;
    Settings settings;
    bool skipped = false;
};

TEST_F(TalkWorld, RepliesTagsAndNotes) {
    // The second argument lists replies already taken as node#index, so reply 1 comes out as
    // chosen below.
    talkAt("start", {"start#1"});
    const std::optional<NpcTemplate> partner = talkPartnerTemplate(world, content);
    ASSERT_TRUE(partner);
    std::optional<DialogueView> view = buildReplyList(world, content, &*partner);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->name, "Mara");
    EXPECT_EQ(view->text, "Hi. Yes");
    ASSERT_EQ(view->replies.size(), 4u);
    // Rows map back to choices through this list. The empty show-when on reply 1 holds, so all
    // four choices are listed in order.
    ASSERT_EQ(view->choiceIndex, (std::vector<int32_t>{0, 1, 2, 3}));
    const ReplyRow& push = view->replies[0];
    // The bracketed part becomes the tag and the blanks after it are dropped, so the row's text
    // starts at "Push."
    EXPECT_EQ(push.tag, "[Grit 3]");
    EXPECT_EQ(push.text, "Push.");
    EXPECT_EQ(push.kind, ReplyKind::Check);
    EXPECT_EQ(tagWithoutNumber(push.tag), "[Grit]");
    // A tag without a number passes through unchanged.
    EXPECT_EQ(tagWithoutNumber("[Grit]"), "[Grit]");
    EXPECT_EQ(view->replies[1].kind, ReplyKind::Conditional);
    EXPECT_TRUE(view->replies[1].chosen);
    EXPECT_TRUE(view->replies[2].blocked);
    // Just the start of the note is compared, so the test doesn't depend on how much water the
    // character has.
    EXPECT_NE(view->replies[2].text.find("Pay. \xC2\xB7 you have "), std::string::npos);
    // "Bye." has neither a next node nor a check; reply 0 has both, so it is no plain exit.
    EXPECT_TRUE(view->replies[3].plainExit);
    EXPECT_FALSE(view->replies[0].plainExit);

    // Needs with nothing to name, and a check text without its closing bracket.
    auto& choices = content.dialogues.at("chat").nodes[0].choices;
    // The three needs tried on this reply get different notes. A level has nothing to count and
    // reads "not yet", a variable shows its progress as "0 of 3", and a text written for the need
    // replaces both.
    choices[2].needs = Condition{};
    choices[2].needs->stat = ConditionStat::Level;
    choices[2].needs->gte = 99;
    choices[0].text = "[no closing bracket";
    // Without a partner the list is still built; the name and the placeholder colour stay at their
    // defaults, as checked below.
    view = buildReplyList(world, content, nullptr);
    EXPECT_EQ(view->replies[0].text, "[no closing bracket");
    EXPECT_EQ(view->replies[2].text, "Pay. \xC2\xB7 not yet");
    EXPECT_TRUE(view->replies[2].blocked);
    choices[2].needs = Condition{};
    choices[2].needs->var = "never_set";
    choices[2].needs->gte = 3;
    view = buildReplyList(world, content, nullptr);
    EXPECT_EQ(view->replies[2].text, "Pay. \xC2\xB7 0 of 3");
    choices[2].needsText = "a coin";
    view = buildReplyList(world, content, nullptr);
    EXPECT_EQ(view->replies[2].text, "Pay. \xC2\xB7 a coin");
    EXPECT_EQ(view->name, "");
    EXPECT_EQ(view->placeholderColour, Color{});

    // The node's one reply is hidden by its condition. The list then offers a "Leave." row of its
    // own with index 0, so the player is never left without a reply.
    talkAt("hidden");
    view = buildReplyList(world, content, nullptr);
    ASSERT_EQ(view->replies.size(), 1u);
    EXPECT_EQ(view->replies[0].text, "Leave.");
    EXPECT_EQ(view->choiceIndex, (std::vector<int32_t>{0}));
    talkAt("nowhere");
    // A node that doesn't exist gives no view at all, unlike one whose replies are all hidden.
    EXPECT_FALSE(buildReplyList(world, content, nullptr));
}

// Draws views made by hand, without a world or a session, so paging, picking and layout are tested
// apart from how a view is built.
class TalkPanel : public test::CanvasTest {
protected:
    // The pixel positions in these tests count on the 640 x 360 size. The style is filled by hand
    // with colours that differ from each other, so a colour found in the records or in the picture
    // tells which one was used.
    void SetUp() override {
        open(640, 360);
        font = loadTestFont(6);
        style.font = &font;
        style.text = Color{0xFFE0E0E0u};
        style.textDim = Color{0xFF808080u};
        style.background = Color{0xFF201810u};
        style.frame = Color{0xFF406080u};
        style.frameDark = Color{0xFF203040u};
        style.checkTag = Color{0xFF40C040u};
        style.worldTag = Color{0xFF4040C0u};
        style.highlight = Color{0xFF40E0FFu};
    }
    // Each row's choice index equals its position, so a pick can be read as a row number counted
    // from 0. With exitLast there must be at least one row, as back() on an empty list is
    // undefined.
    static DialogueView viewOf(int rows, bool exitLast = false) {
        DialogueView view;
        view.text = "Well?";
        for (int i = 0; i < rows; ++i) {
            ReplyRow row;
            row.text = "Reply " + std::to_string(i + 1);
            view.replies.push_back(row);
            view.choiceIndex.push_back(i);
        }
        if (exitLast) view.replies.back().plainExit = true;
        return view;
    }
    // The result is the picked choice, or -1 for none. A page turn comes back as -2 minus the
    // first row of the new page: -10 goes to row 8 and -2 to the beginning.
    int32_t draw(const DialogueView& view, UiInput input, bool* skip = nullptr) {
        drawn.clear();
        return drawTalkPanel(*canvas, style, view, input, skip);
    }
    bool drewText(const std::string& text) const { return drawn.findText(text) != nullptr; }
    static UiInput digit(int32_t d) {
        UiInput in;
        in.digit = d;
        return in;
    }
    static UiInput clickAt(float x, float y) { return {x, y, true, 0, 0}; }

    Font font;
    UiStyle style;
};

TEST_F(TalkPanel, FourRepliesFit) {
    const DialogueView view = viewOf(4);
    EXPECT_EQ(draw(view, digit(4)), 3);
    for (const char* n : {"1", "2", "3", "4"}) {
        ASSERT_TRUE(drewText(n)) << n;
        EXPECT_EQ(drawn.findText(n)->color, style.text) << n;  // readable on any chip
    }
    EXPECT_FALSE(drewText("5"));
    for (const std::string& t : drawn.texts()) EXPECT_EQ(t.find("More..."), std::string::npos);
    // The click at y 207 falls in the second row, whose fill begins at y 203.
    EXPECT_EQ(draw(view, clickAt(100, 190 + 14 + 3)), 1);  // rows step 12 + 2
    EXPECT_EQ(draw(view, clickAt(20, 193)), -1);            // left of the row's area
}

TEST_F(TalkPanel, PagesOfTwelve) {
    DialogueView view = viewOf(12);
    // Nine numbers are in use: eight replies and "More..." as the ninth, which counts the 4
    // replies still to come.
    EXPECT_EQ(draw(view, digit(9)), -10);
    EXPECT_TRUE(drewText("More... (4)"));
    EXPECT_TRUE(drewText("Reply 8"));
    EXPECT_FALSE(drewText("Reply 9"));
    view.pageStart = 8;
    // From row 8 on there are four replies, so number 5 is the way back to the first page.
    EXPECT_EQ(draw(view, digit(5)), -2);
    EXPECT_TRUE(drewText("Back to the start..."));
    EXPECT_TRUE(drewText("Reply 9") && drewText("Reply 12"));
    // Numbers restart on each page but the result doesn't: 1 on the second page is choice 8.
    EXPECT_EQ(draw(view, digit(1)), 8);

    // A plain exit last is pinned on every page as number c + 1; "More..." takes c + 2.
    DialogueView withExit = viewOf(13, true);
    EXPECT_EQ(draw(withExit, digit(8)), 12);  // 7 rows fit above the pinned exit
    EXPECT_TRUE(drewText("Reply 7") && !drewText("Reply 8") && drewText("More... (5)"));
    // With 7 replies above the exit, "More..." is number 9 and leads to row 7, hence -2 - 7. Its
    // count of 5 leaves out the exit, which is on the page already.
    EXPECT_EQ(draw(withExit, digit(9)), -9);
}

TEST_F(TalkPanel, TypingFreshAndBlockedRowsTakeNoPick) {
    DialogueView view = viewOf(3);
    view.text = "Hello there.";
    // Three bytes shown of a longer text means it is still being typed. The click then asks for
    // the rest and picks nothing, though it lies where the first reply would be.
    view.revealed = 3;
    bool skip = false;
    EXPECT_EQ(draw(view, clickAt(100, 193), &skip), -1);
    EXPECT_TRUE(skip);
    EXPECT_TRUE(drewText("click: the rest"));
    EXPECT_FALSE(drewText("Reply 1"));

    view.revealed = kRevealWhole;
    // A fresh view has its whole text but is deaf to input for a moment, so the click neither
    // picks nor skips. The flag is reset first so that a stray skip would be seen.
    view.fresh = true;
    skip = false;
    EXPECT_EQ(draw(view, clickAt(100, 193), &skip), -1);
    EXPECT_FALSE(skip);
    view.fresh = false;
    view.replies[0].blocked = true;
    EXPECT_EQ(draw(view, clickAt(100, 193)), -1);
    EXPECT_EQ(draw(view, digit(1)), -1);
    EXPECT_EQ(drawn.countRect(DrawKind::Fill, Rect{30, 189, 580, 12}), 0u);  // not highlighted
    // The row under the blocked one still takes a click and is highlighted.
    EXPECT_EQ(draw(view, clickAt(100, 207)), 1);
    EXPECT_EQ(drawn.countRect(DrawKind::Fill, Rect{30, 203, 580, 12}), 1u);
}

TEST_F(TalkPanel, SuggestionAndWater) {
    DialogueView view = viewOf(3);
    // The suggestion is a choice index counted from 0, while the label shows the number on the
    // row, 3. Setting it to -1 means no suggestion.
    view.suggestion = 2;
    view.suggester = "P2";
    view.water = 12;
    style.moneyName = "Water";
    style.moneyUnit = "L";
    draw(view, {});
    EXPECT_TRUE(drewText("P2 SUGGESTS: 3"));
    EXPECT_TRUE(drewText("Water 12 L"));
    view.suggestion = -1;
    view.hint = "H: what's been said";
    draw(view, {});
    EXPECT_TRUE(drewText("H: what's been said"));
}

TEST_F(TalkPanel, WithoutAFontDigitsStillPick) {
    // Picking must not depend on text being measured or drawn: digits within the list still work,
    // and 4 is refused because there are three rows.
    style.font = nullptr;
    const DialogueView view = viewOf(3);
    EXPECT_EQ(draw(view, digit(2)), 1);
    EXPECT_EQ(draw(view, digit(4)), -1);
    EXPECT_EQ(drawn.count(DrawKind::Text), 0u);
}

TEST_F(TalkPanel, TwoLineWrapEndsInDots) {
    // At 6 pixels a letter, 60 pixels hold ten, far fewer than two lines would need for this
    // sentence. The dots have to fit inside the width too, while a text that fits stays one line
    // without dots.
    const std::vector<std::string> lines = wrapTwoLines(style, "one two three four five six seven eight nine", 60);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].substr(lines[1].size() - 3), "...");
    EXPECT_LE(font.textWidth(lines[1]), 60);
    EXPECT_EQ(wrapTwoLines(style, "short", 60), (std::vector<std::string>{"short"}));
}

TEST_F(TalkWorld, TheViewTakesVotesStandingAndSettings) {
    startWorld(3);
    // With a speed of 0 the text is whole on the first frame, so the replies and the suggestion
    // are there without waiting.
    settings.text_speed = 0;
    talkAt("start");
    // Votes are kept by player slot as a node and a choice, both counted from 0 on the inside.
    // Slot 2 voting for choice 1 is therefore shown as "P3 SUGGESTS: 2".
    session.replyVotes[1] = {"start", 3};
    session.replyVotes[2] = {"start", 1};
    session.replyVotes[0] = {"start", 0};  // the local player's own vote never shows
    frame(10000);
    EXPECT_TRUE(drewText("Mara") && drewText("The Guild") && drewText("Hi. Yes"));
    EXPECT_TRUE(drewText("P3 SUGGESTS: 2"));  // the higher slot's vote wins
    // A vote counts only for the node being talked at. Once slot 2's vote names another node it is
    // ignored, and slot 1's vote for choice 3 shows as 4.
    session.replyVotes[2].node = "mid";
    frame(10000);
    EXPECT_TRUE(drewText("P2 SUGGESTS: 4"));

    // check_numbers off cuts the tag's number.
    settings.check_numbers = false;
    frame(10000);
    EXPECT_TRUE(drewText("[Grit]"));

    // Another player's conversation is theirs: no panel here.
    talkAt("start", {}, 1);
    EXPECT_EQ(frame(10000), kNoPanel);
}

TEST_F(TalkWorld, TypewriterSkipAndTheFreshPause) {
    // At one point a second the text can't finish by itself within this test, so the click is what
    // completes it.
    settings.text_speed = 1;
    talkAt("start");
    EXPECT_EQ(frame(1000), -1);
    EXPECT_EQ(state.typewriterStart, 1000u);
    // Zero stands for not finished yet; the skip below stores the time it happened.
    EXPECT_EQ(state.typewriterDone, 0u);
    EXPECT_TRUE(drewText("click: the rest"));
    EXPECT_EQ(frame(1010, test::drawerInput(100, 193, true)), -1);  // the click only skips
    EXPECT_TRUE(skipped);
    EXPECT_EQ(state.typewriterDone, 1010u);
    // The pause runs from the skip at 1010 to 1190. The same key is lost at 1100 and taken at
    // 1300.
    EXPECT_EQ(frame(1100, digit(4)), -1);  // within 180 ms: still deaf
    EXPECT_EQ(frame(1300, digit(4)), 3);   // "Bye."
}

TEST_F(TalkWorld, APageTurnLastsUntilTheTalkMovesOn) {
    settings.text_speed = 0;
    std::vector<DialogueChoice>& choices = content.dialogues.at("chat").nodes[0].choices;
    // The replies are replaced by twelve that all lead somewhere, so no plain exit is pinned and
    // the first page holds eight.
    choices.clear();
    for (int i = 0; i < 12; ++i) {
        DialogueChoice c;
        c.text = "Reply " + std::to_string(i + 1);
        c.next = "start";
        choices.push_back(c);
    }
    talkAt("start");
    // The panel's page code doesn't reach the caller: frame() reports no pick, and the new first
    // row is kept in the state for the next frame to draw.
    EXPECT_EQ(frame(1000, digit(9)), -1);  // "More..."
    EXPECT_EQ(state.talkPageStart, 8u);
    frame(1000);
    // The texts must match whole, since this page also holds "Reply 10" to "Reply 12".
    EXPECT_TRUE(drewText("Reply 9") && !drewText("Reply 1"));
    // A reply taken is a new page key: back to the first page.
    talkAt("start", {"start#0"});
    frame(1000);
    EXPECT_TRUE(drewText("Reply 1") && !drewText("Reply 9"));
    EXPECT_EQ(state.talkPageStart, 0u);
}

TEST_F(TalkPanel, RealPicture) {
    DialogueView view = viewOf(5, true);
    view.name = "Mara";
    view.faction = "The Guild";
    view.disposition = "Warm";
    view.text = "The well has been dry since the spring. Nobody here will say why, and nobody asks twice.";
    view.placeholderColour = Color{0xFF3050C0u};
    view.replies[0].tag = "[Grit 3]";
    view.replies[0].kind = ReplyKind::Check;
    view.replies[1].blocked = true;
    view.replies[1].text += " \xC2\xB7 not yet";
    view.water = 40;
    view.suggestion = 2;
    style.moneyName = "Water";
    style.moneyUnit = "L";
    // The canvas starts black, so the sample at (2, 2) can prove that nothing was drawn outside
    // the panel.
    canvas->beginFrame(Color{0xFF000000u});
    // The pointer is on the third row, which begins at y 217, without clicking. That gives the
    // hovered fill sampled at (400, 222).
    drawTalkPanel(*canvas, style, view, {300, 221, false, 0, 0}, nullptr);
    const std::string bmp = (std::filesystem::temp_directory_path() / "qm_talk_panel.bmp").string();
    ASSERT_TRUE(canvas->saveScreenshot(bmp)) << SDL_GetError();
    SDL_Surface* shot = SDL_LoadBMP(bmp.c_str());
    // The file is removed as soon as it has been read, before the check, so a failed load leaves
    // nothing behind.
    std::filesystem::remove(bmp);
    ASSERT_NE(shot, nullptr);
    // The conversion gives three bytes a pixel in the order red, green, blue, whatever layout the
    // loaded picture had; the sampling below counts on it.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(shot);
    ASSERT_NE(rgb, nullptr);
    auto at = [&](int x, int y) {
        // Rows are stepped by pitch, because a surface may pad its rows beyond width times 3.
        const auto* p = static_cast<const uint8_t*>(rgb->pixels) + y * rgb->pitch + x * 3;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    // Each channel is compared by itself, so a colour passes only if red, green and blue are all
    // within the tolerance.
    auto near = [](std::array<int, 3> a, Color c, int tolerance) {
        return std::abs(a[0] - c.r()) <= tolerance && std::abs(a[1] - c.g()) <= tolerance &&
               std::abs(a[2] - c.b()) <= tolerance;
    };
    EXPECT_TRUE(near(at(13, 100), scaleColor(style.frame, 55), 2));  // the outer border
    EXPECT_TRUE(near(at(2, 2), Color{0xFF000000u}, 0));               // outside the panel
    EXPECT_TRUE(near(at(84, 94), scaleColor(view.placeholderColour, 85), 2));  // the placeholder's head
    EXPECT_TRUE(near(at(400, 222), scaleColor(style.frame, 55), 24));  // the hovered row, under the scanlines
    // The surface is freed last, since at() reads straight from its pixels.
    SDL_FreeSurface(rgb);
}

}  // namespace
}  // namespace qm::game
