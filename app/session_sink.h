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

class GameSink final : public GameDoor<CommandSink> {
public:
    using GameDoor::GameDoor;

    // ---- hud ----
    void setAimedShots(bool on) override;
    void appendLog(const std::string& text) override;
    void leavePlacement() override;
    // ---- screens ----
    Screen newGame() override;
    void continueFrom(const std::string& save) override;
    void pasteJoinCode() override;
    std::optional<std::string> saveGame(const std::string& name) override;
    std::optional<std::string> hostCoop() override;
    void joinCoop(const std::string& typed) override;
    void leaveCoop() override;
    void quit() override;
    void showScreen(Screen screen) override;
    void openSettings() override;
    void openAchievements(bool fromMenu) override;
    void playIntro() override;
    void switchAdventure(const std::optional<std::string>& id) override;
    void setMenuMessage(const std::string& text) override;
    void resetTips() override;
    void dismissTip(const std::string& id) override;
    void commitSettings(const Settings& settings) override;
    FieldReportResult writeFieldReport(const std::string& note) override;
    void closeFieldReport() override;
    void copyJoinCode(uint64_t at) override;
    void drawUpdateBanner(Canvas& canvas, const UiStyle& style, const UiInput& input, float width,
                          float height) override;
    // ---- creation and intro ----
    void setCreationChoices(int32_t background, const std::vector<StatValue>& points,
                            const std::vector<std::string>& tags, const std::vector<int32_t>& look,
                            const std::vector<std::string>& traits) override;
    void setCreationStep(bool identityDone, bool habits) override;
    void finishCreation() override;
    void setIntroPlace(int32_t card, int32_t clockCard, uint64_t cardStartMs, int32_t voicedCard) override;
    void voiceOver(const std::string& voice) override;
    void endIntro() override;
    void setEndingSlide(uint64_t slide) override;
};

}  // namespace qm::game
