/*
 * Plays a run from the command line in phases: load, debug tweaks, waiting for peers, the merged
 * steps, the monkey, the recording, the save, then the pictures and the verdict. runScripted
 * drives the phases and scriptSteps fixes the order of the steps. runStep carries out one of them:
 * it submits a command, lets the world tick and checks the result. RunState carries what later
 * steps and the final check need. A phase that fails ends the run with failure, so the later ones
 * don't happen.
 */
#include "app/run/scripted_run.h"
#include "app/run/scripted_capture.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>

#include "app/session/app.h"
#include "app/run/autoplay.h"
#include "app/run/expectations.h"
#include "app/session/game.h"
#include "app/run/monkey.h"
#include "app/session/options.h"
#include "app/session/stop_signal.h"
#include "content/regular_file.h"
#include "content/shown_text.h"
#include "net/session.h"
#include "platform/platform.h"
#include "render/canvas.h"
#include "sim/inventory.h"
#include "sim/player_surroundings.h"
#include "sim/reputation.h"

namespace qm {

namespace {

// More than any script needs; an item of stack size 1 takes one stack per unit, so a huge count would
// take the memory of the machine.
constexpr int32_t kMostDebugItems = 100'000;

// The entry that a debug tweak or an expectation cannot read; the run then fails.
// True, after logging it once, when a stop signal has come: the run then ends with failure.
bool interrupted() {
    // Kept between calls because several places in the run ask, some of them after another check
    // has already failed; the message still appears once.
    static bool logged = false;
    if (stopSignal() == 0) return false;
    if (!logged) SDL_Log("interrupted");
    logged = true;
    return true;
}

// The number a text begins with (an optional '-' and digits); nothing when it does not begin with one.
std::optional<int32_t> leadingInt32(std::string_view text) {
    // Trailing text is ignored, so "12abc" gives 12. A leading '+' or space, or a number beyond 32
    // bits, gives nothing, because from_chars reports an error for each.
    int32_t value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr == text.data()) return std::nullopt;
    return value;
}

// Null when there are no players; the tweaks below test the result before using it and do nothing
// for a missing character.
Entity* firstPlayerEntity(World& world) {
    return world.players.empty() ? nullptr : world.findEntity(world.players.front().entity);
}

// The debug tweaks change the world in place, in a fixed order; the first bad entry ends the run.
bool applyDebugTweaks(game::Game& game, const Options& o, std::vector<bool>& hpApplied) {
    World& world = game.world;
    const ContentDB& content = game.content;
    // Entries are "perk" or "perk=rank". Without a readable rank the perk gets rank 1, so a bad
    // rank doesn't end the run here.
    for (const std::string& entry : o.debugPerk) {
        const size_t eq = entry.find('=');
        const std::string perk = entry.substr(0, eq);
        int32_t rank = 1;
        if (eq != std::string::npos)
            if (auto n = leadingInt32(std::string_view(entry).substr(eq + 1))) rank = *n;
        Entity* me = firstPlayerEntity(world);
        if (!me || !me->sheet) continue;
        auto& perks = me->sheet->perks;
        // The perk list is ordered by id, and inserting at the upper bound keeps it so.
        const auto at = std::upper_bound(perks.begin(), perks.end(), perk,
                                         [](const std::string& id, const SheetPerk& p) { return id < p.perk; });
        perks.insert(at, SheetPerk{perk, rank});
    }
    for (const std::string& entry : o.debugQuest) {
        const size_t eq = entry.find('=');
        if (eq == std::string::npos) return badEntry("--debug-quest", entry);
        const std::string quest = entry.substr(0, eq);
        const std::string stage = entry.substr(eq + 1);
        // Quests are kept sorted by id, so the search finds either the entry or the place to
        // insert it. An existing entry has only its stage overwritten; a new one also starts its
        // list of stages with this one.
        auto at = std::lower_bound(world.quests.begin(), world.quests.end(), quest,
                                   [](const QuestState& s, const std::string& id) { return s.quest < id; });
        if (at != world.quests.end() && at->quest == quest)
            at->stage = stage;
        else
            world.quests.insert(at, QuestState{quest, stage, {stage}, 0});
    }
    if (o.debugXp > 0) {
        if (const Entity* me = firstPlayerEntity(world)) game.presentEvents(world.grantXp(content, me->id, o.debugXp));
    }
    for (const std::string& entry : o.debugItem) {
        const size_t eq = entry.find('=');
        int32_t count = 1;
        if (eq != std::string::npos) {
            // The whole text after '=' must be a number here, unlike a perk's rank: "nails=5x" is
            // a bad entry, while "nails" alone means one.
            const auto n = wholeInt32(std::string_view(entry).substr(eq + 1));
            if (!n || *n > kMostDebugItems) return badEntry("--debug-item", entry);
            count = *n;
        }
        Entity* me = firstPlayerEntity(world);
        if (me && me->inventory) addItem(me->inventory->items, content, entry.substr(0, eq), count);
    }
    // A negative value means the option has no effect; 0 does count and empties the water.
    if (o.debugWater >= 0) {
        Entity* me = firstPlayerEntity(world);
        if (me && me->inventory) me->inventory->water = o.debugWater;
    }
    // The form is "day,part": days count from 1 and part is the hundredths of that day already
    // gone, 0 to 99. A missing comma leaves both unset and fails the check below.
    if (!o.debugTime.empty()) {
        const size_t comma = o.debugTime.find(',');
        const auto day = comma == std::string::npos ? std::nullopt : wholeInt32(std::string_view(o.debugTime).substr(0, comma));
        const auto part = comma == std::string::npos ? std::nullopt : wholeInt32(std::string_view(o.debugTime).substr(comma + 1));
        const int32_t perDay = content.config.ticksPerDay;
        if (!day || !part || *part < 0 || *part > 99 || *day < 1 || perDay <= 0) {
            SDL_Log("bad --debug-time %s", escapeControlBytes(o.debugTime).c_str());
            return false;
        }
        // With 2400 ticks a day, "3,50" gives 2 * 2400 + 50 * 2400 / 100 = 6000. The sum is in 64
        // bits, and part is multiplied before the division so that short days don't lose their
        // fraction.
        const uint64_t t = static_cast<uint64_t>(*day - 1) * static_cast<uint64_t>(perDay) +
                           static_cast<uint64_t>(*part) * static_cast<uint64_t>(perDay) / 100u;
        // The tick counter itself is left alone; only the offset moves. For a time of 6000 at tick
        // 100 the offset becomes 5900. A time earlier than the current tick gives offset 0, as the
        // subtraction is unsigned and would wrap.
        world.clockOffset = t >= world.tick ? t - world.tick : 0;
        world.dayOffset = 0;
    }
    for (const std::string& entry : o.debugRep) {
        const size_t eq = entry.find('=');
        const auto value = eq == std::string::npos ? std::nullopt : wholeInt32(std::string_view(entry).substr(eq + 1));
        if (!value) {
            SDL_Log("bad --debug-rep %s", escapeControlBytes(entry).c_str());
            return false;
        }
        const std::string faction = entry.substr(0, eq);
        // Read before the change, because the event presented afterwards carries both the old and
        // the new value.
        const int32_t before = reputationOf(&world, content, faction);
        world.setReputation(content, faction, *value);
        game.presentEvents({ev::ReputationChanged{faction, before, *value}});
    }
    for (const std::string& entry : o.debugVar) {
        const size_t eq = entry.find('=');
        const auto value = eq == std::string::npos ? std::nullopt : wholeInt32(std::string_view(entry).substr(eq + 1));
        // An entry fails the run both when its number can't be read and when the world refuses the
        // variable.
        if (!value || !world.setVariable(content, entry.substr(0, eq), *value)) {
            SDL_Log("bad --debug-var %s", escapeControlBytes(entry).c_str());
            return false;
        }
    }
    for (const std::string& npc : o.debugMet) {
        // The list is sorted and holds each name once; a name already there is left as it is.
        const auto at = std::lower_bound(world.met.begin(), world.met.end(), npc);
        if (at == world.met.end() || *at != npc) world.met.insert(at, npc);
    }
    // Hit points come last, after the perks, experience and items above. hpApplied is shared with
    // runStep, which calls the same function again after each step.
    return applyDebugHp(game, o.debugHp, hpApplied);
}

// Ticks the session up to 600 times until the other side is there. A host leaves once the player
// count exceeds waitGuests: with waitGuests 1 that is at 2 players, itself included. A guest
// leaves when it is welcomed or when its session is gone, and the checks after the loop tell these
// two apart.
bool waitForPeers(game::Game& game, const Options& o) {
    const bool joining = !o.join.empty() || !o.joinCode.empty();
    for (int i = 0; i < 600; ++i) {
        if (stopSignal() != 0) return false;
        if (!joining && o.waitGuests < game.playerCount()) break;
        if (joining && (!game.coop.clientSession || game.coop.clientSession->welcomed)) break;
        runTicks(game, 1, true);
    }
    if (joining && (!game.coop.clientSession || !game.coop.clientSession->welcomed)) {
        SDL_Log("couldn't join %s", escapeControlBytes(!o.join.empty() ? o.join : o.joinCode).c_str());
        return false;
    }
    // The same comparison as in the loop, turned round: the wait ran out before enough players
    // were there.
    if (o.hostPort >= 1 && o.waitGuests >= game.playerCount()) {
        SDL_Log("no guest joined");
        return false;
    }
    return true;
}

// Every player's entity stands still with nowhere to go, and nobody is walking up to talk.
bool worldIsIdle(const World& world) {
    // A player whose entity can't be found doesn't keep the world busy. A remaining interaction
    // target does, even with an empty path.
    for (const Player& slot : world.players) {
        const Entity* e = world.findEntity(slot.entity);
        if (e && (!e->path.empty() || !e->interactTarget.empty())) return false;
    }
    return world.pendingTalk.empty() || world.pendingTalkTicks < 0;
}

// Passed by reference through the whole run. runScripted sizes refused and hpApplied to their
// option lists before the first use, and runStep indexes refused by the position of the expected
// text. attacksMet counts the attack commands that have taken a name from the options.
struct RunState {
    std::vector<bool> refused;
    std::vector<bool> hpApplied;
    bool networked = false;
    bool joined = false;  // a guest the host welcomed
    bool mirrored = false;
    size_t attacksMet = 0;
};

// Does what is tied to position i of the merged step list, before step i: walks first, then waits,
// then fights. runScripted calls it once more with the number of steps, for entries placed after
// the last one.
bool runPosition(game::Game& game, const Options& o, uint64_t i, RunState& run) {
    if (!runGotos(o, game, i, run.networked)) return false;
    for (const StepWait& wait : o.waits) {
        if (wait.at != i) continue;
        // Multiplying before dividing by 24 keeps the fraction of an hour: with 1000 ticks a day,
        // 5 hours give 5000 / 24 = 208 ticks, where 1000 / 24 * 5 would give 205. Below 24 the
        // division would give no tick at all, so the wait is skipped.
        const int64_t n = static_cast<int64_t>(game.content.config.ticksPerDay) * wait.hours;
        if (game.content.config.ticksPerDay > 0 && n > 23) runTicks(game, n / 24, run.networked);
    }
    for (uint64_t at : o.autofights) {
        if (at != i) continue;
        if (!autofight(game, o, run.mirrored, run.networked)) {
            SDL_Log("died in the fight");
            return false;
        }
    }
    return true;
}

// `firstOfIndex`: no earlier step has this step's command index (the approvals given before it are due).
bool runStep(game::Game& game, const Options& o, uint64_t i, const ScriptStep& scripted, bool firstOfIndex,
             RunState& run) {
    if (!runPosition(game, o, i, run)) return false;
    World& world = game.world;
    // A copy, since an attack gets its target filled in below while the step list stays constant.
    Command step = scripted.command;
    // An approval is keyed by command index, not by position. If an attack is merged in before
    // command 2, both steps have index 2: the approval is set before the attack and not again
    // before the command. An entry without a readable number is passed over here.
    for (const StepText& entry : o.debugApproval) {
        if (!firstOfIndex || entry.at != scripted.commandIndex) continue;
        const size_t eq = entry.text.find('=');
        if (eq == std::string::npos) continue;
        const auto value = wholeInt32(std::string_view(entry.text).substr(eq + 1));
        if (!value) continue;
        const std::string npc = entry.text.substr(0, eq);
        for (PartyMember& member : world.party)
            if (member.npc == npc && member.status == PartyStatus::Active) member.approval = *value;
    }
    // The merged attacks carry no target yet. Names are taken in turn, one for each attack command
    // met, and looked up only now because entity ids depend on the world at this moment. If
    // several entities share the name, the last one is taken; if none does, the target stays as it
    // was.
    if (auto* attack = std::get_if<cmd::Attack>(&step); attack && run.attacksMet < o.attacks.size()) {
        const std::string& name = o.attacks[run.attacksMet].text;
        for (const Entity& e : world.entities)
            if (e.instance == name) attack->target = e.id;
        ++run.attacksMet;
    }
    const CommandCheck check = game.submitCommand(step, game.coop.localPlayer);
    if (!check.ok) {
        SDL_Log("command rejected: %s", check.reason.c_str());
        bool excused = false;
        // A refusal is excused when its reason contains one of the expected texts. The loop
        // doesn't stop at the first match, so one refusal can satisfy several expectations. An
        // excused step still runs its ticks; checkExpectations gets the marks at the end.
        for (size_t k = 0; k < o.expectRefused.size(); ++k) {
            if (check.reason.find(o.expectRefused[k]) != std::string::npos) {
                run.refused[k] = true;
                excused = true;
            }
        }
        if (!excused) return false;
    }
    // A merged attack shares the index of the command it stands before; without the first test it
    // would be repeated in that command's place too.
    if (!scripted.mergedAttack &&
        std::find(o.shipRepeats.begin(), o.shipRepeats.end(), scripted.commandIndex) != o.shipRepeats.end()) {
        // The same command is submitted again with no tick between, at most 80 times. It ends when
        // the ship fight is over, yielded or gone, or when a conversation opens. A refusal here
        // only ends the repeats, not the run.
        for (int k = 0; k < 80; ++k) {
            const auto& ship = game.world.shipBattle;
            if (!ship || ship->over != ShipFightOutcome::None || ship->yielded || game.world.conversation) break;
            if (!game.submitCommand(step, game.coop.localPlayer).ok) break;
        }
    }
    if (o.settle) {
        // o.ticks is the upper limit. The world may end the loop by being idle from the 11th tick
        // on, so a command whose effect doesn't show at once still gets its time.
        for (int64_t t = 0; t < o.ticks && stopSignal() == 0; ++t) {
            game.tick();
            if (t + 1 >= 11 && worldIsIdle(game.world)) break;
        }
    } else {
        runTicks(game, o.ticks, run.networked);
    }
    // After the ticks, a character that still has this target and a path left is on its way, so
    // the interaction hasn't happened. Failing here stops later steps from playing on a state the
    // script didn't mean. A refused interaction is left out through check.ok.
    if (const auto* interact = std::get_if<cmd::Interact>(&step); interact && check.ok) {
        const Entity* me = localCharacter(game.world, game.coop.localPlayer);
        if (me && me->interactTarget == interact->target && !me->path.empty()) {
            SDL_Log("didn't get to %s in %lld ticks: a --move first, or more --ticks", interact->target.c_str(),
                    static_cast<long long>(o.ticks));
            return false;
        }
    }
    return applyDebugHp(game, o.debugHp, run.hpApplied);
}

// The screens a script can put up before its verdict, tested in a fixed order.
void selectScreen(game::Game& game, const Options& o) {
    const std::string& show = o.show;
    if (show == "inventory") game.toggleInventory();
    if (show == "log") game.toggleJournal();
    if (show.starts_with("log=")) {
        game.toggleJournal();
        // "log=well:2" selects quest "well" at step 2. Without a colon, or without a number after
        // it, the step is 0.
        const std::string_view rest = std::string_view(show).substr(4);
        const size_t colon = rest.find(':');
        const std::optional<int32_t> step =
            colon == std::string_view::npos ? std::nullopt : leadingInt32(rest.substr(colon + 1));
        game.selectJournalQuest(std::string(rest.substr(0, colon)), step.value_or(0));
    }
    if (show == "directory") game.toggleDirectory();
    if (show == "adventures") {
        game.screen = game::Screen::MainMenu;
        openPanel(game.panels, game::PanelFlag::Adventures);
    }
    if (show.starts_with("ledger")) {
        game.toggleLedger();
        // The digit counts from 1 and the page from 0: "ledger3" shows page 2. Plain "ledger"
        // leaves the page as it is.
        if (show.size() == 7) game.townLedger.ledgerPage = show[6] - '1';
    }
    if (show == "char") game.togglePapers();
    if (show == "title") game.screen = game::Screen::MainMenu;
    if (show == "new" || show == "new-skipped") {
        game.startNewGame();
        // A new game need not begin with an intro, so it is ended only when its screen is really
        // up.
        if (show == "new-skipped" && game.screen == game::Screen::Intro) game.endIntro();
    }
    if (show == "splash") game.startSplash();
    if (show == "engine") {
        game.startSplash();
        game.splash.splashStillMs = 10500.0f;
    }
    if (show == "settings") game.openSettings();
    if (show == "perks") openPanel(game.panels, game::PanelFlag::PerkChooser);
    if (show == "pause") game.togglePause();
    if (show == "loot") game.popups.showLoot = true;
    if (show == "note")
        game.popups.readerDoc = game::ReaderDoc{"Allocation engine",
                                         "WATER ALLOCATION ENGINE. The reels turn. The printout says the same number "
                                         "every day, and someone files it every day."};
    if (show == "achievements") {
        game.achievementsScreen.achievementsFromMenu = true;
        game.screen = game::Screen::Achievements;
    }
    if (show == "history") openPanel(game.panels, game::PanelFlag::History);
    if (show.starts_with("job=")) game.showTestJob(show.substr(4));
    // A picture of a conversation shows its line whole, not the first letters of it.
    if (!o.screenshot.empty()) game.settings.text_speed = 0;
    if (show == "papers") {
        if (!game.world.papers.empty()) openPanel(game.panels, game::PanelFlag::DayPapers);
        game.dayPapers.dayPapersPage = 0;
    }
    // Opened for certain, whatever the toggle above did; a plain quest id is selected again.
    if (show.starts_with("log=")) game.openJournalAt(show.substr(4));
    if (show.starts_with("chat=")) {
        openPanel(game.panels, game::PanelFlag::Chat);
        game.sayLine.chatText = show.substr(5);
    }
    // Walk-and-use, then look, then attack.
    if (show == "look" || show == "attack") game.cycleCursorMode();
    // The second turn for "attack"; the line above has already made the first one.
    if (show == "attack") game.cycleCursorMode();
    if (show == "background" || show == "intro") game.enterCharacterCreation(show == "intro");
    if (show.starts_with("rangefinder=")) {
        game.hudDash.aimedShots = true;
        // The 12 characters of "rangefinder=" are cut off; the rest is the instance name, which
        // must match exactly.
        const std::string name = show.substr(12);
        for (const Entity& e : game.world.entities)
            if (e.instance == name) game.popups.rangefinderTarget = static_cast<int32_t>(e.id);
    }
}

// A joined guest whose session ended plays alone from then on: nothing it does counts any more.
bool lostHost(const game::Game& game, const RunState& run) {
    // A host or a solo run never has joined set, so its missing client session isn't taken for a
    // loss.
    if (!run.joined || game.coop.clientSession) return false;
    SDL_Log("lost the host");
    return true;
}

}  // namespace

