// The audio engine over a mixer without a device: chunks are pulled by hand and the clock is the test's,
// so gains, fades, ducking and loop feeding are exact. One test opens the dummy driver.
#include <gtest/gtest.h>

#include <SDL.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstring>

#include "audio/audio.h"
#include "tests/render/canvas_fixture.h"

namespace {

// A 16-bit PCM WAV file of the given samples.
std::string makeWav(const std::vector<int16_t>& samples, int channels, int rate) {
    // The header is 44 bytes written field by field, and the samples follow as they lie in memory.
    // The integers go out in the machine's own byte order, which is the one RIFF wants on a
    // little-endian host.
    std::string out;
    auto u32 = [&](uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.append(reinterpret_cast<const char*>(&v), 2); };
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out += "RIFF";
    // The RIFF size counts the bytes after this field: 36 of header plus the data. Three mono
    // samples are 6 bytes of data, so 42 is written here and 6 in the data chunk.
    u32(36 + dataBytes);
    out += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(static_cast<uint16_t>(channels));
    u32(static_cast<uint32_t>(rate));
    // Bytes a second, then bytes a frame, both for 2-byte samples: mono at 48000 gives 96000 and
    // 2. They have to agree with the channels and rate above.
    u32(static_cast<uint32_t>(rate * channels * 2));
    u16(static_cast<uint16_t>(channels * 2));
    u16(16);
    out += "data";
    u32(dataBytes);
    out.append(reinterpret_cast<const char*>(samples.data()), dataBytes);
    return out;
}

// An Ogg Vorbis file of `frames` frames of a quiet tone.
std::string makeOgg(int channels, int rate, int frames) {
    // The encoder works as a chain: samples go into the analysis state, come out as blocks, then
    // as packets, and the stream gathers those into pages whose header and body are appended to
    // the string.
    vorbis_info vi;
    vorbis_info_init(&vi);
    EXPECT_EQ(vorbis_encode_init_vbr(&vi, channels, rate, 0.1f), 0);
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 7);
    std::string out;
    ogg_page page;
    // Without flush a page comes out once enough packets have gathered; with flush the waiting
    // packets are forced out even if the page is short.
    auto pages = [&](bool flush) {
        while (flush ? ogg_stream_flush(&os, &page) : ogg_stream_pageout(&os, &page)) {
            out.append(reinterpret_cast<const char*>(page.header), static_cast<std::size_t>(page.header_len));
            out.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
        }
    };
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    // Flushed so that the first audio packet starts on a page of its own, as the Vorbis mapping to
    // Ogg requires after the three header packets.
    pages(true);
    float** buffer = vorbis_analysis_buffer(&vd, frames);
    for (int c = 0; c < channels; ++c)
        for (int f = 0; f < frames; ++f) buffer[c][f] = 0.25f * std::sin(static_cast<float>(f) * 0.05f);
    vorbis_analysis_wrote(&vd, frames);
    // Writing zero frames marks the end of the input. Without it the encoder would hold back its
    // last blocks and the stream would have no end mark.
    vorbis_analysis_wrote(&vd, 0);
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
        vorbis_analysis(&vb, nullptr);
        vorbis_bitrate_addblock(&vb);
        ogg_packet packet;
        while (vorbis_bitrate_flushpacket(&vd, &packet)) {
            ogg_stream_packetin(&os, &packet);
            pages(false);
        }
    }
    pages(true);
    // The block and the analysis state refer to the info, so the info is cleared last.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

constexpr int16_t kLevel = 328;  // about 0.01 as a float sample
// The same level after conversion to float, where 32768 is full scale. It is small enough that
// sixteen copies add up to about 0.16, far from clipping.
constexpr float kFloatLevel = 328.0f / 32768.0f;

