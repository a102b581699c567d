// Counts the frames a running game shows: loaded into it with LD_PRELOAD (scripts/live-frames does this),
// it stands in for every call that sends a frame to the window (a renderer's present, an update of the
// window surface or of some of its parts, and the GL driver's copy of part of the back buffer, which SDL
// hands out by name), passes each call on, and from QM_PRESENT_SKIP seconds after the first frame counts
// frames for QM_PRESENT_SPAN seconds. Then it writes one line to QM_PRESENT_LOG: the frames counted, the
// seconds they took, the process's CPU seconds over them, and the median time and the median CPU between
// frames (what a frame costs, whether or not the game rests after it), with the 95th percentile of the time
// between frames. A frame that went out one way and,
// refused there, another (a surface update that fails and then a present) counts once: a refused update
// counts none.
#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

double seconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double setting(const char* name, double fallback) {
    const char* v = std::getenv(name);
    return v != nullptr ? std::atof(v) : fallback;
}

struct Count {
    double first = -1.0;
    double from = 0.0;
    double cpuFrom = 0.0;
    bool counting = false;
    bool written = false;
    std::vector<double> presents;
    std::vector<double> cpus;
};
Count gCount;

template <typename Fn>
Fn next(const char* name) {
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

void frameShown() {
    Count& c = gCount;
    if (c.written) return;
    const double now = seconds(CLOCK_MONOTONIC);
    if (c.first < 0) c.first = now;
    static const double skip = setting("QM_PRESENT_SKIP", 5.0);
    static const double span = setting("QM_PRESENT_SPAN", 10.0);
    if (!c.counting) {
        if (now - c.first < skip) return;
        c.counting = true;
        c.from = now;
        c.cpuFrom = seconds(CLOCK_PROCESS_CPUTIME_ID);
        c.presents.push_back(now);
        c.cpus.push_back(c.cpuFrom);
        return;
    }
    c.presents.push_back(now);
    c.cpus.push_back(seconds(CLOCK_PROCESS_CPUTIME_ID));
    if (now - c.from < span) return;
    c.written = true;
    const double cpu = c.cpus.back() - c.cpuFrom;
    std::vector<double> gaps;
    std::vector<double> cpuGaps;
    for (std::size_t i = 1; i < c.presents.size(); ++i) {
        gaps.push_back(c.presents[i] - c.presents[i - 1]);
        cpuGaps.push_back(c.cpus[i] - c.cpus[i - 1]);
    }
    std::sort(gaps.begin(), gaps.end());
    std::sort(cpuGaps.begin(), cpuGaps.end());
    const double frames = static_cast<double>(gaps.size());
    const char* path = std::getenv("QM_PRESENT_LOG");
    FILE* out = path != nullptr ? std::fopen(path, "w") : stderr;
    if (out == nullptr) return;
    std::fprintf(out, "%zu frames in %.2f s: %.1f fps, %.2f ms a frame, median %.2f ms between presents (95th "
                      "percentile %.2f ms), %.2f ms of CPU a frame, median %.2f ms of CPU a frame\n",
                 gaps.size(), now - c.from, frames / (now - c.from), (now - c.from) / frames * 1e3,
                 gaps.empty() ? 0.0 : gaps[gaps.size() / 2] * 1e3,
                 gaps.empty() ? 0.0 : gaps[std::min(gaps.size() - 1, gaps.size() * 95 / 100)] * 1e3,
                 cpu / frames * 1e3,
                 cpuGaps.empty() ? 0.0 : cpuGaps[cpuGaps.size() / 2] * 1e3);
    if (out != stderr) std::fclose(out);
}

using CopySubBufferFn = void (*)(void*, unsigned long, int, int, int, int);
CopySubBufferFn gCopySubBuffer = nullptr;
// Drawing was handed to the driver since the last copy of part of the back buffer: a frame drawn again only
// where it changed goes out as several such copies, the first of which follows the frame's flush.
bool gFlushed = true;

void copySubBuffer(void* display, unsigned long drawable, int x, int y, int w, int h) {
    gCopySubBuffer(display, drawable, x, y, w, h);
    if (!gFlushed) return;
    gFlushed = false;
    frameShown();
}

}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    static const auto real = next<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
    real(renderer);
    frameShown();
}

extern "C" int SDL_UpdateWindowSurface(SDL_Window* window) {
    static const auto real = next<int (*)(SDL_Window*)>("SDL_UpdateWindowSurface");
    const int result = real(window);
    if (result == 0) frameShown();
    return result;
}

extern "C" int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
    static const auto real = next<int (*)(SDL_Window*, const SDL_Rect*, int)>("SDL_UpdateWindowSurfaceRects");
    const int result = real(window, rects, count);
    if (result == 0) frameShown();
    return result;
}

extern "C" int SDL_RenderFlush(SDL_Renderer* renderer) {
    static const auto real = next<int (*)(SDL_Renderer*)>("SDL_RenderFlush");
    gFlushed = true;
    return real(renderer);
}

extern "C" void* SDL_GL_GetProcAddress(const char* name) {
    static const auto real = next<void* (*)(const char*)>("SDL_GL_GetProcAddress");
    void* const found = real(name);
    if (found == nullptr || name == nullptr || std::strcmp(name, "glXCopySubBufferMESA") != 0) return found;
    gCopySubBuffer = reinterpret_cast<CopySubBufferFn>(found);
    return reinterpret_cast<void*>(&copySubBuffer);
}
