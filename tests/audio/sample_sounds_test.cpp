// The sample adventure is heard: every sound slot, map ambience, squall and mumbling voice its content
// names is a file in its assets that the engine loads, and none of them is silence.
#include <gtest/gtest.h>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "content/content_db.h"
#include "content/directory_vfs.h"
#include "content/schema/config_audio_fields.h"

namespace qm {
namespace {

// The key must be longer than the ending itself, so "xMusic" is a music slot and "Music" alone is
// not.
bool isMusicSlot(std::string_view key) { return key.size() > 5 && key.substr(key.size() - 5) == "Music"; }

// The highest sample by absolute value. The bytes are copied out because a byte vector isn't a
// float array; an empty sound gives 0 and so counts as silent.
float loudestOf(const std::vector<uint8_t>& floatSamples) {
    float top = 0.0f;
    for (std::size_t i = 0; i + 4 <= floatSamples.size(); i += 4) {
        float v = 0.0f;
        std::memcpy(&v, floatSamples.data() + i, 4);
        top = std::max(top, std::fabs(v));
    }
    return top;
}

// The content and the engine with its decoded sounds are loaded once and shared by the tests of
// the suite, which only read them. The raw pointers own both objects until the suite is torn down.
struct SampleSounds : ::testing::Test {
    static void SetUpTestSuite() {
        platform::DirectoryVfs data(QM_SOURCE_DIR "/game-data");
        loaded = new LoadedContent(loadContent(data));
        audio = new Audio();
        ASSERT_TRUE(audio->initWithoutDevice(std::make_shared<platform::DirectoryVfs>(QM_SOURCE_DIR "/assets"),
                                             "sounds", "music"));
    }
    static void TearDownTestSuite() {
        delete audio;
        delete loaded;
    }

    // A one-shot or loop: loaded (so decoded and converted) and not silent.
    static void expectEffect(const std::string& where, const std::string& id) {
        // Puts the slot and its id into any failure below. The ASSERTs leave this helper alone,
        // not the test, so one missing file doesn't hide the next.
        SCOPED_TRACE(where + " = " + id);
        ASSERT_FALSE(id.empty());
        const auto found = audio->sounds.find(id);
        ASSERT_NE(found, audio->sounds.end()) << "assets/sounds/" << id << ".wav is missing or does not decode";
        EXPECT_GT(loudestOf(found->second), 0.05f);
    }

    static LoadedContent* loaded;
    static Audio* audio;
};
LoadedContent* SampleSounds::loaded = nullptr;
Audio* SampleSounds::audio = nullptr;

TEST_F(SampleSounds, EverySlotNamesAFileThatPlays) {
    ASSERT_TRUE(loaded->diagnostics.empty());
    const SoundSlots& slots = loaded->content.config.sounds;
    std::vector<std::string> music;
    // Walks the same field table that describes the sound slots, reading each id through its
    // member pointer, so a slot added to the table is checked here without a change.
    kSoundSlotsFields.forEach([&](const auto& row) {
        const std::string& id = slots.*row.member;
        const std::string key(row.key);
        if (!isMusicSlot(key)) {
            expectEffect("sounds." + key, id);
            return;
        }
        EXPECT_FALSE(id.empty()) << "sounds." << key;
        // Several slots may share a piece, so each id is kept once and decoded once.
        if (std::find(music.begin(), music.end(), id) == music.end()) music.push_back(id);
    });
    // Two pieces, each a whole Ogg Vorbis loop of some seconds with sound in it.
    EXPECT_EQ(music.size(), 2u);
    for (const std::string& id : music) {
        SCOPED_TRACE("music " + id);
        const auto path = audio->music.find(id);
        ASSERT_NE(path, audio->music.end());
        // The engine's music table gives a path and not samples, so the file is read through the
        // engine's source and decoded here in full.
        const std::optional<std::string> bytes = audio->source->read(path->second);
        ASSERT_TRUE(bytes);
        int channels = 0;
        int rate = 0;
        short* decoded = nullptr;
        const int frames = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes->data()),
                                                    static_cast<int>(bytes->size()), &channels, &rate, &decoded);
        // The decoder returns the frames per channel, or a negative number when it fails; stopping
        // here also keeps the division by the rate below from running on a failed decode.
        ASSERT_GT(frames, 0);
        int loudest = 0;
        // The samples are interleaved, so there are frames * channels of them.
        for (int i = 0; i < frames * channels; ++i) loudest = std::max(loudest, std::abs(static_cast<int>(decoded[i])));
        // The decoder allocated the buffer with malloc, and the caller has to free it.
        std::free(decoded);
        const double seconds = static_cast<double>(frames) / rate;
        EXPECT_GT(seconds, 8.0);
        EXPECT_LT(seconds, 40.0);
        // 8000 of 32768 is about a quarter of full scale.
        EXPECT_GT(loudest, 8000);
    }
}

TEST_F(SampleSounds, EveryMapTheSquallAndEveryVoiceIsHeard) {
    for (const auto& [id, map] : loaded->content.maps) expectEffect("maps/" + id + " ambience", map.ambience);
    expectEffect("weather.sound", loaded->content.config.weather.sound);

    const Config& config = loaded->content.config;
    ASSERT_GE(config.mumbles.size(), 2u);
    // Clips are numbered from 1: a voice with clips "hm" and count 3 needs hm_1, hm_2 and hm_3.
    for (const MumbleVoice& voice : config.mumbles)
        for (int32_t n = 1; n <= voice.count; ++n)
            expectEffect("mumble " + voice.id, voice.clips + "_" + std::to_string(n));
    // These are ids of voices, not of files, so each must match one in the list just checked.
    for (const std::string& ordinary : config.ordinaryMumbles)
        EXPECT_TRUE(std::any_of(config.mumbles.begin(), config.mumbles.end(),
                                [&](const MumbleVoice& v) { return v.id == ordinary; }))
            << ordinary;
}

}  // namespace
}  // namespace qm
