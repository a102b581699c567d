// What a drawer (a screen, a panel, a HUD piece) may read of the session, and the doors through which it asks
// for anything to change: every door carries the requests of `SessionRequests`, and each kind of drawer has a
// door of its own with only what it asks beyond them (menus, story screens, side games, panels, the HUD). The
// session in app/ hands each drawer the door of its kind; drawers never see the session itself, so "what may
// this panel read, what may it change" has one answer here.
//
// The session builds one view at a frame's first need and hands that same view to every drawer of the frame,
// and to what runs between frames (a task an event starts). Because a door carries a request out at once, a
// field a request can change is live: a reference into the session's own state, or one of the view's
// accessors, which ask the session when called. Only the sprite atlas is a copy, and it says why.
//
// A door is not a queue: each request is carried out before the call returns, in the order asked, so a row
// drawn after a click already reads the world that click changed, and log lines and sounds land in the same
// frame (and in a capture's sound log) as they always have.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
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
};

// What the session works out when a drawer asks (through the view's accessors of the same names): answered
// from the session as it is at that moment, so never stale after a request.
class SessionFacts {
public:
    // The session's millisecond clock (frozen in capture runs), read when asked: a time the session stamps
    // during a request (a level-up notice's, a copied join code's) is never later than a reading after it.
    virtual uint64_t nowMs() const = 0;
    // What a minigame started now is shuffled from.
    virtual uint64_t minigameSeed() const = 0;
    // The world does not take the local player's input now.
    virtual bool busy() const = 0;
    // The tile under the pointer; none while busy.
    virtual std::optional<TilePos> hoveredTile() const = 0;
    virtual CoopFacts coop() const = 0;
    virtual bool hasSaveFolder() const = 0;

protected:
    ~SessionFacts() = default;
};

struct SessionView {
    // ---- live: references into the session, each read as it stands ----
    const ContentDB& content;
    const World& world;           // a command submitted through a door shows at once
    const OpenPanels& panels;     // an open, close or toggle through a door shows at once
    const uint8_t& localPlayer;   // joining a host gives this machine another slot, leaving co-op the first
    const Screen& screen;         // a request that goes to another screen shows at once
    const bool& cleanCapture;     // the capture run's clean switch
    // The message log: a request's log line may outgrow the log's storage, so the view holds the log, never
    // a span over the storage it had when built.
    const std::vector<std::string>& messageLog;
    // What's been said in the local player's conversations, and the lines of another player's talk watched.
    const std::vector<TalkLine>& talkHistory;
    const std::vector<WatchLine>& watchTranscript;
    const std::map<uint8_t, ReplyVote>& replyVotes;  // co-op reply votes by the voter's slot
    // ---- panels ----
    // The aimed shot's target entity, 0 none (the rangefinder's and the turn banner's).
    const int32_t& rangefinderTarget;
    // The top of the highest piece an adventure's dash raises over its strip, where the panels' feet stop;
    // 0 when nothing rises into the panels (the default dash). The overlay pass sets it before the panel.
    const float& dashTop;
    // ---- screens ----
    // The menus' one line of feedback (a refused creation is told there).
    const std::string& menuMessage;
    // The player's settings, for the keys the panels name: a commit shows at once (the settings page, the
    // one drawer that changes them, is handed them to change).
    const Settings& settings;
    // ---- live: worked out by the session on asking (the accessors below) ----
    const SessionFacts& facts;
    // ---- a copy ----
    // The session's sprite atlas for the canvas the view was built for, or null: loaded at the first need of
    // a canvas and kept for it, so no request loads or drops one; another canvas gets a view of its own.
    const SpriteAtlas* atlas = nullptr;

    uint64_t nowMs() const { return facts.nowMs(); }
    uint64_t minigameSeed() const { return facts.minigameSeed(); }
    bool busy() const { return facts.busy(); }
    std::optional<TilePos> hoveredTile() const { return facts.hoveredTile(); }
    CoopFacts coop() const { return facts.coop(); }
    bool hasSaveFolder() const { return facts.hasSaveFolder(); }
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
    // One line on the message log, which then drops its oldest line if it holds more than 20.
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

// The HUD pieces' door: they keep their own state, and ask the session only for this beyond the base.
class HudSink : public SessionRequests {
public:
    // A line put on the message log as it stands: no line leaves it, and the console is not told.
    virtual void appendLog(const std::string& text) = 0;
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

// The story screens' door: character creation, the splash, the intro and the ending. Their choices and places
// are the drawers' own state; what is asked here is what only the session can do.
class StorySink : public SessionRequests {
public:
    // Submits the creation's choices as the new character and goes on when it is taken; a refusal is put in
    // the menu message, which the page shows.
    virtual void finishCreation() = 0;
    // A card's voice-over, and the intro's end: back to the screen it came from.
    virtual void voiceOver(const std::string& voice) = 0;
    virtual void endIntro() = 0;
    // Where the splash and the ending go when they are over.
    virtual void showScreen(Screen screen) = 0;
};

// The menus' door: the title screen (with its credits and adventures list), the pause menu, settings,
// achievements, the field report and the tip note. Every call is carried out at once (see the banner above).
class MenuSink : public SessionRequests {
public:
    // A new game answers the screen it led to (the title screen again when no world could be made).
    virtual Screen newGame() = 0;
    // Loads the save and plays, or puts the load's error in the menu message.
    virtual void continueFrom(const std::string& save) = 0;
    // Saving answers why not.
    virtual std::optional<std::string> saveGame(const std::string& name) = 0;
    // To the title screen (hosting or joining ended, the menu message cleared), or out of the program.
    enum class QuitTo : uint8_t { Title, Desktop };
    virtual void quit(QuitTo to) = 0;
    // Settings return to the screen they were opened from, no key being captured; the achievements list
    // opens at its top, its Back going to the pause when opened from there, else to the title screen; the
    // intro plays its own cards, back to the title screen after.
    virtual void showScreen(Screen screen) = 0;
    // Hosting on the usual port through the relay answers why not; joining takes the join code or host
    // address as `typed` (the screen stays as it is); pasting puts the clipboard's code into the join box
    // (saying so in the menu message when nothing there looks like one); copying puts the host's join code
    // onto the clipboard, "copied" showing from now on.
    enum class Coop : uint8_t { Host, Join, PasteCode, CopyCode };
    virtual std::optional<std::string> coop(Coop request, const std::string& typed = {}) = 0;
    // Every tip comes back, from the start trigger on; `dismissTip` retires one for good.
    virtual void resetTips() = 0;
    virtual void dismissTip(const std::string& id) = 0;
    // Takes these settings and stores them (a switch of mumbling to off stops the mumble on air).
    virtual void commitSettings(const Settings& settings) = 0;
    // Ends the open field report: saved with its note (answering its folder, or why not with the dialog
    // left open), or thrown away with its folder.
    virtual FieldReportResult endFieldReport(bool save) = 0;
    // The session's update line at the bottom right of a canvas of that size (it may quit to restart).
    virtual void drawUpdateBanner(Canvas& canvas, const UiStyle& style, const UiInput& input, float width,
                                  float height) = 0;
};

// The side games' door: the ship fight and the gambling table ask only what every door carries.
class SideGameSink : public SessionRequests {};

}  // namespace qm::game
