// The session's side of the talk drawers: the reply picked acted on, the line's mumbled voice in a capture
// run, and a vote from the talk watch recorded by the host.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "app/session/game.h"
#include "net/session.h"
#include "render/widgets.h"
#include "sim/actor_rules.h"
#include "tests/render/canvas_fixture.h"
#include "tests/app/talk_fixture.h"

namespace qm::game {
namespace {

// "mumble:mm_<clip>@<seconds>.<six digits>"
bool isMumbleOfClipsMm(const std::string& id) {
    const auto digits = [&](size_t from, size_t to) {
        return from < to && to <= id.size() &&
               std::all_of(id.begin() + from, id.begin() + to, [](unsigned char c) { return std::isdigit(c); });
    };
    const std::string head = "mumble:mm_";
    const size_t at = id.find('@');
    const size_t dot = id.find('.', at == std::string::npos ? id.size() : at);
    return id.rfind(head, 0) == 0 && dot != std::string::npos && digits(head.size(), at) && digits(at + 1, dot) &&
           id.size() - dot - 1 == 6 && digits(dot + 1, id.size());
}

class TalkSession : public test::CanvasTest {
protected:
    void SetUp() override {
        open(640, 360);
        font = loadTestFont(6);
        style.font = &font;
    }
    static UiInput digit(int32_t d) {
        UiInput in;
        in.digit = d;
        return in;
    }
    Font font;
    UiStyle style;
};

TEST_F(TalkSession, APickedReplyIsActedOn) {
    Game game = test::makeTalkGame();
    game.capture.frozenClock = 10000;
    game.settings.text_speed = 0;
    test::talkAt(game, "start");

    // A reply with a minigame starts it instead of a command: the check's margin, the text without its tag.
    game.content.dialogues.at("chat").nodes[0].choices[0].minigame = "shove";
    Entity* me = game.world.findEntity(game.world.players[0].entity);
    ASSERT_NE(me, nullptr);
    game.drawConversationView(*canvas, style, digit(1));
    EXPECT_TRUE(game.presentation.talkPanelDrawn);
    ASSERT_TRUE(game.popups.task.minigame);
    EXPECT_EQ(game.popups.task.minigame->kind, "shove");
    EXPECT_EQ(game.popups.task.minigame->title, "Push.");
    const int32_t grit = me->sheet ? bestPartySkill(game.world, game.content, *me->sheet, "grit") : 0;
    EXPECT_EQ(game.popups.task.minigame->skillModifier, me->sheet ? grit - 3 : 0);
    EXPECT_EQ(game.popups.task.pendingChoice, 0);
    EXPECT_TRUE(game.popups.task.choiceHasCheck);
    EXPECT_TRUE(game.world.conversation);  // nothing was sent

    // Any other reply is sent: "Bye." ends the talk.
    game.drawConversationView(*canvas, style, digit(4));
    EXPECT_FALSE(game.world.conversation);
}

TEST_F(TalkSession, ACaptureRunLogsTheMumble) {
    Game game = test::makeTalkGame();
    MumbleVoice voice;
    voice.id = "low";
    voice.clips = "mm";
    game.content.config.mumbles = {voice};
    game.capture.frozenClock = 2000;
    game.settings.text_speed = 3;
    test::talkAt(game, "start");
    for (int frame = 0; frame < 30; ++frame) {
        game.drawConversationView(*canvas, style, {});
        *game.capture.frozenClock += 33;
    }
    ASSERT_FALSE(game.capture.soundLog.empty());
    for (const SoundLogEntry& e : game.capture.soundLog) EXPECT_TRUE(isMumbleOfClipsMm(e.id)) << e.id;
    game.capture.soundLog.clear();
    game.settings.mumbling = false;
    test::talkAt(game, "start", {"start#1"});
    for (int frame = 0; frame < 30; ++frame) {
        game.drawConversationView(*canvas, style, {});
        *game.capture.frozenClock += 33;
    }
    EXPECT_TRUE(game.capture.soundLog.empty());
}

TEST_F(TalkSession, TheHostRecordsItsOwnVote) {
    Game game = test::makeTalkGame(2);
    game.coop.hostSession = std::make_unique<net::HostSession>();
    test::talkAt(game, "start", {}, 1);
    game.addWatchLine("Mara", "Hi. Yes");
    game.drawTalkWatch(*canvas, style, {});
    const Rect panel = game.talkWatch.talkWatchRect;
    EXPECT_EQ(panel.x, 640 - 220);

    // A click on the first reply votes; the host records it under its own slot.
    const float f = 8;
    const float firstReply = f + 15 + f + 6;  // one recent line, the separator, then the replies
    game.drawTalkWatch(*canvas, style, {panel.x + 20, firstReply + 2, true, 0, 0});
    ASSERT_EQ(game.talkFeed.replyVotes.count(0), 1u);
    EXPECT_EQ(game.talkFeed.replyVotes.at(0), (ReplyVote{"start", 0}));

    game.capture.cleanCapture = true;
    game.drawTalkWatch(*canvas, style, {});
    EXPECT_EQ(game.talkWatch.talkWatchRect, Rect{});
}

}  // namespace
}  // namespace qm::game
