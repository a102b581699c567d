// A drawer's world without a session: the home test data, a fresh world on its start map, the session's
// values a view reads (`FakeSession`), a recording canvas with a 6-pixel test font (line height 10), and a
// sink that carries out what a drawer asks the way the session would (commands applied to the world at once)
// while recording every request. Shared by the tests
// of the screens, panels and HUD; nothing here includes app/.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/content_db.h"
#include "content/directory_vfs.h"
#include "render/widgets.h"
#include "sim/world.h"
#include "tests/render/canvas_fixture.h"
#include "ui/session_view.h"

namespace qm::test {

inline std::string drawerData(const std::string& name = "home") {
    return std::string(QM_TEST_DATA) + "/adventures/" + name + "/game-data";
}

ContentDB loadDrawerContent(const std::string& folder = drawerData());

// The requests every door carries, recorded in order, and the world they changed. One fake a door is built on
// it; drawer_fixture.cpp instantiates it for each door.
template <class Door>
class FakeDoor : public Door {
public:
    FakeDoor(const ContentDB& content, World& world) : content_(content), world_(world) {}

    uint8_t player = 0;
    game::OpenPanels* panels = nullptr;  // where open/close/toggle land, when set
    std::vector<Command> submitted;
    std::vector<CommandCheck> checks;
    std::vector<SimEvent> events;
    std::vector<std::pair<std::string, float>> sounds;
    std::vector<std::string> lines;
    std::vector<std::pair<std::string, game::PanelFlag>> panelRequests;  // {"open" | "close" | "toggle", flag}
    std::vector<TipTrigger> tips;
    std::vector<std::string> clipboard;
    std::vector<std::string> counters;  // achievement counters stepped, in order

    CommandCheck submit(const Command& command) override;
    void play(const std::string& sound, float volume, float) override;
    void logLine(const std::string& text) override;
    void open(game::PanelFlag flag) override;
    void close(game::PanelFlag flag) override;
    void toggle(game::PanelFlag flag) override;
    void tip(TipTrigger trigger) override;
    void copyToClipboard(const std::string& text) override;
    void addCounter(const std::string& counter) override;

protected:
    const ContentDB& content_;
    World& world_;
};

// Every request a panel or popup made, in order, and the world it changed.
class RecordingPanelSink final : public FakeDoor<game::PanelSink> {
public:
    using FakeDoor::FakeDoor;

    std::vector<Popup> dismissed;
    int32_t escapes = 0;
    std::vector<std::string> placements;
    int32_t skillCommits = 0;
    std::vector<int32_t> votes;

    void dismiss(Popup popup) override;
    void escape() override;
    void startPlacement(const std::string& item) override;
    void commitSkillRaises() override;
    void vote(int32_t choice) override;
};

// The requests every door carries, as a drawer made them through whichever door it holds.
using RecordingSink = FakeDoor<game::SessionRequests>;

// The story screens' requests: the creations finished, the voices asked for, the intros ended and the screens
// gone to, in order.
class RecordingStorySink : public FakeDoor<game::StorySink> {
public:
    using FakeDoor::FakeDoor;

    int32_t creationsFinished = 0;
    std::vector<std::string> voices;
    int32_t introsEnded = 0;
    std::vector<game::Screen> screens;

    void finishCreation() override;
    void voiceOver(const std::string& voice) override;
    void endIntro() override;
    void showScreen(game::Screen screen) override;
};

// ---- hud ----
class RecordingHudSink final : public FakeDoor<game::HudSink> {
public:
    using FakeDoor::FakeDoor;

    std::vector<std::string> appended;  // lines put on the log untrimmed

    void appendLog(const std::string& text) override { appended.push_back(text); }
};


// Every request a menu made, in order, and what the session answers.
class RecordingMenuSink : public FakeDoor<game::MenuSink> {
public:
    using FakeDoor::FakeDoor;

    // The menus' session requests in order, one word each with its argument ("continueFrom quicksave",
    // "showScreen 2"), the update line drawing apart; settings handed over; and what the session answers.
    std::vector<std::string> requests;
    std::vector<game::Settings> committed;
    game::Screen newGameScreen = game::Screen::Playing;
    std::optional<std::string> saveError;
    std::optional<std::string> hostError;
    game::FieldReportResult reportResult{"reports/r", false};
    int32_t updateBanners = 0;  // how often the session's update line was drawn

    game::Screen newGame() override;
    void continueFrom(const std::string& save) override;
    std::optional<std::string> saveGame(const std::string& name) override;
    void quit(QuitTo to) override;
    void showScreen(game::Screen screen) override;
    std::optional<std::string> coop(Coop request, const std::string& typed) override;
    void resetTips() override;
    void dismissTip(const std::string& id) override;
    void commitSettings(const game::Settings& settings) override;
    game::FieldReportResult endFieldReport(bool save) override;
    void drawUpdateBanner(Canvas&, const game::UiStyle&, const game::UiInput&, float, float) override;
};

// The side games ask nothing beyond what every door carries.
class RecordingSideGameSink final : public FakeDoor<game::SideGameSink> {
public:
    using FakeDoor::FakeDoor;
};

// What the session keeps that a view reads, as values a test sets. A view built over it refers to them, as
// the session's view refers to the session: a value changed after the view was built (a request carried out
// mid-frame) shows at the next read.
class FakeSession {
public:
    FakeSession() = default;
    FakeSession(const FakeSession&) = delete;  // its facts answer from this one
    FakeSession& operator=(const FakeSession&) = delete;

