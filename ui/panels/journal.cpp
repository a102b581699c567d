// The journal ("LOG"): every started quest in presentation order, and the selected one in detail with its
// steps, place, clues and the log of the stages reached. Only the selection, the scrolls and the tracked
// quest outlive the frame; everything else is rebuilt each frame.
#include "ui/panels/journal.h"

#include <algorithm>

#include "render/font.h"
#include "render/widgets.h"
#include "rules/conditions.h"
#include "sim/variables.h"

namespace qm::game {

namespace {

// With no lift the pane runs from y 48 to 284, level with the foot of the quest list at its left.
// drawJournal copies this rectangle and takes the lift off its height only, so the wrap width
// stays the same.
const Rect kDetail{258.0f, 48.0f, 332.0f, 236.0f};

// An entity or stashed state without combat data counts as alive here.
bool isDeadCombat(const std::optional<CombatState>& combat) { return combat && combat->dead; }

// Tries three sources in turn and takes the first that yields a name: a survey location on the
// target's map, that map's own name, then the stage's marker. The result is empty when none of
// them does, and the caller then leaves out the WHERE line.
std::string wherePlace(const ContentDB& content, const QuestStage& stage, const ConditionContext& context) {
    std::string place;
    // Only the first target still to be done counts: its condition holds and its done test, if it
    // has one, does not yet pass.
    const auto target = std::find_if(stage.targets.begin(), stage.targets.end(), [&](const QuestTarget& t) {
        return holds(t.when, context) && !(t.done && t.done->evaluate(context));
    });
    if (target != stage.targets.end()) {
        // The loop does not stop at a match, so of several visible locations on the same map the
        // last one names the place.
        for (const SurveyLocation& location : content.worldMap.locations)
            if (location.map == target->map && !location.hidden) place = location.name;
        if (place.empty())
            if (const MapDoc* map = content.findMap(target->map)) place = map->name;
    }
    // The marker also serves when there is no open target at all, and here a hidden location is
    // not filtered out.
    if (place.empty() && !stage.marker.empty())
        if (const SurveyLocation* location = content.worldMap.findLocation(stage.marker)) place = location->name;
    return place;
}

}  // namespace

void JournalLines::add(const std::string& text, Color colour, float indent, float gap) {
    // The 12 px are the 6 px left margin at which drawJournal places the text and as much on the
    // right. In the 332 px pane a checklist step with indent 8 wraps at 312 px.
    const std::vector<std::string> pieces =
        wrapText(font, text, static_cast<int32_t>(detailWidth - 12.0f - indent));
    for (size_t i = 0; i < pieces.size(); ++i)
        lines.push_back({pieces[i], colour, indent, i + 1 == pieces.size() ? gap : 0.0f, false});
}

// An empty list gives true, so the caller has to check for targets first. Whatever can't be
// confirmed counts as not dead: an unknown map, a target without an instance, or an instance that
// isn't among the map's NPC placements.
bool allTargetNpcsDead(const ContentDB& content, const World& world, const std::vector<QuestTarget>& targets) {
    for (const QuestTarget& target : targets) {
        const MapDoc* map = content.findMap(target.map);
        if (!map || target.instance.empty()) return false;
        if (std::none_of(map->npcs.begin(), map->npcs.end(), [&](const NpcPlacement& p) { return p.id == target.instance; }))
            return false;
        // On the current map the live entity decides, and a stashed state for the same NPC is not
        // consulted. Only when no entity is found there does the search go on to the stash.
        if (target.map == world.map) {
            const auto entity = std::find_if(world.entities.begin(), world.entities.end(),
                                             [&](const Entity& e) { return e.instance == target.instance; });
            if (entity != world.entities.end()) {
                if (!isDeadCombat(entity->combat)) return false;
                continue;
            }
        }
        const auto stashed = std::find_if(world.npcStates.begin(), world.npcStates.end(), [&](const NpcState& s) {
            return s.map == target.map && s.instance == target.instance;
        });
        // No stashed state means nothing is known of the NPC's death, so the answer is false.
        if (stashed == world.npcStates.end() || !isDeadCombat(stashed->combat)) return false;
    }
    return true;
}

void drawJournal(const SessionView& view, JournalState& state, Canvas& canvas, const UiStyle& style,
                 const UiInput& input, std::span<const size_t> order) {
    const ContentDB& content = view.content;
    const World& world = view.world;
    int32_t& journalRow = state.journalRow;
    int32_t& journalScroll = state.journalScroll;
    int32_t& journalScrollRow = state.journalScrollRow;
    // Over an adventure's dash the foot stops above its pieces, the list and the page showing fewer rows.
    const float lift = panelLift(view, 294.0f);
    const Rect detail{kDetail.x, kDetail.y, kDetail.w, kDetail.h - lift};
    drawPanel(canvas, style, {40.0f, 24.0f, 560.0f, 270.0f - lift}, style.frame);
    if (style.font) canvas.drawText(*style.font, 50.0f, 28.0f, "LOG", style.frameDark);

    // If any quest of the content is a spine quest, "main" is kept for those and the other main
    // quests are listed as "story". Without a spine, the main quests carry "main" themselves.
    const bool anySpine = std::any_of(content.quests.begin(), content.quests.end(),
                                      [](const auto& entry) { return entry.second.spine; });
    std::vector<ListRow> rows;
    // Row n of the list stands for world.quests[order[n]], so each index must give exactly one
    // row, even for a quest the content lacks, which shows its id.
    for (size_t index : order) {
        const QuestState& quest = world.quests[index];
        const QuestDef* def = content.findQuest(quest.quest);
        const QuestStage* stage = def ? def->findStage(quest.stage) : nullptr;
        ListRow row;
        row.label = def ? def->title : quest.quest;
        // The final stage is tested first, so a finished spine quest reads "done" and not "main".
        if (stage && stage->final)
            row.detail = "done";
        else if (def && def->spine)
            row.detail = "main";
        else if (def && def->main)
            row.detail = anySpine ? "story" : "main";
        row.dim = stage && stage->final;
        rows.push_back(std::move(row));
    }
    if (rows.empty()) rows.push_back({"Nothing written down yet.", "", true, false});
    const int32_t clicked =
        drawList(canvas, style, {50.0f, 48.0f, 200.0f, 236.0f - lift}, rows, input, journalRow, &state.journalListScroll);
    // The placeholder row can be clicked too, hence the test that there are quests.
    if (clicked >= 0 && !world.quests.empty()) journalRow = clicked;
    // A row that no longer exists falls back to the first. The bound is the number of quests,
    // while the row later indexes the order, so the order must hold an entry for every quest.
    if (journalRow < 0 || static_cast<size_t>(journalRow) >= world.quests.size()) journalRow = 0;

    drawPanel(canvas, style, detail, style.background);
    if (world.quests.empty() || !style.font) return;
    const Font& font = *style.font;
    const float lh = static_cast<float>(font.base.lineHeight);
    const QuestState& quest = world.quests[order[static_cast<size_t>(journalRow)]];
    const QuestDef* def = content.findQuest(quest.quest);
    if (!def) return;
    // Clear of the pane's corner rivet (4 px square, 4 px in) by more than a pixel.
    canvas.drawText(font, detail.x + 10.0f, detail.y + 4.0f, def->title, style.highlight);
    const QuestStage* stage = def->findStage(quest.stage);
    // A finished quest gets no button. Tracking holds a single quest id: pressing TRACK on another
    // quest replaces it, and pressing TRACKING clears it.
    if (stage && !stage->final) {
        const bool tracking = state.trackedQuest == quest.quest;
        if (drawButton(canvas, style, {detail.x + detail.w - 80.0f, detail.y + 2.0f, 74.0f, 16.0f},
                       tracking ? "TRACKING" : "TRACK", input))
            state.trackedQuest = tracking ? std::string() : quest.quest;
    }

    const ConditionContext context = world.conditionContext(content);
    JournalLines built(font, detail.w);
    if (stage) {
        if (stage->final && !stage->outcome.empty()) built.add("OUTCOME: " + stage->outcome, style.checkTag, 0, 4);
        // A final stage leaves the objective empty, which skips the whole block of step list,
        // dead-targets line and place.
        const std::string objective = stage->final ? std::string() : stage->currentObjective(context);
        if (!objective.empty()) {
            built.add("NOW: " + expandText(objective, &world, content), style.checkTag, 0, 2);
            for (const QuestCheckItem& step : stage->targetChecklist(context)) {
                // Done wins over optional: an optional step that is finished shows "[x]", not "(
                // )".
                const char* box = step.done ? "[x] " : step.optional ? "( ) " : "[ ] ";
                built.add(box + expandText(step.label, &world, content), step.done ? style.textDim : style.text, 8, 1);
            }
            if (!stage->targets.empty() && allTargetNpcsDead(content, world, stage->targets))
                built.add("Everyone this needed is dead. It won't end the way it started.", style.worldTag, 0, 2);
            const std::string place = wherePlace(content, *stage, context);
            if (!place.empty()) built.add("WHERE: " + place, style.textDim, 0, 2);
            // Widens whichever line came last, since the place and the lines before it may be
            // absent. After a WHERE line the gap becomes 2 + 4 = 6.
            built.addGapToLast(4);
        }
        bool anyNote = false;
        for (const QuestNote& note : def->notes) {
            if (!holds(note.when, context)) continue;
            // The heading is added with the first note whose condition holds, so it doesn't stand
            // alone.
            if (!anyNote) built.add("FOUND:", style.checkTag, 0, 1);
            anyNote = true;
            built.add("- " + expandText(note.text, &world, content), style.text, 8, 1);
        }
        if (anyNote) built.addGapToLast(3);
        built.addRule(style.textDim, 4);
    }
    // Newest stage first. Stages that the definition lacks or that have no log text are skipped,
    // and the current stage's entry stands out in the normal text colour.
    for (auto it = quest.history.rbegin(); it != quest.history.rend(); ++it) {
        const QuestStage* past = def->findStage(*it);
        if (!past || past->log.empty()) continue;
        built.add(past->log, *it == quest.stage ? style.text : style.textDim, 0, 6);
    }

    const std::vector<JournalLine>& lines = built.lines;
    auto heightOf = [&](const JournalLine& line) { return line.rule ? line.gap : lh + line.gap; };
    const float top = detail.y + 4.0f + lh + 4.0f;
    float bottom = detail.y + detail.h - 4.0f;
    float total = 0.0f;
    for (const JournalLine& line : lines) total += heightOf(line);
    // When the lines don't all fit, the last row is given up for the "more below" note.
    if (total > bottom - top) bottom -= lh;
    // One more row is held back for the "more above" note, which pushes the text down once
    // scrolled. With a line height of 10 and no lift, top is 66 and bottom 280; 300 px of lines
    // lower bottom to 270 and leave a room of 194.
    const float room = bottom - top - lh;
    int32_t fitting = 0;
    float used = 0.0f;
    // Counts from the end how many lines fit, so that the furthest scroll shows the last line at
    // the foot. Thirty lines of 10 px in a room of 194 give 19 fitting and a furthest scroll of
    // 11.
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        used += heightOf(*it);
        if (used > room) break;
        ++fitting;
    }
    const int32_t maxScroll = std::max(0, static_cast<int32_t>(lines.size()) - fitting);
    // The row starts at -1, so the first draw resets the scroll as well. This comes before the
    // wheel is read, so a turn in the same frame still counts.
    if (journalScrollRow != journalRow) {
        journalScrollRow = journalRow;
        journalScroll = 0;
    }
    if (input.wheel != 0 && inRect(input.x, input.y, detail)) journalScroll -= 3 * input.wheel;
    // Clamped every frame, not only after a wheel turn, because the lines can become fewer while
    // the same quest stays selected.
    journalScroll = std::clamp(journalScroll, 0, maxScroll);

