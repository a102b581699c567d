/*
 * Decides whether a finished run ended as its options said it should. checkExpectations runs the
 * groups of checks in a fixed order and stops at the first that fails, so a failing run reports
 * one mismatch rather than a list. Within a group, an option left at its empty or negative default
 * is skipped. Most entries have the form key=value and go through splitEntry, then through a
 * number or point reader where one is needed. The FAIL macro logs the mismatch and leaves the
 * surrounding function with false, which travels up as the verdict.
 */
#include "app/run/expectations.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>

#include "app/session/app.h"
#include "app/session/game.h"
#include "app/session/options.h"
#include "content/shown_text.h"
#include "net/session.h"
#include "rules/conditions.h"
#include "sim/clock.h"
#include "sim/inventory.h"
#include "sim/reputation.h"
#include "sim/variables.h"

namespace qm {

namespace {

// One entry taken apart; either half may be empty, as in "=x" or "x=".
struct KeyValue {
    std::string key;
    std::string value;
};

// Cut at the first '='; nothing when there is none.
std::optional<KeyValue> splitEntry(const std::string& entry) {
    // Later signs stay in the value: "a=b=c" gives the key a and the value "b=c".
    const size_t eq = entry.find('=');
    if (eq == std::string::npos) return std::nullopt;
    return KeyValue{entry.substr(0, eq), entry.substr(eq + 1)};
}

// Case-sensitive, and an empty part is found in every text, so an expectation with an empty value
// holds as soon as there is a text to search.
bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The third argument is what a failure line shows in place of an empty list.
std::string joined(const std::vector<std::string>& items, const char* separator, const char* empty) {
    if (items.empty()) return empty;
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) out += (i ? separator : "") + items[i];
    return out;
}

// Keeps the labels and drops the done marks; the check for ticked steps reads the items themselves
// for that reason.
std::vector<std::string> stepTexts(const std::vector<QuestCheckItem>& steps) {
    std::vector<std::string> out;
    for (const QuestCheckItem& s : steps) out.push_back(s.label);
    return out;
}

// These words are what the expected screen is compared with, so changing one breaks the runs that
// name it. Screens without a word of their own share "other" and can't be told apart.
const char* screenWord(game::Screen screen) {
    switch (screen) {
        case game::Screen::Playing: return "world";
        case game::Screen::MainMenu: return "title";
        case game::Screen::CharacterCreation: return "background";
        case game::Screen::Intro: return "intro";
        default: return "other";
    }
}

const char* companionWord(PartyStatus status) {
    switch (status) {
        case PartyStatus::Active: return "active";
        case PartyStatus::Left: return "left";
        case PartyStatus::Dismissed: return "dismissed";
        case PartyStatus::Dead: return "dead";
    }
    // Reached by a status outside the four above; the empty word then matches only an entry with
    // nothing after its '='.
    return "";
}

// A player slot given 1-based on the command line.
std::optional<int32_t> playerNumber(const std::string& text) {
    // The number stays 1-based, and callers subtract 1 to get the slot id: "2" means slot 1, while
    // "0" and "-1" are turned down.
    const auto n = wholeInt32(text);
    if (!n || *n < 1) return std::nullopt;
    return n;
}

const Entity* entityOfSlot(const World& world, int32_t slotId) {
    // Checked before the cast to eight bits, which would wrap: player 257 is slot 256, and that
    // would become slot 0 and find the wrong player.
    if (slotId < 0 || slotId > 255) return nullptr;
    const Player* slot = world.findPlayer(static_cast<uint8_t>(slotId));
    return slot ? world.findEntity(slot->entity) : nullptr;
}

// The do-while makes the two steps a single statement, so it can follow an if or a for without
// braces. It returns from the function it's used in, which must therefore return bool. Arguments
// follow printf rules, so strings need c_str().
#define FAIL(...)              \
    do {                       \
        SDL_Log(__VA_ARGS__);  \
        return false;          \
    } while (0)

// An entry that cannot be read fails the run, with one line naming it.
}  // namespace

