// "The books": the writs board (wanted posters grouped by how far each contract has got, the selected one's
// poster and case file) and the town ledger (five pages of figures). Everything is recomputed from the
// world each frame; only the selection, the page and the scroll positions live in the caller's state.
#include "ui/panels/books.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "render/font.h"
#include "render/sprite_atlas.h"
#include "rules/conditions.h"
#include "rules/int_math.h"
#include "rules/side_games/side_games.h"
#include "sim/clock.h"
#include "sim/inventory.h"
#include "sim/player_surroundings.h"
#include "sim/reputation.h"
#include "sim/variables.h"
#include "ui/colors.h"
#include "ui/hud/boss_bar.h"
#include "ui/hud/dash.h"
#include "ui/settings.h"

namespace qm::game {

namespace {

// Null when the local player has no character or that character has no inventory, so callers test
// it first. The result points at the entity's own inventory, not a copy, and is meant for use
// within the frame.
const Inventory* localInventory(const SessionView& view) {
    const Entity* entity = localCharacter(view.world, view.localPlayer);
    return entity && entity->inventory ? &*entity->inventory : nullptr;
}

// Looked up from the current settings on each call, so the footers follow a rebound key. The name
// is copied into a string at once because SDL only keeps its buffer until the next call.
std::string ledgerKeyName(const SessionView& view) {
    return SDL_GetKeyName(keyForAction(view.settings, KeyAction::Ledger));
}

// ---- writs board

constexpr Color kPosterPaper = rgb(0xE2D6B8);
constexpr Color kPosterInk = rgb(0x2C221A);
constexpr Color kPosterRed = rgb(0x782822);
constexpr Color kPosterPin = rgb(0x5A5A60);
constexpr Color kFalseMark = rgb(0xD8634F);  // 4.5:1 on the case file over the frame

// Indexed by the section number writSection returns, so the order here must match 0, 1, 2.
constexpr const char* kWritSections[] = {"ON THE BOARD", "TAKEN", "CLOSED"};

// 0 on the board, 1 taken, 2 closed, -1 not posted yet; `closing` gets the final stage of a closed writ.
int32_t writSection(const ContentDB& content, const World& world, const ConditionContext& context, const Writ& writ,
                    const QuestStage** closing) {
    // A quest without a state has not been started. Only then does the posting condition matter:
    // once started, the writ stays listed even if that condition stops holding.
    const auto state = std::find_if(world.quests.begin(), world.quests.end(),
                                    [&](const QuestState& q) { return q.quest == writ.quest; });
    if (state == world.quests.end()) return holds(writ.postedWhen, context) ? 0 : -1;
    const QuestDef* def = content.findQuest(writ.quest);
    const QuestStage* stage = def ? def->findStage(state->stage) : nullptr;
    // A quest or stage the content does not know counts as taken, not closed.
    if (!stage || !stage->final) return 1;
    *closing = stage;
    // `closing` is written only on the way to 2. The board relies on this pairing when it reads
    // the outcome of a section 2 writ without a null check.
    return 2;
}

// Centres text on the poster, which spans x 200 to 350. Text 50 px wide starts at (150 - 50) / 2 +
// 200 = 250; rounding keeps odd widths off half pixels, so 51 px also starts at 250.
float posterCentreX(const Font& font, const std::string& text) {
    return std::round(static_cast<float>(150 - font.textWidth(text)) / 2.0f + 200.0f);
}

// The cursor of one pass over the case file: each line drawn or measured moves `y` to the top of
// the next one. The pass that measures and the one that draws each have their own.
struct CaseFileContext {
    const Font& font;
    float y = 34.0f;
    float limit = 0.0f;  // the last y a line may start at
    float lh = 0.0f;
    bool measuring = false;  // only advances y, to learn where the file would end
};

// Lines a pixel apart, however tall the font's line is.
float rowStep(float lh) { return lh + 1.0f; }

// The case file's column keeps a pixel clear of the panel's corner rivets, which reach 8 px in, so its first
// and last lines stand beside them on bare paper.
constexpr float kCaseLeft = 368.0f;
// From 368 this reaches 606, leaving 10 px to the panel's right edge at 616, the same margin as on
// the left.
constexpr float kCaseWidth = 238.0f;

// Wraps one entry and advances the cursor by each line it places. Lines past the limit are dropped
// without moving the cursor, so later entries are dropped too.
void drawCaseLine(Canvas& canvas, CaseFileContext& context, const std::string& text, Color colour, float indent) {
    // Wrapping drops leading spaces, yet they are what lines up an item not held under one that is.
    const size_t lead = std::min(text.find_first_not_of(' '), text.size());
    // The pad narrows every wrapped line but is put back only on the first, so continuation lines
    // start at the plain indent. Empty or all-blank text makes `lead` the whole length, which
    // keeps the substr in range.
    const std::string pad(lead, ' ');
    std::vector<std::string> lines = wrapText(context.font, std::string_view(text).substr(lead),
                                              static_cast<int32_t>(kCaseWidth - indent) - context.font.textWidth(pad));
    // Needs wrapText to give at least one line, even for empty text.
    lines.front().insert(0, pad);
    for (const std::string& line : lines) {
        if (context.y > context.limit) return;
        if (!context.measuring) canvas.drawText(context.font, kCaseLeft + indent, context.y, line, colour);
        context.y += rowStep(context.lh);
    }
}

// Lays the poster out from the font's line height, down from the top for the heading and terms, up
// from the bottom for name, alias and reward, with the portrait box taking what is left. `index`
// only seeds the paper's specks.
void drawPoster(const SessionView& view, const Writ& writ, int32_t index, Canvas& canvas, const UiStyle& style) {
    const Font& font = *style.font;
    const float lh = static_cast<float>(font.base.lineHeight);
    canvas.fillRect(200, 30, 150, 232, kPosterPaper);
    canvas.fillRect(200, 30, 150, 1, scaleColor(kPosterPaper, 120));
    canvas.fillRect(349, 30, 1, 232, scaleColor(kPosterPaper, 70));
    canvas.fillRect(200, 261, 150, 1, scaleColor(kPosterPaper, 70));
    // The specks wrap in 32 bits on purpose: each writ keeps its own pattern frame after frame.
    for (uint32_t j = 0; j < 40; ++j) {
        // The remainders keep x within 203 to 346 and y within 33 to 258, three pixels inside the
        // paper on each side. For writ 1 the first speck has v = 977, so x = 203 + 977 % 144 = 316
        // and y = 33 + 0 = 33.
        const uint32_t v = j * 0x9E3779B1u + 977u * static_cast<uint32_t>(index);
        canvas.fillRect(static_cast<float>(203 + v % 144), static_cast<float>(33 + (v >> 11) % 226), 1, 1,
                        scaleColor(kPosterPaper, 88));
    }
    // Four pixels wide from 273, so its middle is at 275, the middle of the paper.
    canvas.fillRect(273, 32, 4, 4, kPosterPin);
    canvas.drawText(font, posterCentreX(font, "WANTED"), 36, "WANTED", kPosterInk);
    if (!writ.terms.empty()) {
        // The band and its terms keep a pixel under "WANTED".
        const float termsY = 36 + rowStep(lh);
        // As tall as the terms' glyph rows, so that none lies on the paper under the band.
        canvas.fillRect(206, termsY + 1, 138, lh - 1, kPosterRed);
        canvas.drawText(font, posterCentreX(font, writ.terms), termsY, writ.terms, kPosterPaper);
    }
    // The box ends at 2 * lh + 38 + 218 - 5 * lh = 256 - 3 * lh, two pixels above the name at 258
    // - 3 * lh whatever the font. It is drawn even when no portrait is found, and then stays
    // empty.
    canvas.fillRect(210, 2 * lh + 38, 130, 218 - 5 * lh, scaleColor(kPosterPaper, 82));
    if (view.atlas && !writ.portrait.empty())
        if (const Sprite* face = view.atlas->find(writ.portrait)) {
            // `detail` divides the sprite's pixel width into its width on the canvas, with 1 as
            // the floor so that 0 cannot divide. A face 96 px wide at detail 2 shows 48 wide, so c
            // = (150 - 48) / 2 + 200 = 251.
            const float shown = static_cast<float>(face->w) / static_cast<float>(std::max(1, face->detail));
            const float c = std::round((150.0f - shown) / 2.0f + 200.0f);
            canvas.drawSprite(*view.atlas, *face, c + static_cast<float>(face->anchorX),
                              2 * lh + 40 + static_cast<float>(face->anchorY), 255, kWhite);
        }
    float y = 258 - 3 * lh;
    // A long name is cut to the paper, a margin of 4 px either side.
    const std::string target = fitLabel(font, writ.target, 142);
    canvas.drawText(font, posterCentreX(font, target), y, target, kPosterInk);
    // The reward's place when there is no alias, worked out before `y` moves down to the alias
    // line.
    float rewardY = y + 2 * (lh - 2);
    if (!writ.aliases.empty()) {
        const std::string quoted = fitLabel(font, "\"" + writ.aliases + "\"", 142);
        y += rowStep(lh);
        canvas.drawText(font, posterCentreX(font, quoted), y, quoted, scaleColor(kPosterInk, 160));
    }
    // With an alias, `y` is now the alias line and this pushes the reward below it. For a 14 px
    // font the name is at 216, the alias at 231 and the reward at 246, so it ends at 260, inside
    // the paper's edge at 262.
    rewardY = std::max(rewardY, y + rowStep(lh));
    const std::string reward = std::to_string(writ.reward) + " " + style.moneyUnit;
    canvas.drawText(font, posterCentreX(font, reward), rewardY, reward, kPosterRed);
}

// Runs one lambda twice, first to find where the file ends and then to draw it, so both passes go
// through the same lines. Anything the lambda draws directly must check `measuring`, or it would
// also appear during the first pass.
void drawCaseFile(const SessionView& view, const Writ& writ, const ConditionContext& context, Canvas& canvas,
                  const UiStyle& style) {
    const ContentDB& content = view.content;
    const Font& font = *style.font;
    const float lh = static_cast<float>(font.base.lineHeight);
    drawPanel(canvas, style, {358, 30, 258, 232}, style.background);
    bool inHand = false;
    // Fills `inHand` as well as the text, and must come before the lambda runs, since the colour
    // of the target line depends on both.
    const std::string status = writTargetStatus(content, view.world, writ, &inHand);
    const Inventory* inventory = localInventory(view);
    const auto write = [&](CaseFileContext& file) {
        // The colour hangs on the exact words "AT LARGE": rewording that status elsewhere would
        // change the colour here.
        drawCaseLine(canvas, file, "TARGET: " + status,
                     status == "AT LARGE" ? style.text : inHand ? style.checkTag : style.worldTag, 0);
        if (!writ.offence.empty()) drawCaseLine(canvas, file, "Alleged: " + writ.offence, style.text, 0);
        if (!writ.client.empty()) drawCaseLine(canvas, file, "Sworn by: " + writ.client, style.textDim, 0);
        if (!writ.threat.empty()) drawCaseLine(canvas, file, "Threat: " + writ.threat, style.textDim, 0);
        if (!writ.lastSeen.empty()) drawCaseLine(canvas, file, "Last seen: " + writ.lastSeen, style.textDim, 0);
        file.y += 3;
        drawCaseLine(canvas, file, "CASE NOTES", style.highlight, 0);
        for (const WritFact& fact : writ.facts) {
            // Tested against the world as it is this frame, so notes come and go with their
            // conditions.
            if (!holds(fact.when, context)) continue;
            // The mark for any kind not named below, an empty one included.
            const char* mark = "[?]";
            Color colour = style.textDim;
            if (fact.kind == "confirmed") {
                mark = "[+]";
                colour = style.worldTag;
            } else if (fact.kind == "false") {
                mark = "[x]";
                colour = kFalseMark;
            } else if (fact.kind == "note") {
                mark = "[-]";
                colour = style.text;
            }
            // A mark without its text would dangle under the panel's edge.
            if (file.y <= file.limit && !file.measuring) canvas.drawText(font, kCaseLeft, file.y, mark, colour);
            // Drawing the mark leaves `y` alone, so the text's first line lands on the same row,
            // 24 px to its right. Wrapped lines keep that indent.
            drawCaseLine(canvas, file, fact.text, colour, 24);
        }
        // This leaves the whole pass, so a section added after the evidence would be lost for
        // writs that have none.
        if (writ.evidence.empty()) return;
        file.y += 3;
        drawCaseLine(canvas, file, "EVIDENCE", style.highlight, 0);
        for (const std::string& id : writ.evidence) {
            // Without an inventory everything counts as not held.
            const bool held = inventory && countItem(inventory->items, id) >= 1;
            const ItemDef* item = content.findItem(id);
            // Both prefixes are seven characters long. drawCaseLine keeps the blank one's leading
            // spaces, which would otherwise be lost in wrapping. An item the content does not know
            // shows its id.
            drawCaseLine(canvas, file, (held ? "held   " : "       ") + (item ? item->name : id),
                         held ? style.checkTag : style.textDim, 0);
        }
    };
    // The last line ends a pixel above the panel's bottom edge; a file that would pass it starts higher up,
    // and what still does not fit is left off its end.
    const float limit = 261.0f - lh;
    // The limit is far beyond any real file, so nothing is cut and `y` ends one step past the last
    // line.
    CaseFileContext measure{font, 34.0f, 1e9f, lh, true};
    write(measure);
    // Taking one step off gives the top of the last line. With a 13 px font the limit is 248:
    // sixteen lines and both 3 px gaps put the last at 34 + 15 * 14 + 6 = 250, so the file starts
    // at 32 and that line lands exactly on 248.
    CaseFileContext file{font, measure.y - rowStep(lh) > limit ? 32.0f : 34.0f, limit, lh};
    write(file);
}

// ---- town ledger

constexpr const char* kLedgerDefaultPages[] = {"TODAY", "CREW", "CONTRACTS", "YARD", "STANDING"};

// An empty id reads as 0, so optional settings need no check by the caller: an upgrade with no
// variable, for one, shows as not built.
int32_t ledgerVariable(const SessionView& view, const std::string& id) {
    return id.empty() ? 0 : variableValue(&view.world, view.content, id);
}

std::string ledgerAmount(const UiStyle& style, int64_t amount) {
    return std::to_string(amount) + " " + style.moneyUnit;
}

// The page's rows: those counted below the scroll are skipped, those past the bottom counted as hidden.
// A page's rows start a pixel clear of its panel's corner rivets, which reach 8 px in.
constexpr float kLedgerLeft = 60.0f;

// Shared by one page's drawing and the scroll note after it. Scrolling counts rows, not pixels:
// skipped rows leave `y` alone, so the first one kept moves up to the top. Whoever calls next()
// does so once per row and, when it returns true, draws and then adds `lh` to `y`.
struct LedgerRows {
    Canvas& canvas;
    const Font& font;
    float lh = 0.0f;
    int32_t scroll = 0;
    float y = 66.0f;
    float bottom = 272.0f;  // the page's box ends here
    int32_t counted = 0;
    int32_t hidden = 0;

