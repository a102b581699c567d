// Mumbled voices. Every choice (clip, pitch, gap, mouth) is a hash of the line's key and the clip's number,
// so a line sounds the same each time it is shown; the clock only decides when the next clip is due.
#include "app/session/mumble.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "app/session/game.h"
#include "audio/audio.h"

namespace qm::game {

namespace {

// FNV-1a in 32 bits, with the multiplication wrapping as unsigned arithmetic does. The cast keeps
// bytes from 0x80 up positive, so the hash does not depend on whether char is signed.
uint32_t fnv1a32(std::string_view bytes) {
    uint32_t h = 0x811C9DC5u;
    for (const char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x01000193u;
    }
    return h;
}

// Each step can be undone, so two different inputs never give the same result. Zero stays zero.
uint32_t mix(uint32_t x) {
    x ^= x >> 15;
    x *= 0x2C1B3C6Du;
    x ^= x >> 12;
    x *= 0x297A2D39u;
    x ^= x >> 15;
    return x;
}

// Uses the low 16 bits; both 0 and 1 can come out.
double unit(uint32_t h) { return static_cast<double>(h & 0xFFFFu) / 65535.0; }

bool isVowel(unsigned char c) {
    switch (std::tolower(c)) {
    case 'a': case 'e': case 'i': case 'o': case 'u': case 'y': return true;
    default: return false;
    }
}

const MumbleVoice* voiceById(const std::vector<MumbleVoice>& voices, const std::string& id) {
    for (const MumbleVoice& voice : voices)
        if (voice.id == id) return &voice;
    return nullptr;
}

}  // namespace

// A rough split into byte offsets, not true syllables. A word starts one, and so does a vowel
// after a non-vowel once the current one has three letters: "banana split" gives 0, 3, 7, 10.
std::vector<uint64_t> syllableStarts(std::string_view text) {
    std::vector<uint64_t> starts;
    bool inWord = false;
    int32_t letters = 0;  // characters of the current syllable so far
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The later bytes of a UTF-8 character are skipped, so an accented letter counts once, by
        // its first byte, and does not break the word.
        if (b >= 0x80 && b <= 0xBF) continue;
        if (!(b >= 0xC0 || std::isalnum(b))) {
            inWord = false;
            continue;
        }
        if (!inWord) {
            inWord = true;
            starts.push_back(i);
            letters = 1;
        } else if (letters >= 3 && isVowel(b) && !isVowel(static_cast<unsigned char>(text[i - 1]))) {
            starts.push_back(i);
            letters = 1;
        } else {
            ++letters;
        }
    }
    return starts;
}

const MumbleVoice* findMumbleVoice(const Game& game, const NpcTemplate* npc) {
    const Config& config = game.content.config;
    if (config.mumbles.empty()) return nullptr;
    if (npc != nullptr && !npc->mumble.empty())
        if (const MumbleVoice* own = voiceById(config.mumbles, npc->mumble)) return own;
    if (!config.ordinaryMumbles.empty()) {
        // The hash gives one person the same voice every time. The choice also depends on the
        // list's length, so adding a voice can change who gets which.
        const std::string& id = config.ordinaryMumbles[fnv1a32(npc != nullptr ? npc->id : std::string()) %
                                                       config.ordinaryMumbles.size()];
        if (const MumbleVoice* ordinary = voiceById(config.mumbles, id)) return ordinary;
    }
    return &config.mumbles.front();
}