std::vector<ScriptStep> scriptSteps(const Options& o) {
    std::vector<ScriptStep> steps;
    steps.reserve(o.steps.size() + o.attacks.size());
    for (size_t k = 0; k < o.steps.size(); ++k) steps.push_back({o.steps[k], k, false});
    // Going backwards keeps attacks of one index in order, as each goes before those already
    // placed. With three commands and attacks A and B at 1 and C at 9, C is clamped to 3 and goes
    // last, B goes before command 1 and A before B: 0, A, B, 1, 2, C. The list stays sorted by
    // commandIndex throughout, which the search relies on.
    for (auto it = o.attacks.rbegin(); it != o.attacks.rend(); ++it) {
        const uint64_t index = std::min<uint64_t>(it->at, o.steps.size());
        const auto before = std::find_if(steps.begin(), steps.end(), [&](const ScriptStep& s) {
            return s.commandIndex >= index;
        });
        steps.insert(before, {Command{cmd::Attack{0, ""}}, index, true});
    }
    return steps;
}

AppResult runScripted(App& app, const Options& options) {
    if (interrupted()) return AppResult::Failure;
    game::Game& game = *app.game;
    // A film's time is its own from the first step on: a moment the steps before it stamped from the
    // machine's clock (a turn's start, a banner) would make two runs of one command line differ.
    if (!options.capture.empty()) game.capture.frozenClock = 0;
    RunState run;
    run.refused.assign(options.expectRefused.size(), false);
    run.hpApplied.assign(options.debugHp.size(), false);
    if (app.canvas) app.canvas->wide = options.wide;
    if (options.tips) game.forceTips(true);
    run.networked = options.hostPort >= 1 || !options.join.empty() || !options.joinCode.empty();

    // Loading comes before the tweaks, so that they change the loaded world and not one about to
    // be replaced.
    if (!options.load.empty()) {
        if (const std::optional<std::string> error = game.loadGame(options.load)) {
            SDL_Log("load failed: %s", error->c_str());
            return AppResult::Failure;
        }
    }
    if (!applyDebugTweaks(game, options, run.hpApplied)) return AppResult::Failure;
    if (run.networked && !waitForPeers(game, options)) {
        // Called for its message only: when a stop signal ended the wait, the log says so.
        interrupted();
        return AppResult::Failure;
    }
    // Taken after the wait: from here on a missing client session means that a guest lost its
    // host.
    run.joined = game.coop.clientSession != nullptr;
    for (const std::string& line : options.say) game.say(line);
    for (const std::string& where : options.look)
        if (const std::optional<TilePos> tile = parsePoint(where)) game.lookAt(*tile);

    const std::vector<ScriptStep> steps = scriptSteps(options);
    for (size_t i = 0; i < steps.size(); ++i) {
        // The merged list is sorted by command index, so comparing with the step before is enough.
        const bool firstOfIndex = i == 0 || steps[i - 1].commandIndex != steps[i].commandIndex;
        const bool stepped = runStep(game, options, i, steps[i], firstOfIndex, run);
        // lostHost is asked first, so the log names the lost session even when the step failed as
        // well.
        if (lostHost(game, run) || !stepped || interrupted()) return AppResult::Failure;
    }
    const bool positioned = runPosition(game, options, steps.size(), run);
    if (lostHost(game, run) || !positioned || interrupted()) return AppResult::Failure;

    // Each step has already run options.ticks of its own; this covers a run without scripted
    // commands, and the monkey does its own playing.
    if (options.steps.empty() && options.monkey == 0) runTicks(game, options.ticks, run.networked);
    const bool played = options.monkey == 0 || runMonkey(app, options, run.networked);
    if (lostHost(game, run)) return AppResult::Failure;
    if (!played) {
        interrupted();
        return AppResult::Failure;
    }
    if (interrupted()) return AppResult::Failure;

    if (!options.record.empty()) {
        // Without a log to write (a load drops the recording) the file is never opened, so an earlier log
        // there survives the failure.
        const std::optional<std::string> text = game.finishRecording();
        bool written = false;
        if (text) {
            // The write reports an error by a value that tests true, hence the negation.
            written = !platform::writeRegularFile(platform::toPath(options.record).native(), *text,
                                                  platform::WriteMode::Replace);
        }
        if (!written) {
            SDL_Log("can't write %s", escapeControlBytes(options.record).c_str());
            return AppResult::Failure;
        }
    }

    // Saved before selectScreen, which can start a new game or open panels for the picture; the
    // save holds the state that was played.
    if (!options.save.empty()) {
        if (const std::optional<std::string> error = game.saveGame(options.save)) {
            SDL_Log("save failed: %s", error->c_str());
            return AppResult::Failure;
        }
    }

    game.capture.cleanCapture = options.captureClean;
    selectScreen(game, options);

    if (app.canvas) {
        if (!runStillFrame(app, options)) return AppResult::Failure;
        if (!options.capture.empty() && !runCapture(app, options)) return AppResult::Failure;
    } else if (!options.screenshot.empty() || !options.capture.empty() || !options.report.empty()) {
        // Without a canvas, a run that asked for pictures or a report fails instead of passing
        // with nothing written.
        SDL_Log("no canvas to draw the pictures on");
        return AppResult::Failure;
    }

    return checkExpectations(app, options, run.refused) ? AppResult::Success : AppResult::Failure;
}

}  // namespace qm
