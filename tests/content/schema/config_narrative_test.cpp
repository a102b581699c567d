/*
 * Checks the story parts of the configuration: intro cards, cinematics, endings, rumours and
 * tutorial tips. The first test holds each field table against a written list of keys and kinds.
 * The others read small faulty texts through the whole configuration reader, then compare both the
 * diagnostics, in order, and the values left behind.
 */
#include "content/schema/config_narrative.h"

#include <gtest/gtest.h>

#include "config_test_support.h"

namespace qm {
namespace {

using test::Lines;
using test::readConfigText;

TEST(ConfigNarrative, TableOrderAndMemberKinds) {
    test::expectShape(kIntroCardFields,
                      {"/intro/0", "intro[0]", {"text:t", "image:d", "voice:d", "frames:i", "fps:i", "loop:b"}});
    test::expectShape(kCinematicFields, {"/cinematics/0", "cinematics[0]", {"id:d", "cards:a"}});
    // Intro and cinematic cards share one table, so a changed card key must be changed in both
    // lists. Here the card sits inside a cinematic, which proves that the longer path is built
    // correctly.
    test::expectShape(kIntroCardFields, {"/cinematics/0/cards/0", "cinematics[0].cards[0]",
                                         {"text:t", "image:d", "voice:d", "frames:i", "fps:i", "loop:b"}});
    test::expectShape(kEndingSlideFields, {"/ending/0", "ending[0]", {"text:t", "image:d", "when:o"}});
    test::expectShape(kRumourFields, {"/rumours/0", "rumours[0]", {"text:t", "when:o", "factions:a", "maps:a"}});
    test::expectShape(kTutorialTipFields,
                      {"/tutorial/0", "tutorial[0]", {"id:d", "text:t", "showOn:e", "doneOn:e"}});
}

TEST(ConfigNarrative, TipTriggersAreRefusedWithEveryName) {
    Config config;
    EXPECT_EQ(readConfigText(R"({"tutorial": [{"id": "a", "showOn": "Moved", "doneOn": 3}, {"showOn": "restrained"}]})",
                             config),
              (Lines{"error: config.json: tutorial[0].showOn: unknown value 'Moved' (allowed: start, moved, container, "
                     "item, map, talk, fight, fight_end, quest, papers, encounter, encounter_left, slept, restrained)",
                     "error: config.json: tutorial[0].doneOn: expected a string, got number"}));
    // Trigger names are matched by exact case, so "Moved" is refused although moved is allowed.
    // Both triggers then keep their defaults, Start and Moved, and the tip itself stays in the
    // list.
    EXPECT_EQ(config.tutorial.at(0), (TutorialTip{"a", "", TipTrigger::Start, TipTrigger::Moved}));
    EXPECT_EQ(config.tutorial.at(1).showOn, TipTrigger::Restrained);
    // The allowed names are listed in the order of the enumeration: start is 0 and restrained, the
    // fourteenth, is 13. A trigger added or moved before it breaks this check.
    EXPECT_EQ(static_cast<int>(TipTrigger::Restrained), 13);
}

TEST(ConfigNarrative, ConditionsHeldByValueRefuseNull) {
    Config config;
    EXPECT_EQ(readConfigText(R"({"ending": [{"text": "Home.", "when": null}],
                                 "rumours": [{"text": "Hm.", "when": null, "factions": ["rail", 4], "map": ["x"]}]})",
                             config),
              (Lines{"error: config.json: ending[0].when: expected an object, got null",
                     "error: config.json: rumours[0].when: expected an object, got null",
                     "error: config.json: rumours[0].factions[1]: expected an id string, got number",
                     "warning: config.json: rumours[0].map: unknown key, ignored (typo?)"}));
    // A null when is an error, not a way to leave the condition out; the member stays a default
    // Condition.
    EXPECT_EQ(config.ending.at(0), (EndingSlide{"Home.", "", Condition{}}));
    // The 4 in factions leaves "" in its place, while the misspelt map never reaches maps, which
    // stays empty.
    EXPECT_EQ(config.rumours.at(0), (Rumour{"Hm.", Condition{}, {"rail", ""}, {}}));
}

TEST(ConfigNarrative, CardsReportUnderTheirFullPath) {
    Config config;
    EXPECT_EQ(readConfigText(R"({"intro": [{"text": "x", "loop": 0, "fps": 2.5, "frames": 500}],
                                 "cinematics": [{"id": "a", "cards": [{}, {}, {"voice": 1}]}, {"id": "a", "cards": {}}]})",
                             config),
              (Lines{"error: config.json: intro[0].fps: expected an integer, got number",
                     "error: config.json: intro[0].loop: expected true or false, got number",
                     "error: config.json: cinematics[0].cards[2].voice: expected an id string, got number",
                     "error: config.json: cinematics[1].cards: expected an array, got object"}));
    // fps refuses 2.5 and keeps 6, and loop refuses 0 and keeps true, while 500 frames pass
    // because reading sets no upper limit here.
    EXPECT_EQ(config.intro.at(0), (IntroCard{"x", "", "", 500, 6, true}));
    ASSERT_EQ(config.cinematics.size(), 2u);
    EXPECT_EQ(config.cinematics[0].cards.size(), 3u);
    // The second cinematic repeats the id "a" and has an object for cards; it is still added, with
    // no cards.
    EXPECT_TRUE(config.cinematics[1].cards.empty());
}

}  // namespace
}  // namespace qm
