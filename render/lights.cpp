// Lights and the day cycle: a light's pulse, flicker and colour at a moment, the tint of the time of day,
// and the glow a light paints over the world scene.
#include "render/lights.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/content_db.h"
#include "render/color.h"
#include "render/iso.h"
#include "render/widgets.h"
#include "render/world_scene.h"

namespace qm {

namespace {

// A repeatable scramble: the same window and seed give the same number, so flicker needs no stored
// state. The casts to unsigned make the products wrap instead of overflowing.
uint32_t flickerHash(int64_t window, int32_t seed) {
    uint32_t h = (static_cast<uint32_t>(window) * 0x9E3779B1u) ^ (static_cast<uint32_t>(seed) * 40503u);
    h ^= h >> 15;
    h *= 0x85EBCA77u;
    h ^= h >> 13;
    return h;
}

}  // namespace

// Depends only on its arguments, so a light looks the same whenever the same moment is drawn. The
// seed shifts the pulse and the colour cycle, so that lights with equal settings needn't run in
// step.
LightSample sampleLight(const LightDef& light, double seconds, int32_t seed) {
    LightSample sample;
    const double ms = seconds * 1000.0;
    float dip = 0.12f;
    if (light.pulseMs > 0) {
        // With a depth of 40 the intensity is 1 at phase 0 and 0.6 at phase 0.5. A negative seed
        // may give a negative phase, which the cosine takes just as well.
        const double phase = std::fmod(137.0 * seed + ms, light.pulseMs) / light.pulseMs;
        const double depth = std::clamp(light.pulseDepth, 0, 100);
        sample.intensity = static_cast<float>(
            1.0 - depth / 100.0 * (1.0 - (0.5 + 0.5 * std::cos(2.0 * std::numbers::pi * phase))));
        dip = 0.12f * sample.intensity;
    }
    if (light.flicker > 0) {
        const uint32_t p = static_cast<uint32_t>(std::min(light.flicker, 100));
        const auto window = static_cast<int64_t>(std::trunc(ms / 80.0));
        const uint32_t r = flickerHash(window, seed) % 1000u;
        // The previous 80 ms window is hashed again rather than remembered.
        const uint32_t before = flickerHash(window - 1, seed) % 1000u;
        // A flicker of 10 dips in 3% of windows, and in 12% of those right after such a dip, so
        // dips tend to cluster.
        if (r < 3 * p || (before < 3 * p && r < 12 * p)) sample.intensity = dip;
    }
    if (!light.colors.empty()) {
        const double hold = std::max(50, light.cycleMs);
        const double steps = std::trunc((311.0 * seed + ms) / hold);
        // A negative seed can make the count negative, which must not be cast to unsigned; it
        // counts as step 0.
        const uint64_t step = steps > 0.0 ? static_cast<uint64_t>(steps) : 0;
        // Index 0 is the light's own colour and i is colors[i - 1]. Two extra colours, a hold of
        // 500 and seed 0 give step 3 at 1600 ms, so index 0 again.
        sample.colorIndex = step % (1 + light.colors.size());
    }
    return sample;
}

}  // namespace qm

namespace qm::game {

// The keys must ascend by `at`, because the scan stops at the first one later than percent.
std::optional<DayTint> dayCycleTint(const ContentDB& content, double percent) {
    const auto& keys = content.config.dayCycle;
    if (keys.empty()) return std::nullopt;
    const DayCycleKey* prev = &keys.back();
    const DayCycleKey* next = nullptr;
    for (const DayCycleKey& key : keys) {
        if (key.at <= percent) {
            prev = &key;
        } else {
            next = &key;
            break;
        }
    }
    if (next == nullptr) next = &keys.front();
    double span = next->at - prev->at;
    // The day wraps at 100. With keys at 20 and 80, percent 5 lies between 80 and 20: span -60
    // becomes 40, d -75 becomes 25, and t is 0.625.
    if (span <= 0) span += 100;
    double t = 0;
    if (span > 0) {
        double d = percent - prev->at;
        if (d < 0) d += 100;
        t = std::clamp(d / span, 0.0, 1.0);
    }
    const Color a = paletteColor(content, prev->tint);
    const Color b = paletteColor(content, next->tint);
    const auto channel = [t](uint8_t from, uint8_t to) {
        // Adding a half before truncating rounds to the nearest: 100 to 200 at 0.625 gives 163.
        const double v = std::trunc(from + (to - from) * t + 0.5);
        return static_cast<uint32_t>(std::clamp(v, 0.0, 255.0));
    };
    DayTint out;
    out.tint.rgba = channel(a.r(), b.r()) | channel(a.g(), b.g()) << 8 | channel(a.b(), b.b()) << 16 | 0xFF000000u;
    out.lampLight = static_cast<int32_t>(std::trunc(prev->light + (next->light - prev->light) * t));
    return out;
}

void drawLightGlow(const SceneContext& context, const LightDef& light, TilePos tile) {
    const float r = static_cast<float>(light.radius);
    const Vec2 top = tileTop(tile);
    const float sx = top.x - context.camera.x;
    if (sx + r < 0.0f || sx - r > context.w) return;
    const float sy = top.y - context.camera.y;
    // The glow's centre is 16 pixels below the tile's top vertex, hence -16 and not 0.
    if (sy + r < -16.0f || sy - r > context.h) return;
    // Seeding from the tile keeps a light's rhythm the same from frame to frame while neighbours
    // differ: tile (3, 2) gives 47.
    const LightSample sample = sampleLight(light, context.scene.simSeconds, 13 * tile.y + 7 * tile.x);
    const std::string& reference =
        sample.colorIndex == 0 ? light.color : light.colors[static_cast<std::size_t>(sample.colorIndex - 1)];
    const Color colour = paletteColor(context.content, reference);
    // A light without a strength of its own follows the scene's lamp level.
    const int32_t strength = light.strength > 0 ? light.strength : std::clamp(context.scene.lampLight, 0, 255);
    const float alpha = std::clamp(static_cast<float>(strength) * sample.intensity, 0.0f, 255.0f);
    const auto a = static_cast<uint32_t>(alpha);
    if (a == 0) return;
    context.canvas.drawGlow({sx, sy + 16.0f}, r, 0.55f * r, withAlpha(colour, a),
                            light.additive);
}

}  // namespace qm::game
