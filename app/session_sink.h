// The session's side of the drawers' door: each request a drawer makes is carried out on the session at
// once, exactly as the session's own code would do it.
#pragma once
#include "ui/session_view.h"

namespace qm::game {

class Game;

class GameSink final : public CommandSink {
public:
    explicit GameSink(Game& game) : game_(game) {}

    CommandCheck submit(const Command& command) override;
    void play(const std::string& sound, float volume, float pan) override;
    void logLine(const std::string& text) override;
    void open(PanelFlag panel) override;
    void close(PanelFlag panel) override;
    void toggle(PanelFlag panel) override;
    void tip(TipTrigger trigger) override;
    void copyToClipboard(const std::string& text) override;
    // ---- hud ----
    // ---- panels ----
    void dismiss(Popup popup) override;
    void escape() override;
    void selectInventory(int32_t row) override;
    void startPlacement(const std::string& item) override;
    void commitSkillRaises() override;
    void trackQuest(const std::string& quest) override;
    void panelTip(const std::string& text) override;
    // ---- talk ----
    // ---- screens ----
    // ---- creation and intro ----

private:
    Game& game_;
};

}  // namespace qm::game