    // Whether the next counted row is drawn, counting it either way.
    bool next() {
        // Numbered before either test, so `counted` ends as the page's full number of counted
        // rows, drawn or not. The scroll limit in drawTownLedger is based on it.
        const int32_t row = counted++;
        if (row < scroll) return false;
        // Keeps the last line of the box free for the scroll note. With a 14 px font and the
        // bottom at 272, a row may start at 244 at the latest and ends at 258, where the note
        // begins.
        if (y > bottom - 2.0f * lh) {
            ++hidden;
            return false;
        }
        return true;
    }
    void rightText(const std::string& right, Color colour) {
        if (!right.empty()) canvas.drawText(font, 580.0f - static_cast<float>(font.textWidth(right)), y, right, colour);
    }
};

void drawLedgerRow(LedgerRows& rows, const std::string& left, const std::string& right, Color leftColour,
                   Color rightColour, float indent = 0.0f) {
    if (!rows.next()) return;
    rows.canvas.drawText(rows.font, kLedgerLeft + indent, rows.y, left, leftColour);
    rows.rightText(right, rightColour);
    rows.y += rows.lh;
}

// Page numbers are those of the switch in drawTownLedger. Pages 0 and 4 fall to the default and
// are not hidden here.
bool ledgerPageShown(const ContentDB& content, int32_t page) {
    const LedgerConfig& ledger = content.config.ledger;
    switch (page) {
        case 1: return !ledger.crew.empty();
        case 2:
            return std::any_of(content.quests.begin(), content.quests.end(),
                               [](const auto& entry) { return entry.second.contract; });
        case 3:
            // Mirrors the parts drawLedgerYard can draw; a new part there needs its condition
            // here, or a yard with nothing else would have no tab.
            return !ledger.gauges.empty() || !ledger.upgrades.empty() || !content.config.town.treasury.empty() ||
                   (ledger.cargo && !content.config.ship.cargoTag.empty());
        default: return true;
    }
}

// A missing or empty name falls back to the default one. `page` must be 0 to 4, as it also indexes
// the five defaults. The name "-" is taken by drawTownLedger to mean a hidden page.
std::string ledgerPageName(const ContentDB& content, int32_t page) {
    const std::vector<std::string>& pages = content.config.ledger.pages;
    const auto i = static_cast<size_t>(page);
    return i < pages.size() && !pages[i].empty() ? pages[i] : kLedgerDefaultPages[i];
}

void drawLedgerToday(const SessionView& view, LedgerRows& rows, const UiStyle& style) {
    const ContentDB& content = view.content;
    const TownConfig& town = content.config.town;
    const Inventory* inventory = localInventory(view);
    const int32_t water = inventory ? inventory->water : 0;
    if (!town.treasury.empty()) {
        const int32_t treasury = ledgerVariable(view, town.treasury);
        drawLedgerRow(rows, "The treasury" + (town.name.empty() ? std::string() : " of " + town.name),
                      ledgerAmount(style, treasury), style.textDim, treasury < 0 ? style.worldTag : style.highlight);
        drawLedgerRow(rows, "Yours, on hand", ledgerAmount(style, water), style.textDim, style.text);
    } else {
        const std::string& money = content.config.ui.moneyName;
        drawLedgerRow(rows, (money.empty() ? std::string("Water") : money) + " on hand", ledgerAmount(style, water),
                      style.textDim, style.highlight);
    }
    const LedgerConfig& ledger = content.config.ledger;
    if (!ledger.debt.empty()) {
        const int32_t debt = ledgerVariable(view, ledger.debt);
        drawLedgerRow(rows, ledger.debtTo.empty() ? std::string("Owed") : "Owed to " + ledger.debtTo,
                      ledgerAmount(style, debt), style.textDim, debt > 0 ? style.worldTag : style.text);
    }
    rows.y += 4;
    drawLedgerRow(rows, "EACH DAY", "", style.checkTag, style.checkTag);
    // Summed in 64 bits so that many large lines cannot overflow before saturate narrows the
    // total.
    int64_t net = 0;
    for (const LedgerLine& line : view.world.dailyLedger(content)) {
        net += line.amount;
        drawLedgerRow(rows, line.label, formatLedgerAmount(style, line.amount), style.text,
                      line.amount < 0 ? style.worldTag : style.checkTag, 8);
    }
    const int32_t dayNet = saturate(net);
    drawLedgerRow(rows, "Each day comes to", formatLedgerAmount(style, dayNet), style.highlight,
                  dayNet < 0 ? style.worldTag : style.checkTag, 8);
    if (view.world.timers.empty()) return;
    rows.y += 4;
    drawLedgerRow(rows, "DUE", "", style.checkTag, style.checkTag);
    const int32_t today = currentDay(&view.world, content);
    for (const Timer& timer : view.world.timers) {
        // The subtraction is done in 64 bits for the same reason. On day 10, a timer due on day 12
        // reads "2 days", one due on 11 reads "1 day", and one due on 10 or earlier reads "today";
        // the last two share the warning colour.
        const int32_t d = saturate(static_cast<int64_t>(timer.dueDay) - today);
        const std::string when = d == 1 ? "1 day" : d > 1 ? std::to_string(d) + " days" : "today";
        drawLedgerRow(rows, timer.label, when, style.text, d > 1 ? style.text : style.worldTag, 8);
    }
}

// The bands are 75 and up, 50 to 74, 25 to 49, and below 25, negatives included. The crew page's
// bar changes colour at 50, the border between the middle two, so keep them in step.
const char* ledgerMood(int32_t morale) {
    if (morale > 74) return "content";
    if (morale > 49) return "getting by";
    if (morale >= 25) return "grumbling";
    return "about to do something";
}

void drawLedgerCrew(const SessionView& view, LedgerRows& rows, const UiStyle& style) {
    const ContentDB& content = view.content;
    bool anyone = false;
    for (const LedgerCrewMember& member : content.config.ledger.crew) {
        // A member with no `hired` variable is always listed; the others appear once theirs
        // reaches 1.
        if (!member.hired.empty() && ledgerVariable(view, member.hired) < 1) continue;
        anyone = true;
        std::string assignment;
        if (!member.assignment.empty())
            if (const VariableDef* def = findVariableDef(content.worldState, member.assignment)) {
                const int32_t v = ledgerVariable(view, member.assignment);
                // The variable's value is an index into its list of names. One outside the list
                // leaves the assignment blank instead of reading past the end. Underscores become
                // spaces, so "night_watch" would read "night watch".
                if (v >= 0 && static_cast<size_t>(v) < def->values.size()) {
                    assignment = def->values[static_cast<size_t>(v)];
                    std::replace(assignment.begin(), assignment.end(), '_', ' ');
                }
            }
        drawLedgerRow(rows, member.role.empty() ? member.name : member.name + ", " + member.role,
                      assignment.empty() ? std::string() : "on: " + assignment, style.highlight, style.text);
        // Not a counted row: it shows wherever there is room, even when the scroll took the name above it.
        if (member.morale.empty() || rows.y > 272.0f - rows.lh) continue;
        const int32_t m = ledgerVariable(view, member.morale);
        rows.canvas.fillRect(66, rows.y + 4, 100, 6, scaleColor(style.background, 160));
        // Only the bar is clamped, one pixel per point: a morale of 130 fills its 100 px, while
        // the mood is chosen from the raw value.
        rows.canvas.fillRect(66, rows.y + 4, static_cast<float>(std::clamp(m, 0, 100)), 6,
                             m < 50 ? style.worldTag : style.checkTag);
        rows.canvas.drawText(rows.font, 174, rows.y, ledgerMood(m), style.textDim);
        rows.y += rows.lh;
    }
    if (!anyone) drawLedgerRow(rows, "Nobody on the books.", "", style.textDim, style.textDim);
}

void drawLedgerContracts(const SessionView& view, LedgerRows& rows, const UiStyle& style) {
    const ContentDB& content = view.content;
    const ConditionContext context = view.world.conditionContext(content);
    bool any = false;
    for (const QuestState& state : view.world.quests) {
        const QuestDef* def = content.findQuest(state.quest);
        // Null for quests that are not contracts as well as for unknown quests or stages, so one
        // check skips them all.
        const QuestStage* stage = def && def->contract ? def->findStage(state.stage) : nullptr;
        if (!stage) continue;
        // Set by the contract's existence, not by its being drawn, so scrolling past every
        // contract does not bring up the "No contracts" line.
        any = true;
        if (stage->final) {
            drawLedgerRow(rows, def->title, stage->outcome.empty() ? std::string("done") : stage->outcome,
                          style.textDim, style.textDim);
            continue;
        }
        drawLedgerRow(rows, def->title, "", style.highlight, style.highlight);
        const std::string objective = stage->currentObjective(context);
        if (!objective.empty()) drawLedgerRow(rows, objective, "", style.text, style.text, 8);
    }
    if (!any) drawLedgerRow(rows, "No contracts. The board in the office has work.", "", style.textDim, style.textDim);
}

void drawLedgerYard(const SessionView& view, LedgerRows& rows, const UiStyle& style) {
    const ContentDB& content = view.content;
    const LedgerConfig& ledger = content.config.ledger;
    for (const LedgerGauge& gauge : ledger.gauges) {
        // Called directly because a gauge draws a bar between its texts, which drawLedgerRow
        // cannot. The loop goes on after a false so that the remaining gauges are still counted.
        if (!rows.next()) continue;
        const int32_t value = ledgerVariable(view, gauge.var);
        // A maximum held in a variable wins over the fixed one.
        int32_t most = gauge.maxVar.empty() ? gauge.max : ledgerVariable(view, gauge.maxVar);
        // Turns zero and negative maximums into 1, so the division below has a positive divisor.
        if (most < 2) most = 1;
        // The product is 64-bit, since value * 100 could overflow 32 bits. A value of 30 out of 40
        // gives 75, drawn as 150 of the bar's 200 px; `low` is compared with this percentage, not
        // with the raw value.
        const auto p = static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(value) * 100 / most, 0, 100));
        const bool low = p < gauge.low;
        rows.canvas.drawText(rows.font, kLedgerLeft, rows.y, gauge.label, style.text);
        rows.canvas.fillRect(168, rows.y + 4, 200, 6, scaleColor(style.background, 160));
        rows.canvas.fillRect(168, rows.y + 4, static_cast<float>(2 * p), 6, low ? style.worldTag : style.checkTag);
        // Only a fixed maximum of 100 is shown as a percentage, since the value then is one
        // already. The value is printed unclamped, so 120 reads "120%" beside a full bar.
        rows.rightText(!gauge.maxVar.empty() || gauge.max != 100
                           ? std::to_string(value) + " / " + std::to_string(most)
                           : std::to_string(value) + "%",
                       low ? style.worldTag : style.highlight);
        rows.y += rows.lh;
    }
    const bool gauges = !ledger.gauges.empty();
    if (!content.config.town.treasury.empty()) {
        const std::vector<std::string> notes = view.world.dailyNotes(content);
        if (gauges) rows.y += 4;
        drawLedgerRow(rows, "WHAT'S MOVING THE TOWN", "", style.checkTag, style.checkTag);
        for (const std::string& note : notes) drawLedgerRow(rows, note, "", style.text, style.text, 8);
        if (notes.empty())
            drawLedgerRow(rows, "Nothing. Halfway is holding its breath.", "", style.textDim, style.textDim, 8);
        rows.y += 4;
    }
    const ShipConfig& ship = content.config.ship;
    if (ledger.cargo && !ship.cargoTag.empty()) {
        if (gauges) rows.y += 4;
        std::string load;
        if (!ship.cargoSpace.empty()) {
            const int32_t capacity = ledgerVariable(view, ship.cargoSpace);
            // A negative capacity leaves the heading without figures, as does having no capacity
            // variable at all.
            if (capacity >= 0)
                load = std::to_string(view.world.cargoCount(content)) + " / " + std::to_string(capacity);
        }
        drawLedgerRow(rows, "THE HOLD", load, style.checkTag, style.text);
        bool anyCargo = false;
        // Lists cargo carried by every player's character, not just the local one. Stacks are not
        // merged, so the same item in two stacks takes two rows.
        for (const Player& player : view.world.players) {
            const Entity* entity = view.world.findEntity(player.entity);
            if (!entity || !entity->inventory) continue;
            for (const ItemStack& stack : entity->inventory->items) {
                if (!isCargo(content, stack)) continue;
                anyCargo = true;
                const ItemDef* item = content.findItem(stack.item);
                drawLedgerRow(rows, item ? item->name : stack.item, std::to_string(stack.count), style.text,
                              style.text, 8);
            }
        }
        if (!anyCargo) drawLedgerRow(rows, "Empty. Echoes.", "", style.textDim, style.textDim, 8);
        rows.y += 4;
    }
    for (const LedgerUpgrade& upgrade : ledger.upgrades) {
        const bool built = ledgerVariable(view, upgrade.built) >= 1;
        drawLedgerRow(rows, upgrade.name, built ? "built" : "not built", built ? style.highlight : style.textDim,
                      built ? style.checkTag : style.textDim);
        if (!upgrade.effect.empty())
            drawLedgerRow(rows, upgrade.effect, "", built ? style.text : style.textDim, style.text, 8);
    }
}

