// The journal ("LOG"): its state, its drawer, and the pieces that its tests read: the detail lines and the
// dead-targets test.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "render/font.h"
#include "render/widgets.h"
#include "ui/session_view.h"

namespace qm::game {

// The selected row (of the session's journal order), the detail pane's scroll and the row that scroll
// belongs to (a new row starts at the top), and the list's scroll.
struct JournalState {
    int32_t journalRow = 0;
    int32_t journalScroll = 0;
    int32_t journalScrollRow = -1;
    int32_t journalListScroll = 0;
    std::string trackedQuest;  // the quest the objectives follow first (its TRACK button), empty none
};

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
bool allTargetNpcsDead(const ContentDB& content, const World& world, const std::vector<QuestTarget>& targets);

// Every started quest in `order` (indices into the world's quests, the session's journal order), and the
// selected one in detail with its steps, place, clues and the log of the stages reached.
void drawJournal(const SessionView& view, JournalState& state, Canvas& canvas, const UiStyle& style,
                 const UiInput& input, std::span<const size_t> order);

}  // namespace qm::game
