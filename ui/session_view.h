// What a drawer (a screen, a panel, a HUD piece) may read of the session, and the one door through which it
// asks for anything to change. The session in app/ builds a SessionView once per frame and hands every drawer
// the same one with a sink of its own making; drawers never see the session itself, so "what may this panel
// read, what may it change" has one answer here.
//
// The sink is a door, not a queue: each request is carried out before the call returns, in the order asked,
// so a row drawn after a click already reads the world that click changed, and log lines and sounds land in
// the same frame (and in a capture's sound log) as they always have.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "content/content_db.h"
#include "sim/commands.h"
#include "sim/world.h"
#include "ui/panel_table.h"
#include "ui/screen.h"
#include "ui/session_records.h"

namespace qm {
class SpriteAtlas;
}

namespace qm::game {

// What the panels show of a co-op session, nothing more.
struct CoopFacts {
    bool hosting = false;
    bool guest = false;        // joined a host
    std::string joinCode;      // the relay's code for this host, empty when none
    uint64_t joinCodeCopiedAt = 0;
    int32_t playerCount = 1;
};

struct SessionView {
    const ContentDB& content;
    const World& world;
    const OpenPanels& panels;
    uint8_t localPlayer = 0;
    uint64_t nowMs = 0;        // the session's clock: frozen in capture runs
    Screen screen = Screen::Playing;
    bool busy = false;         // the world does not take the local player's input now
    bool hasSaveFolder = false;
    bool scripted = false;
    bool cleanCapture = false;
    std::optional<TilePos> hoveredTile;
    const SpriteAtlas* atlas = nullptr;  // the session's sprite atlas for this canvas, or null
    CoopFacts coop;
    std::span<const std::string> messageLog;
    std::span<const TalkLine> talkHistory;
    std::span<const WatchLine> watchTranscript;
    // ---- hud ----
    // ---- panels ----
    // ---- talk ----
    // ---- screens ----
    // ---- creation and intro ----
    bool clockFrozen = false;  // a capture run's clock: the sequences follow it even without a save folder
    bool hasAudio = false;
    // Character creation's choices and step as the session keeps them (read them before asking the sink
    // to change one: the lists are the session's own).
    int32_t creationBackground = 0;
    std::span<const StatValue> creationPoints;
    std::span<const std::string> creationTags;
    std::span<const int32_t> creationLook;
    std::span<const std::string> creationTraits;
    std::string_view creationName;
    bool creationHabits = false;
    bool creationIdentityDone = false;
    // The intro's place (the cinematic's cards when `cinematicIndex` names one) and the ending's slides.
    int32_t cinematicIndex = -1;
    int32_t introCard = 0;
    int32_t introClockCard = -1;
    uint64_t introCardStart = 0;
    int32_t voicedCard = -1;
    bool introCapture = false;  // a film of the intro: its cards move on by themselves
    std::span<const size_t> endingSlides;
    uint64_t endingSlide = 0;
};

// The drawer's only door to the session. Every call is carried out at once (see the banner above).
class CommandSink {
public:
    virtual ~CommandSink() = default;

    // A command of the local player, checked and (solo) applied before this returns; in co-op it is sent.
    virtual CommandCheck submit(const Command& command) = 0;
    virtual void play(const std::string& sound, float volume, float pan = 0.0f) = 0;
    // One line of the message log (which keeps its last 20).
    virtual void logLine(const std::string& text) = 0;
    // Through the panel table: `open` also closes what the panel's row closes; `toggle` is the key's and
    // the HUD button's toggle, guards, extras and sound included. Neither `open` nor `close` sounds.
    virtual void open(PanelFlag panel) = 0;
    virtual void close(PanelFlag panel) = 0;
    virtual void toggle(PanelFlag panel) = 0;
    virtual void tip(TipTrigger trigger) = 0;
    virtual void copyToClipboard(const std::string& text) = 0;
    // ---- hud ----
    // ---- panels ----
    // ---- talk ----
    // ---- screens ----
    // ---- creation and intro ----
    // Character creation's choices and its step, which the session keeps (a new game resets them); each
    // call replaces them. `finishCreation` submits them as the new character and goes on when it is taken.
    virtual void setCreationChoices(int32_t background, const std::vector<StatValue>& points,
                                    const std::vector<std::string>& tags, const std::vector<int32_t>& look,
                                    const std::vector<std::string>& traits) = 0;
    virtual void setCreationStep(bool identityDone, bool habits) = 0;
    virtual void finishCreation() = 0;
    // The intro's place (the card shown, the card whose clock runs and since when, the card last voiced),
    // a card's voice-over, and the intro's end: back to the screen it came from.
    virtual void setIntroPlace(int32_t card, int32_t clockCard, uint64_t cardStartMs, int32_t voicedCard) = 0;
    virtual void voiceOver(const std::string& voice) = 0;
    virtual void endIntro() = 0;
    virtual void setEndingSlide(uint64_t slide) = 0;
    // Another screen from the next frame on: the splash's and the ending's way to the title.
    virtual void showScreen(Screen screen) = 0;
};

}  // namespace qm::game
