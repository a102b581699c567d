// Writes the sample adventure's two music loops as Ogg Vorbis: "staithe_theme" (the title, the intro, the
// survey map and the ending) and "fen_fight" (fights). Both are synthesised here note by note, so the
// files are a pure function of this program: plucked strings, a soft pad and a bass for the theme; drums, a
// driving bass and brass stabs for the fight. Each piece is rendered into a buffer exactly one loop long and
// notes that ring past its end wrap round to its start, so the game's rewind at the end of the file is not
// heard. Mono at 22050 Hz and the encoder's lowest quality keep the files small.
//
// Usage: qm-music [output folder, default assets/music]
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

// A fixed-seed generator for the strings' excitation and the drums: the same files on every run.
struct Lcg {
    uint32_t state;
    double next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / 8388608.0 - 1.0;
    }
};

double noteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

struct Track {
    std::vector<float> samples;
    void add(std::size_t at, double v) { samples[at % samples.size()] += static_cast<float>(v); }
};

// A plucked string (a delay line whose average slowly damps it).
void pluck(Track& track, double start, double seconds, int midi, double gain, Lcg& random) {
    const auto period = static_cast<std::size_t>(std::lround(kRate / noteHz(midi)));
    std::vector<double> line(period);
    for (double& v : line) v = random.next();
    const auto begin = static_cast<std::size_t>(start * kRate);
    const auto length = static_cast<std::size_t>(seconds * kRate);
    for (std::size_t n = 0; n < length; ++n) {
        const std::size_t i = n % period;
        const double out = line[i];
        line[i] = 0.497 * (line[i] + line[(i + 1) % period]);
        const double release = std::min(1.0, static_cast<double>(length - n) / (0.05 * kRate));
        track.add(begin + n, gain * out * release);
    }
}

// A tone of a few harmonics under an attack-release envelope; `decay` > 0 lets it die away.
void tone(Track& track, double start, double seconds, int midi, double gain, const std::vector<double>& harmonics,
          double attack, double release, double decay = 0.0, double detune = 0.0) {
    const double f = noteHz(midi) * (1.0 + detune);
    const auto begin = static_cast<std::size_t>(start * kRate);
    const auto length = static_cast<std::size_t>(seconds * kRate);
    for (std::size_t n = 0; n < length; ++n) {
        const double t = static_cast<double>(n) / kRate;
        double v = 0.0;
        for (std::size_t k = 0; k < harmonics.size(); ++k) v += harmonics[k] * std::sin(2 * kPi * f * (k + 1) * t);
        double level = std::min(1.0, t / attack) * std::min(1.0, (seconds - t) / release);
        if (decay > 0) level *= std::exp(-t / decay);
        track.add(begin + n, gain * v * level);
    }
}

void kick(Track& track, double start, double gain) {
    const auto begin = static_cast<std::size_t>(start * kRate);
    double phase = 0.0;
    for (int n = 0; n < kRate / 4; ++n) {
        const double t = static_cast<double>(n) / kRate;
        phase += 2 * kPi * (45.0 + 90.0 * std::exp(-t / 0.03)) / kRate;
        track.add(begin + static_cast<std::size_t>(n), gain * std::sin(phase) * std::exp(-t / 0.09));
    }
}

// Noise under a quick decay; `smooth` (0..1) darkens it.
void hit(Track& track, double start, double seconds, double decay, double smooth, double gain, Lcg& random) {
    const auto begin = static_cast<std::size_t>(start * kRate);
    double last = 0.0;
    double previous = 0.0;
    for (int n = 0; n < static_cast<int>(seconds * kRate); ++n) {
        const double t = static_cast<double>(n) / kRate;
        last = last * smooth + random.next() * (1.0 - smooth);
        const double v = smooth < 0.1 ? last - previous : last;  // bright hits lose their low end
        previous = last;
        track.add(begin + static_cast<std::size_t>(n), gain * v * std::exp(-t / decay));
    }
}