// Each test gets a new engine over files held in memory and a clock that stands still until the
// test moves it. Nothing is played by a device: sound leaves the streams when a test pulls it, so
// queue lengths can be compared byte for byte.
class AudioEngine : public ::testing::Test {
protected:
    void SetUp() override {
        assets = std::make_shared<qm::test::MemorySource>();
        assets->files["sounds/steady.wav"] = makeWav(std::vector<int16_t>(4800, kLevel), 1, 48000);  // 100 ms
        assets->files["sounds/blip.wav"] = makeWav({1000, 2000, 3000}, 1, 48000);  // 3 frames
        assets->files["sounds/long.wav"] = makeWav(std::vector<int16_t>(48000, kLevel), 1, 48000);
        assets->files["sounds/broken.wav"] = "RIFF....";
        assets->files["sounds/upper.WAV"] = makeWav({1}, 1, 48000);
        assets->files["music/theme.ogg"] = makeOgg(2, 44100, 44100);
        assets->files["music/other.ogg"] = makeOgg(2, 44100, 44100);
        assets->files["music/third.ogg"] = makeOgg(2, 44100, 44100);
        assets->files["music/short.ogg"] = makeOgg(2, 44100, 4410);
        assets->files["music/junk.ogg"] = "not an ogg";
        // The lambda captures the fixture, so assigning to `now` is how a test moves the engine's
        // time, in milliseconds.
        audio.clock = [this] { return now; };
        ASSERT_TRUE(audio.initWithoutDevice(assets, "sounds", "music"));
        // With every volume at 1, a pulled sample is just the file's level times the gain and pan
        // under test.
        audio.setVolumes(1, 1, 1, 1, 1);
    }
    // Two floats come back for a frame, so index 2f is the left sample of frame f and 2f + 1 the
    // right.
    std::vector<float> pull(int frames) {
        std::vector<float> out(static_cast<std::size_t>(frames) * 2);
        audio.pull(out.data(), frames);
        return out;
    }
    // The unit is bytes in the stream's input format: 8 a frame for effects, loops and ambience
    // (stereo float), 4 a frame for the 16-bit stereo music.
    std::size_t queued(qm::Audio::StreamId s) const { return audio.streams().queuedBytes(s); }

    std::shared_ptr<qm::test::MemorySource> assets;
    qm::Audio audio;
    uint64_t now = 1000;
};

TEST_F(AudioEngine, LoadsWavsInTheDeviceFormatAndNotesTheMusic) {
    EXPECT_EQ(audio.effectStreams.size(), 16u);
    ASSERT_EQ(audio.sounds.count("steady"), 1u);
    EXPECT_EQ(audio.sounds["steady"].size(), 4800u * 8);  // stereo float
    EXPECT_EQ(audio.sounds.count("broken"), 0u);
    EXPECT_EQ(audio.sounds.count("upper"), 0u);  // ".WAV" is not ".wav"
    EXPECT_EQ(audio.music.at("theme"), "music/theme.ogg");
    // All five .ogg files count, junk.ogg among them: the music table holds paths, and a file that
    // can't be decoded shows up when it is played.
    EXPECT_EQ(audio.music.size(), 5u);
}

TEST_F(AudioEngine, ASeventeenthEffectIsDroppedWhileSixteenPlay) {
    for (int i = 0; i < 17; ++i) audio.playEffect("steady", 1.0f, 0.0f);
    std::vector<float> mix = pull(1);
    // Sixteen equal sounds add up to 16 times the level; a seventeenth that got through would
    // raise the sum by another 0.01, well outside the tolerance.
    EXPECT_NEAR(mix[0], 16 * kFloatLevel, 1e-5);
    // With the one frame pulled above this makes 4800, the whole length of the sound, so the
    // streams are empty and free to take a new effect.
    pull(4799);  // all sixteen run out together
    for (const auto s : audio.effectStreams) EXPECT_EQ(queued(s), 0u);
    audio.playEffect("steady", 0.5f, 0.0f);
    EXPECT_NEAR(pull(1)[1], 0.5f * kFloatLevel, 1e-6);
    audio.playEffect("nothing", 1.0f, 0.0f);
    // The half-gain sound still has 4799 frames in the first stream, so the second is where
    // another effect would have gone. An unknown id queues nothing there.
    EXPECT_EQ(queued(audio.effectStreams[1]), 0u);
}

