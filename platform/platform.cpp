/*
 * Wraps SDL2 and standard library calls so that most failures come back as an empty optional,
 * null, zero or false instead of an SDL code. The executable's folder is read in one place and
 * serves both the path conversion and the search for the data folder. The window functions turn on
 * the difference between window coordinates and pixels, which differ on a high-density display.
 * Nothing here keeps state of its own, though `createRenderer` sets SDL hints that outlast the
 * call.
 */
#include "platform/platform.h"

#include <SDL.h>
#include <stb_image_write.h>

#include <chrono>
#include <ctime>
#include <random>
#include <system_error>
#include <thread>

#include "content/directory_vfs.h"

namespace qm::platform {
namespace fs = std::filesystem;

namespace {

bool isRegularFile(const std::string& utf8) {
    std::error_code ec;
    // The error_code overload reports trouble instead of throwing, so a missing or unreadable path
    // simply counts as no file.
    return fs::is_regular_file(toPath(utf8), ec) && !ec;
}

bool holdsConfig(const std::string& folder) { return isRegularFile(DirectoryVfs(folder).resolve("config.json")); }

// SDL2 hands these texts to the caller, who frees them.
std::optional<std::string> takeSdlText(char* raw) {
    if (raw == nullptr) return std::nullopt;
    // Copied before SDL's buffer is freed.
    std::string text(raw);
    SDL_free(raw);
    return text;
}

}  // namespace

// ---- Files and paths ----

std::optional<std::string> basePath() { return takeSdlText(SDL_GetBasePath()); }

fs::path exeFolder() {
    const std::optional<std::string> base = basePath();
    return base ? toPath(*base) : fs::path();
}

std::optional<std::string> prefPath(const std::string& org, const std::string& app) {
    return takeSdlText(SDL_GetPrefPath(org.c_str(), app.c_str()));
}

std::optional<std::string> findDataFolder(const std::vector<std::string>& candidates) {
    const std::optional<std::string> exeFolder = basePath();
    // Both places are tried for one candidate before the next: for A and B the order is A, A
    // beside the executable, B, B beside the executable.
    for (const std::string& candidate : candidates) {
        if (holdsConfig(candidate)) return candidate;
        if (exeFolder) {
            // Plain joining works because SDL's base path ends with a separator.
            std::string besideExe = *exeFolder + candidate;
            if (holdsConfig(besideExe)) return besideExe;
        }
    }
    return std::nullopt;
}

// ---- Clock ----

uint64_t ticksMs() { return SDL_GetTicks64(); }

// Whole seconds and the rest are converted apart. At 10,000,000 counts a second, a counter of
// 25,000,003 gives 2 seconds plus 5,000,003 counts, so 2,000,000,000 + 500,000,300 nanoseconds.
uint64_t ticksNs() {
    const uint64_t c = SDL_GetPerformanceCounter();
    const uint64_t f = SDL_GetPerformanceFrequency();
    // Split so that neither product overflows 64 bits.
    return c / f * 1'000'000'000ULL + c % f * 1'000'000'000ULL / f;
}

std::optional<LocalTime> localTime() {
    const std::time_t now = std::time(nullptr);
    if (now == static_cast<std::time_t>(-1)) return std::nullopt;
    // Both calls below fill this local struct, not the static one shared by plain localtime. They
    // differ in argument order and in how they report failure: a nonzero code on Windows, null
    // elsewhere.
    std::tm parts{};
#ifdef _WIN32
    if (localtime_s(&parts, &now) != 0) return std::nullopt;
#else
    if (!localtime_r(&now, &parts)) return std::nullopt;
#endif
    // The C library counts years from 1900 and months from 0, so a tm_mon of 11 becomes 12.
    return LocalTime{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min,
                     parts.tm_sec};
}

uint64_t clockSeed() {
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    // The random value is an unsigned int, so where that has 32 bits the upper half of the seed
    // comes from the clock alone.
    return static_cast<uint64_t>(micros) ^ static_cast<uint64_t>(std::random_device{}());
}

void sleepNs(uint64_t ns) { std::this_thread::sleep_for(std::chrono::nanoseconds(ns)); }

// ---- Windows and renderers ----

SDL_Renderer* createRenderer(SDL_Window* window, const std::string& name) {
    // Without this hint SDL2 turns batching off for a driver chosen by index.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // The software renderer draws into the window's surface, which SDL2 on X11 backs with a GL texture by
    // default: on a machine without a graphics card that puts a software GL driver behind every present,
    // several times the cost of the frame itself. The plain surface shows the same pixels. (An environment
    // setting of the hint still wins.)
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    // With an empty name SDL follows the driver hint, so a hint naming the software renderer
    // counts as well. This has to be set before the renderer is created.
    if (name == "software" || (name.empty() && driver != nullptr && std::string(driver) == "software"))
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    int index = -1;
    if (!name.empty()) {
        // SDL reads -1 as a free choice, so an unknown name needs a mark of its own, or it would
        // quietly get some other driver.
        index = -2;
        for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
            SDL_RendererInfo info;
            if (SDL_GetRenderDriverInfo(i, &info) == 0 && name == info.name) index = i;
        }
        if (index == -2) {
            SDL_SetError("no renderer named %s", name.c_str());
            return nullptr;
        }
    }
    return SDL_CreateRenderer(window, index, 0);
}

