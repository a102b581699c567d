// The journal's pieces that its tests read: the detail lines and the dead-targets test.
#pragma once
#include <string>
#include <vector>

#include "app/game.h"

namespace qm::game {

// One wrapped line of the journal's detail pane, or (with `rule`) a 1-px separator only its gap high.
struct JournalLine {
    std::string text;
    Color colour;
    float indent = 0.0f;
    float gap = 0.0f;
    bool rule = false;
};

// Builds the detail lines: each text is wrapped to the pane's width less 12 and the indent; only the last
// piece of a text gets its gap.
class JournalLines {
public:
    JournalLines(const Font& font, float detailWidth) : font(font), detailWidth(detailWidth) {}
    void add(const std::string& text, Color colour, float indent, float gap);
    void addRule(Color colour, float gap) { lines.push_back({"", colour, 0.0f, gap, true}); }
    void addGapToLast(float more) {
        if (!lines.empty()) lines.back().gap += more;
    }
    std::vector<JournalLine> lines;

private:
    const Font& font;
    float detailWidth;
};

// Every target is an NPC placement known to be dead: by its entity on this map, else by its stashed state.
bool allTargetNpcsDead(const Game& game, const std::vector<QuestTarget>& targets);

}  // namespace qm::game
