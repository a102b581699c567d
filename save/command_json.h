// Commands as JSON: the payload's members through its field table, then "type" with the kind's name. The
// same command always gives the same text, which the command log and co-op messages rely on; reading the
// writer's output gives back an equal command. The readers check JSON types, integer widths and enumeration
// words only: whether a command may be carried out is the world's validators' business.
#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "content/json_fwd.h"
#include "sim/commands.h"

namespace qm {

struct ReadContext;

// "type" is always the last key. Never fails.
Json commandToJson(const Command& command);
// The payload's keys alone ({} for `end_trade` and `end_turn`).
Json writeCommandPayload(const Command& command);
// Nothing for a value that is not a readable command: not an object, no string "type", a name no kind has,
// or any error in the payload. Unknown payload keys are only warnings and do not stop a command. No message
// is produced anywhere.
std::optional<Command> commandFromJson(const Json& value);
// The payload object (without "type") of kinds 3 to 26; any other kind gives nothing.
std::optional<Command> readCommandPayload(std::size_t kind, const Json& object);

// Words of the one-byte enumerations of ship and table orders; a value outside the table gives "".
Json writeShipAction(ShipAction action);
Json writeShipPart(ShipPart part);
Json writeTableAction(TableAction action);
void readShipAction(const Json& value, ShipAction& action, const ReadContext& context, const std::string& path);
void readShipPart(const Json& value, ShipPart& part, const ReadContext& context, const std::string& path);
void readTableAction(const Json& value, TableAction& action, const ReadContext& context, const std::string& path);

// The payload readers, one per kind: an object's keys of the kind's table into the payload (members whose
// keys are absent keep what they held), then a warning for each key the table lacks.
void readMovePlayerCommand(const Json& v, cmd::MovePlayer& p, const ReadContext& c, const std::string& path);
void readChoosePerkCommand(const Json& v, cmd::ChoosePerk& p, const ReadContext& c, const std::string& path);
void readInteractCommand(const Json& v, cmd::Interact& p, const ReadContext& c, const std::string& path);
void readChooseOptionCommand(const Json& v, cmd::ChooseOption& p, const ReadContext& c, const std::string& path);
void readDropItemCommand(const Json& v, cmd::DropItem& p, const ReadContext& c, const std::string& path);
void readEquipItemCommand(const Json& v, cmd::EquipItem& p, const ReadContext& c, const std::string& path);
void readUnequipItemCommand(const Json& v, cmd::UnequipItem& p, const ReadContext& c, const std::string& path);
void readUseItemCommand(const Json& v, cmd::UseItem& p, const ReadContext& c, const std::string& path);
void readTakeItemCommand(const Json& v, cmd::TakeItem& p, const ReadContext& c, const std::string& path);
void readPutItemCommand(const Json& v, cmd::PutItem& p, const ReadContext& c, const std::string& path);
void readBuyItemCommand(const Json& v, cmd::BuyItem& p, const ReadContext& c, const std::string& path);
void readSellItemCommand(const Json& v, cmd::SellItem& p, const ReadContext& c, const std::string& path);
void readEndTradeCommand(const Json& v, cmd::EndTrade& p, const ReadContext& c, const std::string& path);
void readAttackCommand(const Json& v, cmd::Attack& p, const ReadContext& c, const std::string& path);
void readEndTurnCommand(const Json& v, cmd::EndTurn& p, const ReadContext& c, const std::string& path);
void readTalkToCompanionCommand(const Json& v, cmd::TalkToCompanion& p, const ReadContext& c,
                                const std::string& path);
void readTravelToCommand(const Json& v, cmd::TravelTo& p, const ReadContext& c, const std::string& path);
void readChooseBackgroundCommand(const Json& v, cmd::ChooseBackground& p, const ReadContext& c,
                                 const std::string& path);
void readRaiseSkillCommand(const Json& v, cmd::RaiseSkill& p, const ReadContext& c, const std::string& path);
void readPlaceDecorCommand(const Json& v, cmd::PlaceDecor& p, const ReadContext& c, const std::string& path);
void readPickUpDecorCommand(const Json& v, cmd::PickUpDecor& p, const ReadContext& c, const std::string& path);
void readGiveItemCommand(const Json& v, cmd::GiveItem& p, const ReadContext& c, const std::string& path);
void readDoTaskCommand(const Json& v, cmd::DoTask& p, const ReadContext& c, const std::string& path);
void readAssignTaskCommand(const Json& v, cmd::AssignTask& p, const ReadContext& c, const std::string& path);
void readPickLockCommand(const Json& v, cmd::PickLock& p, const ReadContext& c, const std::string& path);
void readShipOrderCommand(const Json& v, cmd::ShipOrder& p, const ReadContext& c, const std::string& path);
void readTableOrderCommand(const Json& v, cmd::TableOrder& p, const ReadContext& c, const std::string& path);

}  // namespace qm
