/*
 * Turns frame time into fixed simulation ticks and does the session's own work around each one. A
 * tick advances the world as host, guest or solo game, then opens the day's papers, gives storm
 * notices, plays overheard exchanges and autosaves. Storms and exchanges are timed in world ticks,
 * autosaves in milliseconds from nowMs. Flags such as dayPapersDue and stormWarned carry
 * unfinished business from one tick to the next.
 */
#include "app/game.h"

#include <SDL.h>

#include <algorithm>

#include "content/write/content_hash.h"
#include "net/session.h"
#include "platform/platform.h"
#include "rules/character_rules.h"
#include "update/updater.h"

namespace qm::game {

namespace {

// At 20 ticks a second, eight ticks cover 0.4 seconds of frame time; what a longer frame brings
// beyond that is lost.
constexpr int kMaxTicksPerUpdate = 8;
// Strictly more than five minutes of game clock between autosaves.
constexpr uint64_t kAutosavePeriodMs = 300'001;

// At least 1, because callers divide by it and take remainders with it.
uint64_t simHzOf(const ContentDB& content) { return static_cast<uint64_t>(std::max(1, content.config.simHz)); }

}  // namespace

Game::Game(ContentDB&& contentIn, World&& worldIn, std::string assetsPathIn)
    : content(std::move(contentIn)), world(std::move(worldIn)), assetsPath(std::move(assetsPathIn)) {}

Game::Game(Game&&) noexcept = default;
Game& Game::operator=(Game&&) noexcept = default;
Game::~Game() = default;

void Game::update(double dt) {
    frameDt = dt;
    if (screen != Screen::Playing && !hostSession && !clientSession) {
        // A solo game under a menu stands still, and closing the menu does not replay the paused time.
        tickAccumulator = 0.0;
        return;
    }
    const double step = 1.0 / static_cast<double>(simHzOf(content));
    tickAccumulator += dt;
    int ran = 0;
    // At 20 Hz a step is 0.05 s: a frame of 0.12 s runs two ticks and leaves 0.02 s for the next
    // frame.
    while (tickAccumulator >= step && ran < kMaxTicksPerUpdate) {
        tick();
        tickAccumulator -= step;
        ++ran;
    }
    // After a stall the backlog is dropped rather than replayed in a burst.
    if (ran == kMaxTicksPerUpdate) tickAccumulator = 0.0;
}

void Game::tick() {
    // The ending waits for any player's conversation to close, not just the local one's. The world
    // still advances in this tick, and update tests the screen only before its loop, so ticks left
    // in that frame run too.
    if (endingPending && !world.conversation) {
        endingPending = false;
        screen = Screen::TheEnd;
    }
    // Before the step too: a loaded world may come with its papers unread.
    dayPapersDue |= world.papersUnread;
    if (hostSession) {
        hostTick();
    } else if (clientSession) {
        clientTick();
    } else {
        presentEvents(world.advanceTick(content));
    }
    dayPapersDue |= world.papersUnread;
    // Being busy only delays the papers, since the flag stays set until they open. A guest's panel
    // is never opened here.
    if (dayPapersDue && !clientSession && !isBusy() && !world.papers.empty()) {
        dayPapersDue = false;
        openPanel(panels, PanelFlag::DayPapers);
        dayPapers.dayPapersPage = 0;
        playSound(content.config.sounds.uiOpen, 0.6f, 0.0f);
    }
    updateStormNotices();
    followOthersTalk();
    updateExchanges();
    recordTalkHistory();
    if (world.tick % simHzOf(content) == 0) updateAchievements();
    if (saveDir && !clientSession) {
        const uint64_t now = nowMs();
        // The period runs from the first tick that had a save folder, not from the program's start.
        if (lastAutosaveMs == 0) lastAutosaveMs = now;
        // With a frozen clock the elapsed time does not grow, so only autosavePending brings a
        // save.
        if (autosavePending || now - lastAutosaveMs >= kAutosavePeriodMs) autosave();
    }
}

bool Game::isBusy() const {
    if (screen != Screen::Playing) return true;
    if (world.conversation && world.conversation->player == localPlayer) return true;
    if (world.trade && world.trade->player == localPlayer) return true;
    if (popups.holdsInput() || anyOpen(panels, panelGroup(PanelGroup::HoldingInput))) return true;
    // Unlike a conversation, trade or gambling table, a ship battle holds up every player, whoever
    // began it.
    if (world.shipBattle) return true;
    if (world.table && world.table->player == localPlayer) return true;
    return false;
}

uint64_t Game::nowMs() const { return frozenClock ? *frozenClock : platform::ticksMs(); }

uint64_t Game::minigameSeed() const { return scripted ? world.tick : nowMs(); }

void Game::setAudio(Audio* engine) {
    audio = engine;
    // The next ambience choice then starts the ambience on this engine.
    ambienceId = "-";
}

void Game::logLine(const std::string& text) {
    // The text goes through "%s" so that a percent sign in it is not read as a format.
    SDL_Log("%s", text.c_str());
    messageLog.push_back(text);
    if (messageLog.size() > kMessageLogLines) messageLog.erase(messageLog.begin());
}

void Game::startRecording() {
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

void Game::updateStormNotices() {
    const Weather& weather = content.config.weather;
    if (weather.stormChance <= 0) return;
    const bool here = world.stormHere(content);
    if (here != stormWasHere) {
        if (here) {
            if (!weather.startLine.empty()) logLine(weather.startLine);
            stormWasHere = true;
            return;
        }
        if (!weather.endLine.empty()) logLine(weather.endLine);
        stormWasHere = false;
        stormWarned = false;
    } else if (here || stormWarned) {
        return;
    }
    if (weather.warnSkill.empty() || weather.warnLine.empty()) return;
    const int32_t ticksPerDay = content.config.ticksPerDay;
    if (ticksPerDay <= 0) return;
    // Three quarters of a day divided by 25, rounded down twice: 24000 ticks a day give 18000,
    // then 720. The cast keeps the multiplication out of 32 bits.
    const uint64_t ahead = ((static_cast<uint64_t>(ticksPerDay) * 3) / 4) / 25;
    if (!world.stormAt(content, ahead)) return;
    int32_t best = 0;
    bool any = false;
    for (const Entity& e : world.entities) {
        // Player characters: a look of their own and no map instance.
        if (!e.instance.empty() || !e.sheet || e.sheet->look.empty()) continue;
        const int32_t skill = effectiveSkill(content, *e.sheet, weather.warnSkill);
        // The first skill found is taken as it is, so a best value below zero is not hidden by the
        // starting 0.
        best = any ? std::max(best, skill) : skill;
        any = true;
    }
    if (best >= weather.warnAt) {
        logLine(weather.warnLine);
        // Set only once the line is shown: while the skill falls short, the test repeats each
        // tick, and a raised skill can still bring the warning.
        stormWarned = true;
    }
}

void Game::updateStormLevel() {
    if (content.config.weather.stormChance <= 0 || screen != Screen::Playing) return;
    const float target = world.stormHere(content) ? 1.0f : 0.0f;
    // Eases by a share of the remaining distance: from 0 towards 1, a 0.1 s frame gives 0.06 and
    // the next 0.1164. The cap at 1 prevents overshoot on long frames; a frame time of 0 jumps
    // straight to the target.
    const float k = frameDt > 0 ? std::min(static_cast<float>(frameDt) * 0.6f, 1.0f) : 1.0f;
    stormLevel += (target - stormLevel) * k;
}

void Game::updateExchanges() {
    const uint64_t now = world.tick;
    std::vector<QueuedLine> waiting;
    for (QueuedLine& line : exchangeQueue) {
        if (line.dueTick > now) {
            waiting.push_back(std::move(line));
            continue;
        }
        // A line whose speaker is gone is dropped, and the lines after it keep their times.
        if (world.findEntity(line.speaker)) {
            speechBubbles[line.speaker] = SpeechBubble{line.text, now, line.durationTicks};
            overheard.push_back(line.text);
        }
    }
    exchangeQueue = std::move(waiting);

    if (!exchangeQueue.empty() || content.config.exchanges.empty() || now < nextExchangeTick) return;
    if (world.battle) return;
    if ((world.conversation && world.conversation->player == localPlayer) || cleanCapture) return;
    const uint64_t hz = simHzOf(content);
    // Set before the search, so a failed one is repeated after three seconds instead of on every
    // tick.
    nextExchangeTick = now + 3 * hz;
    const Player* me = world.findPlayer(localPlayer);
    if (!me) return;
    const std::optional<ExchangeMatch> match = world.findExchange(content, me->entity, heardExchanges, 7);
    if (!match) return;
    const Exchange& exchange = content.config.exchanges[static_cast<std::size_t>(match->index)];
    heardExchanges.push_back(exchange.id);
    uint64_t t = now;
    for (std::size_t i = 0; i < exchange.lines.size() && i < match->speakers.size(); ++i) {
        const std::string& text = exchange.lines[i].text;
        // A 42-byte line lasts 3 + 2 = 5 seconds, and the shortest lasts 3. Each line falls due
        // when the one before it ends; the first is due now but shows on the next call, as the
        // queue was already worked through above.
        const uint64_t seconds = std::max<uint64_t>(1, text.size() / 14) + 2;
        const uint64_t duration = seconds * hz;
        exchangeQueue.push_back({static_cast<uint32_t>(match->speakers[i]), text, t, duration});
        t += duration;
    }
    nextExchangeTick = t + 5 * hz;
    // The later tick wins, so barks wait for the exchange to end and a longer wait already set is
    // not cut short.
    nextAmbientBarkTick = std::max(nextAmbientBarkTick, t);
}

const ObjectTemplate* Game::placedObjectTemplate(const std::string& instance) const {
    return game::placedObjectTemplate(content, world, instance);
}

const Entity* localCharacter(const Game& game) {
    const Player* slot = game.world.findPlayer(game.localPlayer);
    return slot ? game.world.findEntity(slot->entity) : nullptr;
}

}  // namespace qm::game