MumbleClip nextMumble(MumbleState& state, const std::string& lineKey, const std::string& text, uint64_t revealed,
                      bool revealing, const MumbleVoice& voice, int32_t paceSetting, uint64_t now) {
    // A new key starts the line afresh, and so does a clock that has gone back. A changed text
    // under the same key is not split again.
    if (state.lineKey == lineKey && now >= state.lastCallAt) {
        state.lastCallAt = now;
        if (!state.active) return {};
    } else {
        state.lineKey = lineKey;
        state.text = text;
        state.syllables = syllableStarts(text);
        state.nextSyllable = 0;
        state.nextClipAt = now;
        state.mouthStart = state.mouthWideEnd = state.mouthEnd = 0;
        state.lineHash = fnv1a32(lineKey);
        state.lastClipNumber = 0;
        state.clipCount = 0;
        // A line shown whole gets at most three clips; a line being revealed is paced by its text
        // instead.
        state.clipsLeft = revealing ? 0 : static_cast<int32_t>(std::min<std::size_t>(3, state.syllables.size()));
        state.active = !state.syllables.empty();
        state.lastCallAt = now;
        if (state.syllables.empty()) return {};
    }

    const std::size_t n = state.syllables.size();
    std::size_t syllable = 0;
    if (revealing) {
        const std::size_t i = state.nextSyllable;
        if (i >= n) return {};
        // The offsets are bytes, so revealed must be too. With starts 0, 3, 7, 10 and 8 bytes
        // shown, j is 3 and syllable 2 is voiced.
        std::size_t j = i;
        while (j < n && state.syllables[j] < revealed) ++j;
        if (j == i || now < state.nextClipAt) return {};
        state.nextSyllable = j;
        syllable = j - 1;  // syllables passed over at once are voiced as one
    } else {
        if (state.clipsLeft <= 0) {
            state.active = false;
            return {};
        }
        if (now < state.nextClipAt) return {};
        syllable = std::min<std::size_t>(static_cast<std::size_t>(state.clipCount), n - 1);
        --state.clipsLeft;
    }

    // The 1 added keeps the first clip from multiplying by zero. Each later choice mixes c with
    // its own constant, so they vary independently.
    const uint32_t c = mix((static_cast<uint32_t>(state.clipCount + 1) * 0x9E3779B1u) ^ state.lineHash);
    const int32_t count = std::max(voice.count, 1);
    const int32_t e = static_cast<int32_t>(mix(c ^ 0x538453D7u) % static_cast<uint32_t>(count));
    int32_t number = e + 1;
    // Avoids the same clip twice running by taking the next, and wraps: with 5 clips a repeated 5
    // becomes 1.
    if (voice.count >= 2 && number == state.lastClipNumber) number = e + 1 == voice.count ? 1 : e + 2;
    state.lastClipNumber = number;

    MumbleClip clip;
    clip.clip = voice.clips + "_" + std::to_string(number);
    const double r = unit(c) * 2.0 - 1.0;
    // Pitch 100 with spread 10 and r 0.5 gives 1.05; the lilt then sways it slowly from clip to
    // clip.
    double pitch = voice.pitch / 100.0 * (1.0 + r * voice.spread / 100.0) *
                   (1.0 + std::sin(state.clipCount * 0.9 + static_cast<double>(state.lineHash % 7)) * voice.lilt / 100.0);
    double volume = voice.volume / 100.0;

    // A syllable close before the end of a sentence takes its tune.
    const uint64_t at = state.syllables[syllable];
    const std::size_t mark = text.find_first_of("!.?", std::min<std::size_t>(at, text.size()));
    if (mark != std::string::npos) {
        int32_t between = 0;
        for (const uint64_t start : state.syllables)
            if (start > at && start < mark) ++between;
        // So the last two syllables before the mark take its tune.
        if (between <= 1) {
            if (text[mark] == '.') pitch *= 0.94;
            else if (text[mark] == '?') pitch *= 1.12;
            else {
                pitch *= 1.05;
                volume *= 1.15;
            }
        }
    }
    clip.pitch = static_cast<float>(std::clamp(pitch, 0.55, 1.9));
    clip.volume = static_cast<float>(volume);

    static constexpr double kPace[3] = {1.35, 1.0, 0.78};
    // In milliseconds: pace 100 at the middle setting gives 89 to 126.
    double gap = (0.85 + 0.35 * unit(mix(c ^ 0xCC623A9Bu))) * 10500.0 / std::max(voice.pace, 1) *
                 kPace[std::clamp(paceSetting, 0, 2)];
    if (voice.stumble > 100.0 * unit(mix(c ^ 0x08D12DFDu))) gap += 90.0 + 170.0 * unit(mix(c ^ 0x81AF14C1u));
    state.nextClipAt = now + static_cast<uint64_t>(gap);

    state.wideOpen = unit(mix(c ^ 0xBE1E0823u)) > 0.3;
    // The mouth closes before the next clip: a gap of 100 has it wide until 40 at most and shut at
    // 75.
    const double w = std::min(170.0, gap);
    state.mouthStart = now;
    state.mouthWideEnd = now + static_cast<uint64_t>(0.4 * w);
    state.mouthEnd = now + static_cast<uint64_t>(0.75 * w);
    ++state.clipCount;
    clip.valid = true;
    return clip;
}

int32_t MumbleState::mouthFrame(uint64_t now) const {
    if (now < mouthStart || now >= mouthEnd) return 0;
    return now < mouthWideEnd && wideOpen ? 2 : 1;
}

bool MumbleState::isSpeaking(uint64_t now) const { return now < mouthEnd || active; }

// The syllables are marked as used up and the key is kept, so the same line does not start again.
bool MumbleState::skipLine(uint64_t now) {
    const bool sounding = now < mouthEnd || active;
    active = false;
    clipsLeft = 0;
    nextSyllable = syllables.size();
    mouthStart = mouthWideEnd = mouthEnd = 0;
    return sounding;
}

// Unlike skipLine this leaves the line active, so one still being revealed speaks again at its
// next syllable.
bool MumbleState::cancel(uint64_t now) {
    const bool sounding = now < mouthEnd || (active && clipsLeft > 0);
    clipsLeft = 0;
    mouthStart = mouthWideEnd = mouthEnd = 0;
    return sounding;
}

void Game::cancelMumble() {
    // cancel comes first in the test, so the state is reset even when there is no audio.
    if (presentation.mumbleState.cancel(nowMs()) && audio != nullptr) audio->stopMumble();
}

}  // namespace qm::game
