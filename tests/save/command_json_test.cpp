/*
 * Checks that commands turn into JSON and back without change, and that wrong JSON is refused or
 * reported in a fixed way. A table pairs commands with their exact text; the first test writes a
 * row, reads it back and writes it again. The next two tests go from text to command: texts that
 * give nothing, then texts that read with defaults filled in. After them the payload readers are
 * called directly with a diagnostics list, where messages, paths and order can be seen.
 */
#include "save/command_json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/diagnostics.h"
#include "content/json_text.h"

namespace qm {
namespace {

// Every kind once, with the exact text the writer must give: key order, "type" last, and which members
// the omit rules leave out.
struct WriteCase {
    Command command;
    // Compared byte for byte with the compact dump, so it holds no spaces between tokens and lists
    // the keys in the writer's order.
    const char* json;
};

// Some kinds have two rows to show when a member is left out. travel_to without a cell drops the
// key, but TilePos{0, 0} is a present value and is written as x 0, y 0. Being empty or zero isn't
// enough by itself: take_item writes an empty item and count 0, while attack drops an empty zone.
const std::vector<WriteCase>& writeCases() {
    static const std::vector<WriteCase> cases{
        {cmd::MovePlayer{{3, -4}}, R"({"target":{"x":3,"y":-4},"type":"move_player"})"},
        {cmd::ChoosePerk{"keen_eye"}, R"({"perk":"keen_eye","type":"choose_perk"})"},
        {cmd::Interact{"door_1"}, R"({"target":"door_1","type":"interact"})"},
        {cmd::ChooseOption{2, std::nullopt}, R"({"index":2,"type":"choose_option"})"},
        {cmd::ChooseOption{0, false}, R"({"index":0,"won":false,"type":"choose_option"})"},
        {cmd::DropItem{"rope", 1}, R"({"item":"rope","count":1,"type":"drop_item"})"},
        {cmd::EquipItem{"knife"}, R"({"item":"knife","type":"equip_item"})"},
        {cmd::UnequipItem{EquipSlot::Weapon}, R"({"slot":"weapon","type":"unequip_item"})"},
        {cmd::UnequipItem{EquipSlot::Trinket}, R"({"slot":"trinket","type":"unequip_item"})"},
        {cmd::UseItem{"tonic"}, R"({"item":"tonic","type":"use_item"})"},
        {cmd::TakeItem{"chest", "", 0}, R"({"container":"chest","item":"","count":0,"type":"take_item"})"},
        {cmd::PutItem{"chest", "rope", 3}, R"({"container":"chest","item":"rope","count":3,"type":"put_item"})"},
        {cmd::BuyItem{"bread", 2}, R"({"item":"bread","count":2,"type":"buy_item"})"},
        {cmd::SellItem{"pelt", 1}, R"({"item":"pelt","count":1,"type":"sell_item"})"},
        {cmd::EndTrade{}, R"({"type":"end_trade"})"},
        {cmd::Attack{4294967295u, ""}, R"({"target":4294967295,"type":"attack"})"},
        {cmd::Attack{7, "head"}, R"({"target":7,"zone":"head","type":"attack"})"},
        {cmd::EndTurn{}, R"({"type":"end_turn"})"},
        {cmd::TalkToCompanion{"wren"}, R"({"npc":"wren","type":"talk_to_companion"})"},
        {cmd::TravelTo{"mill", std::nullopt}, R"({"location":"mill","type":"travel_to"})"},
        {cmd::TravelTo{"", TilePos{0, 0}}, R"({"location":"","cell":{"x":0,"y":0},"type":"travel_to"})"},
        {cmd::ChooseBackground{"sailor", {}, {}, "", {}, {}}, R"({"background":"sailor","type":"choose_background"})"},
        {cmd::ChooseBackground{"sailor", {{"grit", 2}}, {"swim", "knots"}, "Ada", {"hair_red"}, {"lucky"}},
         R"({"background":"sailor","attributes":[{"id":"grit","value":2}],"tags":["swim","knots"],"name":"Ada",)"
         R"("look":["hair_red"],"traits":["lucky"],"type":"choose_background"})"},
        {cmd::RaiseSkill{"swim", 1}, R"({"skill":"swim","points":1,"type":"raise_skill"})"},
        {cmd::PlaceDecor{"lamp", {2, 5}, Facing::South},
         R"({"item":"lamp","pos":{"x":2,"y":5},"facing":"south","type":"place_decor"})"},
        {cmd::PickUpDecor{-3}, R"({"decor":-3,"type":"pick_up_decor"})"},
        {cmd::GiveItem{1, "rope", 1}, R"({"to":1,"item":"rope","count":1,"type":"give_item"})"},
        {cmd::DoTask{"well"}, R"({"target":"well","type":"do_task"})"},
        {cmd::AssignTask{"well", 2}, R"({"target":"well","to":2,"type":"assign_task"})"},
        {cmd::PickLock{"gate"}, R"({"target":"gate","type":"pick_lock"})"},
        {cmd::ShipOrder{ShipAction::Fire, ShipPart::Hull}, R"({"action":"fire","type":"ship_order"})"},
        {cmd::ShipOrder{ShipAction::LetGo, ShipPart::Guns},
         R"({"action":"let_go","target":"guns","type":"ship_order"})"},
        {cmd::TableOrder{TableAction::Bet, 0, 0}, R"({"action":"bet","type":"table_order"})"},
        {cmd::TableOrder{TableAction::Cheat, -5, 3}, R"({"action":"cheat","stake":-5,"pick":3,"type":"table_order"})"},
    };
    return cases;
}

// A kind below kCommandKindCount that has no row fails in the last loop, which prints its number.
TEST(CommandJson, EveryKindWritesItsCanonicalFormAndReadsBackEqual) {
    std::vector<bool> seen(kCommandKindCount, false);
    for (const WriteCase& c : writeCases()) {
        // vector<bool> does no bounds check here, so the index must stay below kCommandKindCount.
        seen[c.command.index()] = true;
        const Json written = commandToJson(c.command);
        EXPECT_EQ(dumpCompact(written), c.json);
        // The optional equals a plain Command only if it holds one with the same value, so a text
        // that reads as nothing fails here.
        EXPECT_EQ(commandFromJson(written), c.command) << c.json;
        // Writing is total and repeatable: the read-back command writes the same text.
        EXPECT_EQ(dumpCompact(commandToJson(*commandFromJson(written))), c.json);
    }
    for (std::size_t k = 0; k < kCommandKindCount; ++k) EXPECT_TRUE(seen[k]) << "no case for kind " << k;
}

// One wrong part loses the whole command: a type that isn't an exact known name, a value that
// isn't an object, or a member of the wrong kind. A count of 2.0 is refused though it equals 2,
// and 2147483648 is one above the largest int32_t.
TEST(CommandJson, ValuesThatAreNoCommandReadAsNothing) {
    for (const char* text : {
             R"({"type":"End_Turn"})", R"({"type":14})", R"({"count":1})", R"([{"type":"end_turn"}])",
             R"("end_turn")", R"({"type":"drop_item","count":2.0})", R"({"type":"drop_item","count":"2"})",
             R"({"type":"choose_option","won":1})", R"({"type":"drop_item","count":2147483648})",
             R"({"type":"attack","target":-1})", R"({"type":"table_order","action":"Bet"})",
             R"({"type":"travel_to","cell":"here"})", R"({"type":"choose_background","tags":["a",7]})",
             R"({"type":"choose_background","name":5})", R"({"type":"choose_background","look":"hair"})",
             R"({"type":"unequip_item","slot":"feet"})", R"({"type":"ship_order","target":"mast"})",
             R"({"type":"place_decor","pos":{"x":1.5}})"}) {
        // The texts must be valid JSON: Json::parse throws on broken text, and the reader would
        // never be asked.
        EXPECT_EQ(commandFromJson(Json::parse(text)), std::nullopt) << text;
    }
}

// What reads: defaults for absent keys, stray keys only warned about, no limits of the tables applied.
TEST(CommandJson, ReadingKeepsDefaultsIgnoresStrayKeysAndAppliesNoLimits) {
    struct Case {
        const char* json;
        Command expected;
    };
    // Defaults differ by kind: drop_item and put_item start with count 1, take_item with 0. Key
    // names are matched by case, so "Count":5 is a stray key and put_item keeps 1. A null cell
    // counts as absent, but {"x":4} makes a cell whose y is 0.
    const std::vector<Case> cases{
        {R"({"type":"end_turn","extra":1})", cmd::EndTurn{}},
        {R"({"type":"drop_item"})", cmd::DropItem{"", 1}},
        {R"({"type":"take_item"})", cmd::TakeItem{"", "", 0}},
        {R"({"type":"put_item","Count":5})", cmd::PutItem{"", "", 1}},
        {R"({"type":"place_decor"})", cmd::PlaceDecor{"", {0, 0}, Facing::South}},
        {R"({"type":"raise_skill","points":500})", cmd::RaiseSkill{"", 500}},
        {R"({"type":"give_item","to":7,"count":-5})", cmd::GiveItem{7, "", -5}},
        {R"({"type":"attack","target":4294967295})", cmd::Attack{4294967295u, ""}},
        {R"({"type":"choose_option","won":null})", cmd::ChooseOption{0, std::nullopt}},
        {R"({"type":"travel_to","cell":null})", cmd::TravelTo{"", std::nullopt}},
        {R"({"type":"travel_to","cell":{"x":4}})", cmd::TravelTo{"", TilePos{4, 0}}},
        {R"({"count":3,"type":"drop_item","item":"rope"})", cmd::DropItem{"rope", 3}},
    };
    for (const Case& c : cases) EXPECT_EQ(commandFromJson(Json::parse(c.json)), c.expected) << c.json;
    // The kind comes as a number beside the object, so the object needs no "type": 14 with {} is
    // enough for EndTurn. The two refusals below are thus about the kind, not about the empty
    // object.
    EXPECT_EQ(readCommandPayload(14, Json::object()), Command(cmd::EndTurn{}));
    EXPECT_EQ(readCommandPayload(2, Json::object()), std::nullopt) << "kinds 0 to 2 only as a whole command";
    EXPECT_EQ(readCommandPayload(27, Json::object()), std::nullopt);
}

// Collects what the payload readers report. They write through a pointer to diagnostics, so a Read
// must outlive the call; a new one in each block keeps the messages apart.
struct Read {
    Diagnostics diagnostics;
    // Gives one line for each diagnostic in stored order: severity, file, path, message. An empty
    // path leaves a space before the colon, as in "error command : expected an object, got array".
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (const Diagnostic& d : diagnostics)
            out.push_back(std::string(d.severity == Severity::Error ? "error " : "warning ") + d.file + " " +
                          d.path + ": " + d.message);
        return out;
    }
};

// The messages a caller may show (the readers never show them themselves), their paths and their order.
TEST(CommandJson, PayloadReadersReportEachProblemAtItsPathErrorsBeforeWarnings) {
    // The contexts hold its address, so it must be a named string that outlives the calls.
    const std::string file = "command";
    {
        Read r;
        cmd::DropItem drop;
        readDropItemCommand(Json::parse(R"({"typo":1,"count":2.0,"item":3})"), drop, {&r.diagnostics, &file}, "");
        // Errors follow the reader's order of members, not the text's: the text has typo, count,
        // item, and the report has item, count, then the stray key.
        EXPECT_EQ(r.lines(), (std::vector<std::string>{"error command item: expected an id string, got number",
                                                        "error command count: expected an integer, got number",
                                                        "warning command typo: unknown key, ignored (typo?)"}));
        EXPECT_EQ(drop, (cmd::DropItem{"", 1}));
    }
    {
        Read r;
        cmd::DropItem drop;
        readDropItemCommand(Json::parse(R"([1,2])"), drop, {&r.diagnostics, &file}, "");
        // A value of the wrong shape gives this single message, with no report about members.
        EXPECT_EQ(r.lines(), (std::vector<std::string>{"error command : expected an object, got array"}));
    }
    {
        Read r;
        cmd::TableOrder order;
        // The bad action doesn't stop the reader: the stake, one above the int32_t maximum, is
        // still reported.
        readTableOrderCommand(Json::parse(R"({"action":"Bet","stake":2147483648})"), order, {&r.diagnostics, &file},
                              "");
        EXPECT_EQ(r.lines(),
                  (std::vector<std::string>{
                      "error command action: unknown value 'Bet' (allowed: bet, hit, stand, cheat, leave)",
                      "error command stake: number 2147483648 is out of range"}));
    }
    {
        Read r;
        cmd::ChooseBackground bg;
        readChooseBackgroundCommand(Json::parse(R"({"attributes":[5,{"id":"grit","value":-1}],"tags":["swim",7]})"),
                                    bg, {&r.diagnostics, &file}, "");
        EXPECT_EQ(r.lines(), (std::vector<std::string>{"error command attributes[0]: expected an object, got number",
                                                        "error command tags[1]: expected an id string, got number"}));
        // A bad array item is not dropped but keeps its place with an empty value, so later items
        // don't move to another index. The value -1 is taken without a message.
        EXPECT_EQ(bg.tags, (std::vector<std::string>{"swim", ""}));
        EXPECT_EQ(bg.attributes, (std::vector<StatValue>{{"", 0}, {"grit", -1}}));
    }
    {
        Read r;
        cmd::ChooseOption option;
        cmd::TravelTo travel;
        readChooseOptionCommand(Json::parse(R"({"won":1})"), option, {&r.diagnostics, &file}, "");
        // -2147483649 is one below the smallest int32_t, so y stays 0 while the good x is kept,
        // which gives {1, 0}. The nested names are joined to the path with a dot.
        readTravelToCommand(Json::parse(R"({"cell":{"x":1,"y":-2147483649,"z":0}})"), travel,
                            {&r.diagnostics, &file}, "");
        EXPECT_EQ(r.lines(), (std::vector<std::string>{"error command won: expected true or false, got number",
                                                        "error command cell.y: number -2147483649 is out of range",
                                                        "warning command cell.z: unknown key, ignored (typo?)"}));
        // The struct can't tell this from a real "won":false, so a caller must look at the
        // diagnostics too. commandFromJson refuses the same member as a whole.
        EXPECT_EQ(option.won, std::optional<bool>(false)) << "a bad outcome leaves it present and false";
        EXPECT_EQ(travel.cell, std::optional<TilePos>(TilePos{1, 0})) << "a bad cell still becomes present";
    }
    {
        Read r;
        cmd::ShipOrder ship;
        readShipOrderCommand(Json::parse(R"({"action":"Fire","target":"mast"})"), ship, {&r.diagnostics, &file},
                             "");
        EXPECT_EQ(r.lines(),
                  (std::vector<std::string>{"error command action: unknown value 'Fire' (allowed: fire, evade, close, "
                                            "open, patch, hail, board, flee, give_up, let_go, leave)",
                                            "error command target: unknown value 'mast' (allowed: hull, engines, "
                                            "guns)"}));
    }
}

// Writing doesn't fail on such a value but gives an empty name, which is in no table, so the
// trouble shows only when the text is read. The tables hold 11 ship actions and 5 table actions,
// as the messages above list them, so 11 and 9 lie past their ends.
TEST(CommandJson, AnEnumerationValueOutsideItsTableWritesEmptyAndDoesNotReadBack) {
    const Command odd = cmd::ShipOrder{static_cast<ShipAction>(11), ShipPart::Hull};
    EXPECT_EQ(dumpCompact(commandToJson(odd)), R"({"action":"","type":"ship_order"})");
    EXPECT_EQ(commandFromJson(commandToJson(odd)), std::nullopt);
    EXPECT_EQ(writeTableAction(static_cast<TableAction>(9)), Json(""));
}

}  // namespace
}  // namespace qm
