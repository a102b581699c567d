// The conversation history and the co-op talk feed, driven by the conversation's key as the ticks see it.
#include <gtest/gtest.h>

#include "app/session/game.h"
#include "tests/app/talk_fixture.h"

namespace qm::game {
namespace {

TEST(TalkFeed, StripLeadingTag) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"[T] x", "x"}, {"[T]", ""}, {"[T]   ", ""}, {"[T]\tx", "\tx"}, {"[open", "[open"},
                 {"x[t]", "x[t]"}, {"", ""},  {"[a]b] c", "b] c"}};
    for (const auto& c : cases) EXPECT_EQ(stripLeadingTag(c.in), c.out) << c.in;
}

TEST(TalkFeed, HistoryHeaderRepliesAndNarration) {
    Game game = test::makeTalkGame();
    // First seen with a reply already chosen: the header and the line, not the reply.
    test::talkAt(game, "start", {"start#1"});
    game.recordTalkHistory();
    ASSERT_EQ(game.talkFeed.talkHistory.size(), 2u);
    EXPECT_EQ(game.talkFeed.talkHistory[0], (TalkLine{"", "Mara", true, false}));
    EXPECT_EQ(game.talkFeed.talkHistory[1], (TalkLine{"Mara", "Hi. Yes", false, false}));
    game.recordTalkHistory();  // the same key adds nothing
    EXPECT_EQ(game.talkFeed.talkHistory.size(), 2u);

    test::talkAt(game, "mid", {"start#1", "start#0"});
    game.recordTalkHistory();
    ASSERT_EQ(game.talkFeed.talkHistory.size(), 4u);
    EXPECT_EQ(game.talkFeed.talkHistory[2], (TalkLine{"You", "Push.", false, true}));
    EXPECT_EQ(game.talkFeed.talkHistory[3], (TalkLine{"", "The wind turns.", false, false}));  // narration: no speaker

    // A reply that names no choice of its node shows nothing for itself.
    test::talkAt(game, "start", {"start#1", "start#0", "mid#7"});
    game.recordTalkHistory();
    EXPECT_EQ(game.talkFeed.talkHistory.back(), (TalkLine{"Mara", "Hi. Yes", false, false}));
    EXPECT_EQ(game.talkFeed.talkHistory.size(), 5u);

    game.world.conversation.reset();
    game.recordTalkHistory();
    EXPECT_EQ(game.talkFeed.historyKey, "");
}

TEST(TalkFeed, HistoryKeepsFourHundred) {
    Game game = test::makeTalkGame();
    game.talkFeed.talkHistory.assign(400, TalkLine{"x", "old", false, false});
    game.talkFeed.talkHistory[0].text = "first";
    test::talkAt(game, "start");
    game.recordTalkHistory();  // a header and a line
    ASSERT_EQ(game.talkFeed.talkHistory.size(), 400u);
    EXPECT_EQ(game.talkFeed.talkHistory[0].text, "old");
    EXPECT_EQ(game.talkFeed.talkHistory.back().text, "Hi. Yes");
}

TEST(TalkFeed, FeedBubblesTranscriptAndTiming) {
    Game game = test::makeTalkGame(2);
    ASSERT_GE(game.world.players.size(), 2u);
    game.content.config.simHz = 30;
    game.world.tick = 1000;
    const uint32_t guest = game.world.players[1].entity;
    const uint32_t mara = test::maraEntity(game);
    game.talkFeed.replyVotes[1] = {"start", 0};
    test::talkAt(game, "start", {}, 1);
    game.followOthersTalk();
    EXPECT_TRUE(game.talkFeed.replyVotes.empty());  // a new conversation clears the suggestions
    ASSERT_EQ(game.talkFeed.watchTranscript.size(), 1u);
    EXPECT_EQ(game.talkFeed.watchTranscript[0], (WatchLine{"Mara", "Hi. Yes"}));
    EXPECT_EQ(game.presentation.speechBubbles.at(mara), (SpeechBubble{"Hi. Yes", 1000, 120}));

    // Reply lengths 41 and 42 bytes: four and five seconds; the answer comes 45 ticks after a reply.
    auto& choices = game.content.dialogues.at("chat").nodes[0].choices;
    choices[1].text = std::string(41, 'a');
    choices[2].text = std::string(42, 'b');
    choices[3].text = std::string(30, 'c');
    test::talkAt(game, "start", {"start#1"}, 1);
    game.followOthersTalk();
    EXPECT_EQ(game.presentation.speechBubbles.at(guest).durationTicks, 120u);
    test::talkAt(game, "start", {"start#1", "start#2"}, 1);
    game.followOthersTalk();
    EXPECT_EQ(game.presentation.speechBubbles.at(guest).durationTicks, 150u);
    test::talkAt(game, "start", {"start#1", "start#2", "start#3"}, 1);
    game.followOthersTalk();
    EXPECT_EQ(game.presentation.speechBubbles.at(guest).startTick, 1000u);
    EXPECT_EQ(game.presentation.speechBubbles.at(mara).startTick, 1045u);
    EXPECT_EQ(game.talkFeed.watchTranscript[game.talkFeed.watchTranscript.size() - 2],
              (WatchLine{"P2", std::string(30, 'c')}));

    // A narration node gives no bubble and no line for the character.
    game.presentation.speechBubbles.clear();
    const std::size_t before = game.talkFeed.watchTranscript.size();
    test::talkAt(game, "mid", {"start#1", "start#2", "start#3", "start#0"}, 1);
    game.followOthersTalk();
    EXPECT_EQ(game.presentation.speechBubbles.count(mara), 0u);
    EXPECT_EQ(game.talkFeed.watchTranscript.size(), before + 1);  // only the reply

    for (int i = 0; i < 20; ++i) game.addWatchLine("P2", std::to_string(i));
    EXPECT_EQ(game.talkFeed.watchTranscript.size(), 12u);
    EXPECT_EQ(game.talkFeed.watchTranscript.front().text, "8");
}

TEST(TalkFeed, CleanCaptureSilencesBoth) {
    Game game = test::makeTalkGame(2);
    game.capture.cleanCapture = true;
    test::talkAt(game, "start", {}, 1);
    game.followOthersTalk();
    game.recordTalkHistory();
    EXPECT_TRUE(game.talkFeed.talkHistory.empty() && game.talkFeed.watchTranscript.empty() &&
                game.presentation.speechBubbles.empty());
    EXPECT_EQ(game.talkFeed.historyKey, "");
    EXPECT_EQ(game.talkFeed.watchKey, "");
}

}  // namespace
}  // namespace qm::game
