#include "ui/panel_table.h"

#include <gtest/gtest.h>

namespace {

using qm::game::OpenPanels;
using qm::game::PanelFlag;
using qm::game::PanelGroup;

TEST(PanelTable, OpeningClosesTheRowsOthersAndRaisingClosesNothing) {
    // The papers' row closes four others: the inventory, the journal, the directory and the books.
    OpenPanels panels;
    panels.inventoryOpen = panels.journalOpen = panels.directoryOpen = panels.booksOpen = true;
    panels.historyOpen = true;
    const qm::game::PanelChange opened = openPanel(panels, PanelFlag::Papers);
    EXPECT_TRUE(opened.changed);
    EXPECT_TRUE(panels.papersOpen);
    EXPECT_FALSE(panels.inventoryOpen || panels.journalOpen || panels.directoryOpen || panels.booksOpen);
    EXPECT_TRUE(panels.historyOpen) << "not on the papers' row";

    // Raised, the journal opens over the papers; raised again it has nothing to change.
    const qm::game::PanelChange raised = raisePanel(panels, PanelFlag::Journal);
    EXPECT_TRUE(raised.changed && raised.opened);
    EXPECT_TRUE(panels.journalOpen && panels.papersOpen);
    EXPECT_FALSE(raisePanel(panels, PanelFlag::Journal).changed);
}

TEST(PanelTable, EveryFlagHasItsRowAndNoRowClosesItself) {
    ASSERT_EQ(qm::game::panelRows().size(), qm::game::kPanelFlagCount);
    for (const qm::game::PanelRow& row : qm::game::panelRows())
        for (PanelFlag other : row.closes) EXPECT_NE(other, row.flag) << row.name;
}

TEST(PanelTable, AGroupClosesAllItsPanelsAndOnlyThem) {
    OpenPanels panels;
    for (const qm::game::PanelRow& row : qm::game::panelRows()) panels.*row.member = true;
    const auto turn = qm::game::panelGroup(PanelGroup::TurnStarted);
    EXPECT_TRUE(anyOpen(panels, turn));
    closePanels(panels, turn);
    EXPECT_FALSE(anyOpen(panels, turn));
    EXPECT_FALSE(panels.inventoryOpen || panels.papersOpen || panels.perkChooserOpen || panels.journalOpen);
    EXPECT_TRUE(panels.directoryOpen && panels.booksOpen && panels.chatOpen) << "outside the turn's group";
}

}  // namespace
