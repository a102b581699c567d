// The one door through which commands change the world. `submit` validates first and, only for an accepted
// command, runs the kind's applier, brings every sheet's worn-item bonuses up to date and runs the current
// map's triggers over the applier's events. A refused command leaves every member of the world as it was.
#include <algorithm>
#include <type_traits>
#include <utility>
#include <variant>

#include "content/content_db.h"
#include "sim/world.h"

namespace qm {

// A refusal returns an empty list, so a caller that must tell it from an accepted command without
// events passes `check`. It is filled in both cases and may be null.
std::vector<SimEvent> World::submit(const ContentDB& content, const Command& command, uint8_t player,
                                    CommandCheck* check) {
    CommandCheck result = validate(content, command, player);
    // Copied out first because `result` may be moved from on the next line.
    const bool ok = result.ok;
    if (check) *check = std::move(result);
    if (!ok) return {};
    std::vector<SimEvent> events = apply(content, command, player);
    // Runs after the applier, which may have changed what is worn, and before the triggers, so
    // these start from sheets that match the gear.
    refreshWornBonuses(content);
    runMapTriggers(content, events);
    return events;
}

// Does no checking of its own: it counts on `validate` having accepted this command for this
// player against the same world, as `submit` ensures.
std::vector<SimEvent> World::apply(const ContentDB& content, const Command& command, uint8_t player) {
    // One case per kind, so a kind without an applier fails to compile.
    return std::visit(
        [&](const auto& c) -> std::vector<SimEvent> {
            using T = std::decay_t<decltype(c)>;
            // `T` is the bare command type; with the const and reference of `c` left on, no
            // comparison here would match. Branches not taken are discarded for each kind, and the
            // final assertion depends on `T`, so it fires only for a kind that no branch names.
            if constexpr (std::is_same_v<T, cmd::MovePlayer>) return applyMovePlayer(content, player, c);
            else if constexpr (std::is_same_v<T, cmd::ChoosePerk>) return applyChoosePerk(content, player, c);
            else if constexpr (std::is_same_v<T, cmd::Interact>) return applyInteract(content, player, c);
            else if constexpr (std::is_same_v<T, cmd::ChooseOption>) return applyChooseOption(content, player, c);
            else if constexpr (std::is_same_v<T, cmd::DropItem>) return applyDropItem(content, player, c);
            else if constexpr (std::is_same_v<T, cmd::EquipItem>) return applyEquipItem(content, player, c);
            else if constexpr (std::is_same_v<T, cmd::UnequipItem>) return applyUnequipItem(content, player, c);
            else if constexpr (std::is_same_v<T, cmd::UseItem>) return applyUseItem(content, player, c);
            else if constexpr (std::is_same_v<T, cmd::TakeItem>) return applyTakeItem(content, player, c);
            else if constexpr (std::is_same_v<T, cmd::PutItem>) return applyPutItem(content, player, c);
            else if constexpr (std::is_same_v<T, cmd::BuyItem>) return applyBuyItem(content, player, c);
            else if constexpr (std::is_same_v<T, cmd::SellItem>) return applySellItem(content, player, c);
            else if constexpr (std::is_same_v<T, cmd::EndTrade>) return applyEndTrade(content, player, c);
            else if constexpr (std::is_same_v<T, cmd::Attack>) return applyAttack(content, player, c);
            else if constexpr (std::is_same_v<T, cmd::EndTurn>) return applyEndTurn(content, player, c);
            else if constexpr (std::is_same_v<T, cmd::TalkToCompanion>)
                return applyTalkToCompanion(content, player, c);
            else if constexpr (std::is_same_v<T, cmd::TravelTo>) return applyTravelTo(content, player, c);
            else if constexpr (std::is_same_v<T, cmd::ChooseBackground>)
                return applyChooseBackground(content, player, c);
            else if constexpr (std::is_same_v<T, cmd::RaiseSkill>) return applyRaiseSkill(content, player, c);
            else if constexpr (std::is_same_v<T, cmd::PlaceDecor>) return applyPlaceDecor(content, player, c);
            else if constexpr (std::is_same_v<T, cmd::PickUpDecor>) return applyPickUpDecor(content, player, c);
            else if constexpr (std::is_same_v<T, cmd::GiveItem>) return applyGiveItem(content, player, c);
            else if constexpr (std::is_same_v<T, cmd::DoTask>) return applyDoTask(content, player, c);
            else if constexpr (std::is_same_v<T, cmd::AssignTask>) return applyAssignTask(content, player, c);
            else if constexpr (std::is_same_v<T, cmd::PickLock>) return applyPickLock(content, player, c);
            else if constexpr (std::is_same_v<T, cmd::ShipOrder>) return applyShipOrder(content, player, c);
            else if constexpr (std::is_same_v<T, cmd::TableOrder>) return applyTableOrder(content, player, c);
            else static_assert(!sizeof(T), "a command kind without an applier");
        },
        command);
}

// Rebuilds each list from the gear instead of adding and subtracting differences, so repeated
// calls give the same result and a removed item leaves nothing behind. It covers every entity with
// a sheet, not just the acting player's.
void World::refreshWornBonuses(const ContentDB& content) {
    for (Entity& entity : entities) {
        if (!entity.sheet) continue;
        // Starts empty, so a sheet whose entity has no inventory, or nothing in these slots, loses
        // any bonuses it had.
        std::vector<StatValue> worn;
        if (entity.inventory) {
            // The weapon in hand gives no bonuses while worn.
            for (const std::string* slot : {&entity.inventory->armor, &entity.inventory->head,
                                            &entity.inventory->trinket}) {
                if (slot->empty()) continue;
                const ItemDef* item = content.findItem(*slot);
                // An id the content does not know, or an item without armor data, adds nothing and
                // is no error.
                if (!item || !item->armor) continue;
                for (const StatValue& bonus : item->armor->skills) {
                    // Bonuses to one stat are merged into one entry: armor giving 2 and head
                    // giving 1 to the same id leave a single entry of 3. Entries stand in the
                    // order first met, going armor, head, trinket.
                    auto same = std::find_if(worn.begin(), worn.end(),
                                             [&](const StatValue& v) { return v.id == bonus.id; });
                    if (same != worn.end()) same->value += bonus.value;
                    else worn.push_back(bonus);
                }
            }
        }
        // The comparison depends on order, and the fixed slot order above makes unchanged gear
        // yield an equal list, so such a sheet is not written to.
        if (entity.sheet->worn != worn) entity.sheet->worn = std::move(worn);
    }
}

}  // namespace qm
