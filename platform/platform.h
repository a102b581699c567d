// The small operating-system layer over SDL2. Everything that asks the system about files, paths, time,
// windows and renderers goes through here, grouped by topic, so the rest of the program never depends on
// the SDL2 spelling of those calls (SDL2 returns 0 for success, hands out texts the caller frees, and
// lacks a few calls the program's design takes for granted).
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "content/utf8_path.h"

struct SDL_Window;
struct SDL_Renderer;

namespace qm::platform {

// ---- Files and paths ----

// The executable's folder, ending with a path separator; nothing when SDL cannot tell.
std::optional<std::string> basePath();

// The executable's folder as a path (from the UTF-8 base path); empty when SDL cannot tell.
std::filesystem::path exeFolder();

// The per-user folder for this maker and application, ending with a separator; SDL creates it. Nothing
// when the system gives none.
std::optional<std::string> prefPath(const std::string& org, const std::string& app);

// The first candidate folder that holds a regular file "config.json": each is tried as given (relative
// to the working folder) and then glued to the executable's folder. The candidates are trusted.
std::optional<std::string> findDataFolder(const std::vector<std::string>& candidates);

// A UTF-8 text as a path, and back, on every system alike: the names most of the program calls the content
// library's conversions by.
inline std::filesystem::path toPath(const std::string& utf8) { return utf8Path(utf8); }
inline std::string fromPath(const std::filesystem::path& path) { return utf8Text(path); }

// ---- Clock ----

// Milliseconds since SDL started, 64-bit (SDL2's plain tick count wraps after 49 days).
uint64_t ticksMs();
// Nanoseconds from the performance counter; only differences mean anything.
uint64_t ticksNs();
// The wall-clock date and time in the user's time zone; nothing when the system cannot tell. SDL2 has no
// calendar, so this comes from the standard library.
struct LocalTime {
    int32_t year = 0;
    int32_t month = 0;  // 1..12
    int32_t day = 0;    // 1..31
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;
};
std::optional<LocalTime> localTime();
// The current system time in microseconds since 1970 mixed with one value of the system's random device:
// a seed that differs from run to run.
uint64_t clockSeed();
// Blocks the calling thread for about that many nanoseconds (a little more, as the system rounds up).
void sleepNs(uint64_t ns);

// ---- Windows and renderers ----

// The renderer driver of that name, or SDL's own choice for an empty name; null with SDL's error set
// ("no renderer named <name>" for an unknown one).
SDL_Renderer* createRenderer(SDL_Window* window, const std::string& name);
void setVsync(SDL_Renderer* renderer, bool on);
// The refresh rate of the display that holds the window, in hertz; 0 when the system does not say.
int32_t refreshRateHz(SDL_Window* window);
// Desktop fullscreen on, or windowed.
void setFullscreen(SDL_Window* window, bool on);
// Pixels per window coordinate: 1 on X11 and the headless drivers, 2 on a doubled display.
float pixelDensity(SDL_Window* window);

struct Size {
    int32_t w = 0;
    int32_t h = 0;
};
// The usable area of the display that holds the window, in screen coordinates; nothing when it cannot be
// read.
std::optional<Size> usableBounds(SDL_Window* window);

// The window's size in pixels. SDL2's renderer output size is the current target's while a texture is the
// target, so everything that places the picture in the window asks here instead.
Size outputSize(SDL_Window* window);
// The output size of the renderer's window; a renderer without a window (drawing into a surface) reports
// its own output size.
Size outputSize(SDL_Renderer* renderer);

struct Point {
    float x = 0.0f;
    float y = 0.0f;
};
// A window position (mouse coordinates) in output pixels: the window as the target at scale 1, which is the
// renderer's state between frames.
Point windowToOutput(SDL_Window* window, float x, float y);

// ---- Images ----

// Writes 8-bit RGB rows as a PNG file. On failure SDL's error text says "couldn't write <path>".
bool writePng(const std::string& path, int32_t width, int32_t height, const uint8_t* rgb, int32_t pitch);

}  // namespace qm::platform
