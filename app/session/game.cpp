/*
 * Turns the time of each frame into whole simulation ticks and runs the session's own chores
 * around every tick. update() collects the time and calls tick(), which advances the world as
 * host, client or solo game and then sees to day papers, storm notices, overheard exchanges,
 * achievements and autosaves. Those chores read the world after the step, so their place in tick()
 * matters. Exchanges are timed in world ticks, autosaves by nowMs(), which a capture can freeze.
 * The remaining functions answer whether the player is busy, keep the message log and record
 * commands.
 */
#include "app/session/game.h"

#include <SDL.h>

#include <algorithm>

#include "content/write/content_hash.h"
#include "net/session.h"
#include "platform/platform.h"
#include "rules/character_rules.h"
#include "update/updater.h"

namespace qm::game {

namespace {

// With simHz at 20 a tick is 0.05 seconds, so one update makes up at most 0.4 seconds.
constexpr int kMaxTicksPerUpdate = 8;
// Strictly more than five minutes of game clock between autosaves.
constexpr uint64_t kAutosavePeriodMs = 300'001;

// At least 1, because the result is used as a divisor for the step length and for the
// once-a-second test.
uint64_t simHzOf(const ContentDB& content) { return static_cast<uint64_t>(std::max(1, content.config.simHz)); }

}  // namespace

Game::Game(ContentDB&& contentIn, World&& worldIn, std::string assetsPathIn)
    : content(std::move(contentIn)), world(std::move(worldIn)), assetsPath(std::move(assetsPathIn)) {}

Game::Game(Game&&) noexcept = default;
Game& Game::operator=(Game&&) noexcept = default;
Game::~Game() = default;

void Game::update(double dt) {
    presentation.frameDt = dt;
    // Only a solo game can pause. A co-op session keeps ticking under any screen, since others
    // share its world.
    if (screen != Screen::Playing && !coop.hostSession && !coop.clientSession) {
        // A solo game under a menu stands still, and closing the menu does not replay the paused time.
        tickAccumulator = 0.0;
        return;
    }
    const double step = 1.0 / static_cast<double>(simHzOf(content));
    // What is left over carries on to the next frame: at 20 ticks a second, a dt of 0.12 runs two
    // ticks and keeps 0.02.
    tickAccumulator += dt;
    int ran = 0;
    while (tickAccumulator >= step && ran < kMaxTicksPerUpdate) {
        tick();
        tickAccumulator -= step;
        ++ran;
    }
    // After a stall the backlog is dropped rather than replayed in a burst.
    if (ran == kMaxTicksPerUpdate) tickAccumulator = 0.0;
}

void Game::tick() {
    // The ending waits until the last conversation is over. The rest of this tick still runs after
    // the screen has changed.
    if (ending.endingPending && !world.conversation) {
        ending.endingPending = false;
        screen = Screen::TheEnd;
    }
    // Before the step too: a loaded world may come with its papers unread.
    dayPapersDue |= world.papersUnread;
    // Exactly one branch moves the world on. Only the solo one calls advanceTick here and presents
    // the events it returns.
    if (coop.hostSession) {
        hostTick();
    } else if (coop.clientSession) {
        clientTick();
    } else {
        presentEvents(world.advanceTick(content));
    }
    // Asked again for papers that came with this step. The flag only gathers, so papers that
    // arrive while the player is busy are shown at the first free tick.
    dayPapersDue |= world.papersUnread;
    if (dayPapersDue && !coop.clientSession && !isBusy() && !world.papers.empty()) {
        dayPapersDue = false;
        openPanel(panels, PanelFlag::DayPapers);
        dayPapers.dayPapersPage = 0;
        playSound(content.config.sounds.uiOpen, 0.6f, 0.0f);
    }
    updateStormNotices();
    followOthersTalk();
    updateExchanges();
    recordTalkHistory();
    // Once per second of simulation is enough, so the check runs on ticks divisible by the tick
    // rate.
    if (world.tick % simHzOf(content) == 0) updateAchievements();
    if (saveDir && !coop.clientSession) {
        const uint64_t now = nowMs();
        // The period runs from the first tick that had a save folder, not from the program's start.
        if (autosaving.lastAutosaveMs == 0) autosaving.lastAutosaveMs = now;
        // A pending autosave doesn't wait for the period. Under a frozen clock the difference
        // stays 0, so only the pending flag can bring one about.
        if (autosaving.autosavePending || now - autosaving.lastAutosaveMs >= kAutosavePeriodMs) autosave();
    }
}

// A conversation, a trade or a gambling table counts only when it is the local player's own, while
// a ship battle keeps everyone busy.
bool Game::isBusy() const {
    if (screen != Screen::Playing) return true;
    if (world.conversation && world.conversation->player == coop.localPlayer) return true;
    if (world.trade && world.trade->player == coop.localPlayer) return true;
    if (popups.holdsInput() || anyOpen(panels, panelGroup(PanelGroup::HoldingInput))) return true;
    if (world.shipBattle) return true;
    if (world.table && world.table->player == coop.localPlayer) return true;
    return false;
}

uint64_t Game::nowMs() const { return capture.frozenClock ? *capture.frozenClock : platform::ticksMs(); }

// A scripted run takes the world's tick, so the same script meets the same minigame each time it
// is played.
uint64_t Game::minigameSeed() const { return scripted ? world.tick : nowMs(); }

void Game::setAudio(Audio* engine) {
    audio = engine;
    // The next ambience choice then starts the ambience on this engine.
    audioDirection.ambienceId = "-";
}

void Game::logLine(const std::string& text) {
    // The text goes in as an argument, not as the format, because a percent sign in a line would
    // otherwise be read as a directive.
    SDL_Log("%s", text.c_str());
    messageLog.push_back(text);
    // The oldest line makes room for the newest, so the log never stays above kMessageLogLines.
    if (messageLog.size() > kMessageLogLines) messageLog.erase(messageLog.begin());
}

void Game::startRecording() {
    // Starts from an empty log, so commands of an earlier recording don't mix in. The content
    // hash, map, players and seed describe the start the commands belong to.
    commandLog = CommandLog{};
    commandLog.contentHash = computeContentHash(content);
    commandLog.map = startMap;
    commandLog.players = players;
    commandLog.seed = seed;
    recording = true;
}

std::optional<std::string> Game::finishRecording() {
    if (!recording) return std::nullopt;
    commandLog.finish(world);
    return writeCommandLog(commandLog);
}

// Called every tick, but speaks only on a change: once when a storm begins, once when it ends, and
// at most once ahead of the next one. stormWasHere and stormWarned hold that memory.
void Game::updateStormNotices() {
    const Weather& weather = content.config.weather;
    if (weather.stormChance <= 0) return;
    const bool here = world.stormHere(content);
    // A beginning storm returns at once, as there is nothing left to warn of. An ending one clears
    // the warning and goes on below, so the next storm can be announced straight away.
    if (here != audioDirection.stormWasHere) {
        if (here) {
            if (!weather.startLine.empty()) logLine(weather.startLine);
            audioDirection.stormWasHere = true;
            return;
        }
        if (!weather.endLine.empty()) logLine(weather.endLine);
        audioDirection.stormWasHere = false;
        audioDirection.stormWarned = false;
    } else if (here || audioDirection.stormWarned) {
        return;
    }
    if (weather.warnSkill.empty() || weather.warnLine.empty()) return;
    const int32_t ticksPerDay = content.config.ticksPerDay;
    if (ticksPerDay <= 0) return;
    // Widened to 64 bits before the multiplication, which could overflow 32. A day of 10000 ticks
    // gives 7500, then 300.
    const uint64_t ahead = ((static_cast<uint64_t>(ticksPerDay) * 3) / 4) / 25;
    if (!world.stormAt(content, ahead)) return;
    int32_t best = 0;
    bool any = false;
    for (const Entity& e : world.entities) {
        // Player characters: a look of their own and no map instance.
        if (!e.instance.empty() || !e.sheet || e.sheet->look.empty()) continue;
        const int32_t skill = effectiveSkill(content, *e.sheet, weather.warnSkill);
        // The first skill replaces the initial 0 instead of competing with it, so skills of -5 and
        // -2 give -2.
        best = any ? std::max(best, skill) : skill;
        any = true;
    }
    // When nobody is skilled enough stormWarned stays false, so the test repeats on later ticks
    // and a skill raised in time still brings the warning.
    if (best >= weather.warnAt) {
        logLine(weather.warnLine);
        audioDirection.stormWarned = true;
    }
}

void Game::updateStormLevel() {
    if (content.config.weather.stormChance <= 0 || screen != Screen::Playing) return;
    const float target = world.stormHere(content) ? 1.0f : 0.0f;
    // The share of the remaining distance covered in this frame: 0.1 seconds gives 0.06. The cap
    // at 1 keeps a long frame from overshooting, and a frame time of 0 jumps straight to the
    // target.
    const float k = presentation.frameDt > 0 ? std::min(static_cast<float>(presentation.frameDt) * 0.6f, 1.0f) : 1.0f;
    audioDirection.stormLevel += (target - audioDirection.stormLevel) * k;
}

void Game::updateExchanges() {
    const uint64_t now = world.tick;
    std::vector<QueuedLine> waiting;
    for (QueuedLine& line : exchanges.exchangeQueue) {
        // A line due exactly now is spoken. Later ones move to the waiting list in their old
        // order.
        if (line.dueTick > now) {
            waiting.push_back(std::move(line));
            continue;
        }
        // If the speaker has left the world the line is dropped silently, and the others keep
        // their times.
        if (world.findEntity(line.speaker)) {
            presentation.speechBubbles[line.speaker] = SpeechBubble{line.text, now, line.durationTicks};
            exchanges.overheard.push_back(line.text);
        }
    }
    exchanges.exchangeQueue = std::move(waiting);

    // A new exchange starts only after the previous one has been spoken to its end and the pause
    // has passed.
    if (!exchanges.exchangeQueue.empty() || content.config.exchanges.empty() || now < exchanges.nextExchangeTick)
        return;
    // Tested after the queue has been served, so a fight lets lines already queued finish and only
    // holds back new exchanges.
    if (world.battle) return;
    if ((world.conversation && world.conversation->player == coop.localPlayer) || capture.cleanCapture) return;
    const uint64_t hz = simHzOf(content);
    // Set before the search, so a search that finds nothing is repeated after three seconds and
    // not on every tick.
    exchanges.nextExchangeTick = now + 3 * hz;
    const Player* me = world.findPlayer(coop.localPlayer);
    if (!me) return;
    const std::optional<ExchangeMatch> match = world.findExchange(content, me->entity, exchanges.heardExchanges, 7);
    if (!match) return;
    const Exchange& exchange = content.config.exchanges[static_cast<std::size_t>(match->index)];
    // Counts as heard from the moment it is queued, and the list is handed to the next search.
    exchanges.heardExchanges.push_back(exchange.id);
    uint64_t t = now;
    // Stops at the shorter of the two lists, so a line without a matching speaker is not queued.
    for (std::size_t i = 0; i < exchange.lines.size() && i < match->speakers.size(); ++i) {
        const std::string& text = exchange.lines[i].text;
        // Reading time grows with the text: 42 bytes give 3 + 2 = 5 seconds, and a very short line
        // still gets 3.
        const uint64_t seconds = std::max<uint64_t>(1, text.size() / 14) + 2;
        const uint64_t duration = seconds * hz;
        exchanges.exchangeQueue.push_back({static_cast<uint32_t>(match->speakers[i]), text, t, duration});
        // Each line falls due just as the one before it runs out, so the speakers take turns.
        t += duration;
    }
    exchanges.nextExchangeTick = t + 5 * hz;
    // Ambient barks are held back until the last line has ended, and a later time already set is
    // kept.
    exchanges.nextAmbientBarkTick = std::max(exchanges.nextAmbientBarkTick, t);
}

const ObjectTemplate* Game::placedObjectTemplate(const std::string& instance) const {
    return game::placedObjectTemplate(content, world, instance);
}

}  // namespace qm::game
