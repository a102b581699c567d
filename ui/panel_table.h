// Which toggled panel is open: one flag each, and one table that says, for every flag, which flags opening
// it closes and how loud its sound is. Keys, HUD buttons, events and scripted runs open, close and toggle
// through the table, so two lists of "what closes what" can't drift apart; the lists the session closes
// at once (a turn of one's own, leaving co-op, a replaced world) are named groups here for the same reason.
//
// The popups (the task overlay, the reader, the loot panel, the rangefinder, the level-up notice) have no
// flag: an event or a click puts them up, and ui/panels/popups.h holds them. Trade, the conversation, the
// ship fight and the gambling table have none either: they show while the world holds one for the local
// player, so they open alike on every co-op machine and after a load.
#pragma once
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
    Adventures,  // the last: the count below is taken from it
};
inline constexpr std::size_t kPanelFlagCount = static_cast<std::size_t>(PanelFlag::Adventures) + 1;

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

// One toggled panel: the others opening it closes, as many as the row names. `volume` 0: the panel opens
// and closes silently (its own code plays what it plays).
struct PanelRow {
    PanelFlag flag;
    std::string_view name;
    bool OpenPanels::*member;
    std::span<const PanelFlag> closes;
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
// Opens the panel over what is up: its row's others stay as they are.
PanelChange raisePanel(OpenPanels& panels, PanelFlag flag);

// The panels the session closes together.
enum class PanelGroup : uint8_t {
    TurnStarted,   // the local character's turn in a fight begins
    LeavingCoop,   // hosting or joining ends
    WorldViews,    // the world is replaced (a load): what showed the old one's items
    EscapeLast,    // the Escape ladder's last rung shuts these at once
    HoldingInput,  // while one is open the world does not take the local player's input
};
std::span<const PanelFlag> panelGroup(PanelGroup group);
bool anyOpen(const OpenPanels& panels, std::span<const PanelFlag> flags);
// Closed without a sound, as `closePanel` closes one.
void closePanels(OpenPanels& panels, std::span<const PanelFlag> flags);

}  // namespace qm::game
