/*
 * Converts commands to and from JSON, using a kind's position in the Command variant as the key to
 * its reader. Writing visits the held payload and then adds the kind's name; reading turns the
 * name into an index and calls the reader stored there, which fills a fresh payload. Payloads with
 * a field table go through it in both directions. Whole-command reading throws its diagnostics
 * away and answers with a command or nothing, while the named readers at the end report into the
 * context their caller supplies.
 */
#include "save/command_json.h"

#include <array>
#include <string>
#include <type_traits>
#include <utility>

#include "content/diagnostics.h"
#include "content/field_passes.h"
#include "content/fields.h"
#include "sim/commands_fields.h"

namespace qm {
namespace {

// Kinds with members read through their field table; the two without any only check the object, so each
// of their keys is a stray one.
template <class P>
void readPayload(const Json& value, P& payload, const ReadContext& context, const std::string& path) {
    if constexpr (HasFieldTable<P>) {
        readRecord(value, payload, context, path);
    } else {
        if (!value.is_object()) return reportTypeMismatch(context, path, "an object", value);
        for (const auto& entry : value.items())
            context.diagnostics->warning(*context.file, keyPath(path, entry.key()), "unknown key, ignored (typo?)");
    }
}

// Reads the payload of variant alternative K. It starts value-initialised, so members whose keys
// are absent keep their defaults.
template <std::size_t K>
std::optional<Command> readKind(const Json& object) {
    std::variant_alternative_t<K, Command> payload{};
    Diagnostics diagnostics;
    // The context holds only pointers to the file name and the diagnostics, so both must be locals
    // that outlive the call.
    const std::string file = "command";
    readPayload(object, payload, ReadContext{&diagnostics, &file}, std::string());
    if (diagnostics.errorCount() > 0) return std::nullopt;
    // Building by index rather than by type ties the result to exactly the kind that was asked
    // for.
    return Command(std::in_place_index<K>, std::move(payload));
}

using KindReader = std::optional<Command> (*)(const Json&);
// Entry K is readKind<K>, filled in at compile time, so a new kind gets its reader without an edit
// here. The indices must agree with those commandKindFromName returns.
constexpr std::array<KindReader, kCommandKindCount> kKindReaders = []<std::size_t... K>(std::index_sequence<K...>) {
    return std::array<KindReader, kCommandKindCount>{&readKind<K>...};
}(std::make_index_sequence<kCommandKindCount>{});

// The payload readers of kinds 0 to 2 are reached only through the whole command.
constexpr std::size_t kFirstPayloadKind = 3;

}  // namespace

Json writeCommandPayload(const Command& command) {
    // The branch is chosen at compile time for each payload type, so writeRecord is never
    // instantiated for a payload without a field table.
    return std::visit(
        [](const auto& payload) -> Json {
            using P = std::decay_t<decltype(payload)>;
            if constexpr (HasFieldTable<P>)
                return writeRecord(payload);
            else
                return Json::object();
        },
        command);
}

// Appending straight to the underlying container keeps "type" last but does not look for an
// existing key; a payload member of that name would leave two.
Json commandToJson(const Command& command) {
    Json out = writeCommandPayload(command);
    // Appended after the payload: "type" is no key of any payload table.
    out.get_ref<Json::object_t&>().emplace_back("type", std::string(commandKindName(command)));
    return out;
}

std::optional<Command> commandFromJson(const Json& value) {
    if (!value.is_object()) return std::nullopt;
    const auto type = value.find("type");
    if (type == value.end() || !type->is_string()) return std::nullopt;
    const std::optional<std::size_t> kind = commandKindFromName(type->get_ref<const std::string&>());
    if (!kind) return std::nullopt;
    // The input is const, so a copy loses its "type"; left in, that key would be reported as
    // unknown by the payload reader.
    Json payload = value;
    payload.erase("type");
    return kKindReaders[*kind](payload);
}

std::optional<Command> readCommandPayload(std::size_t kind, const Json& object) {
    // The range test must come before the table is indexed. Kinds 0 to 2 do have entries in it,
    // but are refused here.
    if (kind < kFirstPayloadKind || kind >= kCommandKindCount) return std::nullopt;
    return kKindReaders[kind](object);
}

Json writeShipAction(ShipAction action) { return writeMember(action); }
Json writeShipPart(ShipPart part) { return writeMember(part); }
Json writeTableAction(TableAction action) { return writeMember(action); }

// Unlike the whole-command readers, these three return nothing: a bad word is reported through the
// caller's context.
void readShipAction(const Json& value, ShipAction& action, const ReadContext& context, const std::string& path) {
    readEnum(value, action, context, path);
}
void readShipPart(const Json& value, ShipPart& part, const ReadContext& context, const std::string& path) {
    readEnum(value, part, context, path);
}
void readTableAction(const Json& value, TableAction& action, const ReadContext& context, const std::string& path) {
    readEnum(value, action, context, path);
}

// Gives each payload type an ordinary named function over the private readPayload template, which
// other sources cannot instantiate.
#define QM_PAYLOAD_READER(Name, Payload)                                                                   \
    void Name(const Json& v, cmd::Payload& p, const ReadContext& c, const std::string& path) {              \
        readPayload(v, p, c, path);                                                                         \
    }
// The order of this list has no effect on dispatch, because kKindReaders is built from the variant
// and not from these functions. A new kind still needs its line here and its declaration in the
// header.
QM_PAYLOAD_READER(readMovePlayerCommand, MovePlayer)
QM_PAYLOAD_READER(readChoosePerkCommand, ChoosePerk)
QM_PAYLOAD_READER(readInteractCommand, Interact)
QM_PAYLOAD_READER(readChooseOptionCommand, ChooseOption)
QM_PAYLOAD_READER(readDropItemCommand, DropItem)
QM_PAYLOAD_READER(readEquipItemCommand, EquipItem)
QM_PAYLOAD_READER(readUnequipItemCommand, UnequipItem)
QM_PAYLOAD_READER(readUseItemCommand, UseItem)
QM_PAYLOAD_READER(readTakeItemCommand, TakeItem)
QM_PAYLOAD_READER(readPutItemCommand, PutItem)
QM_PAYLOAD_READER(readBuyItemCommand, BuyItem)
QM_PAYLOAD_READER(readSellItemCommand, SellItem)
QM_PAYLOAD_READER(readEndTradeCommand, EndTrade)
QM_PAYLOAD_READER(readAttackCommand, Attack)
QM_PAYLOAD_READER(readEndTurnCommand, EndTurn)
QM_PAYLOAD_READER(readTalkToCompanionCommand, TalkToCompanion)
QM_PAYLOAD_READER(readTravelToCommand, TravelTo)
QM_PAYLOAD_READER(readChooseBackgroundCommand, ChooseBackground)
QM_PAYLOAD_READER(readRaiseSkillCommand, RaiseSkill)
QM_PAYLOAD_READER(readPlaceDecorCommand, PlaceDecor)
QM_PAYLOAD_READER(readPickUpDecorCommand, PickUpDecor)
QM_PAYLOAD_READER(readGiveItemCommand, GiveItem)
QM_PAYLOAD_READER(readDoTaskCommand, DoTask)
QM_PAYLOAD_READER(readAssignTaskCommand, AssignTask)
QM_PAYLOAD_READER(readPickLockCommand, PickLock)
QM_PAYLOAD_READER(readShipOrderCommand, ShipOrder)
QM_PAYLOAD_READER(readTableOrderCommand, TableOrder)
#undef QM_PAYLOAD_READER

}  // namespace qm
