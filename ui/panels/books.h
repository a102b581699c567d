// "The books": the town ledger of an adventure whose ledger has a title, else the board of wanted posters
// of its writ book. Both are read-only apart from choosing what to look at; their state is only that
// choice and a scroll position, kept by the session between frames.
#pragma once
#include <cstdint>
#include <string>

#include "render/widgets.h"
#include "ui/session_view.h"

namespace qm::game {

// The selected writ (an index into the configuration's writs, -1 before any) and the list's first row.
struct WritsBoardState {
    int32_t selectedWrit = -1;
    int32_t writListScroll = 0;
};

// The current page (0 today .. 4 standing) and the rows hidden above on it, never negative.
struct TownLedgerState {
    int32_t ledgerPage = 0;
    int32_t ledgerScroll = 0;
};

void drawWritsBoard(const SessionView& view, WritsBoardState& state, Canvas& canvas, const UiStyle& style,
                    const UiInput& input, PanelSink& sink);
void drawTownLedger(const SessionView& view, TownLedgerState& state, Canvas& canvas, const UiStyle& style,
                    const UiInput& input, PanelSink& sink);

// "+" before a positive amount, then the amount and the style's money unit.
std::string formatLedgerAmount(const UiStyle& style, int64_t amount);

}  // namespace qm::game
