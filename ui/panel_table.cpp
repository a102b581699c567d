/*
 * Turns panels on and off through one constant table that maps each flag to its bool in
 * OpenPanels, the panels it shuts and its sound volume. Opening, closing and toggling run through
 * setPanel, which reads the row, writes the bools and hands back what changed; raising writes its
 * one bool directly. The open state lives in the OpenPanels the caller passes in. Rows are found
 * by the flag's number, so the table has to keep the enumeration's order, which is checked at
 * build time.
 */
#include "ui/panel_table.h"

#include <array>

namespace qm::game {
namespace {

using F = PanelFlag;

// Not every pair is mutual: opening the journal shuts the inventory, but opening the inventory
// leaves the journal up.
constexpr PanelFlag kInventoryCloses[] = {F::Papers, F::Directory, F::Books};
constexpr PanelFlag kPapersCloses[] = {F::Inventory, F::Journal, F::Directory, F::Books};
constexpr PanelFlag kJournalCloses[] = {F::Inventory, F::Papers, F::Directory, F::Books};
constexpr PanelFlag kDirectoryCloses[] = {F::Books, F::Journal, F::Inventory, F::Papers};
constexpr PanelFlag kBooksCloses[] = {F::Journal, F::Directory, F::Inventory, F::Papers};
constexpr std::span<const PanelFlag> kNone;

constexpr std::array<PanelRow, kPanelFlagCount> kRows{{
    {F::Inventory, "inventory", &OpenPanels::inventoryOpen, kInventoryCloses, 0.6f},
    {F::Papers, "papers", &OpenPanels::papersOpen, kPapersCloses, 0.6f},
    {F::PerkChooser, "perk chooser", &OpenPanels::perkChooserOpen, kNone, 0.6f},
    {F::Journal, "journal", &OpenPanels::journalOpen, kJournalCloses, 0.6f},
    {F::Directory, "directory", &OpenPanels::directoryOpen, kDirectoryCloses, 0.6f},
    {F::Books, "books", &OpenPanels::booksOpen, kBooksCloses, 0.6f},
    {F::History, "talk history", &OpenPanels::historyOpen, kNone, 0.5f},
    {F::DayPapers, "day's papers", &OpenPanels::dayPapersOpen, kNone, 0.6f},
    {F::Chat, "chat line", &OpenPanels::chatOpen, kNone, 0.0f},
    {F::Report, "field report", &OpenPanels::reportOpen, kNone, 0.0f},
    {F::Adventures, "adventures", &OpenPanels::adventuresOpen, kNone, 0.0f},
}};

constexpr PanelFlag kTurnStarted[] = {F::Inventory, F::Papers, F::PerkChooser, F::Journal};
constexpr PanelFlag kLeavingCoop[] = {F::Chat, F::Journal, F::Inventory, F::Papers, F::PerkChooser};
constexpr PanelFlag kWorldViews[] = {F::Inventory, F::Journal};
constexpr PanelFlag kEscapeLast[] = {F::Inventory, F::Journal, F::Papers, F::Directory, F::Books};
// Chat and Adventures are not in this list, so with only those open, anyOpen over the group is
// false.
constexpr PanelFlag kHoldingInput[] = {F::Inventory, F::Journal, F::Papers,    F::Report, F::PerkChooser,
                                       F::History,   F::DayPapers, F::Directory, F::Books};

// panelRow indexes by the flag's number, so a row out of place would switch the wrong panel; the
// check stops the build instead.
constexpr bool rowsInOrder() {
    for (std::size_t i = 0; i < kRows.size(); ++i)
        if (static_cast<std::size_t>(kRows[i].flag) != i) return false;
    return true;
}
static_assert(rowsInOrder(), "one row per flag, in the enumeration's order");

PanelChange setPanel(OpenPanels& panels, PanelFlag flag, bool open) {
    const PanelRow& row = panelRow(flag);
    bool& member = panels.*row.member;
    // Worked out before the write, while member still holds the old state. It tells of this panel
    // alone: the others shut below are not reported.
    PanelChange change{member != open, open, row.volume};
    member = open;
    if (open)
        for (PanelFlag other : row.closes) panels.*panelRow(other).member = false;
    return change;
}

}  // namespace

std::span<const PanelRow> panelRows() { return kRows; }

const PanelRow& panelRow(PanelFlag flag) { return kRows[static_cast<std::size_t>(flag)]; }

bool isOpen(const OpenPanels& panels, PanelFlag flag) { return panels.*panelRow(flag).member; }

PanelChange openPanel(OpenPanels& panels, PanelFlag flag) { return setPanel(panels, flag, true); }

PanelChange closePanel(OpenPanels& panels, PanelFlag flag) { return setPanel(panels, flag, false); }

// A toggle closes the row's others whichever way it turns: a key that shuts the inventory also leaves the
// papers shut, as players have always seen it.
PanelChange togglePanelRow(OpenPanels& panels, PanelFlag flag) {
    const PanelRow& row = panelRow(flag);
    const bool open = !(panels.*row.member);
    PanelChange change = setPanel(panels, flag, open);
    // setPanel has done this already when opening; when closing, only this loop does it.
    for (PanelFlag other : row.closes) panels.*panelRow(other).member = false;
    return change;
}

// Writes the bool itself, since setPanel would also shut the row's others on opening.
PanelChange raisePanel(OpenPanels& panels, PanelFlag flag) {
    const PanelRow& row = panelRow(flag);
    bool& member = panels.*row.member;
    const PanelChange change{!member, true, row.volume};
    member = true;
    return change;
}

std::span<const PanelFlag> panelGroup(PanelGroup group) {
    switch (group) {
        case PanelGroup::TurnStarted: return kTurnStarted;
        case PanelGroup::LeavingCoop: return kLeavingCoop;
        case PanelGroup::WorldViews: return kWorldViews;
        case PanelGroup::EscapeLast: return kEscapeLast;
        case PanelGroup::HoldingInput: return kHoldingInput;
    }
    // A value outside the enumeration gets an empty list, for which anyOpen is false and
    // closePanels does nothing.
    return {};
}

bool anyOpen(const OpenPanels& panels, std::span<const PanelFlag> flags) {
    for (PanelFlag flag : flags)
        if (isOpen(panels, flag)) return true;
    return false;
}

void closePanels(OpenPanels& panels, std::span<const PanelFlag> flags) {
    for (PanelFlag flag : flags) closePanel(panels, flag);
}

}  // namespace qm::game