void drawLedgerStanding(const SessionView& view, LedgerRows& rows, const UiStyle& style) {
    for (const auto& [id, faction] : view.content.factions) {
        const int32_t reputation = reputationOf(&view.world, view.content, id);
        std::string right;
        if (const ReputationTier* tier = view.world.factionTier(view.content, id)) right = tier->name + "  ";
        // Zero gets no sign but shares the colour of positive standing. A tier called "Friend" at
        // 12 gives "Friend  +12".
        right += (reputation > 0 ? "+" : "") + std::to_string(reputation);
        drawLedgerRow(rows, faction.name, right, style.text, reputation >= 0 ? style.checkTag : style.worldTag);
    }
}

}  // namespace

// Lives outside the unnamed namespace because the header declares it; that declaration is also
// what lets the ledger pages above call it. Zero gets no sign, and negatives carry their own
// minus.
std::string formatLedgerAmount(const UiStyle& style, int64_t amount) {
    return (amount > 0 ? "+" : "") + ledgerAmount(style, amount);
}

// Sorts the writs into sections, builds the list from them, settles the selection, and only then
// draws the poster and case file, so a click takes effect there in the same frame.
void drawWritsBoard(const SessionView& view, WritsBoardState& state, Canvas& canvas, const UiStyle& style,
                    const UiInput& input, PanelSink& /*sink*/) {
    const ContentDB& content = view.content;
    const WritBook& book = content.config.writBook;
    drawPanel(canvas, style, {16, 10, 608, 272}, style.frame);
    // Everything below dereferences the font, so without one only the frame is drawn.
    if (!style.font) return;
    const Font& font = *style.font;
    canvas.drawText(font, 26, 14, book.title, style.frameDark);

    const ConditionContext context = view.world.conditionContext(content);
    std::vector<int32_t> sections(book.writs.size());
    std::vector<const QuestStage*> closings(book.writs.size(), nullptr);
    for (size_t i = 0; i < book.writs.size(); ++i)
        sections[i] = writSection(content, view.world, context, book.writs[i], &closings[i]);
    std::vector<ListRow> rows;
    std::vector<int32_t> rowWrits;
    // One pass per section groups the rows while keeping the configuration's order within each.
    // Writs marked -1 match no pass and stay off the list.
    for (int32_t section = 0; section < 3; ++section) {
        bool headed = false;
        for (size_t i = 0; i < book.writs.size(); ++i) {
            if (sections[i] != section) continue;
            if (!headed) {
                rows.push_back({kWritSections[section], "", true, false});
                // `rowWrits` runs parallel to `rows`, with -1 for a heading. The two must be
                // pushed together, or a click would pick the wrong writ.
                rowWrits.push_back(-1);
                headed = true;
            }
            const Writ& writ = book.writs[i];
            ListRow row;
            if (section == 2)
                row.detail = closings[i]->outcome.empty() ? std::string("closed") : closings[i]->outcome;
            else
                row.detail = std::to_string(writ.reward) + " " + style.moneyUnit;
            row.label = "  " + writ.target;
            const int32_t room = 148 - font.textWidth(row.detail);
            // The closing period is included in the measuring, so a cut label fits with it.
            // Cutting stops at three characters, so a very wide detail still leaves something of
            // the label.
            if (font.textWidth(row.label) > room) {
                while (row.label.size() >= 4 && font.textWidth(row.label + ".") > room) row.label.pop_back();
                row.label += ".";
            }
            row.dim = section == 2;
            rows.push_back(std::move(row));
            rowWrits.push_back(static_cast<int32_t>(i));
        }
    }
    if (rows.empty()) {
        canvas.drawText(font, 28, 40, "No writs. The board at the Writ Office will have some.", style.textDim);
        return;
    }

    auto selectedRow = std::find(rowWrits.begin(), rowWrits.end(), state.selectedWrit);
    // The selection is a writ's index, not a row, so it follows a writ from one section to
    // another. A negative one needs its own test because the search for -1 would find a heading.
    if (state.selectedWrit < 0 || selectedRow == rowWrits.end()) {
        // Finds a row whenever the list is not empty, since a heading is added only together with
        // a writ; the dereference below depends on that.
        selectedRow = std::find_if(rowWrits.begin(), rowWrits.end(), [](int32_t w) { return w >= 0; });
        state.selectedWrit = *selectedRow;
    }
    const int32_t clicked = drawList(canvas, style, {24, 30, 168, 232}, rows, input,
                                     static_cast<int32_t>(selectedRow - rowWrits.begin()), &state.writListScroll);
    // Clicks on headings are ignored. The list has been drawn with the earlier selection, while
    // the poster below already uses the new one.
    if (clicked >= 0 && rowWrits[static_cast<size_t>(clicked)] >= 0)
        state.selectedWrit = rowWrits[static_cast<size_t>(clicked)];
    if (state.selectedWrit < 0 || static_cast<size_t>(state.selectedWrit) >= book.writs.size()) return;

    const Writ& writ = book.writs[static_cast<size_t>(state.selectedWrit)];
    drawPoster(view, writ, state.selectedWrit, canvas, style);
    drawCaseFile(view, writ, context, canvas, style);
    canvas.drawText(font, 26, 264, "[?] alleged  [+] confirmed  [x] false", style.frameDark);
    const std::string close = ledgerKeyName(view) + " or Esc: close";
    canvas.drawText(font, 614.0f - static_cast<float>(font.textWidth(close)), 264, close, style.frameDark);
}