void setVsync(SDL_Renderer* renderer, bool on) { SDL_RenderSetVSync(renderer, on ? 1 : 0); }

int32_t refreshRateHz(SDL_Window* window) {
    // A null window becomes display -1, which ends the function below before `mode`, still unset,
    // is read.
    const int display = window == nullptr ? -1 : SDL_GetWindowDisplayIndex(window);
    SDL_DisplayMode mode;
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate > 0 ? mode.refresh_rate : 0;
}

void setFullscreen(SDL_Window* window, bool on) {
    SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

float pixelDensity(SDL_Window* window) {
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GetWindowSizeInPixels(window, &pw, &ph);
    // Also reached when SDL could not give the size, since the zeros then remain; it keeps the
    // division below from dividing by zero. A window 1280 wide with 2560 pixels gives 2.
    if (w <= 0) return 1.0f;
    return static_cast<float>(pw) / static_cast<float>(w);
}

std::optional<Size> usableBounds(SDL_Window* window) {
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0) return std::nullopt;
    SDL_Rect rect;
    if (SDL_GetDisplayUsableBounds(display, &rect) != 0) return std::nullopt;
    return Size{rect.w, rect.h};
}

Size outputSize(SDL_Window* window) {
    Size size;
    if (window != nullptr) SDL_GetWindowSizeInPixels(window, &size.w, &size.h);
    return size;
}

Size outputSize(SDL_Renderer* renderer) {
    if (renderer == nullptr) return {};
    if (SDL_Window* window = SDL_RenderGetWindow(renderer)) return outputSize(window);
    Size size;
    // Reached only when the renderer has no window.
    SDL_GetRendererOutputSize(renderer, &size.w, &size.h);
    return size;
}

Point windowToOutput(SDL_Window* window, float x, float y) {
    int w = 0, h = 0, pw = 0, ph = 0;
    if (window != nullptr) {
        SDL_GetWindowSize(window, &w, &h);
        SDL_GetWindowSizeInPixels(window, &pw, &ph);
    }
    // Without a usable window size the position is returned unchanged.
    if (w <= 0 || h <= 0) return {x, y};
    // Each axis has its own factor: x = 100 in a window 800 wide with 1600 pixels becomes 200.
    return {x * static_cast<float>(pw) / static_cast<float>(w), y * static_cast<float>(ph) / static_cast<float>(h)};
}

// ---- Images ----

bool writePng(const std::string& path, int32_t width, int32_t height, const uint8_t* rgb, int32_t pitch) {
    // `pitch` is the distance between rows in bytes, so rows may be longer than width * 3. The PNG
    // writer returns 0 on failure and sets no SDL error, hence the text set below.
    if (stbi_write_png(path.c_str(), width, height, 3, rgb, pitch) != 0) return true;
    SDL_SetError("couldn't write %s", path.c_str());
    return false;
}

}  // namespace qm::platform
