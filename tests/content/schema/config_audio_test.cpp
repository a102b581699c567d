/*
 * Checks the tables for sound slots and mumble voices, then reads a small config to show how
 * defaults fill what is not given. Slots form one fixed record, so a misspelt key is a stray key,
 * while voices form a list whose elements start from their own defaults.
 */
#include "content/schema/config_audio.h"

#include <gtest/gtest.h>

#include "config_test_support.h"

namespace qm {
namespace {

using test::Lines;

TEST(ConfigAudio, TableOrderAndMemberKinds) {
    std::vector<std::string> slots;
    for (const char* key :
         {"hit", "miss", "death", "gore", "door", "container", "pickup", "quest", "step", "bossPhase", "hurt",
          "levelUp", "perk", "combatStart", "turn", "combatWon", "questDone", "uiOpen", "uiClose", "uiError", "talk",
          "water", "travel", "encounter", "rest", "restrain", "deliver", "downed", "titleAmbience", "surveyAmbience",
          "studio", "engine", "titleMusic", "introMusic", "surveyMusic", "combatMusic", "endingMusic", "choose",
          "crit", "stun", "empty", "locked", "unlock", "equip", "heal", "drink", "parched", "shipAlarm", "shipFire",
          "shipHit", "shipMiss", "shipWon"})
        slots.push_back(std::string(key) + ":d");
    // Guards the test's own list before the comparison, so a key lost from the loop shows up as a
    // wrong count.
    ASSERT_EQ(slots.size(), 52u);
    test::expectShape(kSoundSlotsFields, {"/sounds", "sounds", slots});
    test::expectShape(kMumbleVoiceFields, {"/mumbles/0", "mumbles[0]",
                                           {"id:d", "clips:d", "count:i", "pitch:i", "spread:i", "pace:i",
                                            "stumble:i", "lilt:i", "volume:i"}});
}

TEST(ConfigAudio, SlotsAndVoicesRead) {
    Config config;
    EXPECT_EQ(test::readConfigText(R"({"sounds": {"hit": "thud", "combatWon": "won", "hitt": "x"},
                                       "mumbles": ["x", {"id": "a", "clips": "m", "pitch": 300}, {"id": "a"}]})",
                                   config),
              (Lines{"warning: config.json: sounds.hitt: unknown key, ignored (typo?)",
                     "error: config.json: mumbles[0]: expected an object, got string"}));
    // The whole record is compared, so this also proves that the slots not mentioned stay at their
    // defaults and that hitt did not land in hit.
    SoundSlots expected;
    expected.hit = "thud";
    expected.combatWon = "won";
    EXPECT_EQ(config.sounds, expected);
    // The aggregate values follow the table order: id, clips, count, pitch, spread, pace, stumble,
    // lilt, volume. A voice thus starts with count 6 and pitch 100, and the given pitch of 300
    // replaces only the fourth value. The failed string still yields a default voice, and the
    // repeated id "a" is kept.
    EXPECT_EQ(config.mumbles, (std::vector<MumbleVoice>{{"", "", 6, 100, 6, 100, 10, 0, 100},
                                                        {"a", "m", 6, 300, 6, 100, 10, 0, 100},
                                                        {"a", "", 6, 100, 6, 100, 10, 0, 100}}));
}

}  // namespace
}  // namespace qm
