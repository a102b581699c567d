// The popups: what an event or a click puts up over the play screen, as against the toggled panels of
// ui/panel_table.h that a key opens and closes. The task overlay, the reader's paper, the loot panel, the aimed
// shot's rangefinder and the level-up notice live in one slot, which says which of them stand and whether they
// hold the local player's input. Several may stand at once (a paper read from an open container): the slot
// keeps each kind's own state, and the Escape ladder takes them down one rung at a time.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/schema/common.h"
#include "render/widgets.h"
#include "ui/panels/task_overlay.h"
#include "ui/session_records.h"

namespace qm::game {

enum class PopupKind : uint8_t { Task, Reader, Loot, Rangefinder, LevelUpNotice };

struct PopupSlot {
    // The task overlay: a placed object's question or a running minigame.
    TaskState task;
    // The reader's paper (a dismiss ends it), the heading the next narration gathers under, and its card as
    // this frame drew it (empty when not).
    std::optional<ReaderDoc> readerDoc;
    std::string readerHeading;
    Rect readerRect;
    // The container the loot panel shows (empty none); the show-loot key held, and the tiles it marks.
    std::string openContainer;
    bool showLoot = false;
    std::vector<TilePos> lootMarkers;
    // The aimed shot's target entity, 0 none.
    int32_t rangefinderTarget = 0;
    // The level-up notice, and the papers a level-up opens once the world lets them.
    std::optional<LevelUpNotice> levelUpNotice;
    bool levelUpPending = false;

    bool isUp(PopupKind kind) const {
        switch (kind) {
            case PopupKind::Task: return task.shown();
            case PopupKind::Reader: return readerDoc.has_value();
            case PopupKind::Loot: return !openContainer.empty();
            case PopupKind::Rangefinder: return rangefinderTarget != 0;
            case PopupKind::LevelUpNotice: return levelUpNotice.has_value();
        }
        return false;
    }
    // Every popup but the level-up notice holds the world back from the local player's input: the notice
    // only waits in its corner.
    bool holdsInput() const {
        return isUp(PopupKind::Task) || isUp(PopupKind::Reader) || isUp(PopupKind::Loot) ||
               isUp(PopupKind::Rangefinder);
    }
};

}  // namespace qm::game
