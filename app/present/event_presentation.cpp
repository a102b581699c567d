// Event presentation: every event list of a step, a command, an effects run or a scripted step becomes what
// the player perceives besides the world itself: log lines, session-log lines, sounds, flashes, captions,
// the reader for long texts, banners, tips, the level-up notice, cinematics and the end screen, the lock
// minigame and the records the world drawing animates. Effects that only make sense to a watching player are
// skipped in scripted runs (with a note in SDL's log), so those runs stay deterministic.
#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "app/session/feedback.h"
#include "app/session/game.h"
#include "audio/audio.h"
#include "content/map_doc.h"
#include "render/widgets.h"
#include "rules/character_rules.h"
#include "sim/player_surroundings.h"
#include "sim/reputation.h"

namespace qm::game {

namespace {

// Both reader limits count bytes, so accented or other non-ASCII letters in UTF-8 weigh more than
// one each.
constexpr std::size_t kReaderNarrationBytes = 60;
constexpr std::size_t kReaderItemBytes = 40;
constexpr std::size_t kMaxBanners = 6;

// Packs alpha, blue, green and red from the highest byte to the lowest: opaque(150, 220, 120) is
// 0xFF78DC96. Each part must stay within 0 to 255 or it spills into its neighbour.
constexpr Color opaque(uint32_t r, uint32_t g, uint32_t b) { return Color{0xFF000000u | b << 16 | g << 8 | r}; }

// Changes just the letters a to z. Bytes of multi-byte UTF-8 characters fall outside that range
// and pass through untouched.
std::string upperAscii(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

std::string placedObjectName(const Game& game, const std::string& instance) {
    const ObjectTemplate* t = game.placedObjectTemplate(instance);
    return t != nullptr ? t->name : instance;
}

// Long narration, and the notes of quest items picked up, go to the reader rather than the log alone.
void readerPrePass(Game& game, const std::vector<SimEvent>& events) {
    // Works over the whole list at once, so that several long texts from one step end up in a
    // single document. Narrations come first, then the item notes.
    const World& world = game.world;
    // While any of these is running the reader is left alone. The return skips the item notes and
    // the heading update too, not just the narration.
    if (world.conversation || world.battle || world.shipBattle || world.table) return;
    if (!game.saveDir && !game.capture.frozenClock) return;
    std::string narration;
    bool mapChanged = false;
    for (const SimEvent& event : events) {
        if (const auto* n = std::get_if<ev::Narration>(&event)) {
            // Shorter texts stay in the log and don't open the reader.
            if (n->text.size() < kReaderNarrationBytes) continue;
            if (!narration.empty()) narration += "\n\n";
            narration += n->text;
        } else if (const auto* m = std::get_if<ev::MapChanged>(&event)) {
            mapChanged = true;
            const MapDoc* map = game.content.findMap(m->to);
            // The heading lives in the popups and outlasts this call, so narration arriving later
            // on the same map is still titled with the map's name. An unknown map clears it.
            game.popups.readerHeading = map != nullptr ? map->name : std::string();
        }
    }
    if (!narration.empty()) {
        // A document that is already open is extended, never replaced, so text the player hasn't
        // read yet isn't lost. The map's name goes in front just when this list changed the map
        // and the title doesn't already show it.
        if (game.popups.readerDoc) {
            if (mapChanged && !game.popups.readerHeading.empty() && game.popups.readerHeading != game.popups.readerDoc->title)
                game.popups.readerDoc->text += "\n\n" + game.popups.readerHeading + ": " + narration;
            else game.popups.readerDoc->text += "\n\n" + narration;
        } else {
            game.popups.readerDoc = ReaderDoc{game.popups.readerHeading.empty() ? std::string("Noted") : game.popups.readerHeading, narration};
        }
    }
    const Entity* me = localCharacter(game.world, game.coop.localPlayer);
    if (me == nullptr) return;
    for (const SimEvent& event : events) {
        const auto* moved = std::get_if<ev::ItemsMoved>(&event);
        // Every player's item moves are in the list; notes open for those of the local character.
        if (moved == nullptr || moved->entity != static_cast<int32_t>(me->id)) continue;
        // Other ways of gaining an item, such as buying it, don't open its note.
        if (moved->how != ItemMoveKind::PickedUp && moved->how != ItemMoveKind::Taken) continue;
        const ItemDef* item = game.content.findItem(moved->item);
        if (item == nullptr || item->category != ItemCategory::Quest || item->description.size() < kReaderItemBytes)
            continue;
        // By now the document may be the one the narration above has just opened, in which case
        // the note goes below it.
        if (game.popups.readerDoc) game.popups.readerDoc->text += "\n\n" + item->name + ": " + item->description;
        else game.popups.readerDoc = ReaderDoc{item->name, item->description};
    }
}

void addStandingBanner(Game& game, const std::string& name, int32_t before, int32_t after, std::string tail,
                       int32_t extraWeight) {
    // Widened before subtracting, because the distance between two 32-bit values may not fit in 32
    // bits.
    const int64_t d = int64_t{after} - before;
    Banner banner;
    // A gain needs its plus written out, a loss brings its own minus: from 10 to 4 the text ends
    // in "didn't like that. -6" and then the tail.
    banner.text = upperAscii(name) + (after >= before ? " liked that. +" : " didn't like that. ") + std::to_string(d) +
                  tail;
    banner.color = after >= before ? opaque(150, 220, 120) : opaque(235, 110, 85);
    // The weight is the size of the change in either direction. Capping it at a million before
    // adding the extra keeps the sum well inside 32 bits.
    banner.weight = static_cast<int32_t>(std::min<int64_t>(std::abs(d), 1'000'000)) + extraWeight;
    game.banners.push_back(std::move(banner));
}

void reputationBanner(Game& game, const ev::ReputationChanged& e) {
    // An event that changes nothing makes no banner, though it still gets its log line.
    if (e.before == e.after) return;
    const FactionDef* faction = game.content.findFaction(e.faction);
    const ReputationTier* from = reputationTier(game.content, e.before);
    const ReputationTier* to = reputationTier(game.content, e.after);
    std::string tail;
    // The tier is named when it differs from the former one, by comparing the pointers that
    // reputationTier returned.
    if (to != nullptr && to != from) tail += ". Now " + to->name;
    tail += ".";
    // The faction's description is added when the standing moves away from its starting value,
    // which is usually the first time the player hears of it.
    if (faction != nullptr && e.before == faction->startingReputation && !faction->description.empty())
        tail += " " + faction->description;
    // A missing tier at either end counts as a move. The bonus of 50 lifts small but important
    // changes: 5 points across a tier border weigh 55 and go ahead of 40 points within one tier.
    const bool tierMoved = from == nullptr || to == nullptr || from != to;
    addStandingBanner(game, faction != nullptr ? faction->name : e.faction, e.before, e.after, std::move(tail),
                      tierMoved ? 50 : 0);
}

void approvalBanner(Game& game, const ev::ApprovalChanged& e) {
    if (e.before == e.after) return;
    const NpcTemplate* npc = game.content.findNpc(e.npc);
    addStandingBanner(game, npc != nullptr ? npc->name : e.npc, e.before, e.after, ".", 0);
}

void startLockMinigame(Game& game, const ev::LockPickOffered& e) {
    const Entity* me = localCharacter(game.world, game.coop.localPlayer);
    // The lock opens for the character who tried it, on that player's own screen, and never over a
    // minigame already in progress.
    if (me == nullptr || e.entity != static_cast<int32_t>(me->id) || !me->sheet || game.popups.task.minigame) return;
    const StatDef* skill = findStatDef(game.content.stats.skills, e.skill);
    if (skill == nullptr) return;
    // Positive when the character is better than the lock asks, negative when worse: skill 40
    // against 55 gives -15.
    const int32_t modifier = effectiveSkill(game.content, *me->sheet, e.skill) - e.needed;
    game.popups.task.minigame.emplace(skill->minigame, "The lock (" + skill->name + " " + std::to_string(e.needed) + ")", modifier,
                          3, game.minigameSeed(), game.minigameWords(skill->minigame));
    game.popups.task.taskObject = e.object;
    // Marks the minigame as a lock, which keeps the TaskBegun branch in presentEvents from closing
    // it as if it were the object's task.
    game.popups.task.lockPick = true;
    // Negative means no choice is waiting; the same TaskBegun branch tests for it.
    game.popups.task.pendingChoice = -1;
    game.popups.task.leftButtonDown = false;
}

// A task that passes days or ends the day counts as sleep for the tip. A null object or one
// without a task does not.
bool taskSleeps(const ObjectTemplate* object) {
    return object != nullptr && object->task && (object->task->effects.passDays > 0 || object->task->effects.endDay);
}

}  // namespace

// Heavier banners are shown first and dropped last; shown ones keep their places ahead of the waiting ones.
void keepBannersInOrder(std::vector<Banner>& banners) {
    // Trims the list before sorting it. A shownAt of 0 marks a banner still waiting, and the
    // lightest of those goes first; with equal weights the strict comparison picks the earliest in
    // the list.
    while (banners.size() > kMaxBanners) {
        auto drop = banners.end();
        for (auto it = banners.begin(); it != banners.end(); ++it)
            if (it->shownAt == 0 && (drop == banners.end() || it->weight < drop->weight)) drop = it;
        // If every banner has already been shown, the front one is removed, so the loop always
        // makes progress.
        banners.erase(drop != banners.end() ? drop : banners.begin());
    }
    const auto waiting =
        std::stable_partition(banners.begin(), banners.end(), [](const Banner& b) { return b.shownAt != 0; });
    // Sorts just the waiting part. Being stable, it keeps equal weights in their order of arrival:
    // 5, 55, 5 becomes 55, 5, 5 with the two fives unswapped.
    std::stable_sort(waiting, banners.end(), [](const Banner& a, const Banner& b) { return a.weight > b.weight; });
}

// The namespace has to be spelled out, because inside the class the plain name finds this member
// and hides the free function.
MinigameWords Game::minigameWords(const std::string& kind) const { return game::minigameWords(content, kind); }

// The first three calls need the whole list; after them each event is handled in order: effects,
// its own branch, banners, session log, message log. The branches test different event types, so
// at most one runs per event.
void Game::presentEvents(const std::vector<SimEvent>& events) {
    countAchievementEvents(events);
    readerPrePass(*this, events);
    recordAnimations(*this, events);
    const uint64_t tick = world.tick;
    const Entity* me = localCharacter(world, coop.localPlayer);
    // Falls back to 0 when there is no local character, and isLocal below then rejects everything.
    const int32_t meId = me != nullptr ? static_cast<int32_t>(me->id) : 0;
    const auto isLocal = [&](int32_t entity) { return meId != 0 && entity == meId; };
    for (const SimEvent& event : events) {
        spawnEventEffects(event);
        showAttackEffects(event);
        // Starts empty for each event; a branch that leaves it so writes nothing to the session
        // log.
        std::string session;
        if (const auto* e = std::get_if<ev::Moved>(&event)) {
            if (isLocal(e->entity)) triggerTip(TipTrigger::Moved);
        } else if (const auto* e = std::get_if<ev::ContainerToggled>(&event)) {
            if (e->open) triggerTip(TipTrigger::Container);
            // Opening remembers the object and closing empties the field, so an empty string means
            // no container is open.
            popups.openContainer = e->open ? e->object : std::string();
        } else if (std::holds_alternative<ev::ItemsMoved>(event) || std::holds_alternative<ev::EquipChanged>(event)) {
            triggerTip(TipTrigger::Item);
        } else if (std::holds_alternative<ev::ConversationStarted>(event)) {
            triggerTip(TipTrigger::Talk);
        } else if (std::holds_alternative<ev::Rested>(event)) {
            triggerTip(TipTrigger::Slept);
        } else if (const auto* e = std::get_if<ev::TaskBegun>(&event)) {
            if (taskSleeps(placedObjectTemplate(e->object))) triggerTip(TipTrigger::Slept);
            // Closes a minigame when its own task begins. One for another object, a lock, or one
            // with a choice still waiting is kept.
            if (popups.task.minigame && popups.task.taskObject == e->object && !popups.task.lockPick && popups.task.pendingChoice < 0) popups.task.minigame.reset();
        } else if (std::holds_alternative<ev::Restrained>(event)) {
            triggerTip(TipTrigger::Restrained);
        } else if (std::holds_alternative<ev::FightStarted>(event)) {
            triggerTip(TipTrigger::Fight);
            turnBanner.caption = "COMBAT";
            turnBanner.captionTime = nowMs();
            session = "fight";
        } else if (const auto* e = std::get_if<ev::FightOver>(&event)) {
            triggerTip(TipTrigger::FightEnd);
            // Just a won fight gets the caption; the session log records both outcomes.
            if (e->won) {
                turnBanner.caption = "THE FIGHT IS OVER";
                turnBanner.captionTime = nowMs();
            }
            session = e->won ? "fight won" : "fight over";
        } else if (const auto* e = std::get_if<ev::TurnStarted>(&event)) {
            if (isLocal(e->entity)) {
                turnBanner.yourTurnTime = nowMs();
                closePanels(panels, panelGroup(PanelGroup::TurnStarted));
                popups.rangefinderTarget = 0;
                // With a single player there is nobody to wait for, so the sound is kept for games
                // with two or more.
                if (world.players.size() >= 2) playSound(content.config.sounds.turn, 0.7f, 0.0f);
            }
        } else if (const auto* e = std::get_if<ev::QuestStageChanged>(&event)) {
            triggerTip(TipTrigger::Quest);
            session = "quest " + e->quest + ": " + e->to + (e->ended ? " (ended)" : "");
        } else if (const auto* e = std::get_if<ev::SignRead>(&event)) {
            // A sign replaces whatever document the reader holds, unlike the pass before the loop,
            // which appends.
            popups.readerDoc = ReaderDoc{placedObjectName(*this, e->object), e->text};
        } else if (const auto* e = std::get_if<ev::CharacterCreated>(&event)) {
            // The screen is checked too, so a character created while another screen is up doesn't
            // trigger the step that follows creation.
            if (screen == Screen::CharacterCreation && isLocal(e->entity)) afterCharacterCreation();
        } else if (const auto* e = std::get_if<ev::Cinematic>(&event)) {
            const auto& list = content.config.cinematics;
            const auto found = std::find_if(list.begin(), list.end(), [&](const Cinematic& c) { return c.id == e->id; });
            if (found != list.end()) {
                const bool watched = (saveDir || capture.frozenClock) && !scripted;
                // A cinematic without cards is never opened, since there would be nothing to show.
                // The capture setting for intros lets one play even where nobody is watching.
                if (!found->cards.empty() && (watched || capture.introCapture)) {
                    // Stored as a position in the configured list, not as a pointer to the entry.
                    intro.cinematicIndex = static_cast<int32_t>(found - list.begin());
                    intro.fromFirstCard();
                    intro.introReturn = Screen::Playing;
                    screen = Screen::Intro;
                } else {
                    SDL_Log("cinematic %s (%zu cards, skipped in a scripted run)", e->id.c_str(), found->cards.size());
                }
            }
        } else if (const auto* e = std::get_if<ev::Sound>(&event)) {
            SDL_Log("sound %s", e->id.c_str());
            // Recorded with the frozen time and before the audio check, so a capture gets its
            // sound list even when there is no audio device object.
            if (capture.frozenClock) capture.soundLog.push_back({*capture.frozenClock, "sfx:" + e->id, 1.0f});
            if (audio != nullptr) audio->playEffect(e->id, 0.9f, 0.0f);
        } else if (const auto* e = std::get_if<ev::Flash>(&event)) {
            if (capture.frozenClock || (saveDir && !scripted)) {
                SDL_Log("flash %s", e->color.c_str());
                // Durations below 2 become 1, which keeps zero and negative values from content
                // out of the flash.
                presentation.screenFlash = {paletteColor(content, e->color), nowMs(), e->ms < 2 ? 1 : e->ms};
            } else {
                SDL_Log("flash %s (skipped in a scripted run)", e->color.c_str());
            }
        } else if (std::holds_alternative<ev::EndingReached>(event)) {
            ending.endingSlides.clear();
            const ConditionContext context = world.conditionContext(content);
            // The slides are chosen now, against the world as it stands at this event, and kept as
            // indexes into the configured list. Changes to the world afterwards don't alter the
            // ending.
            for (std::size_t i = 0; i < content.config.ending.size(); ++i)
                if (content.config.ending[i].when.evaluate(context)) ending.endingSlides.push_back(i);
            ending.endingSlide = 0;
            // An ending reached in the middle of a conversation waits, so the last words aren't
            // cut off by the end screen.
            if (localPlayerTalking()) ending.endingPending = true;
            else screen = Screen::TheEnd;
            session = "ending";
        } else if (const auto* e = std::get_if<ev::Bark>(&event)) {
            // Bubbles are kept by entity, so a new remark replaces the speaker's previous one.
            presentation.speechBubbles[static_cast<uint32_t>(e->entity)] = SpeechBubble{e->line, tick, 0};
        } else if (const auto* e = std::get_if<ev::LockPickOffered>(&event)) {
            startLockMinigame(*this, *e);
        } else if (const auto* e = std::get_if<ev::TaskAssigned>(&event)) {
            if (isLocal(e->worker)) popups.task.assignedToMe = e->object;
        } else if (const auto* e = std::get_if<ev::TaskWorked>(&event)) {
            if (isLocal(e->entity)) {
                // The second argument says whether this object is a different one from what
                // TaskAssigned noted for the player. The comparison has to happen before the note
                // is cleared on the next line.
                startTask(e->object, e->object != popups.task.assignedToMe);
                popups.task.assignedToMe.clear();
            } else if (const ObjectTemplate* object = placedObjectTemplate(e->object); object && object->task) {
                // Other workers aren't given the task screen; a bubble with the task's verb shows
                // what they are doing.
                presentation.speechBubbles[static_cast<uint32_t>(e->entity)] =
                    SpeechBubble{object->task->verb + "...", tick, 0};
            }
        } else if (const auto* e = std::get_if<ev::ReputationChanged>(&event)) {
            reputationBanner(*this, *e);
        } else if (const auto* e = std::get_if<ev::ApprovalChanged>(&event)) {
            approvalBanner(*this, *e);
        } else if (const auto* e = std::get_if<ev::LevelUp>(&event)) {
            const Entity* who = e->entity > 0 ? world.findEntity(static_cast<uint32_t>(e->entity)) : nullptr;
            // The notice needs the character's sheet for its perk picks and is for the local
            // player. The session log line below is written for anyone's level.
            if (isLocal(e->entity) && who != nullptr && who->sheet) {
                popups.levelUpNotice = LevelUpNotice{e->level, who->sheet->perkPicks > 0, nowMs()};
                popups.levelUpPending = true;
            }
            session = "level " + std::to_string(e->level);
        } else if (const auto* e = std::get_if<ev::Died>(&event)) {
            presentation.speechBubbles.erase(static_cast<uint32_t>(e->entity));
        } else if (std::holds_alternative<ev::WentToSurveyMap>(event)) {
            surveyView.follow = true;
            session = "survey map";
        } else if (const auto* e = std::get_if<ev::MapChanged>(&event)) {
            triggerTip(TipTrigger::Map);
            // An encounter spans two map changes. The Encounter event sets the pending flag, the
            // next change turns it into being inside, and the one after that means the player has
            // left.
            if (encounterPending) {
                encounterPending = false;
                inEncounter = true;
                triggerTip(TipTrigger::Encounter);
            } else if (inEncounter) {
                inEncounter = false;
                triggerTip(TipTrigger::EncounterLeft);
            }
            // Effects and the open container belong to the map just left, so they are dropped
            // before the new one is shown.
            presentation.forgetMapEffects();
            popups.openContainer.clear();
            const uint64_t now = nowMs();
            session = "map " + (e->to.empty() ? std::string("(survey map)") : e->to);
            // Zero means no earlier change, so the first map gets no duration. The division drops
            // the rest: 150000 ms reads as 2 min.
            if (lastMapChangeMs != 0)
                session += ", after " + std::to_string((now - lastMapChangeMs) / 60000) + " min on the last";
            lastMapChangeMs = now;
        } else if (const auto* e = std::get_if<ev::Encounter>(&event)) {
            encounterPending = true;
            session = "encounter " + e->encounter;
        } else if (std::holds_alternative<ev::WentDown>(event)) {
            session = "a player went down";
        } else if (std::holds_alternative<ev::GameOver>(event)) {
            session = "died";
        }
        // Done after every event, because any of them may have added a banner and the limit should
        // hold before the next one.
        keepBannersInOrder(banners);
        if (!session.empty()) sessionLog(session);
        // The line is made after the branch above has run and doesn't depend on it, so an event
        // can have a line, a branch, both or neither.
        if (std::optional<std::string> line = formatEventLine(event)) logLine(*line);
    }
    // Comes last, once the whole list has been presented.
    autosaveAtRiskyMoments(*this, events);
}

}  // namespace qm::game
