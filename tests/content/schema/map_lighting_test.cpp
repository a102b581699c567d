/*
 * Feeds small JSON snippets to the fog, map light and story-dependent tint, music and ambience
 * readers, then checks both the returned message lines and the record left behind. Each readInto
 * call names a reader, the JSON text, the target and the path that starts the messages. Several
 * tests read into the same variable more than once, so the order of their calls matters: later
 * expectations show what happens to earlier contents.
 */
#include "content/schema/map_lighting.h"
#include "content/schema/map_lighting_fields.h"

#include <gtest/gtest.h>

#include "record_read_helper.h"

namespace qm {
namespace {

using test::Lines;
using test::readInto;
using Keys = std::vector<std::string_view>;

TEST(MapLightingTest, TablesKeepTheDocumentOrder) {
    EXPECT_EQ(readFieldKeys(kAmbientWhenFields), (Keys{"when", "ambient"}));
    EXPECT_EQ(readFieldKeys(kMapLightFields), (Keys{"pos", "light", "when"}));
    EXPECT_EQ(readFieldKeys(kFogFields), (Keys{"color", "density", "zones"}));
    EXPECT_EQ(readFieldKeys(kMusicWhenFields), (Keys{"when", "music"}));
    EXPECT_EQ(readFieldKeys(kAmbienceWhenFields), (Keys{"when", "ambience"}));
}

// The four reads share one variable. Null clears the preset fog, the number 1 leaves a present fog
// with defaults (density 90), and the last read must not keep sky.grey or 300 from the read before
// it.
TEST(FogTest, NullIsAbsentAndAnyOtherValueIsPresent) {
    std::optional<Fog> fog = Fog{"a.b", 10, {"z"}};
    EXPECT_EQ(readInto(readOptionalFog, "null", fog, "fog"), Lines{});
    EXPECT_FALSE(fog);
    EXPECT_EQ(readInto(readOptionalFog, "1", fog, "fog"), (Lines{"error: fog: expected an object, got number"}));
    ASSERT_TRUE(fog);
    EXPECT_EQ(*fog, (Fog{"", 90, {}}));
    EXPECT_EQ(readInto(readOptionalFog, R"({"color": "sky.grey", "density": 300, "zones": ["pier"]})", fog, "fog"),
              Lines{});
    EXPECT_EQ(*fog, (Fog{"sky.grey", 300, {"pier"}}));
    // The input puts density first, yet the color message comes first, because messages follow the
    // field table and not the document.
    EXPECT_EQ(readInto(readOptionalFog, R"({"density": 2.5, "color": 4})", fog, "fog"),
              (Lines{"error: fog.color: expected an id string, got number",
                     "error: fog.density: expected an integer, got number"}));
    EXPECT_EQ(*fog, (Fog{"", 90, {}}));
}

TEST(MapLightTest, DefaultsAndALightByValue) {
    std::vector<MapLight> lights;
    // A light is held by value here, so null is a type error and the entry falls back to LightDef
    // defaults; it can't mean absent as it does for an optional member.
    EXPECT_EQ(readInto(readMapLights, R"([{}, {"pos": {"x": 3, "y": 1}, "light": {"color": "a.b", "radius": 90},
        "when": {"var": "show"}}, {"light": null}])", lights, "lights"),
              (Lines{"error: lights[2].light: expected an object, got null"}));
    ASSERT_EQ(lights.size(), 3u);
    EXPECT_EQ(lights[0].pos, (TilePos{0, 0}));
    EXPECT_EQ(lights[0].light, (LightDef{"", 48, false, 0, 0, 50, 0, {}, 1200}));
    EXPECT_FALSE(lights[0].when);
    EXPECT_EQ(lights[1].light.radius, 90);
    EXPECT_EQ(lights[1].when->var, "show");
    EXPECT_EQ(lights[2].light, LightDef{});
}

TEST(ByStoryListsTest, ReadEntriesWithTheirConditionsByValue) {
    std::vector<AmbientWhen> tints;
    EXPECT_EQ(readInto(readAmbientWhenList, R"([{"ambient": "sky.night"}, {"when": {"var": "v"}, "ambient": 1}])",
                       tints, "ambientWhen"),
              (Lines{"error: ambientWhen[1].ambient: expected an id string, got number"}));
    EXPECT_EQ(tints[0].when, Condition{});
    EXPECT_EQ(tints[0].ambient, "sky.night");

    std::vector<MusicWhen> music;
    // Something other than an array gives one message for the whole list and adds no entries.
    EXPECT_EQ(readInto(readMusicWhenList, "{}", music, "musicWhen"),
              (Lines{"error: musicWhen: expected an array, got object"}));
    EXPECT_TRUE(music.empty());
    EXPECT_EQ(readInto(readMusicWhenList, R"([{"music": "storm", "loop": true}])", music, "musicWhen"),
              (Lines{"warning: musicWhen[0].loop: unknown key, ignored (typo?)"}));
    EXPECT_EQ(music[0].music, "storm");

    std::vector<AmbienceWhen> ambience;
    // The bad condition doesn't stop the entry: ambience comes later in the table and is still
    // read.
    EXPECT_EQ(readInto(readAmbienceWhenList, R"([{"when": null, "ambience": "rain"}])", ambience, "ambienceWhen"),
              (Lines{"error: ambienceWhen[0].when: expected an object, got null"}));
    EXPECT_EQ(ambience[0].ambience, "rain");
}

}  // namespace
}  // namespace qm
