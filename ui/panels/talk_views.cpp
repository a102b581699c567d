// Three read-mostly views of what has been written and said: the day's papers one issue at a time, the
// talk history ("WHAT'S BEEN SAID") scrolled back with the wheel, and the talk watch, which follows another
// co-op player's conversation in the top right corner and takes the local player's vote on a reply.
#include "ui/panels/talk_views.h"

#include <algorithm>
#include <cctype>

#include "content/content_db.h"
#include "render/font.h"
#include "render/widgets.h"
#include "sim/world.h"
#include "ui/colors.h"
#include "ui/panels/dialogue_view.h"
#include "ui/session_view.h"

namespace qm::game {

namespace {

// One row on screen after wrapping. Scroll offsets and row counts are in these rows, not in the
// papers' or the talk's own entries.
struct DisplayLine {
    std::string text;
    Color color;
    float indent = 0.0f;
};

// The panel ends at y 302 and the box inside it at 276, so the buttons placed at y 278 sit in the
// strip between the two.
constexpr Rect kPanel{70, 16, 500, 286};
constexpr Rect kBox{78, 36, 484, 240};

// Lines a whole line height apart: at one less, each line's box overlaps the next one's.
int32_t visibleLines(const Font& font) { return 232 / std::max(1, font.base.lineHeight); }

// Every piece of a wrapped entry gets the same colour and indent. The indent isn't taken off the
// width here, so a caller that indents has to pass a narrower width itself.
void wrapInto(std::vector<DisplayLine>& out, const Font& font, const std::string& text, int32_t width, Color color,
              float indent = 0.0f) {
    for (std::string& piece : wrapText(font, text, width)) out.push_back({std::move(piece), color, indent});
}

}  // namespace

void drawDayPapers(const SessionView& view, DayPapersState& state, Canvas& canvas, const UiStyle& style,
                   const UiInput& input, PanelSink& sink) {
    const World& world = view.world;
    // References into the session's state, so the clamps and button presses below last into the
    // next frame.
    int32_t& dayPapersPage = state.dayPapersPage;
    int32_t& paperScroll = state.paperScroll;
    drawPanel(canvas, style, kPanel, style.frame);
    // The check for no papers also protects the clamp below, whose upper bound would be -1 with no
    // issues, under its lower bound of 0.
    if (style.font == nullptr || world.papers.empty()) return;
    const Font& font = *style.font;
    const int32_t issues = static_cast<int32_t>(world.papers.size());
    dayPapersPage = std::clamp(dayPapersPage, 0, issues - 1);
    // Pages count back from the newest while the newest issue is last in the vector. With 5
    // issues, page 0 reads index 4 and page 4 reads index 0.
    const Papers& issue = world.papers[static_cast<std::size_t>(issues - 1 - dayPapersPage)];
    const std::string& title = view.content.config.court.papersTitle;
    canvas.drawText(font, 80, 20, (title.empty() ? std::string("THE DAY'S PAPERS") : title) + "  DAY " +
                                      std::to_string(issue.day),
                    style.frameDark);
    drawInputBox(canvas, style, kBox, style.background);
    std::vector<DisplayLine> lines;
    for (std::size_t i = 0; i < issue.lines.size(); ++i) {
        const PapersLine& entry = issue.lines[i];
        // A heading is due whenever the section differs from the entry before, so a section that
        // comes back later is headed again. The test for i == 0 must come first, as it keeps i - 1
        // from wrapping around.
        if (i == 0 || entry.section != issue.lines[i - 1].section) {
            // The blank row parts a section from the one above; the first section gets none, so
            // the text starts at the top of the box.
            if (!lines.empty()) lines.push_back({"", style.text});
            if (!entry.section.empty()) lines.push_back({entry.section, style.highlight});
        }
        wrapInto(lines, font, entry.text, 460, style.text);
    }
    if (issue.lines.empty()) {
        // Filled in place: a moved-in temporary here trips a false bounds warning of GCC 12 in batched builds.
        DisplayLine& none = lines.emplace_back();
        none.text = "Nothing to report. Which is itself a kind of report.";
        none.color = inkUnderScanlines(style, style.textDim);
    }
    // With a line height of 12 this gives 232 / 12 = 19 rows, which run from y 40 to 268 and stay
    // inside the box's bottom edge at 276.
    const int32_t n = visibleLines(font);
    const int32_t count = static_cast<int32_t>(lines.size());
    // A positive wheel moves towards the top, three rows a notch. With 30 rows and 19 visible the
    // offset stays within 0 to 11; the inner max keeps the bounds in order when the text is
    // shorter than the box.
    paperScroll = std::clamp(paperScroll - 3 * input.wheel, 0, std::max(0, count - n));
    const float step = static_cast<float>(font.base.lineHeight);
    for (int32_t i = 0; i < n && paperScroll + i < count; ++i) {
        const DisplayLine& line = lines[static_cast<std::size_t>(paperScroll + i)];
        canvas.drawText(font, 88, 40 + step * static_cast<float>(i), line.text, line.color);
    }
    drawScanlines(canvas, kBox, style.text);
    // The text above is already drawn, so the other issue shows from the next frame, starting at
    // its top. The page may change before the "Later >" test below runs, but the two buttons don't
    // overlap, so one click can't go there and back.
    if (dayPapersPage + 1 < issues && drawButton(canvas, style, {80, 278, 80, 18}, "< Earlier", input)) {
        ++dayPapersPage;
        paperScroll = 0;
    }
    if (dayPapersPage > 0 && drawButton(canvas, style, {166, 278, 80, 18}, "Later >", input)) {
        --dayPapersPage;
        paperScroll = 0;
    }
    if (count > n) canvas.drawText(font, 256, 282, "Wheel: more", style.textDim);
    if (drawButton(canvas, style, {490, 278, 70, 18}, "Close", input)) sink.close(PanelFlag::DayPapers);
}

void drawTalkHistory(const SessionView& view, TalkHistoryState& state, Canvas& canvas, const UiStyle& style,
                     const UiInput& input, PanelSink& sink) {
    // Counted in rows back from the newest, the opposite way round to paperScroll: 0 shows the end
    // of the talk, and keeps showing it as rows are added.
    int32_t& historyScroll = state.historyScroll;
    drawPanel(canvas, style, kPanel, style.frame);
    if (style.font == nullptr) return;
    const Font& font = *style.font;
    canvas.drawText(font, 80, 20, "WHAT'S BEEN SAID", style.frameDark);
    drawInputBox(canvas, style, kBox, style.background);
    std::vector<DisplayLine> lines;
    for (const TalkLine& line : view.talkHistory) {
        // A header starts a new block, with a blank row above unless it is the first, and is
        // pushed without wrapping.
        if (line.header) {
            if (!lines.empty()) lines.push_back({"", style.text});
            lines.push_back({"-- " + line.text + " --", style.highlight});
            continue;
        }
        const std::string text = line.speaker.empty() ? line.text : line.speaker + ": " + line.text;
        // The indent of 18 and the width of 450 add up to the 468 of the other lines, so replies
        // end at the same right edge. Change one and the other must follow.
        if (line.reply) wrapInto(lines, font, text, 450, inkUnderScanlines(style, style.checkTag), 18);
        else wrapInto(lines, font, text, 468, line.speaker.empty() ? inkUnderScanlines(style, style.textDim) : style.text);
    }
    const int32_t n = visibleLines(font);
    const int32_t count = static_cast<int32_t>(lines.size());
    // The sign is the reverse of the papers' because the offset grows towards older rows; a
    // positive wheel still moves up the text.
    historyScroll = std::clamp(historyScroll + 3 * input.wheel, 0, std::max(0, count - n));
    // With 50 rows and 19 visible, offset 0 starts at row 31 and ends on the last one, while the
    // largest offset, 31, starts at row 0. The max covers a history shorter than the box.
    const int32_t first = std::max(0, count - n - historyScroll);
    const float step = static_cast<float>(font.base.lineHeight);
    if (lines.empty()) canvas.drawText(font, 86, 40, "Nobody's said anything yet.", inkUnderScanlines(style, style.textDim));
    for (int32_t i = 0; i < n && first + i < count; ++i) {
        const DisplayLine& line = lines[static_cast<std::size_t>(first + i)];
        canvas.drawText(font, 86 + line.indent, 40 + step * static_cast<float>(i), line.text, line.color);
    }
    drawScanlines(canvas, kBox, style.text);
    if (historyScroll > 0) canvas.drawText(font, 80, 282, "Wheel: back down to the latest", style.textDim);
    else if (count > n) canvas.drawText(font, 80, 282, "Wheel: further back", style.textDim);
    if (drawButton(canvas, style, {490, 278, 70, 18}, "Close", input)) sink.close(PanelFlag::History);
}

// Works out this frame's rect in a local and returns it; the field of the same name in the state
// isn't written here. Each early return before anything is drawn hands back the empty rect.
Rect drawTalkWatch(const SessionView& view, TalkWatchState& state, Canvas& canvas, const UiStyle& style,
                   const UiInput& input, PanelSink& sink) {
    const World& world = view.world;
    const ContentDB& content = view.content;
    bool& talkWatchCollapsed = state.talkWatchCollapsed;
    Rect talkWatchRect;
    // The test for a conversation must stay first, since the rest of the condition and the code
    // below dereference it.
    if (!world.conversation || world.conversation->player == view.localPlayer || style.font == nullptr ||
        view.cleanCapture || view.screen != Screen::Playing)
        return talkWatchRect;
    const Conversation& talk = *world.conversation;
    const DialogueDoc* dialogue = content.findDialogue(talk.dialogue);
    const DialogueNode* node = dialogue != nullptr ? dialogue->findNode(talk.node) : nullptr;
    if (node == nullptr) return talkWatchRect;
    const Font& font = *style.font;
    // Unlike the two fixed panels, the watch is placed from the canvas's own size, so it keeps to
    // the right edge at any width.
    const float W = static_cast<float>(canvas.targetWidth);
    const float H = static_cast<float>(canvas.targetHeight);
    const float f = static_cast<float>(font.base.lineHeight - 2);
    std::string name = "someone";
    if (const Entity* npc = world.findEntity(talk.npc))
        if (const std::optional<NpcTemplate>& t = world.npcTemplateOf(content, *npc)) name = t->name;
    // Player ids start at 0, so player 0 reads "P1". The transcript below is matched against this
    // same text to tell the player's lines from the other speaker's.
    const std::string label = "P" + std::to_string(talk.player + 1);

    if (talkWatchCollapsed) {
        const std::string text = label + " is talking to " + name + " (show)";
        const float width = static_cast<float>(font.textWidth(text));
        // The strip ends 6 pixels from the right edge: a text 100 wide gives x = W - 118 and a
        // width of 112.
        talkWatchRect = {W - (width + 12) - 6, 8, width + 12, f + 6};
        drawPanel(canvas, style, talkWatchRect, scaleColor(style.background, 80));
        canvas.drawText(font, talkWatchRect.x + 6, 10, text, style.textDim);
        // The whole strip is the button. The full watch appears next frame, so the rect returned
        // now is still the strip that was drawn.
        if (input.clicked && inRect(input.x, input.y, talkWatchRect)) talkWatchCollapsed = false;
        return talkWatchRect;
    }

    std::vector<std::vector<std::string>> recent;
    std::vector<bool> fromPlayer;
    const std::vector<WatchLine>& transcript = view.watchTranscript;
    // Only the last four entries are shown. The size is tested first because the subtraction is
    // unsigned and would wrap with fewer than four.
    const std::size_t from = transcript.size() > 4 ? transcript.size() - 4 : 0;
    for (std::size_t i = from; i < transcript.size(); ++i) {
        const WatchLine& line = transcript[i];
        recent.push_back(wrapTwoLines(style, line.speaker + ": " + line.text, 202));
        fromPlayer.push_back(line.speaker == label);
    }
    struct Reply {
        int32_t choice;
        std::vector<std::string> lines;
    };
    std::vector<Reply> replies;
    // The number shown counts only the replies listed, while Reply::choice keeps the index into
    // the node's choices. Available choices 0, 2 and 5 read as 1, 2 and 3, and a vote on the third
    // sends 5.
    int32_t n = 1;
    for (const int32_t i : world.availableChoices(content)) {
        if (i < 0 || static_cast<std::size_t>(i) >= node->choices.size()) continue;
        replies.push_back({i, wrapTwoLines(style,
                                           std::to_string(n++) + ". " +
                                               stripLeadingTag(node->choices[static_cast<std::size_t>(i)].text),
                                           198)});
    }
    // A vote counts only for the node now on show; one left from an earlier node would mark an
    // unrelated reply that happens to share its index.
    std::optional<int32_t> myVote;
    if (const auto it = view.replyVotes.find(view.localPlayer); it != view.replyVotes.end() && it->second.node == talk.node)
        myVote = it->second.choice;

    std::size_t recentLines = 0;
    for (const auto& r : recent) recentLines += r.size();
    // This sum has to match the offsets used while drawing. With f = 10, four recent rows and two
    // one-row replies it is 20 + 20 + 40 + 22 = 102; the replies then end at y 93 against a limit
    // of 94, so a single pixel more spacing below would drop the last one.
    float m = 2 * f + 20 + f * static_cast<float>(recentLines);
    for (const Reply& r : replies) m += f * static_cast<float>(r.lines.size()) + 1;
    const float x = W - 220;
    talkWatchRect = {x, 8, 214, std::min(H - 74, m)};
    drawPanel(canvas, style, talkWatchRect, scaleColor(style.background, 80));

    std::string title = label + " TALKING TO " + name;
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF. Trimming follows, as capitals have different widths, and keeps the title clear of
    // the "x".
    for (char& c : title) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    while (title.size() > 4 && font.textWidth(title) >= 189) title.pop_back();
    canvas.drawText(font, x + 6, 11, title, style.textDim);
    const bool overClose = inRect(input.x, input.y, x + 199, 10, 12, 12);
    canvas.drawText(font, x + 202, 9, "x", overClose ? style.highlight : style.textDim);
    // Returning at once keeps this click from reaching the replies. The collapsed strip shows from
    // the next frame.
    if (input.clicked && overClose) {
        talkWatchCollapsed = true;
        return talkWatchRect;
    }
    const float b = talkWatchRect.h + 8 - f;
    float y = f + 15;
    for (std::size_t i = 0; i < recent.size(); ++i)
        for (const std::string& piece : recent[i]) {
            // The break leaves only the inner loop, but y no longer moves, so the later entries
            // fail the same test and nothing is drawn out of order.
            if (y + f > b - 6) break;
            canvas.drawText(font, x + 6, y, piece, fromPlayer[i] ? style.highlight : style.text);
            y += f;
        }
    canvas.fillRect(x + 6, y + 2, 202, 1, style.frameDark);
    y += 6;
    for (const Reply& r : replies) {
        const float h = static_cast<float>(r.lines.size()) * f + 1;
        // A reply that doesn't fit whole is left out along with those after it, and so can't be
        // voted for either.
        if (y + h > b - 6) break;
        // Starting one pixel above the text and as tall as the step to the next reply, the areas
        // meet without overlapping.
        const Rect area{x + 3, y - 1, 208, h};
        const bool hovered = inRect(input.x, input.y, area);
        const bool voted = myVote && *myVote == r.choice;
        if (voted) canvas.fillRect(area, withAlpha(style.checkTag, 50));
        else if (hovered) canvas.fillRect(area, Color{60u << 24});
        for (std::size_t i = 0; i < r.lines.size(); ++i)
            canvas.drawText(font, x + 8, y + f * static_cast<float>(i), r.lines[i],
                            voted ? style.checkTag : hovered ? style.highlight : style.text);
        // The mark comes from replyVotes, read before this loop, so a new vote shows only once the
        // view carries it.
        if (hovered && input.clicked) sink.vote(r.choice);
        y += h;
    }
    canvas.drawText(font, x + 6, b - 3,
                    (myVote ? "Your vote is on their screen. " : "Click a reply to vote. ") + label + " decides.",
                    style.textDim);
    return talkWatchRect;
}

}  // namespace qm::game