TEST_F(AudioEngine, PanningOnlyTouchesStereoAndPanZeroNeverCopies) {
    audio.playEffect("steady", 1.0f, 0.0f);
    // The scratch buffer holds the panned copy of a sound. It stays empty as long as sounds are
    // played with pan 0, which queues the loaded samples directly.
    EXPECT_TRUE(audio.scratch.empty());
    audio.playEffect("steady", 1.0f, 0.5f);
    EXPECT_FALSE(audio.scratch.empty());
    const std::vector<float> mix = pull(1);
    EXPECT_NEAR(mix[0], 1.5f * kFloatLevel, 1e-6);  // one whole, one halved on the left
    EXPECT_NEAR(mix[1], 2.0f * kFloatLevel, 1e-6);

    // Sets the engine's channel count and format by hand to try cases this setup doesn't have. The
    // engine no longer matches its streams afterwards, so nothing may be pulled after this point.
    // The bytes are taken by value, which leaves the input intact for comparison.
    auto panned = [&](int channels, qm::platform::SampleFormat format, std::vector<uint8_t> bytes, float pan) {
        audio.channels = channels;
        audio.format = format;
        audio.applyPan(bytes, pan);
        return bytes;
    };
    auto floats = [](std::vector<float> v) {
        std::vector<uint8_t> b(v.size() * 4);
        std::memcpy(b.data(), v.data(), b.size());
        return b;
    };
    auto shorts = [](std::vector<int16_t> v) {
        std::vector<uint8_t> b(v.size() * 2);
        std::memcpy(b.data(), v.data(), b.size());
        return b;
    };
    using qm::platform::SampleFormat;
    const auto stereo = floats({1.0f, 1.0f, -0.5f, 0.5f});
    // Anything but two channels comes back unchanged, whatever the pan.
    EXPECT_EQ(panned(1, SampleFormat::F32, stereo, 0.5f), stereo);
    EXPECT_EQ(panned(6, SampleFormat::F32, stereo, 0.5f), stereo);
    EXPECT_EQ(panned(2, SampleFormat::F32, stereo, 0.0f), stereo);
    // A pan to the right scales the left sample by 1 - pan and leaves the right one: -0.5 becomes
    // -0.25 while 0.5 stays.
    EXPECT_EQ(panned(2, SampleFormat::F32, stereo, 0.5f), floats({0.5f, 1.0f, -0.25f, 0.5f}));
    EXPECT_EQ(panned(2, SampleFormat::F32, stereo, -3.0f), floats({1.0f, 0.0f, -0.5f, 0.0f}));  // clamped to -1
    // 3 * 0.5 is 1.5 and becomes 1, and -1.5 becomes -1, so the cut is toward zero and not
    // downward.
    EXPECT_EQ(panned(2, SampleFormat::S16, shorts({3, 3, -3, 7}), 0.5f), shorts({1, 3, -1, 7}));  // toward zero
}

TEST_F(AudioEngine, ALoopShorterThanAChunkRepeatsByteByByte) {
    audio.setLoop(0, "blip", 1.0f, 0.0f);
    audio.update();
    const std::size_t chunk = 4800 * 8;
    // A single update fills the loop's stream to three chunks of 4800 frames, 115200 bytes,
    // although the sound itself is 24 bytes long.
    EXPECT_EQ(queued(audio.loops[0].stream), 3 * chunk);
    const std::vector<float> mix = pull(3 * 4800);
    const float blip[3] = {1000 / 32768.0f, 2000 / 32768.0f, 3000 / 32768.0f};
    // Frame f must be sample f % 3 of the sound. A gap or a repeated frame where two copies or two
    // chunks meet would shift all that follow.
    for (int f = 0; f < 3 * 4800; ++f) ASSERT_FLOAT_EQ(mix[static_cast<std::size_t>(f) * 2], blip[f % 3]) << f;
    // The position is the byte offset in the sound where the next refill goes on. Here 115200 is
    // 4800 whole passes of 24 bytes, so it is back at 0.
    EXPECT_EQ(audio.loops[0].position, (3 * chunk) % 24);

    audio.setLoop(0, "nothing", 1.0f, 0.0f);
    // An unknown id leaves the channel empty, and asking for a channel out of range gives an empty
    // one too.
    EXPECT_EQ(audio.loopChannel(0).id, "");
    EXPECT_EQ(audio.loopChannel(9).id, "");
    audio.setLoop(4, "blip", 1.0f, 0.0f);  // no such channel
}

