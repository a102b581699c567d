// A drawer's world without a session: the home test data, a fresh world on its start map, a recording canvas
// with a 6-pixel test font (line height 10), and a sink that carries out what a drawer asks the way the
// session would (commands applied to the world at once) while recording every request. Shared by the tests
// of the screens, panels and HUD; nothing here includes app/.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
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

inline ContentDB loadDrawerContent(const std::string& folder = drawerData()) {
    LoadedContent loaded = loadContent(platform::DirectoryVfs(folder));
    if (loaded.diagnostics.errorCount() > 0) {
        ADD_FAILURE() << "test content has errors: " << folder;
        std::abort();
    }
    return std::move(loaded.content);
}

// Every request a drawer made, in order, and the world it changed.
class RecordingSink : public game::CommandSink {
public:
    RecordingSink(const ContentDB& content, World& world) : content_(content), world_(world) {}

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
    // ---- hud ----
    // ---- panels ----
    // ---- talk ----
    // ---- screens ----
    // ---- creation and intro ----
    // The session's creation choices and its place in the intro and the ending, as the requests left them
    // (a test's view reads them from here), and the requests that leave the screen.
    int32_t creationBackground = 0;
    std::vector<StatValue> creationPoints;
    std::vector<std::string> creationTags;
    std::vector<int32_t> creationLook;
    std::vector<std::string> creationTraits;
    bool creationIdentityDone = false;
    bool creationHabits = false;
    int32_t creationsFinished = 0;
    int32_t introCard = 0;
    int32_t introClockCard = -1;
    uint64_t introCardStart = 0;
    int32_t voicedCard = -1;
    std::vector<std::string> voices;
    int32_t introsEnded = 0;
    uint64_t endingSlide = 0;
    std::vector<game::Screen> screens;

    CommandCheck submit(const Command& command) override {
        submitted.push_back(command);
        CommandCheck check{true, ""};
        std::vector<SimEvent> out = world_.submit(content_, command, player, &check);
        events.insert(events.end(), out.begin(), out.end());
        checks.push_back(check);
        return check;
    }
    void play(const std::string& sound, float volume, float) override { sounds.emplace_back(sound, volume); }
    void logLine(const std::string& text) override { lines.push_back(text); }
    void open(game::PanelFlag flag) override {
        panelRequests.emplace_back("open", flag);
        if (panels) openPanel(*panels, flag);
    }
    void close(game::PanelFlag flag) override {
        panelRequests.emplace_back("close", flag);
        if (panels) closePanel(*panels, flag);
    }
    void toggle(game::PanelFlag flag) override {
        panelRequests.emplace_back("toggle", flag);
        if (panels) togglePanel(*panels, flag);
    }
    void tip(TipTrigger trigger) override { tips.push_back(trigger); }
    void copyToClipboard(const std::string& text) override { clipboard.push_back(text); }
    // ---- hud ----
    // ---- panels ----
    // ---- talk ----
    // ---- screens ----
    // ---- creation and intro ----
    void setCreationChoices(int32_t background, const std::vector<StatValue>& points,
                            const std::vector<std::string>& tags, const std::vector<int32_t>& look,
                            const std::vector<std::string>& traits) override {
        creationBackground = background;
        creationPoints = points;
        creationTags = tags;
        creationLook = look;
        creationTraits = traits;
    }
    void setCreationStep(bool identityDone, bool habits) override {
        creationIdentityDone = identityDone;
        creationHabits = habits;
    }
    void finishCreation() override { ++creationsFinished; }
    void setIntroPlace(int32_t card, int32_t clockCard, uint64_t cardStartMs, int32_t voiced) override {
        introCard = card;
        introClockCard = clockCard;
        introCardStart = cardStartMs;
        voicedCard = voiced;
    }
    void voiceOver(const std::string& voice) override { voices.push_back(voice); }
    void endIntro() override { ++introsEnded; }
    void setEndingSlide(uint64_t slide) override { endingSlide = slide; }
    void showScreen(game::Screen screen) override { screens.push_back(screen); }

private:
    const ContentDB& content_;
    World& world_;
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
    void SetUp() override {
        CanvasTest::SetUp();
        font = loadTestFont(6);
        content = loadDrawerContent();
        NewGameResult made = World::newGame(content, content.config.startMap, 1, 1);
        ASSERT_TRUE(made.world) << made.error;
        world = std::move(*made.world);
        style = game::makeUiStyle(content, &font);
        sink.emplace(content, world);
        sink->panels = &panels;
    }

    // A fresh view of the world as it is now; build one per frame, as the session does.
    game::SessionView view() const {
        game::SessionView v{content, world, panels};
        v.messageLog = messageLog;
        return v;
    }
    Entity& me() { return *world.findEntity(world.players.at(0).entity); }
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
    std::vector<std::string> messageLog;
    game::UiStyle style;
    std::optional<RecordingSink> sink;
};

}  // namespace qm::test
