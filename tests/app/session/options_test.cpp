/*
 * Checks how a command line becomes an Options record or is refused with messages. Accepted lines
 * are compared as whole records against the defaults plus a few changes, so a side effect on
 * another field shows up too. Refused lines are compared by their exact messages, with more bad
 * arguments behind the first to prove that parsing stops there. Order matters throughout: commands
 * queue up in steps, while attacks, waits, fights and gotos are kept in lists of their own with a
 * position that ties them to that queue.
 */
#include "app/session/options.h"

#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace qm {
namespace {

// Takes its list by value because it puts a program name in front, which the parser skips. Tests
// can then list only the real arguments.
CommandLineResult parse(std::vector<std::string> args) {
    args.insert(args.begin(), "quillmar");
    return parseCommandLine(args);
}

// Used only to label failures. Arguments aren't quoted, so an empty one shows up as just an extra
// space.
std::string joined(const std::vector<std::string>& args) {
    std::string out;
    for (const auto& a : args) out += (out.empty() ? "" : " ") + a;
    return out;
}

TEST(Options, NoArgumentsGiveTheDefaults) {
    const auto result = parse({});
    ASSERT_TRUE(result.options);
    EXPECT_TRUE(result.messages.empty());
    const Options& o = *result.options;
    // This alone would still pass if a default were changed, since both sides would move together.
    // The literal values after it pin the defaults themselves.
    EXPECT_EQ(o, Options{});
    EXPECT_EQ(o.windowWidth, 1280);
    EXPECT_EQ(o.windowHeight, 720);
    EXPECT_EQ(o.players, 1);
    EXPECT_EQ(o.seed, 1u);
    EXPECT_FALSE(o.seedGiven);
    EXPECT_EQ(o.ticks, -1);
    EXPECT_EQ(o.captureSeconds, 10.0);
    // The default is -1 and not 0 because 0 is a value that can be asked for, as a later case does
    // with --debug-water 0.
    EXPECT_EQ(o.debugWater, -1);
    EXPECT_EQ(o.expectDirectory, -1);
    EXPECT_EQ(o.hostPort, 0);
    // The program name alone is no argument either.
    EXPECT_TRUE(parseCommandLine({}).options);
}

TEST(Options, TableHoldsExactlyTheOptionNames) {
    const std::set<std::string_view> expected{
        "--map", "--use", "--buy", "--say", "--put", "--tag", "--root", "--seed", "--move", "--task", "--pick",
        "--take", "--drop", "--sell", "--ship", "--perk", "--show", "--view", "--host", "--join", "--look",
        "--goto", "--tips", "--attr", "--name", "--load", "--save", "--ticks", "--equip", "--table", "--place",
        "--relay", "--trait", "--raise", "--attack", "--mirror", "--report", "--choose", "--monkey", "--expect",
        "--window", "--record", "--travel", "--settle", "--players", "--go-home", "--capture", "--renderer",
        "--interact", "--end-turn", "--debug-xp", "--debug-hp", "--save-dir", "--end-trade", "--autofight",
        "--debug-var", "--debug-met", "--debug-rep", "--adventure", "--join-code", "--wait-hours",
        "--debug-perk", "--debug-item", "--debug-time", "--expect-var", "--expect-rep", "--expect-map",
        "--screenshot", "--expect-log", "--expect-tip", "--relay-code", "--appearance", "--background",
        "--debug-quest", "--debug-water", "--expect-item", "--expect-game", "--wait-guests", "--expect-node",
        "--expect-line", "--expect-said", "--expect-also", "--expect-step", "--expect-bark", "--expect-perk",
        "--update-test", "--expect-water", "--expect-decor", "--expect-quest", "--capture-kill",
        "--expect-hover", "--expect-paper", "--expect-ending", "--capture-intro", "--capture-clean",
        "--capture-fight", "--capture-style", "--expect-player", "--expect-absent", "--expect-marker",
        "--expect-no-tip", "--expect-no-log", "--expect-screen", "--talk-companion", "--debug-approval",
        "--expect-parched", "--capture-target", "--expect-refused", "--expect-confirm", "--capture-seconds",
        "--expect-equipped", "--expect-companion", "--expect-directory", "--expect-no-marker",
        "--expect-objective", "--expect-step-done", "--expect-quest-step", "--expect-background",
        "--expect-reply-first", "--expect-achievement"};
    // A set drops duplicates silently, so the size check catches a name typed twice in the list
    // above. Adding an option means changing the list and both counts.
    ASSERT_EQ(expected.size(), 120u);

    const auto names = optionNames();
    EXPECT_EQ(names.size(), 120u);
    const std::set<std::string_view> table(names.begin(), names.end());
    // The same trick for the real table: a repeated name would make the set smaller than the list.
    EXPECT_EQ(table.size(), names.size()) << "a name appears twice";
    EXPECT_EQ(table, expected);
}

// Every option wants its value, so each one last on the line fails the same way.
TEST(Options, EveryOptionAsLastArgumentNeedsAValue) {
    for (const std::string_view name : optionNames()) {
        const std::string n(name);
        // The valid --seed pair in front shows that an earlier good option doesn't save the
        // result. Even options that read like plain switches, such as --end-turn, need a value,
        // and two messages come out in a fixed order.
        const auto result = parse({"--seed", "3", n});
        EXPECT_FALSE(result.options) << n;
        EXPECT_EQ(result.messages,
                  (std::vector<std::string>{n + " needs a value", "unknown or incomplete argument '" + n + "'"}));
    }
}

TEST(Options, UnknownArgumentsEndTheParse) {
    // Names must match in full and in case: "--Seed" fails, "--seed=5" isn't split at the sign,
    // and "--expect-" isn't taken as the start of a longer name.
    for (const std::string arg : {"--bogus", "--Seed", "--seed=5", "-s", "seed", "", "--", "--expect-"}) {
        // The good pair comes first, then the bad name. "--also-bogus" would earn a message of its
        // own if the parser went on, so a single message proves that it stopped.
        const auto result = parse({"--players", "2", arg, "x", "--also-bogus", "y"});
        EXPECT_FALSE(result.options) << arg;
        EXPECT_EQ(result.messages, (std::vector<std::string>{"unknown or incomplete argument '" + arg + "'"}));
    }
    // A value is never read as a name: "--players" here is the value of --root, then "2" is a stray name.
    const auto stray = parse({"--root", "--players", "2"});
    EXPECT_EQ(stray.messages, (std::vector<std::string>{"unknown or incomplete argument '2'"}));
}

// One option with a value it must refuse. Both strings are also used to build the expected
// message.
struct BadCase {
    std::string option;
    std::string value;
};

TEST(Options, RefusedValuesEndTheParse) {
    // Several rows sit one step past a limit: 18446744073709551616 is 2^64, one more than the seed
    // can hold, and 2147483648 is 2^31, one more than an int32_t can. The window rows fall one
    // short of the smallest size, 320x180. "--ticks --move" shows that a value which looks like an
    // option is still read as the value, and then refused as a number.
    const std::vector<BadCase> cases{
        {"--seed", "-1"},
        {"--seed", "18446744073709551616"},
        {"--seed", ""},
        {"--seed", " 7"},
        {"--seed", "+7"},
        {"--seed", "7x"},
        {"--players", "2 "},
        {"--players", "+2"},
        {"--players", "2147483648"},
        {"--ticks", "--move"},
        {"--ticks", "1e3"},
        {"--ticks", "2147483648"},
        {"--ticks", "5000000000"},
        {"--window", "319x200"},
        {"--window", "640x179"},
        {"--window", "800"},
        {"--window", "800x"},
        {"--window", "800 x600"},
        {"--window", "99999999999x600"},
        {"--host", "0"},
        {"--host", "-7777"},
        {"--wait-hours", "0"},
        {"--mirror", "off"},
        {"--mirror", "ON"},
        {"--autofight", "yes"},
        {"--join-code", "abc"},
        {"--join-code", "12345"},
        {"--join-code", "QUIX-1234"},
        {"--join-code", "192.168.1.2"},
        {"--join-code", "host:1234"},
        {"--move", "1"},
        {"--move", "1,2,3"},
        {"--expect", "x,y"},
        {"--choose", "first"},
        {"--put", "chest"},
        {"--raise", "lockpick"},
        {"--raise", "lockpick=2.5"},
        {"--attr", "strength"},
        {"--attr", "strength=+1"},
        {"--place", "lamp"},
        {"--place", "lamp=3"},
        {"--place", "lamp=3,4,up"},
        {"--place", "lamp=3,4,South"},
        {"--place", "lamp=a,4"},
        {"--place", "lamp=3,"},
        {"--ship", "fire:deck"},
        {"--ship", "Fire"},
        {"--ship", "give up"},
        {"--ship", "*"},
        {"--ship", ""},
        {"--table", "bid:5"},
        {"--table", ""},
        {"--capture-kill", "5"},
        {"--debug-water", "lots"},
        {"--expect-ending", "-"},
    };
    for (const auto& c : cases) {
        // Valid players before and an unknown name after: the result must hold no options, and the
        // one message must be about the refused value.
        const auto result = parse({"--players", "3", c.option, c.value, "--bogus", "x"});
        EXPECT_FALSE(result.options) << c.option << " " << c.value;
        EXPECT_EQ(result.messages,
                  (std::vector<std::string>{"bad value for " + c.option + ": '" + c.value + "'"}));
    }
    // A refused value is echoed on one line.
    EXPECT_EQ(parse({"--join-code", "QUIL-12\r\n345"}).messages,
              (std::vector<std::string>{"bad value for --join-code: 'QUIL-12\\r\\n345'"}));
}

// Arguments that must parse, with the changes they make to a default record. An empty function
// means that the line ends up back at the defaults.
struct GoodCase {
    std::vector<std::string> args;
    std::function<void(Options&)> expect;  // applied to the defaults
};

TEST(Options, AcceptedValuesFillTheRecord) {
    // Strictness differs between options. --window takes " +1920x 1080p", with its spaces, plus
    // sign and trailing letter, while --seed refuses " 7", "+7" and "7x". For options that hold a
    // single value the last one wins, so "--view Wide" after "--view wide" switches it off again,
    // because only the lower-case word counts.
    const std::vector<GoodCase> cases{
        {{"--seed", "007"}, [](Options& o) { o.seed = 7, o.seedGiven = true; }},
        {{"--seed", "18446744073709551615"},
         [](Options& o) { o.seed = std::numeric_limits<uint64_t>::max(), o.seedGiven = true; }},
        {{"--players", "-3"}, [](Options& o) { o.players = -3; }},
        {{"--ticks", "2147483647"}, [](Options& o) { o.ticks = 2147483647; }},
        {{"--window", "640x360"}, [](Options& o) { o.windowWidth = 640, o.windowHeight = 360; }},
        {{"--window", "320x180"}, [](Options& o) { o.windowWidth = 320, o.windowHeight = 180; }},
        {{"--window", " +1920x 1080p"}, [](Options& o) { o.windowWidth = 1920, o.windowHeight = 1080; }},
        {{"--view", "wide"}, [](Options& o) { o.wide = true; }},
        {{"--view", "wide", "--view", "Wide"}, [](Options&) {}},
        {{"--host", "7777", "--relay", "ws://r", "--relay-code", "QUIL-0001", "--wait-guests", "1"},
         [](Options& o) { o.hostPort = 7777, o.relay = "ws://r", o.relayCode = "QUIL-0001", o.waitGuests = 1; }},
        {{"--join-code", "quil-12 34"}, [](Options& o) { o.joinCode = "quil-12 34"; }},
        {{"--join-code", "1234"}, [](Options& o) { o.joinCode = "1234"; }},
        {{"--join-code", "QUIL-1234", "--join-code", ""}, [](Options&) {}},
        {{"--mirror", "on"}, [](Options& o) { o.mirror = true; }},
        {{"--tips", "off"}, [](Options&) {}},
        {{"--go-home", "on", "--settle", "on", "--capture-intro", "on", "--capture-clean", "yes"},
         [](Options& o) { o.goHome = true, o.settle = true, o.captureIntro = true; }},
        {{"--expect-tip", "water"}, [](Options& o) { o.expectTip = {"water"}, o.tips = true; }},
        {{"--expect-no-tip", "map", "--tips", "no"}, [](Options& o) { o.expectNoTip = {"map"}; }},
        {{"--end-turn", "--players", "--end-trade", ""},
         [](Options& o) { o.steps = {cmd::EndTurn{}, cmd::EndTrade{}}; }},
        {{"--choose", "-1"}, [](Options& o) { o.steps = {cmd::ChooseOption{-1, std::nullopt}}; }},
        {{"--perk", "quick", "--interact", "door_1", "--equip", "knife", "--use", "canteen"},
         [](Options& o) {
             // The queue keeps the order of the command line, whatever mix of options filled it.
             o.steps = {cmd::ChoosePerk{"quick"}, cmd::Interact{"door_1"}, cmd::EquipItem{"knife"},
                        cmd::UseItem{"canteen"}};
         }},
        {{"--drop", "rope", "--buy", "salt", "--sell", ""},
         [](Options& o) { o.steps = {cmd::DropItem{"rope", 1}, cmd::BuyItem{"salt", 1}, cmd::SellItem{"", 1}}; }},
        {{"--take", "chest_2", "--put", "chest_2=rope=long"},
         [](Options& o) { o.steps = {cmd::TakeItem{"chest_2", "", 0}, cmd::PutItem{"chest_2", "rope=long", 1}}; }},
        {{"--talk-companion", "mira", "--task", "pump", "--pick", "gate"},
         [](Options& o) { o.steps = {cmd::TalkToCompanion{"mira"}, cmd::DoTask{"pump"}, cmd::PickLock{"gate"}}; }},
        {{"--travel", "5,6", "--travel", "town", "--travel", "5,x"},
         [](Options& o) {
             // A value that reads as a point becomes a position with an empty name. Anything else
             // is taken as a place name, even "5,x", so a mistyped point isn't refused here.
             o.steps = {cmd::TravelTo{"", TilePos{5, 6}}, cmd::TravelTo{"town", std::nullopt},
                        cmd::TravelTo{"5,x", std::nullopt}};
         }},
        {{"--raise", "lockpick=-2", "--raise", "=3"},
         [](Options& o) { o.steps = {cmd::RaiseSkill{"lockpick", -2}, cmd::RaiseSkill{"", 3}}; }},
        {{"--place", "lamp=3,4", "--place", "lamp=-3,4,west"},
         [](Options& o) {
             // The facing is optional and falls back to South. When given it must be a known
             // lower-case word, as "South" and "up" are among the refused values.
             o.steps = {cmd::PlaceDecor{"lamp", {3, 4}, Facing::South},
                        cmd::PlaceDecor{"lamp", {-3, 4}, Facing::West}};
         }},
        {{"--ship", "fire*", "--ship", "fire:guns", "--ship", "give_up*"},
         [](Options& o) {
             // The star is cut off before the action is looked up, and an order without a part
             // aims at the Hull.
             o.steps = {cmd::ShipOrder{ShipAction::Fire, ShipPart::Hull},
                        cmd::ShipOrder{ShipAction::Fire, ShipPart::Guns},
                        cmd::ShipOrder{ShipAction::GiveUp, ShipPart::Hull}};
             // These are indexes into steps, not arguments: the first and third orders carried a
             // star, the second didn't.
             o.shipRepeats = {0, 2};
         }},
        {{"--table", "bet:5:2", "--table", "hit", "--table", "bet: 12abc", "--table", "leave:x:-4y"},
         [](Options& o) {
             // Numbers in a table order are read leniently. " 12abc" gives 12, "x" gives 0, "-4y"
             // gives -4 and a missing one is 0. The next case shows that a number too large is
             // held at the int32_t maximum instead of being refused.
             o.steps = {cmd::TableOrder{TableAction::Bet, 5, 2}, cmd::TableOrder{TableAction::Hit, 0, 0},
                        cmd::TableOrder{TableAction::Bet, 12, 0}, cmd::TableOrder{TableAction::Leave, 0, -4}};
         }},
        {{"--table", "bet:99999999999"},
         [](Options& o) { o.steps = {cmd::TableOrder{TableAction::Bet, std::numeric_limits<int32_t>::max(), 0}}; }},
        // Pending choices go into one command each, and are emptied by it.
        {{"--attr", "strength=7", "--tag", "guns", "--name", "Ann", "--trait", "lucky", "--appearance", "a,,b,",
          "--background", "drifter", "--background", "scout", "--name", "lost"},
         [](Options& o) {
             // "a,,b," gives three entries: the empty one in the middle is kept because position
             // matters, and the trailing comma adds none. The second background starts from
             // nothing, which shows that the first one used up the choices. The name "lost" has no
             // background after it, so it ends up in no command and causes no message.
             o.steps = {cmd::ChooseBackground{"drifter", {{"strength", 7}}, {"guns"}, "Ann", {"a", "", "b"},
                                              {"lucky"}},
                        cmd::ChooseBackground{"scout", {}, {}, "", {}, {}}};
         }},
        {{"--appearance", ",x", "--background", "a", "--appearance", "y", "--appearance", "", "--background", "b"},
         [](Options& o) {
             // A leading comma keeps an empty first entry. For the second background "y" is
             // replaced by the later empty value, so a repeated --appearance overwrites and
             // doesn't append.
             o.steps = {cmd::ChooseBackground{"a", {}, {}, "", {"", "x"}, {}},
                        cmd::ChooseBackground{"b", {}, {}, "", {}, {}}};
         }},
        // The fight comes after the attack and before the second move.
        {{"--move", "1,2", "--attack", "bandit", "--autofight", "on", "--move", "3,4"},
         [](Options& o) {
             // Only the moves are commands. The attack and the fight between them leave no entry
             // here and are placed by number instead.
             o.steps = {cmd::MovePlayer{{1, 2}}, cmd::MovePlayer{{3, 4}}};
             // An attack stores the number of steps read before it, here one.
             o.attacks = {{1, "bandit"}};
             // A fight counts attacks as well as steps: one move and one attack make 2. With steps
             // alone it would be 1, and its place after the attack would be lost.
             o.autofights = {2};
         }},
        {{"--goto", "town:gate", "--move", "0,0", "--debug-approval", "mira=5", "--attack", "a", "--attack", "b",
          "--wait-hours", "3", "--goto", "camp"},
         [](Options& o) {
             o.steps = {cmd::MovePlayer{{0, 0}}};
             // Gotos count steps and attacks together. The first comes before everything and gets
             // 0. The second follows one move and two attacks and gets 3, so the wait just before
             // it adds nothing to the count.
             o.gotos = {{0, "town:gate"}, {3, "camp"}};
             // Read after one move and before any attack, hence 1. The text "mira=5" is stored
             // whole and not split here.
             o.debugApproval = {{1, "mira=5"}};
             // Both attacks share position 1, because attacks don't count each other. Only their
             // order in the list tells which goes first.
             o.attacks = {{1, "a"}, {1, "b"}};
             // The wait also follows one move and two attacks, so its position is 3, which here
             // happens to equal its hours.
             o.waits = {{3, 3}};
         }},
        {{"--expect", "-4,5", "--expect", "6,7"}, [](Options& o) { o.expectPos = TilePos{6, 7}; }},
        {{"--expect-map", "a", "--expect-map", "b", "--expect-log", "one", "--expect-log", "two"},
         [](Options& o) { o.expectMap = "b", o.expectLog = {"one", "two"}; }},
        {{"--expect-water", "3", "--expect-decor", "-1", "--debug-water", "0", "--monkey", "40"},
         [](Options& o) { o.expectWater = 3, o.debugWater = 0, o.monkey = 40; }},
        {{"--look", "nonsense", "--say", "", "--debug-hp", "rat=1", "--debug-rep", "guild=-5"},
         [](Options& o) { o.look = {"nonsense"}, o.say = {""}, o.debugHp = {"rat=1"}, o.debugRep = {"guild=-5"}; }},
        {{"--capture-seconds", " 2.5s", "--capture-kill", "1.5:boss", "--capture-kill", ":x:y"},
         [](Options& o) {
             // Reading stops at the "s", so " 2.5s" is 2.5. Text with no usable number, and "inf"
             // too, gives 0.0 without a refusal, as the cases below show.
             o.captureSeconds = 2.5;
             // The value is split at its first colon. ":x:y" therefore has an empty time, read as
             // 0.0, and the name "x:y". With no colon at all, as in "5", the value is refused.
             o.captureKills = {{1.5, "boss"}, {0.0, "x:y"}};
         }},
        {{"--capture-seconds", "soon"}, [](Options& o) { o.captureSeconds = 0.0; }},
        {{"--capture-seconds", "inf"}, [](Options& o) { o.captureSeconds = 0.0; }},
        {{"--capture", "out", "--capture-style", "a", "--capture-target", "b", "--capture-fight", "on"},
         [](Options& o) { o.capture = "out", o.captureStyle = {"a"}, o.captureTarget = {"b"}, o.captureFight = true; }},
    };
    for (const auto& c : cases) {
        // Adds the arguments to every failure in this round of the loop, since the checks
        // themselves don't name the case.
        SCOPED_TRACE(joined(c.args));
        const auto result = parse(c.args);
        // Must stop the test on failure, because the lines below dereference the optional.
        ASSERT_TRUE(result.options);
        EXPECT_TRUE(result.messages.empty());
        Options expected;
        c.expect(expected);
        // The steps are also compared on their own, so that a failure in them can be told from one
        // in another field. The whole-record check after it only reports true or false.
        EXPECT_EQ(result.options->steps, expected.steps);
        EXPECT_TRUE(*result.options == expected);
    }
}

// What an interactive run would leave undone: every expectation and every step, and nothing else.
TEST(Options, StepsAndExpectationsAreToldApartFromTheRest) {
    // "--expect" is listed by hand because it lacks the trailing dash that the loop below looks
    // for, and because it needs a point where the others accept "1".
    std::vector<std::vector<std::string>> scripted{{"--move", "1,2"}, {"--attack", "rat"}, {"--autofight", "on"},
                                                   {"--wait-hours", "2"}, {"--goto", "pumphouse"}, {"--expect", "1,2"}};
    // Taking the names from the table means that a new --expect- option is covered at once. It
    // must accept "1", and that value must differ from its default.
    for (const std::string_view name : optionNames())
        if (name.starts_with("--expect-")) scripted.push_back({std::string(name), "1"});
    for (const auto& args : scripted) {
        const auto parsed = parse(args);
        ASSERT_TRUE(parsed.options) << joined(args);
        EXPECT_TRUE(hasStepsOrExpectations(*parsed.options)) << joined(args);
    }
    // None of these may count. "--expect-water -1" sets the field to the value that means no
    // expectation, so giving the option isn't enough by itself. Debug values and --monkey aren't
    // steps either.
    for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"--seed", "3", "--debug-xp", "5"},
                                                 {"--expect-water", "-1", "--monkey", "9"}}) {
        const auto parsed = parse(args);
        ASSERT_TRUE(parsed.options) << joined(args);
        EXPECT_FALSE(hasStepsOrExpectations(*parsed.options)) << joined(args);
    }
}