TEST_F(AudioEngine, AmbienceStaysOneCopyAheadAndAnUnchangedIdIsIgnored) {
    audio.setAmbience("steady", 0.5f);
    const std::size_t length = audio.sounds["steady"].size();
    EXPECT_EQ(queued(audio.ambienceStream), length);
    EXPECT_NEAR(pull(1)[0], 0.5f * kFloatLevel, 1e-6);
    audio.update();  // still most of a copy queued: one more
    // One pulled frame leaves 38392 bytes, less than a whole copy, so the update adds 38400 and
    // 76792 are queued. The next update finds more than one copy waiting and adds nothing.
    EXPECT_EQ(queued(audio.ambienceStream), 2 * length - 8);
    audio.update();
    EXPECT_EQ(queued(audio.ambienceStream), 2 * length - 8);
    audio.setAmbience("steady", 1.0f);
    // The new gain is ignored along with the unchanged id, so 0.5 stays. An empty id is a change,
    // and it clears the stream.
    EXPECT_EQ(audio.ambienceGain, 0.5f);
    audio.setAmbience("", 1.0f);
    EXPECT_EQ(queued(audio.ambienceStream), 0u);
}

TEST_F(AudioEngine, AVoiceLineDucksTheMusicTo35PercentIn260Ms) {
    // Run at 1000 before the voice starts, so that the first step below covers 100 ms.
    audio.update();
    audio.playVoice("long");
    struct Step {
        uint64_t at;
        float duck;
    };
    // The duck falls by 0.0025 a millisecond: 100 ms take it from 1 to 0.75, and the 0.65 down to
    // 0.35 takes 260 ms. The last step shows that it stops there. Nothing is pulled, so the voice
    // stays queued throughout.
    for (const Step& s : {Step{1100, 0.75f}, Step{1200, 0.5f}, Step{1260, 0.35f}, Step{1400, 0.35f}}) {
        now = s.at;
        audio.update();
        EXPECT_NEAR(audio.duck, s.duck, 1e-5) << s.at;
    }
    audio.playVoice("");  // clears the voice stream
    // It rises at the same rate once the voice stream is empty: 0.35 + 0.25 is 0.6 at 1500, and
    // 160 ms later it is back at 1, where it stays.
    for (const Step& s : {Step{1500, 0.6f}, Step{1660, 1.0f}, Step{1700, 1.0f}}) {
        now = s.at;
        audio.update();
        EXPECT_NEAR(audio.duck, s.duck, 1e-5) << s.at;
    }
}

TEST_F(AudioEngine, MusicCrossfadesBetweenTheTwoDecks) {
    audio.playMusic("theme", 0.6f, 1.0f);
    EXPECT_EQ(audio.musicId, "theme");
    EXPECT_EQ(audio.activeDeckCount(), 1);
    ASSERT_NE(audio.decks[0].decoder, nullptr);
    // The fade runs from 1000 to 2000, so it is half way at 1500.
    EXPECT_FLOAT_EQ(audio.deckGainAt(0, 1500), 0.5f);

    now = 2000;  // deck 0 at full gain: the next music goes to deck 1
    audio.playMusic("other", 0.6f, 1.0f);
    EXPECT_NE(audio.decks[1].decoder, nullptr);
    EXPECT_EQ(audio.activeDeckCount(), 2);

    now = 2500;  // equal gains: deck 0 is reloaded, deck 1 fades from where it stands
    audio.playMusic("third", 0.6f, 1.0f);
    // The second fade began at 2000, so at 2500 both decks stand at 0.5. The reloaded deck starts
    // again from 0, while the other fades down from 0.5 and not from 1, which would be heard as a
    // jump.
    EXPECT_FLOAT_EQ(audio.deckGainAt(0, 2500), 0.0f);
    EXPECT_FLOAT_EQ(audio.decks[0].toGain, 1.0f);
    EXPECT_FLOAT_EQ(audio.decks[1].fromGain, 0.5f);
    EXPECT_FLOAT_EQ(audio.decks[1].toGain, 0.0f);

    now = 3500;
    audio.update();
    // The fade ended at 3500 with deck 1 at gain 0; the update then stops that deck and frees its
    // decoder.
    EXPECT_EQ(audio.activeDeckCount(), 1);
    EXPECT_EQ(audio.decks[1].decoder, nullptr);
}