// The theme: 8 bars of 4/4 at 88 beats a minute in D dorian.
std::vector<float> staitheTheme() {
    constexpr double beat = 60.0 / 88.0;
    Track track{std::vector<float>(static_cast<std::size_t>(32 * beat * kRate))};
    Lcg random{0x5EEDu};
    // Root, third, fifth (MIDI) of each bar's chord: Dm Am C G Dm F C Am.
    const int chords[8][3] = {{50, 53, 57}, {45, 48, 52}, {48, 52, 55}, {43, 47, 50},
                              {50, 53, 57}, {41, 45, 48}, {48, 52, 55}, {45, 48, 52}};
    for (int bar = 0; bar < 8; ++bar) {
        const double at = bar * 4 * beat;
        for (int i = 0; i < 3; ++i)
            tone(track, at, 4 * beat + 0.4, chords[bar][i] + 12, 0.05, {1.0, 0.3, 0.12}, 0.6, 0.8, 0.0,
                 i == 1 ? 0.002 : -0.001);
        tone(track, at, 2 * beat, chords[bar][0] - 12, 0.22, {1.0, 0.45, 0.1}, 0.01, 0.2, 0.9);
        tone(track, at + 2 * beat, 2 * beat, chords[bar][0] - 12 + 7, 0.16, {1.0, 0.45, 0.1}, 0.01, 0.2, 0.9);
        // Broken chord on the strings, eighths.
        const int pattern[8] = {0, 1, 2, 1, 0, 2, 1, 2};
        for (int e = 0; e < 8; ++e) pluck(track, at + e * beat / 2, 1.4, chords[bar][pattern[e]] + 12, 0.13, random);
    }
    // The tune over it: {beat, length in beats, MIDI note}.
    const double melody[][3] = {
        {0, 1.5, 74},  {1.5, 0.5, 76}, {2, 1, 77},     {3, 1, 76},     {4, 2, 72},    {6, 1, 74},   {7, 1, 76},
        {8, 3, 79},    {11, 1, 77},    {12, 1.5, 76},  {13.5, 0.5, 74}, {14, 2, 74},  {16, 1.5, 77}, {17.5, 0.5, 79},
        {18, 1, 81},   {19, 1, 79},    {20, 2, 77},    {22, 1, 76},    {23, 1, 72},   {24, 2, 76},  {26, 1, 74},
        {27, 1, 72},   {28, 4, 69}};
    for (const auto& m : melody)
        tone(track, m[0] * beat, m[1] * beat + 0.25, static_cast<int>(m[2]), 0.12, {1.0, 0.5, 0.25, 0.1}, 0.03,
             0.25, 1.6, 0.0);
    return track.samples;
}

// The fight: 8 bars of 4/4 at 132 beats a minute in A minor.
std::vector<float> fenFight() {
    constexpr double beat = 60.0 / 132.0;
    Track track{std::vector<float>(static_cast<std::size_t>(32 * beat * kRate))};
    Lcg random{0xF16u};
    const int roots[8] = {45, 45, 41, 43, 45, 45, 48, 44};  // A A F G A A C G#
    for (int bar = 0; bar < 8; ++bar) {
        const double at = bar * 4 * beat;
        for (int b = 0; b < 4; ++b) {
            if (b % 2 == 0 || (bar % 2 == 1 && b == 3)) kick(track, at + b * beat, 0.5);
            if (b % 2 == 1) hit(track, at + b * beat, 0.2, 0.05, 0.35, 0.3, random);
            for (int h = 0; h < 2; ++h) hit(track, at + (b + 0.5 * h) * beat, 0.05, 0.012, 0.0, 0.12, random);
        }
        // Driving bass in eighths, the octave on the offbeats.
        for (int e = 0; e < 8; ++e)
            tone(track, at + e * beat / 2, beat / 2, roots[bar] - 12 + (e % 2 ? 12 : 0), 0.2, {1.0, 0.6, 0.3, 0.15},
                 0.005, 0.03, 0.25);
        // Brass stabs on one and the and of two.
        for (const double s : {0.0, 1.5})
            for (const int interval : {0, 3, 7})
                tone(track, at + s * beat, 0.35 * beat + 0.1, roots[bar] + 12 + interval, 0.06,
                     {1.0, 0.7, 0.5, 0.35, 0.2}, 0.01, 0.08);
    }
    // A short call answered each half: {beat, length, MIDI}.
    const double call[][3] = {{8, 1, 76}, {9, 0.5, 77}, {9.5, 0.5, 76}, {10, 2, 72}, {24, 1, 76}, {25, 0.5, 79},
                              {25.5, 0.5, 77}, {26, 1, 76}, {27, 1, 71}};
    for (const auto& c : call)
        tone(track, c[0] * beat, c[1] * beat, static_cast<int>(c[2]), 0.1, {1.0, 0.6, 0.4, 0.2}, 0.02, 0.06);
    return track.samples;
}

