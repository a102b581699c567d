// The session's side of the drawers' door: each request a drawer makes is carried out on the session at
// once, exactly as the session's own code would do it.
#pragma once
#include "ui/session_view.h"

namespace qm::game {

class Game;

// The requests every door carries, carried out on the session once for all doors. `Door` is one of the
// drawers' doors of ui/session_view.h; session_sink.cpp instantiates this for each of them.
template <class Door>
class GameDoor : public Door {
public:
    explicit GameDoor(Game& game) : game_(game) {}

    CommandCheck submit(const Command& command) override;
    void play(const std::string& sound, float volume, float pan) override;
    void logLine(const std::string& text) override;
    void open(PanelFlag panel) override;
    void close(PanelFlag panel) override;
    void toggle(PanelFlag panel) override;
    void tip(TipTrigger trigger) override;
    void copyToClipboard(const std::string& text) override;
    void addCounter(const std::string& counter) override;

protected:
    Game& game_;
};

class GameHudSink final : public GameDoor<HudSink> {
public:
    using GameDoor::GameDoor;

    void appendLog(const std::string& text) override;
};

// The panels' and popups' door.
class GamePanelSink final : public GameDoor<PanelSink> {
public:
    using GameDoor::GameDoor;

    void dismiss(Popup popup) override;
    void escape() override;
    void startPlacement(const std::string& item) override;
    void commitSkillRaises() override;
    void vote(int32_t choice) override;
};

// The story screens' door: character creation, the splash, the intro and the ending.
class GameStorySink final : public GameDoor<StorySink> {
public:
    using GameDoor::GameDoor;

    void finishCreation() override;
    void voiceOver(const std::string& voice) override;
    void endIntro() override;
    void showScreen(Screen screen) override;
};

class GameMenuSink final : public GameDoor<MenuSink> {
public:
    using GameDoor::GameDoor;

    Screen newGame() override;
    void continueFrom(const std::string& save) override;
    std::optional<std::string> saveGame(const std::string& name) override;
    void quit(QuitTo to) override;
    void showScreen(Screen screen) override;
    std::optional<std::string> coop(Coop request, const std::string& typed) override;
    void resetTips() override;
    void dismissTip(const std::string& id) override;
    void commitSettings(const Settings& settings) override;
    FieldReportResult endFieldReport(bool save) override;
    void drawUpdateBanner(Canvas& canvas, const UiStyle& style, const UiInput& input, float width,
                          float height) override;
};

class GameSideGameSink final : public GameDoor<SideGameSink> {
public:
    using GameDoor::GameDoor;
};

}  // namespace qm::game
