// The one question every command is asked before it may change the world: may this player do this now?
// Three context gates come first (the survey map, a fight between ships, a seat at a gambling table), then
// the kind's own validator. Nothing here changes the world.
#include <array>
#include <variant>

#include "content/content_db.h"
#include "sim/player_surroundings.h"
#include "sim/world.h"

namespace qm {

namespace {

template <class... F>
struct Overload : F... {
    using F::operator()...;
};
template <class... F>
Overload(F...) -> Overload<F...>;

using KindSet = std::array<bool, kCommandKindCount>;

// The position of a payload type among the command's alternatives: the sets name kinds by type, so
// reordering `Command` can't silently move them.
template <class T, class... Ts>
constexpr std::size_t kindIndexIn(const std::variant<Ts...>*) {
    constexpr bool same[] = {std::is_same_v<T, Ts>...};
    for (std::size_t i = 0; i < sizeof...(Ts); ++i)
        if (same[i]) return i;
    return sizeof...(Ts);
}

template <class... Kinds>
constexpr KindSet kindSet() {
    static_assert(((kindIndexIn<Kinds>(static_cast<const Command*>(nullptr)) < kCommandKindCount) && ...),
                  "every kind must be a command");
    KindSet set{};
    ((set[kindIndexIn<Kinds>(static_cast<const Command*>(nullptr))] = true), ...);
    return set;
}

// On the road only what needs no map: perks, gear, items, travel and making the character.
constexpr KindSet kOnTheRoad = kindSet<cmd::ChoosePerk, cmd::EquipItem, cmd::UnequipItem, cmd::UseItem,
                                       cmd::TravelTo, cmd::ChooseBackground>();
// Kinds that would take a player away from the deck or the cloth.
constexpr KindSet kNotDuringShipFight = kindSet<cmd::MovePlayer, cmd::Interact, cmd::Attack, cmd::TalkToCompanion,
                                                cmd::TravelTo, cmd::PlaceDecor, cmd::DoTask, cmd::PickLock>();
constexpr KindSet kNotAtTable = kindSet<cmd::MovePlayer, cmd::Interact, cmd::Attack, cmd::TalkToCompanion,
                                        cmd::TravelTo, cmd::DoTask, cmd::PickLock>();

}  // namespace

bool World::isTurnOf(uint32_t entity) const {
    if (!battle || battle->turn < 0 || static_cast<std::size_t>(battle->turn) >= battle->order.size()) return false;
    return battle->order[static_cast<std::size_t>(battle->turn)] == entity;
}

CommandCheck World::validate(const ContentDB& content, const Command& command, uint8_t player) const {
    const std::size_t kind = command.index();
    if (onWorldMap && !kOnTheRoad[kind]) return refused("on the road");
    if (shipBattle && kNotDuringShipFight[kind]) return refused("the ship's in a fight");
    if (table && table->player == player && kNotAtTable[kind]) return refused("you're at a table");
    return std::visit(
        Overload{
            [&](const cmd::MovePlayer& c) { return checkMovePlayer(content, player, c); },
            [&](const cmd::ChoosePerk& c) { return checkChoosePerk(content, player, c); },
            [&](const cmd::Interact& c) { return checkInteract(content, player, c); },
            [&](const cmd::ChooseOption& c) { return checkChooseOption(content, player, c); },
            [&](const cmd::DropItem& c) { return checkDropItem(content, player, c); },
            [&](const cmd::EquipItem& c) { return checkEquipItem(content, player, c); },
            [&](const cmd::UnequipItem& c) { return checkUnequipItem(content, player, c); },
            [&](const cmd::UseItem& c) { return checkUseItem(content, player, c); },
            [&](const cmd::TakeItem& c) { return checkTakeItem(content, player, c); },
            [&](const cmd::PutItem& c) { return checkPutItem(content, player, c); },
            [&](const cmd::BuyItem& c) { return checkBuyItem(content, player, c); },
            [&](const cmd::SellItem& c) { return checkSellItem(content, player, c); },
            [&](const cmd::EndTrade& c) { return checkEndTrade(content, player, c); },
            [&](const cmd::Attack& c) { return checkAttack(content, player, c); },
            [&](const cmd::EndTurn& c) { return checkEndTurn(content, player, c); },
            [&](const cmd::TalkToCompanion& c) { return checkTalkToCompanion(content, player, c); },
            [&](const cmd::TravelTo& c) { return checkTravelTo(content, player, c); },
            [&](const cmd::ChooseBackground& c) { return checkChooseBackground(content, player, c); },
            [&](const cmd::RaiseSkill& c) { return checkRaiseSkill(content, player, c); },
            [&](const cmd::PlaceDecor& c) { return checkPlaceDecor(content, player, c); },
            [&](const cmd::PickUpDecor& c) { return checkPickUpDecor(content, player, c); },
            [&](const cmd::GiveItem& c) { return checkGiveItem(content, player, c); },
            [&](const cmd::DoTask& c) { return checkDoTask(content, player, c); },
            [&](const cmd::AssignTask& c) { return checkAssignTask(content, player, c); },
            [&](const cmd::PickLock& c) { return checkPickLock(content, player, c); },
            [&](const cmd::ShipOrder& c) { return checkShipOrder(content, player, c); },
            [&](const cmd::TableOrder& c) { return checkTableOrder(content, player, c); },
        },
        command);
}

}  // namespace qm