TEST(Options, TextOptionsStoreTheirValueUnchanged) {
    // Pointers to members let one loop check many fields. A new plain text option needs only its
    // name and field added here.
    const std::vector<std::pair<std::string, std::string Options::*>> textOptions{
        {"--root", &Options::root},           {"--map", &Options::map},
        {"--load", &Options::load},           {"--save", &Options::save},
        {"--save-dir", &Options::saveDir},    {"--adventure", &Options::adventure},
        {"--update-test", &Options::updateTest}, {"--renderer", &Options::renderer},
        {"--show", &Options::show},           {"--report", &Options::report},
        {"--record", &Options::record},       {"--screenshot", &Options::screenshot},
        {"--join", &Options::join},           {"--debug-time", &Options::debugTime},
        {"--expect-game", &Options::expectGame}, {"--expect-node", &Options::expectNode},
        {"--expect-line", &Options::expectLine}, {"--expect-screen", &Options::expectScreen},
    };
    for (const auto& [name, member] : textOptions) {
        // The option is given twice to show that the later value replaces the first. Its spaces,
        // dashes and equals sign must survive, so the text is neither trimmed nor split nor taken
        // for an option name.
        const auto result = parse({name, "first", name, " --odd value= "});
        ASSERT_TRUE(result.options) << name;
        EXPECT_EQ((*result.options).*member, " --odd value= ") << name;
    }
}

// Both halves must be complete int32_t numbers with nothing around them. A space, a plus sign, an
// empty half or a third number gives nullopt, never a partly read point. The extremes 2147483647
// and -2147483648 pass, and 2147483648 is one too many. --travel depends on this result to tell a
// position from a place name.
TEST(Options, ParsePoint) {
    struct Case {
        std::string text;
        std::optional<TilePos> point;
    };
    const std::vector<Case> cases{
        {"1,2", TilePos{1, 2}},
        {"-1,-20", TilePos{-1, -20}},
        {"2147483647,-2147483648", TilePos{2147483647, -2147483648}},
        {"2147483648,0", std::nullopt},
        {"1,2,3", std::nullopt},
        {"1", std::nullopt},
        {",2", std::nullopt},
        {"1,", std::nullopt},
        {"1, 2", std::nullopt},
        {"+1,2", std::nullopt},
        {"a,b", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parsePoint(c.text), c.point) << c.text;
}

}  // namespace
}  // namespace qm
