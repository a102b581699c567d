// The gambling table screen. It reads one copy of the seat at the start of the frame, so a bet placed by a
// button this frame shows from the next frame on, the whole screen agreeing on one state meanwhile.
#include "ui/screens/gambling_table.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "render/font.h"
#include "rules/int_math.h"
#include "sim/variables.h"
#include "ui/colors.h"

namespace qm::game {

namespace {

constexpr Color kTableFelt = rgb(0x163a2c);
constexpr Color kTableFeltEdge = rgba(0xc8, 0xaa, 0x5a, 120);
constexpr Color kTableChalk = rgb(0xf0e8d2);
constexpr Color kTableDieFace = rgb(0xece4d0);
constexpr Color kTableDieEdge = rgb(0x3c281e);
constexpr Color kTableInk = rgb(0x281e1a);
constexpr Color kTableCardFace = rgb(0xf0eadc);
constexpr Color kTableCardBack = rgb(0x782832);
constexpr Color kTableCardEdge = rgb(0x321e1a);
constexpr Color kTableCardBackInlay = rgb(0xc8a05a);
constexpr Color kTableNextCard = rgb(0xffc878);
constexpr Color kTableSlotRing = rgb(0xfff0c8);
constexpr Color kTableHub = rgb(0x503c28);
// Indexed by the clamped result of wheelColour(), so the order of the three entries matters.
constexpr std::array<Color, 3> kTableSlotColours{rgb(0x4682c8), rgb(0xc89650), rgb(0xaa2828)};

// Pip cells (column, row) of each face on a 3 by 3 grid, faces 1 to 6.
using TablePipCells = std::vector<std::pair<int, int>>;
// Built once on the first call and then shared; the entry for a face is at its value minus one.
const std::array<TablePipCells, 6>& tablePipCells() {
    static const std::array<TablePipCells, 6> cells{{
        {{1, 1}},
        {{0, 0}, {2, 2}},
        {{0, 0}, {1, 1}, {2, 2}},
        {{0, 0}, {2, 0}, {0, 2}, {2, 2}},
        {{0, 0}, {2, 0}, {1, 1}, {0, 2}, {2, 2}},
        {{0, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {2, 2}},
    }};
    return cells;
}

const char* tableGameTitle(GamblingGame game) {
    switch (game) {
        case GamblingGame::Pips: return "PIPS";
        case GamblingGame::Wheel: return "THE SPIGOT";
        case GamblingGame::Tally: return "TALLY";
    }
    return "";
}

// Dereferences the font unchecked, as do the other drawing helpers here;
// drawGamblingTableWithOffer() returns before calling them when there is none.
float tableTextWidth(const UiStyle& style, const std::string& text) {
    return static_cast<float>(style.font->textWidth(text));
}

float tableLineHeight(const UiStyle& style) { return static_cast<float>(style.font->base.lineHeight); }

// A value outside 1 to 6 leaves a blank face, which also keeps the table index in range. Pips are
// 4 wide at offsets 5, 13 and 21, so the last ends at 25 and the 30-wide face keeps an even margin
// of 5.
void drawTableDie(Canvas& canvas, float x, float y, int32_t value) {
    canvas.fillRect(x, y, 30, 30, kTableDieFace);
    canvas.drawRect(x, y, 30, 30, kTableDieEdge);
    if (value < 1 || value > 6) return;
    for (const auto& [column, row] : tablePipCells()[static_cast<std::size_t>(value - 1)])
        canvas.fillRect(x + 5 + 8 * static_cast<float>(column), y + 5 + 8 * static_cast<float>(row), 4, 4, kTableInk);
}

void drawTablePips(Canvas& canvas, const UiStyle& style, const TableGame& seat) {
    // A first die below 1 means there is no roll to show, and the prompt takes the place of both
    // dice.
    if (seat.die1 < 1) {
        canvas.drawText(*style.font, 120, 82, "PLACE YOUR BET", scaleColor(kTableChalk, 70));
        return;
    }
    drawTableDie(canvas, 130, 72, seat.die1);
    drawTableDie(canvas, 172, 76, seat.die2);
}

// An empty id counts as not set, so a table that names no such variable never reaches the lookup.
bool tableVarAbove0(const SessionView& view, const std::string& id) {
    return !id.empty() && variableValue(&view.world, view.content, id) > 0;
}

void drawTableWheel(Canvas& canvas, const UiStyle& style, const SessionView& view, const GamblingTable& table,
                    const TableGame& seat) {
    // A player who does not know of the rig sees the wheel as it is painted, not as it plays.
    const bool rigged = tableVarAbove0(view, table.knowVar) && tableVarAbove0(view, table.rigVar);
    for (int32_t i = 0; i < 20; ++i) {
        // The quarter turn taken off puts slot 0 at the top, at (170, 40). Because y grows
        // downwards the slots run clockwise, so slot 5 of 20 has an angle of about 0 and sits at
        // the right, at (222, 92).
        const double a = static_cast<double>(i) / 20.0 * 6.2832 - 1.5708;
        const float cx = static_cast<float>(170.0 + 52.0 * std::cos(a));
        const float cy = static_cast<float>(92.0 + 52.0 * std::sin(a));
        const Color colour = kTableSlotColours[static_cast<std::size_t>(std::clamp(wheelColour(i, rigged), 0, 2))];
        // A negative slot matches no square, so nothing is ringed and the hub below stays without
        // a number.
        const bool stopped = i == seat.slot;
        canvas.fillRect(cx - 6, cy - 6, 12, 12, stopped ? scaleColor(colour, 150) : colour);
        if (stopped) canvas.drawRect(cx - 8, cy - 8, 16, 16, kTableSlotRing);
    }
    canvas.fillRect(152, 74, 36, 36, kTableHub);
    if (seat.slot >= 0) {
        const std::string number = std::to_string(seat.slot);
        // The number is centred on (170, 92), the middle of both the hub and the ring of slots.
        canvas.drawText(*style.font, 170 - tableTextWidth(style, number) / 2, 92 - tableLineHeight(style) / 2,
                        number, kTableChalk);
    }
}

void drawTableTally(Canvas& canvas, const UiStyle& style, const TableGame& seat) {
    canvas.drawText(*style.font, 30, 34, "THE HOUSE", scaleColor(kTableChalk, 80));
    for (std::size_t i = 0; i < seat.dealer.size(); ++i) {
        // The House's hole cards stay down while the hand is out, unless the deck is the player's own.
        const bool faceUp = i == 0 || !seat.playing || seat.marked;
        drawTableCard(canvas, style, 30 + 30 * static_cast<float>(i), 48, seat.dealer[i], faceUp);
    }
    // The House's total waits for the end of the hand, even when a marked deck already shows its
    // cards. It stands just right of the last card, as the player's total does below.
    if (!seat.playing && !seat.dealer.empty())
        canvas.drawText(*style.font, 30 + 30 * static_cast<float>(seat.dealer.size()) + 6, 58,
                        std::to_string(handTotal(seat.dealer)), kTableChalk);
    canvas.drawText(*style.font, 30, 92, "YOU", scaleColor(kTableChalk, 80));
    for (std::size_t i = 0; i < seat.hand.size(); ++i)
        drawTableCard(canvas, style, 30 + 30 * static_cast<float>(i), 106, seat.hand[i], true);
    if (!seat.hand.empty())
        canvas.drawText(*style.font, 30 + 30 * static_cast<float>(seat.hand.size()) + 6, 116,
                        std::to_string(handTotal(seat.hand)), kTableChalk);
    // The next card is read from the back of the deck, so the empty check has to come before
    // back().
    if (seat.playing && seat.marked && !seat.deck.empty())
        canvas.drawText(*style.font, 190, 34, "NEXT CARD: " + std::to_string(seat.deck.back()), kTableNextCard);
}

void drawTableRules(Canvas& canvas, const UiStyle& style, const GamblingTable& table) {
    canvas.fillRect(328, 26, 292, 132, scaleColor(style.background, 80));
    const float lh = tableLineHeight(style);
    float y = 28;
    for (const std::string& line : wrapText(*style.font, table.rules, 284)) {
        // Stops at the first line that would run past the box's bottom edge at 158, so text that
        // doesn't fit is not shown. An empty line draws nothing but still takes its height, which
        // keeps the gaps between paragraphs.
        if (y > 158 - lh) break;
        if (!line.empty()) canvas.drawText(*style.font, 332, y, line, style.textDim);
        y += lh;
    }
}

void drawTableHeat(Canvas& canvas, const UiStyle& style, const GamblingTable& table, const TableOffer& offer) {
    canvas.drawText(*style.font, 22, 185, "THE FLOOR", style.frameDark);
    // A limit of at least 1 keeps the lamp count at 1 or more, so the division below never divides
    // by zero.
    const int64_t limit = std::max<int64_t>(1, table.heatLimit);
    const int64_t n = std::min<int64_t>(limit, 10);
    for (int64_t i = 0; i < n; ++i) {
        // Spreads the limit over at most ten lamps, each lit once the heat passes its share. With
        // a limit of 25 the first thresholds are 0, 2, 5 and 7, so a heat of 6 lights three lamps.
        // Any heat above zero lights the first, and a heat at the limit lights them all.
        const bool lit = i * limit / n < offer.heat;
        canvas.fillRect(96 + 9 * static_cast<float>(i), 189, 7, 7,
                        lit ? style.worldTag : scaleColor(style.background, 140));
    }
}

// A net of zero reads EVEN only once a hand has been played; before that nothing is drawn. A loss
// brings its own minus sign from the number, while a win has its plus added.
void drawTableLastResult(Canvas& canvas, const UiStyle& style, const TableGame& seat) {
    std::string text;
    if (seat.lastNet > 0)
        text = "+" + std::to_string(seat.lastNet) + " L";
    else if (seat.lastNet < 0)
        text = std::to_string(seat.lastNet) + " L";
    else if (seat.hands > 0)
        text = "EVEN";
    if (text.empty()) return;
    canvas.drawText(*style.font, 616 - tableTextWidth(style, text), 185, text,
                    seat.lastNet >= 0 ? style.checkTag : style.worldTag);
}

// The log box gives up its first line to a second row of order buttons, and its last line to the refusal.
void drawTableLog(Canvas& canvas, const UiStyle& style, const TableGame& seat, std::size_t lines,
                  const std::string& refusal) {
    canvas.fillRect(20, 204, 600, lines == 3 ? 46.0f : 32.0f, scaleColor(style.background, 80));
    // The first line stands a pixel inside the box's top, so that its letters don't meet the edge.
    constexpr float kFirst = 205;
    if (!refusal.empty()) {
        // The refusal takes the last row, and the count then drops by one so that the log entries
        // stop above it. The caller passes 2 or 3 lines, so at least one row is left for the log.
        canvas.drawText(*style.font, 24, kFirst + 14 * static_cast<float>(lines - 1), refusal, style.worldTag);
        --lines;
    }
    const std::size_t count = seat.log.size();
    // Picks the newest entries: with five in the log and two rows free it starts at index 3. The
    // newest is drawn last, in the brighter text colour.
    const std::size_t first = count > lines ? count - lines : 0;
    float y = kFirst;
    for (std::size_t i = first; i < count; ++i, y += 14)
        canvas.drawText(*style.font, 24, y, seat.log[i], i + 1 == count ? style.text : style.textDim);
}

// The order of this list is also the numbering of the buttons and of the digit keys that press
// them. Changing the order changes which key places which bet.
std::vector<TableButton> tableButtons(const GamblingTable& table, const TableGame& seat, const TableOffer& offer,
                                      int32_t stake) {
    std::vector<TableButton> buttons;
    // While a hand is out only these two orders are offered, and they carry no stake because the
    // bet is already placed.
    if (seat.playing) {
        buttons.push_back({"DRAW", TableAction::Hit, 0, 0, offer.canHit});
        buttons.push_back({"HOLD", TableAction::Stand, 0, 0, offer.canStand});
        return buttons;
    }
    if (table.game == GamblingGame::Tally) {
        // Doubled in 64 bits, so a large stake cannot overflow the label's sum.
        buttons.push_back({"DEAL (wins " + std::to_string(2 * int64_t{stake}) + ")", TableAction::Bet, stake, 0,
                           offer.canBet});
        if (offer.canCheat) buttons.push_back({"DEAL FROM YOUR DECK", TableAction::Cheat, stake, 0, true});
        return buttons;
    }
    // The amount after the arrow includes the stake itself: a bet paying 2:1 on a stake of 10
    // shows 30. The index carried by the button is the bet's own, not its place in the row.
    for (const TableBet& bet : offer.bets)
        buttons.push_back({bet.label + " " + std::to_string(bet.pays) + ":1 (" + std::to_string(bet.winPercent) +
                               "%) -> " + std::to_string((int64_t{bet.pays} + 1) * stake),
                           TableAction::Bet, stake, bet.index, offer.canBet});
    // The cheating buttons follow all the plain bets, so the digits of the plain bets stay the
    // same whether or not cheating is on offer.
    if (offer.canCheat)
        for (const TableBet& bet : offer.bets)
            buttons.push_back({"YOUR DICE: " + bet.label, TableAction::Cheat, stake, bet.index, true});
    return buttons;
}

// A refused order changes nothing here; its reason goes to the log through the same sink.
void submitTableOrder(SideGameSink& sink, TableAction action, int32_t stake, int32_t pick) {
    const CommandCheck check = sink.submit(Command{cmd::TableOrder{action, stake, pick}});
    if (!check.ok) sink.logLine(check.reason);
}

}  // namespace

// Checks the font for itself, being callable from outside this file: without one a face-up card is
// drawn blank. A face-down card never uses its value.
void drawTableCard(Canvas& canvas, const UiStyle& style, float x, float y, int32_t value, bool faceUp) {
    canvas.fillRect(x, y, 26, 36, faceUp ? kTableCardFace : kTableCardBack);
    canvas.drawRect(x, y, 26, 36, kTableCardEdge);
    if (faceUp) {
        if (style.font == nullptr) return;
        const std::string text = std::to_string(value);
        canvas.drawText(*style.font, x + 13 - tableTextWidth(style, text) / 2, y + 10, text, kTableInk);
    } else {
        canvas.drawRect(x + 4, y + 4, 18, 28, kTableCardBackInlay);
    }
}

void drawGamblingTable(const SessionView& view, GamblingTableState& state, Canvas& canvas, const UiStyle& style,
                       const UiInput& input, SideGameSink& sink) {
    // The seat is checked before the offer is asked for, so the bets are worked out only for the
    // player who is sitting at the table.
    if (!view.world.table || view.world.table->player != view.localPlayer) return;
    drawGamblingTableWithOffer(view, view.world.tableBets(view.content, view.localPlayer), state, canvas, style,
                               input, sink);
}

void drawGamblingTableWithOffer(const SessionView& view, const TableOffer& offer, GamblingTableState& state,
                                Canvas& canvas, const UiStyle& style, const UiInput& input, SideGameSink& sink) {
    // Checked again because this function can be called directly with a ready-made offer, and the
    // seat is dereferenced next.
    if (!view.world.table || view.world.table->player != view.localPlayer) return;
    // A copy: orders submitted below may change the seat, or end it, while this frame still draws it.
    const TableGame seat = *view.world.table;
    const GamblingTable* found = findGamblingTable(view.content, seat.table);
    if (found == nullptr || style.font == nullptr) return;
    const GamblingTable& table = *found;
    const Font& font = *style.font;

    drawPanel(canvas, style, Rect{12, 6, 616, 276}, style.frame);
    canvas.drawText(font, 22, 9, table.name, style.frameDark);
    const std::string title = tableGameTitle(table.game);
    canvas.drawText(font, 618 - tableTextWidth(style, title), 9, title, style.frameDark);

    const int32_t water = view.world.playerWater(view.localPlayer);
    // Keeps the upper bound from falling below the lower one, which std::clamp requires. When the
    // most allowed is under the least, the stake rests at the least.
    const int32_t upper = std::max(offer.minStake, offer.maxStake);
    int32_t& stake = state.tableStake;
    // A stake below the minimum, such as 0, is replaced by the last one played here if that is
    // higher. With a minimum of 5 and a last stake of 20 it becomes 20, and the clamp then brings
    // it under the upper bound.
    if (stake < offer.minStake) stake = std::max(seat.lastStake, offer.minStake);
    stake = std::clamp(stake, offer.minStake, upper);

    canvas.fillRect(20, 26, 300, 132, kTableFelt);
    canvas.drawRect(23, 29, 294, 126, kTableFeltEdge);
    switch (table.game) {
        case GamblingGame::Pips: drawTablePips(canvas, style, seat); break;
        case GamblingGame::Wheel: drawTableWheel(canvas, style, view, table, seat); break;
        case GamblingGame::Tally: drawTableTally(canvas, style, seat); break;
    }
    drawTableRules(canvas, style, table);

    // One press moves the stake by the table's minimum, or by 1 if that is lower. The sums below
    // are done in 64 bits and held to the bounds before being narrowed: with a step of 5 and an
    // upper bound of 50, a stake of 48 goes to 50.
    const int64_t step = std::max(1, table.minStake);
    canvas.drawText(font, 22, 167, "STAKE", style.frameDark);
    if (drawButton(canvas, style, Rect{72, 164, 22, 18}, "-", input))
        stake = saturate(std::max<int64_t>(int64_t{stake} - step, offer.minStake));
    canvas.drawText(font, 102, 167, std::to_string(stake) + " L", style.highlight);
    if (drawButton(canvas, style, Rect{152, 164, 22, 18}, "+", input))
        stake = saturate(std::min<int64_t>(int64_t{stake} + step, upper));
    if (drawButton(canvas, style, Rect{178, 164, 40, 18}, "MAX", input)) stake = upper;
    // During a hand the loss shown is the stake already placed, since moving the stake control
    // then does not touch that bet.
    canvas.drawText(font, 226, 167,
                    "table " + std::to_string(table.minStake) + "-" + std::to_string(table.maxStake) +
                        " L   you carry " + std::to_string(water) + " L   most you can lose: " +
                        std::to_string(seat.playing ? seat.stake : stake) + " L",
                    style.frameDark);

    if (!table.heatVar.empty()) drawTableHeat(canvas, style, table, offer);
    drawTableLastResult(canvas, style, seat);

    // Three order buttons to a row leave GET UP's corner free; a second row takes the log box's first line.
    const std::vector<TableButton> buttons = tableButtons(table, seat, offer, stake);
    // Rounds up to whole rows: three buttons make one row, four make two.
    const std::size_t rows = (buttons.size() + 2) / 3;
    // The refusal is about placing a bet, so it is left out while a hand is being played.
    drawTableLog(canvas, style, seat, rows >= 2 ? 2 : 3, seat.playing ? std::string() : offer.refusal);
    const float firstRow = rows >= 2 ? 238.0f : 254.0f;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const TableButton& button = buttons[i];
        // Fills left to right, then down: with two rows, the fifth button (i = 4) lands in column
        // 1 of row 1, at x 171 and y 260. The third column ends at 469, short of GET UP at 538.
        const Rect rect{20 + 151 * static_cast<float>(i % 3), firstRow + 22 * static_cast<float>(i / 3), 147, 20};
        const bool clicked = drawButton(canvas, style, rect, std::to_string(i + 1) + " " + button.label, input);
        // The veil only dims the button, which can still report a click; the enabled test below is
        // what stops the order.
        if (!button.enabled) canvas.fillRect(rect, withAlpha(style.frame, 170));
        const bool keyed = input.digit == static_cast<int32_t>(i + 1);
        // A click and its digit in the same frame count as one press, so only one order is sent.
        if (button.enabled && (clicked || keyed)) submitTableOrder(sink, button.action, button.stake, button.pick);
    }

    // The playing test comes first, so during a hand the button is not even drawn and the player
    // cannot leave from here.
    if (!seat.playing && drawButton(canvas, style, Rect{538, 258, 80, 20}, "GET UP", input))
        submitTableOrder(sink, TableAction::Leave, 0, 0);
}

}  // namespace qm::game
