#include "ui/panel_table.h"

namespace qm::game {
namespace {

using F = PanelFlag;

// A row's own flag fills the unused places of its close list.
constexpr std::array<PanelRow, kPanelFlagCount> kRows{{
    {F::Inventory, "inventory", &OpenPanels::inventoryOpen, {F::Papers, F::Directory, F::Books, F::Inventory}, 0.6f},
    {F::Papers, "papers", &OpenPanels::papersOpen, {F::Inventory, F::Journal, F::Directory, F::Books}, 0.6f},
    {F::PerkChooser, "perk chooser", &OpenPanels::perkChooserOpen, {F::PerkChooser, F::PerkChooser, F::PerkChooser,
                                                                     F::PerkChooser}, 0.6f},
    {F::Journal, "journal", &OpenPanels::journalOpen, {F::Inventory, F::Papers, F::Directory, F::Books}, 0.6f},
    {F::Directory, "directory", &OpenPanels::directoryOpen, {F::Books, F::Journal, F::Inventory, F::Papers}, 0.6f},
    {F::Books, "books", &OpenPanels::booksOpen, {F::Journal, F::Directory, F::Inventory, F::Papers}, 0.6f},
    {F::History, "talk history", &OpenPanels::historyOpen, {F::History, F::History, F::History, F::History}, 0.5f},
    {F::DayPapers, "day's papers", &OpenPanels::dayPapersOpen, {F::DayPapers, F::DayPapers, F::DayPapers,
                                                                F::DayPapers}, 0.6f},
    {F::Chat, "chat line", &OpenPanels::chatOpen, {F::Chat, F::Chat, F::Chat, F::Chat}, 0.0f},
    {F::Report, "field report", &OpenPanels::reportOpen, {F::Report, F::Report, F::Report, F::Report}, 0.0f},
    {F::Adventures, "adventures", &OpenPanels::adventuresOpen, {F::Adventures, F::Adventures, F::Adventures,
                                                                F::Adventures}, 0.0f},
}};

constexpr bool rowsInOrder() {
    for (std::size_t i = 0; i < kRows.size(); ++i)
        if (static_cast<std::size_t>(kRows[i].flag) != i) return false;
    return true;
}
static_assert(rowsInOrder(), "one row per flag, in the enumeration's order");

PanelChange setPanel(OpenPanels& panels, PanelFlag flag, bool open) {
    const PanelRow& row = panelRow(flag);
    bool& member = panels.*row.member;
    PanelChange change{member != open, open, row.volume};
    member = open;
    if (open)
        for (PanelFlag other : row.closes)
            if (other != flag) panels.*panelRow(other).member = false;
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
    for (PanelFlag other : row.closes)
        if (other != flag) panels.*panelRow(other).member = false;
    return change;
}

}  // namespace qm::game