    float y = top + (journalScroll > 0 ? lh : 0.0f);
    bool cut = false;
    for (size_t i = static_cast<size_t>(journalScroll); i < lines.size(); ++i) {
        const JournalLine& line = lines[i];
        if (line.rule) {
            // Drawn 2 px up, inside the gap of the line before it; its own gap then separates it
            // from the text below.
            canvas.fillRect(detail.x + 6.0f, y - 2.0f, detail.w - 12.0f, 1.0f, line.colour);
        } else {
            // A line is drawn whole or not at all, and the first that would cross the bottom ends
            // the page.
            if (y + lh > bottom) {
                cut = true;
                break;
            }
            canvas.drawText(font, detail.x + 6.0f + line.indent, y, line.text, line.colour);
        }
        y += heightOf(line);
    }
    auto note = [&](const char* text, float boxY) {
        const float w = static_cast<float>(font.textWidth(text));
        // The background box covers whatever lies under the note, with 4 px to spare on either
        // side of the text.
        canvas.fillRect(detail.x + detail.w - w - 12.0f, boxY, w + 8.0f, lh, style.background);
        canvas.drawText(font, detail.x + detail.w - w - 8.0f, boxY + 1.0f, text, style.textDim);
    };
    if (journalScroll > 0) note("more above (wheel)", top - 1.0f);
    if (cut) note("more below (wheel)", bottom);
}

}  // namespace qm::game