void normalise(std::vector<float>& samples, float peak) {
    float top = 0.0f;
    for (float v : samples) top = std::max(top, std::fabs(v));
    if (top > 0.0f)
        for (float& v : samples) v *= peak / top;
}

bool writePages(std::FILE* file, ogg_stream_state& stream, bool flush) {
    ogg_page page;
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
        if (std::fwrite(page.header, 1, static_cast<std::size_t>(page.header_len), file) !=
                static_cast<std::size_t>(page.header_len) ||
            std::fwrite(page.body, 1, static_cast<std::size_t>(page.body_len), file) !=
                static_cast<std::size_t>(page.body_len))
            return false;
    }
    return true;
}

bool writeOgg(const std::string& path, const std::vector<float>& samples, int serial) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    vorbis_info info;
    vorbis_info_init(&info);
    bool ok = vorbis_encode_init_vbr(&info, 1, kRate, -0.1f) == 0;
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    if (ok) {
        vorbis_analysis_init(&dsp, &info);
        vorbis_block_init(&dsp, &block);
        ogg_stream_init(&stream, serial);  // a fixed serial keeps the bytes the same from run to run
        ogg_packet header, commentHeader, codeHeader;
        vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
        ogg_stream_packetin(&stream, &header);
        ogg_stream_packetin(&stream, &commentHeader);
        ogg_stream_packetin(&stream, &codeHeader);
        ok = writePages(file, stream, true);
        constexpr std::size_t kChunk = 1024;
        for (std::size_t at = 0; ok && at <= samples.size(); at += kChunk) {
            const std::size_t n = std::min(kChunk, samples.size() - at);
            if (n > 0) {
                float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
                for (std::size_t i = 0; i < n; ++i) buffer[0][i] = samples[at + i];
            }
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));  // 0 marks the end
            while (ok && vorbis_analysis_blockout(&dsp, &block) == 1) {
                vorbis_analysis(&block, nullptr);
                vorbis_bitrate_addblock(&block);
                ogg_packet packet;
                while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                    ogg_stream_packetin(&stream, &packet);
                    ok = writePages(file, stream, false);
                }
            }
            if (n == 0) break;
        }
        ok = ok && writePages(file, stream, true);
        ogg_stream_clear(&stream);
        vorbis_block_clear(&block);
        vorbis_dsp_clear(&dsp);
    }
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    ok = std::fclose(file) == 0 && ok;
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path folder = argc > 1 ? argv[1] : "assets/music";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    struct Piece {
        const char* id;
        std::vector<float> (*make)();
        int serial;
    };
    for (const Piece& piece : {Piece{"staithe_theme", staitheTheme, 1001}, Piece{"fen_fight", fenFight, 1002}}) {
        std::vector<float> samples = piece.make();
        normalise(samples, 0.85f);
        const std::string path = (folder / (std::string(piece.id) + ".ogg")).string();
        if (!writeOgg(path, samples, piece.serial)) {
            std::fprintf(stderr, "can't write %s\n", path.c_str());
            return 1;
        }
        std::printf("wrote %s (%.1f s)\n", path.c_str(), static_cast<double>(samples.size()) / kRate);
    }
    return 0;
}
