// Mumbled voices: syllables, the hashed choice of clips, pitches and gaps, the typewriter's pace, and the
// choice of a speaker's voice.
#include <gtest/gtest.h>

#include "app/session/game.h"
#include "app/session/mumble.h"
#include "tests/app/app_test_support.h"

namespace qm::game {
namespace {

// With spread, lilt and stumble at zero nothing random is left in the pitch, which is why the
// tests below can expect exact values such as 1.12. Count is the size of the clip family: 2 allows
// v_1 and v_2.
MumbleVoice plainVoice(int32_t count = 6) {
    MumbleVoice v;
    v.id = "plain";
    v.clips = "v";
    v.count = count;
    v.spread = 0;
    v.lilt = 0;
    v.stumble = 0;
    return v;
}

// Every clip a line gives while the clock runs from 0 to `until` in steps of 5 ms.
std::vector<MumbleClip> run(MumbleState& state, const std::string& key, const std::string& text, bool revealing,
                            const MumbleVoice& voice, uint64_t until = 20000) {
    std::vector<MumbleClip> clips;
    for (uint64_t now = 0; now <= until; now += 5) {
        // While revealing, one byte appears every 40 ms, so at 100 ms two are out and a 12-byte
        // text is complete at 480 ms. The cap keeps the count inside the text for the rest of the
        // run. A line that isn't revealing is whole from the first call.
        const uint64_t revealed = revealing ? std::min<uint64_t>(text.size(), now / 40) : text.size();
        MumbleClip c = nextMumble(state, key, text, revealed, revealing, voice, 1, now);
        if (c.valid) clips.push_back(std::move(c));
    }
    return clips;
}

// Starts are byte offsets. In "strawberry" the a at 3, the e at 6 and the y at 9 each come three
// letters after the last start. In "banana" the a at 1 is too close to 0 and the a at 5 too close
// to 3. In the accented case "ok" is at byte 6, though only four characters precede it.
TEST(Mumble, SyllablesStartAtWordsAndAtVowelsAfterThreeCharacters) {
    const struct {
        const char* text;
        std::vector<uint64_t> starts;
    } cases[] = {
        {"banana", {0, 3}},
        {"a cat", {0, 2}},
        {"strawberry", {0, 3, 6, 9}},
        {"steak", {0}},                   // a vowel after a vowel starts nothing
        {"don't", {0, 4}},                // the apostrophe ends the word
        {"\xC3\xA9t\xC3\xA9 ok", {0, 6}},  // UTF-8 letters count once
        {"?! ...", {}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(syllableStarts(c.text), c.starts) << c.text;
}

TEST(Mumble, TheSameLineAlwaysSoundsTheSame) {
    // All three variations are switched on so that the key has something to act on. The comparison
    // with another key further down relies on this, as it looks only at the number of clips and
    // their pitches.
    const MumbleVoice voice = [] {
        MumbleVoice v = plainVoice();
        v.spread = 20;
        v.lilt = 20;
        v.stumble = 40;
        return v;
    }();
    const std::string text = "Well now, what brings you down to the staithe at this hour?";
    MumbleState a;
    MumbleState b;
    const std::vector<MumbleClip> first = run(a, "line-1", text, true, voice);
    const std::vector<MumbleClip> second = run(b, "line-1", text, true, voice);
    // Two empty runs would also be equal, so the line must first prove that it makes several
    // clips.
    ASSERT_GT(first.size(), 3u);
    // This has to be an ASSERT, since the loop indexes the second list by the length of the first.
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].clip, second[i].clip);
        EXPECT_EQ(first[i].pitch, second[i].pitch);
        EXPECT_EQ(first[i].volume, second[i].volume);
    }
    EXPECT_EQ(a.nextClipAt, b.nextClipAt);
    // Another key is another voice line.
    MumbleState c;
    const std::vector<MumbleClip> other = run(c, "line-2", text, true, voice);
    bool differs = other.size() != first.size();
    // When the sizes differ the loop doesn't start, which also keeps other[i] within its bounds.
    for (std::size_t i = 0; !differs && i < first.size(); ++i) differs = other[i].pitch != first[i].pitch;
    EXPECT_TRUE(differs);
}

TEST(Mumble, ClipNumbersStayInTheFamilyAndTwoNeverRepeat) {
    const std::string text = "one two three four five six seven eight nine ten eleven twelve";
    // Twenty keys give the hashed choice many chances to break the rule. A family of one has no
    // choice but to repeat v_1, so the ban on repeats is tested with two clips, where it amounts
    // to strict alternation.
    for (int key = 0; key < 20; ++key) {
        MumbleState single;
        for (const MumbleClip& c : run(single, std::to_string(key), text, true, plainVoice(1))) EXPECT_EQ(c.clip, "v_1");
        MumbleState pair;
        const std::vector<MumbleClip> clips = run(pair, std::to_string(key), text, true, plainVoice(2));
        ASSERT_FALSE(clips.empty());
        for (std::size_t i = 0; i < clips.size(); ++i) {
            EXPECT_TRUE(clips[i].clip == "v_1" || clips[i].clip == "v_2") << clips[i].clip;
            if (i > 0) {
                EXPECT_NE(clips[i].clip, clips[i - 1].clip) << "key " << key << " clip " << i;
            }
        }
    }
}

TEST(Mumble, AFastRevealVoicesOnlyTheLastSyllableAndTheQuestionLiftsIt) {
    const MumbleVoice voice = plainVoice();
    const std::string text = "ab ab ab? cd";  // syllables at 0, 3, 6 and 10
    MumbleState fast;
    // Nine bytes revealed at once cover the syllables at 0, 3 and 6. The first two are passed over
    // without a clip, and nextSyllable becomes 3, the index of the one at 10.
    const MumbleClip c = nextMumble(fast, "k", text, 9, true, voice, 1, 0);
    ASSERT_TRUE(c.valid);
    EXPECT_EQ(fast.nextSyllable, 3u);
    EXPECT_FLOAT_EQ(c.pitch, 1.12f);  // the third syllable, just before the '?'
    EXPECT_FALSE(nextMumble(fast, "k", text, 9, true, voice, 1, 100000).valid);  // nothing new revealed

    MumbleState slow;
    const MumbleClip first = nextMumble(slow, "k", text, 1, true, voice, 1, 0);
    ASSERT_TRUE(first.valid);
    EXPECT_FLOAT_EQ(first.pitch, 1.0f);  // two syllables stand between it and the '?'

    MumbleState told;
    // One syllable stands between this one and the full stop, and it is still lowered. Two were
    // too many for the question above, so a closing mark colours the last two syllables before it.
    EXPECT_FLOAT_EQ(nextMumble(told, "k", "it is.", 1, true, voice, 1, 0).pitch, 0.94f);
    MumbleState shouted;
    const MumbleClip loud = nextMumble(shouted, "k", "now!", 1, true, voice, 1, 0);
    EXPECT_FLOAT_EQ(loud.pitch, 1.05f);
    EXPECT_FLOAT_EQ(loud.volume, 1.15f);
}

TEST(Mumble, PaceSettingsOutsideTheRangeActAsTheNearestEnd) {
    const MumbleVoice voice = plainVoice();
    // Each call uses a fresh state, the same key and time 0, so nextClipAt is the gap itself and
    // only the pace can change it. The check inside is an EXPECT because ASSERT can't be used in a
    // function that returns a value.
    const auto gapFor = [&](int32_t pace) {
        MumbleState s;
        EXPECT_TRUE(nextMumble(s, "k", "hello there", 1, true, voice, pace, 0).valid);
        return s.nextClipAt;
    };
    EXPECT_EQ(gapFor(5), gapFor(2));
    EXPECT_EQ(gapFor(-1), gapFor(0));
    EXPECT_GT(gapFor(0), gapFor(1));
    EXPECT_GT(gapFor(1), gapFor(2));
}

TEST(Mumble, ALineShownWholeGetsAtMostThreeClipsThenFallsSilent) {
    const MumbleVoice voice = plainVoice();
    MumbleState state;
    // Five words offer more than three syllables, so the limit is what ends the run here and not
    // the text.
    EXPECT_EQ(run(state, "k", "one two three four five", false, voice).size(), 3u);
    EXPECT_FALSE(state.active);
    EXPECT_FALSE(state.isSpeaking(20000));
    MumbleState shortLine;
    EXPECT_EQ(run(shortLine, "k", "hey", false, voice).size(), 1u);

    MumbleState silent;
    EXPECT_TRUE(run(silent, "k", "?! ...", false, voice).empty());
    EXPECT_EQ(silent.mouthFrame(0), 0);
    EXPECT_FALSE(silent.isSpeaking(0));
}

TEST(Mumble, TheMouthMovesWithTheClipAndSkipOrCancelCloseIt) {
    const MumbleVoice voice = plainVoice();
    MumbleState state;
    ASSERT_TRUE(nextMumble(state, "k", "banana bread", 1, true, voice, 1, 1000).valid);
    // A clip opens the mouth to frame 2 or 1 depending on wideOpen, narrows to 1 by its last
    // millisecond and is shut at mouthEnd itself, so the end is exclusive.
    EXPECT_EQ(state.mouthFrame(1000), state.wideOpen ? 2 : 1);
    EXPECT_EQ(state.mouthFrame(state.mouthEnd - 1), 1);
    EXPECT_EQ(state.mouthFrame(state.mouthEnd), 0);

    // Cancelling keeps the line's place: later syllables still sound as the reveal reaches them.
    EXPECT_TRUE(state.cancel(1001));
    EXPECT_EQ(state.mouthFrame(1001), 0);
    // The result tells whether there was anything to stop, so a second cancel in a row gives
    // false.
    EXPECT_FALSE(state.cancel(1002));
    EXPECT_TRUE(nextMumble(state, "k", "banana bread", 12, true, voice, 1, 100000).valid);

    // Skipping voices the rest at once, silently.
    MumbleState skipped;
    ASSERT_TRUE(nextMumble(skipped, "k", "banana bread", 1, true, voice, 1, 0).valid);
    EXPECT_TRUE(skipped.skipLine(1));
    EXPECT_FALSE(skipped.skipLine(2));
    // All 12 bytes are revealed and the time is far past any gap, so only the skip can be keeping
    // this silent. The same call after a cancel gave a clip.
    EXPECT_FALSE(nextMumble(skipped, "k", "banana bread", 12, true, voice, 1, 100000).valid);
}

TEST(Mumble, ASpeakerHasItsOwnVoiceElseAnOrdinaryOneElseTheFirst) {
    Game game = test::makeGame();
    // A reference, so that the voices added below reach the game that findMumbleVoice reads.
    Config& config = game.content.config;
    NpcTemplate npc;
    npc.id = "ferryman";
    EXPECT_EQ(findMumbleVoice(game, &npc), nullptr);  // no voices at all

    for (const char* id : {"first", "gruff", "soft"}) {
        MumbleVoice v = plainVoice();
        v.id = id;
        config.mumbles.push_back(v);
    }
    npc.mumble = "gruff";
    EXPECT_EQ(findMumbleVoice(game, &npc)->id, "gruff");
    npc.mumble = "nobody";
    EXPECT_EQ(findMumbleVoice(game, &npc)->id, "first");
    // With a single ordinary voice the pick can only be "soft". The speaker still names "nobody",
    // so an unknown name falls through to this list before the first voice is tried.
    config.ordinaryMumbles = {"soft"};
    EXPECT_EQ(findMumbleVoice(game, &npc)->id, "soft");
    config.ordinaryMumbles = {"missing"};
    EXPECT_EQ(findMumbleVoice(game, &npc)->id, "first");
}

}  // namespace
}  // namespace qm::game
