// Which toggled panel is open: one flag each, and one table that says, for every flag, which flags opening
// it closes and how loud its sound is. Keys, HUD buttons, events and scripted runs open, close and toggle
// through the table, so two lists of "what closes what" can't drift apart.
//
// Panels shown because of world or session state (trade, loot, reader, rangefinder, the conversation, the
// ship fight, the gambling table, the task overlay) have no flag here: the overlay pass works them out
// every frame, so they open alike on every co-op machine and after a load.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace qm::game {

enum class PanelFlag : uint8_t {
    Inventory,
    Papers,
    PerkChooser,
    Journal,
    Directory,
    Books,
    History,
    DayPapers,
    Chat,
    Report,
    Adventures,
};
inline constexpr std::size_t kPanelFlagCount = 11;

// The open flags, by the names the rest of the session knows them by.
struct OpenPanels {
    bool inventoryOpen = false;
    bool papersOpen = false;
    bool perkChooserOpen = false;
    bool journalOpen = false;
    bool directoryOpen = false;
    bool booksOpen = false;
    bool historyOpen = false;
    bool dayPapersOpen = false;
    bool chatOpen = false;     // the co-op chat line (a text field)
    bool reportOpen = false;   // the field report dialog (a text field)
    bool adventuresOpen = false;  // the main menu's adventures list
    bool operator==(const OpenPanels&) const = default;
};

// One toggled panel. `closes` ends at the first entry equal to `flag` itself (a row closes at most four
// others). `volume` 0: the panel opens and closes silently (its own code plays what it plays).
struct PanelRow {
    PanelFlag flag;
    std::string_view name;
    bool OpenPanels::*member;
    std::array<PanelFlag, 4> closes;
    float volume;
};

std::span<const PanelRow> panelRows();
const PanelRow& panelRow(PanelFlag flag);
bool isOpen(const OpenPanels& panels, PanelFlag flag);

// What a change through the table did, for the caller to sound: `opened` is the new state, and
// `changed` is false when the panel already stood so.
struct PanelChange {
    bool changed = false;
    bool opened = false;
    float volume = 0.0f;
};
PanelChange openPanel(OpenPanels& panels, PanelFlag flag);
PanelChange closePanel(OpenPanels& panels, PanelFlag flag);
PanelChange togglePanelRow(OpenPanels& panels, PanelFlag flag);

}  // namespace qm::game