    game::SessionView view(const ContentDB& content, const World& world, const game::OpenPanels& panels) const {
        return {.content = content,
                .world = world,
                .panels = panels,
                .localPlayer = localPlayer,
                .screen = screen,
                .cleanCapture = cleanCapture,
                .messageLog = messageLog,
                .talkHistory = talkHistory,
                .watchTranscript = watchTranscript,
                .replyVotes = replyVotes,
                .rangefinderTarget = rangefinderTarget,
                .dashTop = dashTop,
                .menuMessage = menuMessage,
                .settings = settings,
                .facts = facts_};
    }

    uint8_t localPlayer = 0;
    game::Screen screen = game::Screen::Playing;
    bool cleanCapture = false;
    std::vector<std::string> messageLog;
    std::vector<game::TalkLine> talkHistory;
    std::vector<game::WatchLine> watchTranscript;
    std::map<uint8_t, game::ReplyVote> replyVotes;
    int32_t rangefinderTarget = 0;
    float dashTop = 0.0f;
    std::string menuMessage;
    game::Settings settings;
    // What the view's accessors answer.
    uint64_t nowMs = 0;
    uint64_t minigameSeed = 0;
    bool busy = false;
    std::optional<TilePos> hoveredTile;
    game::CoopFacts coop;
    bool hasSaveFolder = false;

private:
    struct Facts final : game::SessionFacts {
        explicit Facts(const FakeSession& session) : session(session) {}
        uint64_t nowMs() const override { return session.nowMs; }
        uint64_t minigameSeed() const override { return session.minigameSeed; }
        bool busy() const override { return session.busy; }
        std::optional<TilePos> hoveredTile() const override { return session.hoveredTile; }
        game::CoopFacts coop() const override { return session.coop; }
        bool hasSaveFolder() const override { return session.hasSaveFolder; }
        const FakeSession& session;
    } facts_{*this};
};

// A frame's input: the pointer at (x, y), clicked or not, with wheel steps.
inline game::UiInput drawerInput(float x, float y, bool click = false, int32_t wheel = 0) {
    game::UiInput in;
    in.x = x;
    in.y = y;
    in.clicked = click;
    in.wheel = wheel;
    return in;
}

class DrawerTest : public CanvasTest {
protected:
    void SetUp() override;

    // A view of the world, the panels and the session's values below; it reads them live, as the session's
    // view does, so one view may serve a whole frame.
    game::SessionView view() const { return session.view(content, world, panels); }
    Entity& me() { return *world.findEntity(world.players.at(0).entity); }
    // An NPC of that map instance id on the tile.
    Entity& addNpc(const std::string& instance, TilePos pos) {
        Entity e;
        e.id = world.nextEntityId++;
        e.instance = instance;
        e.pos = pos;
        world.entities.push_back(e);
        return world.entities.back();
    }
    // An NPC of the "npc" template with its own id (the fight and marker tests name their actors).
    Entity& addNpc(const std::string& instance, TilePos pos, uint32_t id) {
        Entity npc;
        npc.id = id;
        npc.instance = instance;
        npc.templateId = "npc";
        npc.pos = pos;
        world.entities.push_back(npc);
        return world.entities.back();
    }
    // Another player's character `dx` tiles east of the local one, with an inventory, in the next slot.
    Entity& addPlayer(int32_t dx) {
        Entity e;
        e.id = world.nextEntityId++;
        e.pos = {me().pos.x + dx, me().pos.y};
        e.inventory = Inventory{};
        world.entities.push_back(e);
        world.players.push_back({static_cast<uint8_t>(world.players.size()), e.id});
        return world.entities.back();
    }
    bool drewText(const std::string& s) const { return drawn.findText(s) != nullptr; }
    // The last text drawn exactly so (a button's label after its shadow), or null.
    const DrawRecord* text(const std::string& s) const {
        for (auto r = drawn.records.rbegin(); r != drawn.records.rend(); ++r)
            if (r->kind == DrawKind::Text && r->text == s) return &*r;
        return nullptr;
    }

    Font font;
    ContentDB content;
    World world;
    game::OpenPanels panels;
    FakeSession session;
    game::UiStyle style;
    std::optional<RecordingSink> sink;
    std::optional<RecordingMenuSink> menuSink;
    std::optional<RecordingSideGameSink> sideSink;
    std::optional<RecordingPanelSink> panelSink;  // the panels' and popups' door
};

}  // namespace qm::test