// Settles the page from the saved state, then a digit key, then a click on a tab, and only then
// the scroll. The rows are drawn next, because the scroll's upper limit is not known until they
// have been counted.
void drawTownLedger(const SessionView& view, TownLedgerState& state, Canvas& canvas, const UiStyle& style,
                    const UiInput& input, PanelSink& /*sink*/) {
    const ContentDB& content = view.content;
    // Over an adventure's dash the foot stops above its pieces, the page showing fewer rows.
    const float lift = panelLift(view, 294);
    // Without lift the frame ends at 24 + 270 = 294, the same foot given to panelLift. The page's
    // box, the row limit and the footer subtract the same lift to stay inside it.
    drawPanel(canvas, style, {40, 24, 560, 270 - lift}, style.frame);
    if (!style.font) return;
    const Font& font = *style.font;
    const float lh = static_cast<float>(font.base.lineHeight);
    canvas.drawText(font, 50, 28, content.config.ledger.title, style.frameDark);

    std::vector<int32_t> shown;
    for (int32_t page = 0; page < 5; ++page)
        if (ledgerPageShown(content, page) && ledgerPageName(content, page) != "-") shown.push_back(page);
    // Today is the fallback, so `shown.front()` and the tabs have at least one page to work with.
    if (shown.empty()) shown.push_back(0);
    // Kept so that a change of page resets the scroll, whether it came from a page no longer
    // shown, a key or a click.
    const int32_t startPage = state.ledgerPage;
    if (std::find(shown.begin(), shown.end(), state.ledgerPage) == shown.end()) state.ledgerPage = shown.front();
    // Digits count the visible tabs, not the page numbers: with only the crew page hidden, 2 opens
    // page 2, the contracts.
    if (input.digit >= 1 && static_cast<size_t>(input.digit) <= shown.size())
        state.ledgerPage = shown[static_cast<size_t>(input.digit - 1)];
    float x = 50;
    for (int32_t page : shown) {
        const std::string name = ledgerPageName(content, page);
        const float w = static_cast<float>(font.textWidth(name) + 14);
        if (page == state.ledgerPage) {
            canvas.fillRect(x, 44, w, 16, style.background);
            canvas.drawText(font, x + 7, 45, name, style.highlight);
        } else {
            const bool hovered = input.x >= x && input.x <= x + w && input.y >= 44 && input.y <= 60;
            canvas.fillRect(x, 44, w, 16, scaleColor(style.frame, hovered ? 95 : 78));
            canvas.drawText(font, x + 7, 45, name, style.frameDark);
            // This tab has just been drawn as unselected and looks selected from the next frame,
            // but the page below switches at once.
            if (hovered && input.clicked) state.ledgerPage = page;
        }
        x += w + 3;
    }
    if (state.ledgerPage != startPage) state.ledgerScroll = 0;
    // Turning the wheel by a positive amount scrolls back up. Only the lower end is held here; the
    // upper one is corrected after the rows are drawn.
    state.ledgerScroll = saturate(std::max<int64_t>(0, static_cast<int64_t>(state.ledgerScroll) - input.wheel));

    drawPanel(canvas, style, {50, 60, 540, 212 - lift}, style.background);
    // Filled by position, so the first four fields of LedgerRows must stay in this order.
    LedgerRows rows{canvas, font, lh, state.ledgerScroll};
    // The default of 272 is the box's foot, 60 + 212, and moves up with it.
    rows.bottom -= lift;
    switch (state.ledgerPage) {
        case 0: drawLedgerToday(view, rows, style); break;
        case 1: drawLedgerCrew(view, rows, style); break;
        case 2: drawLedgerContracts(view, rows, style); break;
        case 3: drawLedgerYard(view, rows, style); break;
        default: drawLedgerStanding(view, rows, style); break;
    }

    int32_t s = state.ledgerScroll;
    if (rows.hidden > 0 || s > 0) {
        // Pulls a scroll past the end back to the last row: with 5 rows and a scroll of 9 it
        // becomes 4. This frame's page stays empty and the next one shows that row. `s` is updated
        // too, so the note gives the corrected number.
        if (rows.hidden == 0 && s >= rows.counted) state.ledgerScroll = s = rows.counted < 2 ? 0 : rows.counted - 1;
        const std::string note = (s >= 1 ? "^ " + std::to_string(s) + " above   " : std::string()) +
                                 (rows.hidden >= 1 ? "v " + std::to_string(rows.hidden) + " more" : std::string()) +
                                 "   (wheel)";
        canvas.drawText(font, 580.0f - static_cast<float>(font.textWidth(note)), rows.bottom - lh, note, style.textDim);
    }
    const std::string footer = ledgerKeyName(view) + " or Esc: close   1-5: pages";
    canvas.drawText(font, 590.0f - static_cast<float>(font.textWidth(footer)), 276 - lift, footer, style.frameDark);
}

}  // namespace qm::game