TEST_F(AudioEngine, TheSameIdNeverRestartsAndUnknownIdsFadeOut) {
    audio.playMusic("theme", 0.6f, 0.0f);
    audio.stopDeck(0);  // as if it had faded out
    audio.playMusic("theme", 1.0f, 2.0f);
    // The id is compared with the last one asked for, not with what is sounding, so the stopped
    // deck isn't started again.
    EXPECT_EQ(audio.activeDeckCount(), 0);

    audio.playMusic("other", 0.6f, 0.0f);
    EXPECT_FLOAT_EQ(audio.deckGainAt(0, now), 1.0f);
    audio.playMusic("nothing", 0.6f, 2.0f);
    // The unknown id is remembered as the current one even though no deck plays it. The old music
    // fades over the 2 seconds asked for: 0.5 after one, stopped by the update after two.
    EXPECT_EQ(audio.musicId, "nothing");
    EXPECT_FLOAT_EQ(audio.deckGainAt(0, now + 1000), 0.5f);
    now += 2000;
    audio.update();
    EXPECT_EQ(audio.activeDeckCount(), 0);

    audio.playMusic("junk", 0.6f, 0.0f);  // not an Ogg file: the deck stays silent
    EXPECT_EQ(audio.activeDeckCount(), 0);
    // A file that doesn't open as Ogg Vorbis doesn't leave its bytes behind in the deck.
    EXPECT_TRUE(audio.decks[0].bytes.empty());
}

TEST_F(AudioEngine, WithAFadeOfZeroTheNewDeckIsFullAtOnceAndTheOldStops) {
    audio.playMusic("theme", 0.6f, 1.0f);
    now = 2000;
    audio.playMusic("other", 0.6f, 1.0f);  // on deck 1
    now = 3000;
    audio.update();  // deck 0 has faded out and stops
    ASSERT_EQ(audio.decks[0].decoder, nullptr);
    audio.playMusic("third", 0.6f, 0.0f);
    EXPECT_NE(audio.decks[0].decoder, nullptr);
    EXPECT_FLOAT_EQ(audio.deckGainAt(0, now), 1.0f);
    // The old deck is silent at once and stops in the update that the start of the new one runs.
    EXPECT_EQ(audio.decks[1].decoder, nullptr);
    EXPECT_EQ(audio.activeDeckCount(), 1);
}

TEST_F(AudioEngine, AnEndingOggFileRewindsWithinTheSameRefill) {
    audio.playMusic("short", 0.6f, 0.0f);
    // 4410 frames decode as 4096 + 314, then a rewind: eight turns give three whole passes.
    EXPECT_EQ(queued(audio.decks[0].stream), 3u * 4410 * 2 * 2);
    EXPECT_EQ(audio.decks[0].channels, 2);
}

TEST(AudioDevice, InitFailsWithoutADeviceOrSource) {
    qm::Audio noSource;
    EXPECT_FALSE(noSource.init(nullptr, "sounds", "music"));
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    qm::Audio noDevice;
    EXPECT_FALSE(noDevice.init(std::make_shared<qm::test::MemorySource>(), "sounds", "music"));
    EXPECT_FALSE(noDevice.isOpen());
    // On an engine that didn't open, these calls must simply return.
    noDevice.playEffect("x", 1, 0);
    noDevice.playMusic("x", 1, 1);
    noDevice.update();
    // The variable belongs to the whole process, so it is set to a driver that exists for whatever
    // runs next.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

TEST(AudioDevice, TheDummyDriverPullsTheMix) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto assets = std::make_shared<qm::test::MemorySource>();
    assets->files["sounds/long.wav"] = makeWav(std::vector<int16_t>(48000, kLevel), 1, 48000);
    qm::Audio audio;
    ASSERT_TRUE(audio.init(assets, "sounds", "music")) << SDL_GetError();
    EXPECT_NE(audio.device, 0u);
    EXPECT_EQ(audio.channels, 2);
    EXPECT_GT(audio.rate, 0);
    audio.playEffect("long", 1.0f, 0.0f);
    const std::size_t before = audio.streams().queuedBytes(audio.effectStreams[0]);
    EXPECT_GT(before, 0u);
    // The driver pulls from its own thread, so the test waits for the queue to shrink, for about a
    // second at most (100 times 10 ms), and stops at the first change.
    for (int i = 0; i < 100 && audio.streams().queuedBytes(audio.effectStreams[0]) == before; ++i) SDL_Delay(10);
    EXPECT_LT(audio.streams().queuedBytes(audio.effectStreams[0]), before);
}

}  // namespace