// Always false, so that a check can log and leave in one return statement. It stands outside the
// unnamed namespaces and so has external linkage, unlike the helpers around it.
bool badEntry(const char* option, const std::string& entry) {
    SDL_Log("bad %s %s", option, escapeControlBytes(entry).c_str());
    return false;
}

namespace {

// Steps of the verdict that read the run and the players' places: the guest in sync, where each player
// stands, the achievements, the quest markers, and the refusals the steps met.
bool checkRunAndPlaces(game::Game& game, const Options& o, const std::vector<bool>& refused) {
    const World& world = game.world;
    // Comes first, since a guest that has drifted from its host would make the other checks judge
    // a different game. Runs without a client session skip it.
    if (game.coop.clientSession && game.coop.clientSession->outOfSync) FAIL("out of sync with the host");

    for (const std::string& entry : o.expectPlayer) {
        const auto kv = splitEntry(entry);
        // A missing '=' leaves point and n empty too, so the one test below catches each kind of
        // unreadable entry. "2=5,7" asks for player 2, slot 1, at 5,7.
        const auto point = kv ? parsePoint(kv->value) : std::nullopt;
        const auto n = kv ? playerNumber(kv->key) : std::nullopt;
        if (!point || !n) return badEntry("--expect-player", entry);
        const Entity* e = entityOfSlot(world, *n - 1);
        if (!e || e->pos != *point) FAIL("expected player %d at %d,%d", *n, point->x, point->y);
    }
    // Fetched once, ahead of the loop, and compared by whole id, not by part of one.
    const std::vector<std::string> achievements = game.unlockedAchievementIds();
    for (const std::string& id : o.expectAchievement)
        if (std::find(achievements.begin(), achievements.end(), id) == achievements.end())
            FAIL("expected the achievement %s; earned: %zu", id.c_str(), achievements.size());
    const std::vector<std::string> markers = game.questMarkerKeys();
    for (const std::string& key : o.expectMarker)
        if (std::find(markers.begin(), markers.end(), key) == markers.end())
            FAIL("expected a quest marker on %s; they're on: %s", key.c_str(), joined(markers, ", ", "nothing").c_str());
    for (const std::string& key : o.expectNoMarker)
        if (std::find(markers.begin(), markers.end(), key) != markers.end())
            FAIL("expected no quest marker on %s, and there is one", key.c_str());
    for (size_t i = 0; i < o.expectRefused.size(); ++i)
        if (i >= refused.size() || !refused[i])
            FAIL("expected a command to be refused with: %s", o.expectRefused[i].c_str());
    return true;
}

// The objectives the session shows and what was heard: quest steps, hovers, the objective lines.
bool checkObjectives(game::Game& game, const Options& o) {
    // An entry without '=' isn't reported as unreadable here: nothing is found, and the failure
    // line shows the raw entry as both the key and the text.
    for (const std::string& entry : o.expectQuestStep) {
        const auto kv = splitEntry(entry);
        std::vector<std::string> steps;
        bool found = false;
        if (kv) {
            steps = stepTexts(game.objectiveSteps(kv->key));
            found = std::any_of(steps.begin(), steps.end(), [&](const std::string& s) { return contains(s, kv->value); });
        }
        if (!found)
            FAIL("expected %s to have a step saying: %s; its steps are: %s", kv ? kv->key.c_str() : entry.c_str(),
                 kv ? kv->value.c_str() : entry.c_str(), joined(steps, " | ", "none").c_str());
    }
    for (const std::string& entry : o.expectHover) {
        const auto kv = splitEntry(entry);
        // The hint is looked up by the key. An entry without '=' leaves it empty and fails below.
        const std::string hint = kv ? game.hintFor(kv->key) : "";
        if (!kv || !contains(hint, kv->value))
            FAIL("expected the hover over %s to say: %s; it says: %s", kv ? kv->key.c_str() : entry.c_str(),
                 kv ? kv->value.c_str() : "", hint.empty() ? "nothing" : hint.c_str());
    }
    // Unlike the quest steps above, these texts name no quest; they're looked for in the steps of
    // the first objective.
    if (!o.expectStep.empty()) {
        const std::vector<std::string> steps = stepTexts(game.firstObjectiveSteps());
        for (const std::string& text : o.expectStep)
            if (std::none_of(steps.begin(), steps.end(), [&](const std::string& s) { return contains(s, text); }))
                FAIL("expected a step saying: %s; the steps are: %s", text.c_str(), joined(steps, " | ", "none").c_str());
    }
    if (!o.expectAlso.empty()) {
        std::string line;
        // The other current objectives on this map, each after " | ".
        const std::string other = game.otherObjectivesHere();
        // The separator is part of the searched line, so an expected text may include it. With no
        // other objective the line stays empty.
        if (!other.empty()) line = " | " + other;
        for (const std::string& text : o.expectAlso) {
            // "-" asks for an empty line and is never searched for as text.
            const bool holds = text == "-" ? line.empty() : contains(line, text);
            if (!holds)
                FAIL("expected the line under the objective to say: %s; it says: %s", text.c_str(),
                     line.empty() ? "nothing" : line.c_str());
        }
    }
    if (!o.expectObjective.empty()) {
        const std::string objective = game.firstObjectiveText();
        for (const std::string& text : o.expectObjective)
            if (!contains(objective, text))
                FAIL("expected the objective to say: %s; it says: %s", text.c_str(),
                     objective.empty() ? "nothing" : objective.c_str());
    }
    // It's enough for one overheard line to contain the text; the order and number of lines don't
    // matter.
    for (const std::string& text : o.expectSaid)
        if (std::none_of(game.exchanges.overheard.begin(), game.exchanges.overheard.end(), [&](const std::string& s) { return contains(s, text); }))
            FAIL("expected somebody to say: %s; overheard: %s", text.c_str(), joined(game.exchanges.overheard, " | ", "nothing").c_str());
    return true;
}

// The conversation, the log, the map's objects, the tips, the papers, the replies and the barks.
bool checkTalkAndLog(game::Game& game, const Options& o) {
    const World& world = game.world;
    const ContentDB& content = game.content;
    if (!o.expectLine.empty()) {
        // Without a conversation the line is empty, so a non-empty expectation fails instead of
        // reading a conversation that isn't there.
        const std::string line = world.conversation ? world.conversationLine(content).text : "";
        if (!contains(line, o.expectLine)) FAIL("expected the line to say: %s; it says: %s", o.expectLine.c_str(), line.c_str());
    }
    if (!o.expectNode.empty() && (!world.conversation || world.conversation->node != o.expectNode))
        FAIL("expected the conversation at node %s, it's at %s", o.expectNode.c_str(),
             world.conversation ? world.conversation->node.c_str() : "(none)");
    for (const std::string& text : o.expectLog)
        if (std::none_of(game.messageLog.begin(), game.messageLog.end(), [&](const std::string& s) { return contains(s, text); }))
            FAIL("expected the log to say: %s", text.c_str());
    // The map is put together only when something is expected to be absent.
    if (!o.expectAbsent.empty()) {
        const ComposedMap composed = world.currentMap(content);
        const MapDoc* map = composed.get();
        for (const std::string& id : o.expectAbsent) {
            // Two places are searched, the map's placements and the live entities, and a match in
            // either fails. An entity can be in the world without a placement of that id, and the
            // other way round. With no map document the entities alone decide.
            const bool placed = map && std::any_of(map->objects.begin(), map->objects.end(),
                                                   [&](const ObjectPlacement& p) { return p.id == id; });
            const bool present = std::any_of(world.entities.begin(), world.entities.end(),
                                             [&](const Entity& e) { return e.instance == id; });
            if (placed || present) FAIL("expected %s not to be here", id.c_str());
        }
    }
    for (const std::string& id : o.expectTip)
        if (std::find(game.tips.tipsShown.begin(), game.tips.tipsShown.end(), id) == game.tips.tipsShown.end())
            FAIL("expected the tip %s to have come up; these did: %s", id.c_str(),
                 joined(game.tips.tipsShown, ", ", "none").c_str());
    for (const std::string& id : o.expectNoTip)
        if (std::find(game.tips.tipsShown.begin(), game.tips.tipsShown.end(), id) != game.tips.tipsShown.end())
            FAIL("expected the tip %s not to have come up", id.c_str());
    for (const std::string& text : o.expectNoLog)
        if (std::any_of(game.messageLog.begin(), game.messageLog.end(), [&](const std::string& s) { return contains(s, text); }))
            FAIL("expected the log not to say: %s", text.c_str());
    for (const std::string& text : o.expectPaper) {
        bool found = false;
        // Searches the lines of all days held in the world, not just the latest.
        for (const Papers& day : world.papers)
            for (const PapersLine& line : day.lines) found = found || contains(line.text, text);
        if (!found) FAIL("expected the papers to say: %s", text.c_str());
    }
    if (!o.expectReplyFirst.empty()) {
        std::string reply;
        if (world.conversation) {
            const DialogueDoc* dialogue = content.findDialogue(world.conversation->dialogue);
            const DialogueNode* node = dialogue ? dialogue->findNode(world.conversation->node) : nullptr;
            if (node) {
                const auto available = world.availableChoices(content);
                // The available choices are indexes into the node's full list. If 2 and 3 are
                // available, the first reply is choices[2], not choices[0]. An index past the end
                // leaves the reply empty.
                if (!available.empty() && static_cast<size_t>(available.front()) < node->choices.size())
                    reply = node->choices[static_cast<size_t>(available.front())].text;
            }
        }
        for (const std::string& text : o.expectReplyFirst)
            if (!contains(reply, text))
                FAIL("expected the first reply to say: %s; it says: %s", text.c_str(), reply.empty() ? "nothing" : reply.c_str());
    }
    if (!o.expectStepDone.empty()) {
        const auto steps = game.firstObjectiveSteps();
        // One step has to satisfy both halves: a ticked step with another label and an open step
        // with this one don't add up to a match.
        for (const std::string& text : o.expectStepDone)
            if (std::none_of(steps.begin(), steps.end(), [&](const QuestCheckItem& s) { return s.done && contains(s.label, text); }))
                FAIL("expected a ticked step saying: %s", text.c_str());
    }
    for (const std::string& entry : o.expectBark) {
        const auto kv = splitEntry(entry);
        // Gathers what was on offer as well as looking for the match, so that a failure can list
        // the lines.
        std::vector<std::string> lines;
        bool found = false;
        if (kv) {
            for (const Entity& e : world.entities) {
                // The search goes on after a match, so the barks of several entities with the same
                // instance name count together.
                if (e.instance != kv->key) continue;
                const auto npc = world.npcTemplateOf(content, e);
                if (!npc) continue;
                for (const std::string& line : world.currentBarks(content, *npc)) {
                    lines.push_back(line);
                    found = found || contains(line, kv->value);
                }
            }
        }
        if (!found)
            FAIL("expected %s to say: %s; they'd say: %s", kv ? kv->key.c_str() : entry.c_str(), kv ? kv->value.c_str() : "",
                 joined(lines, " | ", "nothing").c_str());
    }
    return true;
}

// The characters: what is worn, the task waiting for an answer, the screen, backgrounds and perks.
bool checkCharacters(game::Game& game, const Options& o) {
    const World& world = game.world;
    const ConditionContext context = world.conditionContext(game.content);
    for (const std::string& item : o.expectEquipped) {
        // Only the equipped field is set, so the rules' own evaluation decides what counts as
        // worn, in the same context the world gives its conditions.
        Condition worn;
        worn.equipped = item;
        if (!worn.evaluate(context)) FAIL("expected %s to be worn or in hand", item.c_str());
    }
    if (!o.expectConfirm.empty()) {
        // Empty when no question is waiting, which fails a non-empty expectation and shows as
        // "nothing".
        const std::string question = game.pendingTaskConfirm();
        for (const std::string& text : o.expectConfirm)
            if (!contains(question, text))
                FAIL("expected a job to ask: %s; it asks: %s", text.c_str(), question.empty() ? "nothing" : question.c_str());
    }
    if (!o.expectScreen.empty() && o.expectScreen != screenWord(game.screen))
        FAIL("expected the %s screen; it's %s", o.expectScreen.c_str(), screenWord(game.screen));
    for (const std::string& entry : o.expectBackground) {
        const auto kv = splitEntry(entry);
        const auto n = kv ? playerNumber(kv->key) : std::nullopt;
        // A number can only have come from a split entry, so kv is safe to read from here on.
        if (!n) FAIL("--expect-background wants n=id (player n, 1-based), got %s", entry.c_str());
        const Entity* e = entityOfSlot(world, *n - 1);
        // Tells a missing player or sheet from a different background, so the failure line can say
        // "nobody yet" without touching a null entity.
        const bool has = e && e->sheet;
        if (!has || e->sheet->background != kv->value)
            FAIL("expected player %d to be %s, is %s", *n, kv->value.c_str(), has ? e->sheet->background.c_str() : "nobody yet");
    }
    for (const std::string& entry : o.expectPerk) {
        const auto kv = splitEntry(entry);
        const auto n = kv ? playerNumber(kv->key) : std::nullopt;
        if (!n) return badEntry("--expect-perk", entry);
        const Entity* e = entityOfSlot(world, *n - 1);
        // A missing entity or sheet fails like a missing perk, and a rank of 1 is enough.
        if (!e || !e->sheet || e->sheet->perkRank(kv->value) < 1)
            FAIL("expected player %d to have the perk %s", *n, kv->value.c_str());
    }
    return true;
}

// The story and the world's records: the ending, the map, the game, the directory, variables, reputations
// and companions.
bool checkStoryAndRecords(game::Game& game, const Options& o) {
    const World& world = game.world;
    const ContentDB& content = game.content;
    // Negative means not asked. 0 is a real expectation: the ending has to come, with no slides.
    if (o.expectEnding >= 0) {
        // An ending that is pending but not yet on screen counts as well, so the run needn't wait
        // for the screen to change.
        const bool ending = game.screen == game::Screen::TheEnd || game.ending.endingPending;
        const int32_t slides = ending ? static_cast<int32_t>(game.ending.endingSlides.size()) : 0;
        if (!ending || slides != o.expectEnding)
            FAIL("expected the ending with %d slides, got %s %d", o.expectEnding, ending ? "the ending," : "no ending,", slides);
    }
    if (!o.expectMap.empty() && world.map != o.expectMap)
        FAIL("expected map %s, on %s", o.expectMap.c_str(), world.map.c_str());
    if (!o.expectGame.empty() && content.config.game.title != o.expectGame)
        FAIL("expected the game %s, running %s", o.expectGame.c_str(), content.config.game.title.c_str());
    // Negative means not asked, 1 means open, and other values mean shut.
    if (o.expectDirectory >= 0 && game.panels.directoryOpen != (o.expectDirectory == 1))
        FAIL("expected the directory %s", o.expectDirectory == 1 ? "open" : "shut");
    for (const std::string& entry : o.expectVar) {
        const auto kv = splitEntry(entry);
        const auto value = kv ? wholeInt32(kv->value) : std::nullopt;
        if (!value) return badEntry("--expect-var", entry);
        // Compared as a number, so what follows '=' has to be a whole 32-bit one; other text makes
        // the entry unreadable.
        const int32_t actual = variableValue(&world, content, kv->key);
        if (actual != *value) FAIL("expected %s, got %d", entry.c_str(), actual);
    }
    for (const std::string& entry : o.expectRep) {
        const auto kv = splitEntry(entry);
        const auto value = kv ? wholeInt32(kv->value) : std::nullopt;
        if (!value) return badEntry("--expect-rep", entry);
        const int32_t actual = reputationOf(&world, content, kv->key);
        if (actual != *value) FAIL("expected reputation %s, got %d", entry.c_str(), actual);
    }
    for (const std::string& entry : o.expectCompanion) {
        const auto kv = splitEntry(entry);
        if (!kv) return badEntry("--expect-companion", entry);
        // Stands when the party has no such member, so an entry ending in "=none" checks that
        // somebody never joined. If a name occurs twice, the later member decides.
        std::string actual = "none";
        for (const PartyMember& member : world.party)
            if (member.npc == kv->key) actual = companionWord(member.status);
        if (actual != kv->value) FAIL("expected companion %s, got %s", entry.c_str(), actual.c_str());
    }
    return true;
}

// What the local player carries and stands on, with the quests and decorations between; the place last.
bool checkLocalPlayer(game::Game& game, const Options& o, const Entity* me) {
    const World& world = game.world;
    for (const std::string& entry : o.expectItem) {
        const auto kv = splitEntry(entry);
        const auto value = kv ? wholeInt32(kv->value) : std::nullopt;
        if (!value) return badEntry("--expect-item", entry);
        // No inventory counts as carrying 0, so an entry ending in "=0" holds for an entity
        // without one.
        const int32_t actual = me->inventory ? countItem(me->inventory->items, kv->key) : 0;
        if (actual != *value) FAIL("expected %s, carrying %d", entry.c_str(), actual);
    }
    for (const std::string& entry : o.expectQuest) {
        const auto kv = splitEntry(entry);
        // Without '=' the whole entry serves as the quest name, just to have a stage to show; the
        // test below fails it regardless.
        const std::string stage = questStage(&world, kv ? kv->key : entry);
        if (!kv || stage != kv->value) FAIL("expected quest %s, at %s", entry.c_str(), stage.c_str());
    }
    if (o.expectDecor >= 0) {
        // Decorations on other maps stay in the same list, so they're filtered by the current map.
        const int32_t here = static_cast<int32_t>(std::count_if(world.decor.begin(), world.decor.end(),
                                                                [&](const Decoration& d) { return d.map == world.map; }));
        if (here != o.expectDecor) FAIL("expected %d decorations here, have %d", o.expectDecor, here);
    }
    if (o.expectParched >= 0) {
        // -1 stands for no sheet. As the expected value is 0 or more here, it can never match, so
        // a missing sheet fails even when 0 is expected.
        const int32_t parched = me->sheet ? me->sheet->parched : -1;
        if (parched != o.expectParched) FAIL("expected %d days parched, have %d", o.expectParched, parched);
    }
    if (o.expectWater >= 0) {
        // The same device for a missing inventory, which differs from the item check above: no
        // inventory isn't taken as 0 litres.
        const int32_t water = me->inventory ? me->inventory->water : -1;
        if (water != o.expectWater) FAIL("expected %d litres, have %d", o.expectWater, water);
    }
    if (o.expectPos && me->pos != *o.expectPos) {
        SDL_Log("expected player at %d,%d", o.expectPos->x, o.expectPos->y);
        return false;
    }
    return true;
}

}  // namespace

// The caller fills refused while the steps run, in the order of o.expectRefused.
bool checkExpectations(App& app, const Options& o, const std::vector<bool>& refused) {
    game::Game& game = *app.game;
    const World& world = game.world;
    // These four groups manage without a local entity, so they come before the lookup and can
    // report their mismatch even when there is none.
    if (!checkRunAndPlaces(game, o, refused) || !checkObjectives(game, o) || !checkTalkAndLog(game, o) ||
        !checkCharacters(game, o))
        return false;

    // localPlayer is already a slot id, so nothing is subtracted here, unlike the player numbers
    // from the command line.
    const Entity* me = entityOfSlot(world, game.coop.localPlayer);
    if (!me) return false;
    // Logged once the first four groups have passed, which puts the tick and the place ahead of a
    // failure from the last two.
    SDL_Log("tick %llu: player at %d,%d", static_cast<unsigned long long>(world.tick), me->pos.x, me->pos.y);

    return checkStoryAndRecords(game, o) && checkLocalPlayer(game, o, me);
}

#undef FAIL

}  // namespace qm
