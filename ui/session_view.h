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
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "content/content_db.h"
#include "render/widgets.h"
#include "sim/commands.h"
#include "sim/world.h"
#include "ui/achievements.h"
#include "ui/panel_table.h"
#include "ui/screen.h"
#include "ui/session_records.h"
#include "ui/settings.h"

namespace qm {
class SpriteAtlas;
}

namespace qm::game {

// How long a copied join code says "copied".
inline constexpr uint64_t kJoinCodeCopiedMs = 2500;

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
    const OpenPanels& panels;  // live: an open, close or toggle through the sink shows at once
    uint8_t localPlayer = 0;
    uint64_t nowMs = 0;        // the session's clock: frozen in capture runs
    uint64_t minigameSeed = 0; // what a minigame started now is shuffled from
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
    bool aimedShots = false;        // the weapon box's shot mode
    PendingClick pendingClick;      // x, y: where the pointer stands on the canvas
    CursorMode cursorMode = CursorMode::WalkAndUse;
    std::string caption;            // the fight's caption, raised at `captionTime`
    uint64_t captionTime = 0;
    uint64_t yourTurnTime = 0;      // when the local player's turn began: the banner blinks from then
    bool placementMode = false;
    std::string placementItem;      // the decoration in hand; empty while moving placed ones
    std::string placementMap;       // the map placement mode belongs to
    Facing placementFacing = Facing::South;
    int32_t placementRotateKey = 0; // the key the settings give turning the decoration in hand
    std::size_t hostPeers = 0;      // the guests joined to this host
    std::string chatText;           // the say line as typed so far
    // ---- panels ----
    // A copy: the aimed shot's target entity, 0 none (the rangefinder's and the turn banner's).
    int32_t rangefinderTarget = 0;
    // The top of the highest piece an adventure's dash raises over its strip, where the panels' feet stop;
    // 0 when nothing rises into the panels (the default dash).
    float dashTop = 0.0f;
    // ---- talk ----
    const std::map<uint8_t, ReplyVote>* replyVotes = nullptr;  // co-op reply votes by the voter's slot
    // ---- screens ----
    // The menus' one line of feedback, read live: a request through the sink may change it mid-frame.
    const std::string* menuMessage = nullptr;
    std::string homeTitle;     // the home game's title inside another adventure, else empty
    std::span<const std::string> adventureIds;  // the adventures the title screen offers
    bool hasBooks = false;     // the content has a ledger, a writ book or a court report
    Settings settings;
    const AchievementProgress* achievements = nullptr;  // the player's progress, or null for none
    std::string reportNote;    // the open field report's note as typed so far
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

// How far a panel whose foot the layout puts at `bottom` is shortened to stop above the dash's pieces.
inline float panelLift(const SessionView& view, float bottom) {
    return view.dashTop > 0.0f && bottom > view.dashTop ? bottom - view.dashTop : 0.0f;
}

// What every drawer may ask of the session, whichever door it holds. Each call is carried out at once (see the
// banner above). The narrow doors below add only what their own drawers ask for.
class SessionRequests {
public:
    virtual ~SessionRequests() = default;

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
    // One step of the player's achievement counter of that name.
    virtual void addCounter(const std::string& counter) = 0;
};

// The panels' and popups' door (the talk panels' too), beyond what every door carries.
class PanelSink : public SessionRequests {
public:
    // What the session shows until told otherwise, ended as its own code ends it.
    enum class Popup : uint8_t { Reader, Rangefinder, LevelUpNotice };
    virtual void dismiss(Popup popup) = 0;
    // What the Esc key does now (the loot panel's Close is the ladder's container rung).
    virtual void escape() = 0;
    // The decoration in hand starts being set down on this map; the inventory closes.
    virtual void startPlacement(const std::string& item) = 0;
    // The papers' staged skill points, submitted one command a skill.
    virtual void commitSkillRaises() = 0;
    // The local player's vote on a reply of another player's conversation: sounded, then sent or recorded.
    virtual void vote(int32_t choice) = 0;
};

// The drawers' door to the session. Every call is carried out at once (see the banner above).
class CommandSink : public SessionRequests {
public:
    // ---- hud ----
    // The weapon box's single or aimed shots.
    virtual void setAimedShots(bool on) = 0;
    // A line put on the message log as it stands: the log is not cut back to its last 20, the console not told.
    virtual void appendLog(const std::string& text) = 0;
    // Out of placement mode, with nothing left in hand.
    virtual void leavePlacement() = 0;
    // ---- screens ----
    // The title and pause menus' session operations. A new game answers the screen it led to (the title
    // screen again when no world could be made); saving, hosting and writing a report answer why not.
    virtual Screen newGame() = 0;
    // Loads the save and plays, or puts the load's error in the menu message; pastes the clipboard's code
    // into the join box (saying so in the message when nothing there looks like one).
    virtual void continueFrom(const std::string& save) = 0;
    virtual void pasteJoinCode() = 0;
    virtual std::optional<std::string> saveGame(const std::string& name) = 0;
    // Hosts on the usual port through the relay.
    virtual std::optional<std::string> hostCoop() = 0;
    // Joins the join code or host address as typed (the screen stays as it is).
    virtual void joinCoop(const std::string& typed) = 0;
    // Ends hosting or joining and goes to the title screen, the menu message cleared.
    virtual void leaveCoop() = 0;
    virtual void quit() = 0;
    virtual void showScreen(Screen screen) = 0;
    // The settings page, returning to the screen it was opened from, no key being captured.
    virtual void openSettings() = 0;
    // The achievements list from its top; Back goes to the title screen or, when not `fromMenu`, the pause.
    virtual void openAchievements(bool fromMenu) = 0;
    // The intro's own cards, back to the title screen after.
    virtual void playIntro() = 0;
    // Opens the adventure with that id, or goes back to the home game when none.
    virtual void switchAdventure(const std::optional<std::string>& id) = 0;
    virtual void setMenuMessage(const std::string& text) = 0;
    // Every tip comes back, from the start trigger on; `dismissTip` retires one for good.
    virtual void resetTips() = 0;
    virtual void dismissTip(const std::string& id) = 0;
    // Takes these settings and stores them (a switch of mumbling to off stops the mumble on air).
    virtual void commitSettings(const Settings& settings) = 0;
    virtual FieldReportResult writeFieldReport(const std::string& note) = 0;
    // Throws the open report away with its folder.
    virtual void closeFieldReport() = 0;
    // The host's join code onto the clipboard; "copied" shows from `at` on.
    virtual void copyJoinCode(uint64_t at) = 0;
    // The session's update line at the bottom right of a canvas of that size (it may quit to restart).
    virtual void drawUpdateBanner(Canvas& canvas, const UiStyle& style, const UiInput& input, float width,
                                  float height) = 0;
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
};

}  // namespace qm::game
