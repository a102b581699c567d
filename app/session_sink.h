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
    // ---- talk ----
    // ---- screens ----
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
    void showScreen(Screen screen) override;

private:
    Game& game_;
};

}  // namespace qm::game
