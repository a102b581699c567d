/*
 * Turns the argument list into one Options record by looking up names in a constant table that
 * pairs each option with a handler. parseCommandLine walks the arguments two at a time and calls
 * the handler, which writes through a shared ParseState, either into the record or into the
 * character choices being gathered. Handlers run in command-line order, and that order carries
 * meaning: positioned actions store how many commands and attacks came before them, and a
 * background command takes the character choices seen so far. A handler that returns false ends
 * the parse, and the caller then gets messages and no options.
 */
#include "app/session/options.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

#include "content/command_words.h"
#include "content/schema/config_kit.h"
#include "content/shown_text.h"
#include "net/join_code.h"

namespace qm {

namespace {

// Character choices wait here until a `--background` turns them into one command; choices after the last
// one are dropped with the parse.
struct PendingCharacter {
    std::string name;
    std::vector<StatValue> attributes;
    std::vector<std::string> tags;
    // Replaced whole by each `--appearance`, while attributes, tags and traits grow by one entry
    // per option.
    std::vector<std::string> look;
    std::vector<std::string> traits;
};

// Lives for one parse. Only `options` is handed out at the end, so anything still in `pending`
// never reaches the caller.
struct ParseState {
    Options options;
    PendingCharacter pending;

    // The index the next command will get, so a handler that refers to its own command must call
    // this before appending it.
    uint64_t commandIndex() const { return options.steps.size(); }
    // Attacks count here although they are not in `steps`. After `--move 1,2 --attack a` this
    // gives 2 while commandIndex() gives 1. Gotos, waits and autofights raise neither number, so
    // two of them in a row share one position.
    uint64_t stepPosition() const { return options.steps.size() + options.attacks.size(); }
};

// A handler returns false for a value its option refuses.
using Handler = bool (*)(ParseState&, const std::string& value);

// Plain views and function pointers keep the table a compile-time constant; the names point at
// string literals, which live as long as the program.
struct OptionRow {
    std::string_view name;
    Handler apply;
};

// Optional '-', digits, nothing else, in range: exactly what from_chars accepts when it eats the whole text.
template <class Int>
std::optional<Int> wholeNumber(std::string_view text) {
    Int value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Both checks are needed: the error code catches empty text, a missing digit and a number out
    // of range, while the pointer catches a tail, as in "12x", where from_chars succeeds after
    // "12".
    if (ec != std::errc{} || ptr != end) return std::nullopt;
    return value;
}

// Digits only (from_chars takes no sign for unsigned types); leading zeros allowed.
std::optional<uint64_t> seedValue(std::string_view text) { return wholeNumber<uint64_t>(text); }

// The number the text begins with, as strtod reads it (blanks skipped, the rest ignored, 0 without one).
// An infinity or NaN counts as no number: downstream it becomes a frame count.
double lenientDecimal(const std::string& text) {
    // "2.5s" gives 2.5 and "abc" gives 0. "1e999" overflows to infinity and so also ends as 0.
    // Negative numbers pass through unchanged.
    const double value = std::strtod(text.c_str(), nullptr);
    return std::isfinite(value) ? value : 0.0;
}

// The integer the text begins with: blanks, an optional sign, digits; 0 without one. Saturates rather than
// overflowing.
int32_t lenientInt(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    // The sign is consumed even when no digit follows, so "-" and "- 5" both end as 0.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int64_t value = 0;
    // This is 2147483648, the size of the lowest int32, one more than the highest. One bound can
    // therefore serve both signs until the end.
    constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Clamping after each digit keeps `value` small enough that the next multiplication by ten
        // cannot overflow 64 bits, however many digits follow.
        if (value > kLimit) value = kLimit;
    }
    if (negative) return static_cast<int32_t>(-value);
    // A positive number at the limit steps back by one: "99999999999" gives 2147483647, and with a
    // '-' in front the line above gives -2147483648.
    return static_cast<int32_t>(value == kLimit ? kLimit - 1 : value);
}

// One "%d" of scanf, without its undefined overflow: blanks, an optional sign, at least one digit.
bool scanInt(std::string_view text, std::size_t& i, int32_t& out) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    // Marks the sign, if there is one, while `digits` marks the place after it. Comparing with
    // `digits` is what refuses a lone sign.
    const std::size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t digits = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    if (i == digits) return false;
    std::string_view number = text.substr(start, i - start);
    // from_chars does not accept a leading '+', so it is removed here; a '-' stays because it
    // belongs to the number.
    if (number.front() == '+') number.remove_prefix(1);
    // Only the range can still fail at this point. On failure `out` keeps its old value, but `i`
    // has already moved past the digits.
    const auto value = wholeInt32(number);
    if (!value) return false;
    out = *value;
    return true;
}

// "%dx%d": both numbers read; what follows the second is not looked at.
bool scanWindowSize(std::string_view text, int32_t& width, int32_t& height) {
    // `i` is shared by both reads, so the second starts right after the 'x'. "1280x720abc" gives
    // 1280 and 720, and "1280x 720" passes because scanInt skips blanks, but "1280 x720" fails
    // since the 'x' must touch the first number.
    std::size_t i = 0;
    if (!scanInt(text, i, width)) return false;
    if (i >= text.size() || text[i] != 'x') return false;
    ++i;
    return scanInt(text, i, height);
}

// Cuts at the first occurrence of `sep`; nothing when it is absent.
std::optional<std::pair<std::string, std::string>> cutAt(std::string_view text, char sep) {
    const std::size_t at = text.find(sep);
    if (at == std::string_view::npos) return std::nullopt;
    // Both halves are copies, so they outlive `text`. "a=b=c" cut at '=' gives "a" and "b=c";
    // either half may be empty.
    return std::pair{std::string(text.substr(0, at)), std::string(text.substr(at + 1))};
}

// name=int
std::optional<StatValue> nameAndInt(std::string_view text) {
    // "luck=7" gives luck and 7. The cut is at the first '=', so "a=b=3" is refused, because "b=3"
    // is not a whole number.
    const auto parts = cutAt(text, '=');
    if (!parts) return std::nullopt;
    const auto value = wholeInt32(parts->second);
    if (!value) return std::nullopt;
    return StatValue{parts->first, *value};
}

// Pieces between commas in order; an empty piece stays, except after a final comma.
std::vector<std::string> commaPieces(std::string_view text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // "a,,b," gives "a", "" and "b": after the last comma `start` equals the size and the loop
    // ends without adding a piece. Empty text gives no pieces at all.
    while (start < text.size()) {
        const std::size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) {
            pieces.emplace_back(text.substr(start));
            break;
        }
        pieces.emplace_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return pieces;
}

// Generic handlers over a member of the record.

template <auto Member>
bool setText(ParseState& s, const std::string& v) {
    // A repeated option overwrites, so the last value given wins.
    s.options.*Member = v;
    return true;
}

// Repeating the option adds another entry; order and duplicates are kept.
template <auto Member>
bool appendText(ParseState& s, const std::string& v) {
    (s.options.*Member).push_back(v);
    return true;
}

// Checks only that the value is a whole int32. Negative numbers are stored too, including the -1
// that some fields use for "not set".
template <auto Member>
bool setInt(ParseState& s, const std::string& v) {
    const auto n = wholeInt32(v);
    if (!n) return false;
    s.options.*Member = *n;
    return true;
}

// Never refuses: any text other than exactly "on" switches the field off, even if an earlier use
// had switched it on.
template <auto Member>
bool setOnSwitch(ParseState& s, const std::string& v) {
    s.options.*Member = v == "on";
    return true;
}

// Expecting a tip only makes sense with tips coming up during the run.
template <auto Member>
bool appendTipText(ParseState& s, const std::string& v) {
    (s.options.*Member).push_back(v);
    // Handlers run in argument order, so a later `--tips` can still change this.
    s.options.tips = true;
    return true;
}

// Every scripted command enters `steps` through here, which moves both commandIndex() and
// stepPosition() on by one for the options that follow. It returns true so that a handler can end
// with this call.
template <class Payload>
bool appendCommand(ParseState& s, Payload payload) {
    s.options.steps.emplace_back(std::move(payload));
    return true;
}

// Commands whose payload is the value alone.
template <class Payload, auto Member>
bool commandOfText(ParseState& s, const std::string& v) {
    Payload payload;
    payload.*Member = v;
    return appendCommand(s, std::move(payload));
}

bool onSeed(ParseState& s, const std::string& v) {
    // The default seed is 1, so after `--seed 1` only this flag tells that a seed was asked for.
    s.options.seedGiven = true;
    const auto seed = seedValue(v);
    if (!seed) return false;
    s.options.seed = *seed;
    return true;
}

bool onWindow(ParseState& s, const std::string& v) {
    int32_t width = 0;
    int32_t height = 0;
    // The sizes go into locals first, so the record changes only when both numbers were read and
    // are large enough. "320x180" is the smallest size accepted.
    if (!scanWindowSize(v, width, height) || width < 320 || height < 180) return false;
    s.options.windowWidth = width;
    s.options.windowHeight = height;
    return true;
}

bool onView(ParseState& s, const std::string& v) {
    s.options.wide = v == "wide";
    return true;
}

bool onHost(ParseState& s, const std::string& v) {
    const auto port = wholeInt32(v);
    // Zero must be refused because in the record it stands for not hosting.
    if (!port || *port < 1) return false;
    s.options.hostPort = *port;
    return true;
}

// An empty value means no join; anything else must read as a code, or the run would join the relay with
// an empty code.
bool onJoinCode(ParseState& s, const std::string& v) {
    // The normalized form serves only as a test; the text is stored as typed, so whoever uses it
    // has to normalize it again.
    if (!v.empty() && net::normalizeJoinCode(v).empty()) return false;
    s.options.joinCode = v;
    return true;
}

// Unlike the on/off switches, this refuses every value but "on", and the refusal ends the parse.
bool onMirror(ParseState& s, const std::string& v) {
    s.options.mirror = v == "on";
    return s.options.mirror;
}

bool onAutofight(ParseState& s, const std::string& v) {
    if (v != "on") return false;
    // Only the place in the script is kept; the value has done its work once it was compared.
    s.options.autofights.push_back(s.stepPosition());
    return true;
}

bool onWaitHours(ParseState& s, const std::string& v) {
    const auto hours = wholeInt32(v);
    if (!hours || *hours < 1) return false;
    // With one command and one attack before it, a wait of 3 hours is stored as position 2, hours
    // 3.
    s.options.waits.push_back({s.stepPosition(), *hours});
    return true;
}

bool onGoto(ParseState& s, const std::string& v) {
    s.options.gotos.push_back({s.stepPosition(), v});
    return true;
}

bool onAttack(ParseState& s, const std::string& v) {
    // Uses the command index, not the step position: attacks sit in a list of their own, and this
    // number tells which command they come before. Two attacks in a row store the same index, so
    // their order in the list is what keeps them in sequence.
    s.options.attacks.push_back({s.commandIndex(), v});
    return true;
}

bool onDebugApproval(ParseState& s, const std::string& v) {
    // Tied to the number of commands so far, but adds no step itself, so the positions of later
    // options do not shift.
    s.options.debugApproval.push_back({s.commandIndex(), v});
    return true;
}

bool onExpect(ParseState& s, const std::string& v) {
    const auto point = parsePoint(v);
    if (!point) return false;
    s.options.expectPos = *point;
    return true;
}

bool onMove(ParseState& s, const std::string& v) {
    const auto point = parsePoint(v);
    if (!point) return false;
    return appendCommand(s, cmd::MovePlayer{*point});
}

bool onChoose(ParseState& s, const std::string& v) {
    const auto index = wholeInt32(v);
    if (!index) return false;
    // The index is passed on without a range check, so zero and negative numbers get through here.
    return appendCommand(s, cmd::ChooseOption{*index, std::nullopt});
}

// The count is fixed at 1 for drop, buy and sell; for three pieces the option is given three times
// and makes three commands.
bool onDrop(ParseState& s, const std::string& v) { return appendCommand(s, cmd::DropItem{v, 1}); }
bool onBuy(ParseState& s, const std::string& v) { return appendCommand(s, cmd::BuyItem{v, 1}); }
bool onSell(ParseState& s, const std::string& v) { return appendCommand(s, cmd::SellItem{v, 1}); }

// An empty item with count 0 takes everything in the container.
bool onTake(ParseState& s, const std::string& v) { return appendCommand(s, cmd::TakeItem{v, "", 0}); }

bool onPut(ParseState& s, const std::string& v) {
    // Only the first '=' separates, so the second part may contain more of them. Either part may
    // be empty here; only a missing '=' is refused.
    const auto parts = cutAt(v, '=');
    if (!parts) return false;
    return appendCommand(s, cmd::PutItem{parts->first, parts->second, 1});
}

// The value is ignored but must still be present, because the parser always moves on by a name and
// a value.
bool onEndTrade(ParseState& s, const std::string&) { return appendCommand(s, cmd::EndTrade{}); }
bool onEndTurn(ParseState& s, const std::string&) { return appendCommand(s, cmd::EndTurn{}); }

bool onTravel(ParseState& s, const std::string& v) {
    cmd::TravelTo travel;
    // Never refuses: "3,4" becomes a cell, and whatever does not read as a point, such as "3,x",
    // is kept as a location text.
    if (const auto point = parsePoint(v)) {
        travel.cell = *point;
    } else {
        travel.location = v;
    }
    return appendCommand(s, std::move(travel));
}

bool onRaise(ParseState& s, const std::string& v) {
    const auto raise = nameAndInt(v);
    if (!raise) return false;
    return appendCommand(s, cmd::RaiseSkill{raise->id, raise->value});
}

// item=x,y or item=x,y,facing
bool onPlace(ParseState& s, const std::string& v) {
    const auto item = cutAt(v, '=');
    if (!item) return false;
    // For "lamp=3,4,f" this gives "3" and "4,f". The second cut below splits "4,f" into the y text
    // and the facing name; without a second comma the whole rest is the y text and `place.facing`
    // keeps its default.
    const auto xy = cutAt(item->second, ',');
    if (!xy) return false;
    cmd::PlaceDecor place;
    place.item = item->first;
    std::string yText = xy->second;
    if (const auto yFacing = cutAt(xy->second, ',')) {
        yText = yFacing->first;
        if (!facingFromName(yFacing->second, place.facing)) return false;
    }
    const auto x = wholeInt32(xy->first);
    const auto y = wholeInt32(yText);
    if (!x || !y) return false;
    place.pos = {*x, *y};
    return appendCommand(s, std::move(place));
}

// action[:part][*]; a trailing '*' repeats the order while the ship fight lasts.
bool onShip(ParseState& s, const std::string& v) {
    std::string_view text = v;
    // The star is taken off before the colon is looked for; otherwise it would stay attached to
    // the part name, or to the action when there is no part, and the name would not match.
    const bool repeat = !text.empty() && text.back() == '*';
    if (repeat) text.remove_suffix(1);
    cmd::ShipOrder order;
    std::string_view actionWord = text;
    if (const std::size_t colon = text.find(':'); colon != std::string_view::npos) {
        actionWord = text.substr(0, colon);
        if (!shipPartFromName(text.substr(colon + 1), order.target)) return false;
    }
    if (!shipActionFromName(actionWord, order.action)) return false;
    // Must come before the append: the number of commands now is the index this order is about to
    // get. It also waits until both names were accepted.
    if (repeat) s.options.shipRepeats.push_back(s.commandIndex());
    return appendCommand(s, order);
}

// action[:stake[:pick]]
bool onTable(ParseState& s, const std::string& v) {
    std::string_view text = v;
    cmd::TableOrder order;
    const std::size_t first = text.find(':');
    // Without a colon `first` is npos and substr returns the whole text, so a bare action works;
    // stake and pick then keep the defaults of TableOrder.
    if (!tableActionFromName(text.substr(0, first), order.action)) return false;
    if (first != std::string_view::npos) {
        const std::string_view rest = text.substr(first + 1);
        const std::size_t second = rest.find(':');
        // After an action, ":50:3" gives stake 50 and pick 3. The numbers are read leniently:
        // "50x" counts as 50, and an empty or wordy stake becomes 0 instead of being refused.
        order.stake = lenientInt(rest.substr(0, second));
        if (second != std::string_view::npos) order.pick = lenientInt(rest.substr(second + 1));
    }
    return appendCommand(s, order);
}

bool onAttr(ParseState& s, const std::string& v) {
    auto attribute = nameAndInt(v);
    if (!attribute) return false;
    // Naming the same attribute twice leaves two entries, in the order given; nothing is merged
    // here.
    s.pending.attributes.push_back(std::move(*attribute));
    return true;
}

bool onTag(ParseState& s, const std::string& v) {
    s.pending.tags.push_back(v);
    return true;
}

bool onName(ParseState& s, const std::string& v) {
    s.pending.name = v;
    return true;
}

bool onAppearance(ParseState& s, const std::string& v) {
    s.pending.look = commaPieces(v);
    return true;
}

bool onTrait(ParseState& s, const std::string& v) {
    s.pending.traits.push_back(v);
    return true;
}

bool onBackground(ParseState& s, const std::string& v) {
    // Takes the gathered choices and leaves an empty set behind, so a second `--background` does
    // not inherit the first one's name, tags or traits. Choices must therefore stand before the
    // background they belong to.
    PendingCharacter c = std::exchange(s.pending, {});
    return appendCommand(s, cmd::ChooseBackground{v, std::move(c.attributes), std::move(c.tags),
                                                  std::move(c.name), std::move(c.look), std::move(c.traits)});
}

bool onCaptureSeconds(ParseState& s, const std::string& v) {
    // Text without a number is accepted and gives 0.
    s.options.captureSeconds = lenientDecimal(v);
    return true;
}

// seconds:name
bool onCaptureKill(ParseState& s, const std::string& v) {
    // "2.5:bob" gives 2.5 seconds and "bob". The cut is at the first ':', so the name may contain
    // more of them.
    const auto parts = cutAt(v, ':');
    if (!parts) return false;
    s.options.captureKills.push_back({lenientDecimal(parts->first), parts->second});
    return true;
}

using O = Options;

// An option needs a row here to be recognized, and its row position is also its place in
// optionNames(). Lookup takes the first match, so a repeated name would leave the later row
// unreachable. The template arguments are pointers to members, which ties each generic handler to
// one field at compile time.
constexpr std::array kOptions = std::to_array<OptionRow>({
    // Data, start and display.
    {"--root", setText<&O::root>},
    {"--map", setText<&O::map>},
    {"--players", setInt<&O::players>},
    {"--seed", onSeed},
    {"--load", setText<&O::load>},
    {"--save", setText<&O::save>},
    {"--save-dir", setText<&O::saveDir>},
    {"--adventure", setText<&O::adventure>},
    {"--go-home", setOnSwitch<&O::goHome>},
    {"--update-test", setText<&O::updateTest>},
    {"--renderer", setText<&O::renderer>},
    {"--window", onWindow},
    {"--view", onView},
    {"--tips", setOnSwitch<&O::tips>},
    {"--settle", setOnSwitch<&O::settle>},
    {"--show", setText<&O::show>},
    {"--report", setText<&O::report>},
    {"--record", setText<&O::record>},
    {"--screenshot", setText<&O::screenshot>},
    // Co-op.
    {"--host", onHost},
    {"--join", setText<&O::join>},
    {"--join-code", onJoinCode},
    {"--relay", setText<&O::relay>},
    {"--relay-code", setText<&O::relayCode>},
    {"--wait-guests", setInt<&O::waitGuests>},
    // Run control and positioned actions.
    {"--ticks", setInt<&O::ticks>},
    {"--monkey", setInt<&O::monkey>},
    {"--mirror", onMirror},
    {"--autofight", onAutofight},
    {"--wait-hours", onWaitHours},
    {"--goto", onGoto},
    {"--attack", onAttack},
    {"--say", appendText<&O::say>},
    {"--look", appendText<&O::look>},
    // Scripted commands.
    {"--move", onMove},
    {"--perk", commandOfText<cmd::ChoosePerk, &cmd::ChoosePerk::perk>},
    {"--interact", commandOfText<cmd::Interact, &cmd::Interact::target>},
    {"--choose", onChoose},
    {"--drop", onDrop},
    {"--equip", commandOfText<cmd::EquipItem, &cmd::EquipItem::item>},
    {"--use", commandOfText<cmd::UseItem, &cmd::UseItem::item>},
    {"--take", onTake},
    {"--put", onPut},
    {"--buy", onBuy},
    {"--sell", onSell},
    {"--end-trade", onEndTrade},
    {"--end-turn", onEndTurn},
    {"--talk-companion", commandOfText<cmd::TalkToCompanion, &cmd::TalkToCompanion::npc>},
    {"--travel", onTravel},
    {"--raise", onRaise},
    {"--place", onPlace},
    {"--task", commandOfText<cmd::DoTask, &cmd::DoTask::target>},
    {"--pick", commandOfText<cmd::PickLock, &cmd::PickLock::target>},
    {"--ship", onShip},
    {"--table", onTable},
    {"--background", onBackground},
    // Character choices, consumed by `--background`.
    {"--attr", onAttr},
    {"--tag", onTag},
    {"--name", onName},
    {"--appearance", onAppearance},
    {"--trait", onTrait},
    // Debug tweaks.
    {"--debug-xp", setInt<&O::debugXp>},
    {"--debug-water", setInt<&O::debugWater>},
    {"--debug-time", setText<&O::debugTime>},
    {"--debug-perk", appendText<&O::debugPerk>},
    {"--debug-quest", appendText<&O::debugQuest>},
    {"--debug-hp", appendText<&O::debugHp>},
    {"--debug-item", appendText<&O::debugItem>},
    {"--debug-var", appendText<&O::debugVar>},
    {"--debug-met", appendText<&O::debugMet>},
    {"--debug-rep", appendText<&O::debugRep>},
    {"--debug-approval", onDebugApproval},
    // Expectations: a point, single texts, single numbers, then lists.
    {"--expect", onExpect},
    {"--expect-map", setText<&O::expectMap>},
    {"--expect-game", setText<&O::expectGame>},
    {"--expect-node", setText<&O::expectNode>},
    {"--expect-line", setText<&O::expectLine>},
    {"--expect-screen", setText<&O::expectScreen>},
    {"--expect-directory", setInt<&O::expectDirectory>},
    {"--expect-ending", setInt<&O::expectEnding>},
    {"--expect-water", setInt<&O::expectWater>},
    {"--expect-parched", setInt<&O::expectParched>},
    {"--expect-decor", setInt<&O::expectDecor>},
    {"--expect-var", appendText<&O::expectVar>},
    {"--expect-rep", appendText<&O::expectRep>},
    {"--expect-companion", appendText<&O::expectCompanion>},
    {"--expect-item", appendText<&O::expectItem>},
    {"--expect-quest", appendText<&O::expectQuest>},
    {"--expect-player", appendText<&O::expectPlayer>},
    {"--expect-log", appendText<&O::expectLog>},
    {"--expect-absent", appendText<&O::expectAbsent>},
    {"--expect-said", appendText<&O::expectSaid>},
    {"--expect-marker", appendText<&O::expectMarker>},
    {"--expect-no-marker", appendText<&O::expectNoMarker>},
    {"--expect-objective", appendText<&O::expectObjective>},
    {"--expect-also", appendText<&O::expectAlso>},
    {"--expect-step", appendText<&O::expectStep>},
    {"--expect-hover", appendText<&O::expectHover>},
    {"--expect-quest-step", appendText<&O::expectQuestStep>},
    {"--expect-refused", appendText<&O::expectRefused>},
    {"--expect-achievement", appendText<&O::expectAchievement>},
    {"--expect-tip", appendTipText<&O::expectTip>},
    {"--expect-no-tip", appendTipText<&O::expectNoTip>},
    {"--expect-confirm", appendText<&O::expectConfirm>},
    {"--expect-equipped", appendText<&O::expectEquipped>},
    {"--expect-bark", appendText<&O::expectBark>},
    {"--expect-no-log", appendText<&O::expectNoLog>},
    {"--expect-paper", appendText<&O::expectPaper>},
    {"--expect-step-done", appendText<&O::expectStepDone>},
    {"--expect-reply-first", appendText<&O::expectReplyFirst>},
    {"--expect-background", appendText<&O::expectBackground>},
    {"--expect-perk", appendText<&O::expectPerk>},
    // Captures.
    {"--capture", setText<&O::capture>},
    {"--capture-seconds", onCaptureSeconds},
    {"--capture-intro", setOnSwitch<&O::captureIntro>},
    {"--capture-clean", setOnSwitch<&O::captureClean>},
    {"--capture-fight", setOnSwitch<&O::captureFight>},
    {"--capture-kill", onCaptureKill},
    {"--capture-style", appendText<&O::captureStyle>},
    {"--capture-target", appendText<&O::captureTarget>},
});

// A separate array because optionNames() returns a span of adjacent names, while in the table
// names and handlers alternate. It is built from the table at compile time, so the two cannot
// drift apart.
constexpr auto kOptionNames = [] {
    std::array<std::string_view, kOptions.size()> names{};
    for (std::size_t i = 0; i < kOptions.size(); ++i) names[i] = kOptions[i].name;
    return names;
}();

// Matches the exact spelling, with no prefixes and no change of case. The pointer leads into the
// constant table and stays valid for the whole run.
const OptionRow* findOption(std::string_view name) {
    for (const OptionRow& row : kOptions) {
        if (row.name == name) return &row;
    }
    return nullptr;
}

std::string unknownArgument(std::string_view arg) {
    return "unknown or incomplete argument '" + std::string(arg) + "'";
}

}  // namespace

// "-7" and "007" are read; "+7", " 7", "7 ", empty text and 2147483648 give nothing.
std::optional<int32_t> wholeInt32(std::string_view text) { return wholeNumber<int32_t>(text); }

std::optional<TilePos> parsePoint(std::string_view text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const auto x = wholeInt32(text.substr(0, comma));
    // Everything after the first comma has to be one number, so "3,4,5" fails on "4,5", and a
    // blank after the comma fails too.
    const auto y = wholeInt32(text.substr(comma + 1));
    if (!x || !y) return std::nullopt;
    return TilePos{*x, *y};
}

std::span<const std::string_view> optionNames() { return kOptionNames; }

bool hasStepsOrExpectations(const Options& o) {
    // Attacks, autofights, waits and gotos are tested besides `steps` because they are stored
    // outside it: a script made of a single attack has no commands.
    const bool steps = !o.steps.empty() || !o.attacks.empty() || !o.autofights.empty() || !o.waits.empty() ||
                       !o.gotos.empty();
    // The numeric expectations start at -1, so 0 counts as given, as in expecting no water, while
    // a negative value counts as none.
    const bool single = o.expectPos || !o.expectMap.empty() || !o.expectGame.empty() || !o.expectNode.empty() ||
                        !o.expectLine.empty() || !o.expectScreen.empty() || o.expectDirectory >= 0 ||
                        o.expectEnding >= 0 || o.expectWater >= 0 || o.expectParched >= 0 || o.expectDecor >= 0;
    // Pointers avoid copying the lists. A new list of expectations has to be added here by hand,
    // or a run holding only that one would not be seen as scripted.
    const std::vector<std::string>* lists[] = {
        &o.expectVar,      &o.expectRep,       &o.expectCompanion,  &o.expectItem,      &o.expectQuest,
        &o.expectPlayer,   &o.expectLog,       &o.expectAbsent,     &o.expectSaid,      &o.expectMarker,
        &o.expectNoMarker, &o.expectObjective, &o.expectAlso,       &o.expectStep,      &o.expectHover,
        &o.expectQuestStep, &o.expectRefused,  &o.expectAchievement, &o.expectTip,      &o.expectNoTip,
        &o.expectConfirm,  &o.expectEquipped,  &o.expectBark,       &o.expectNoLog,     &o.expectPaper,
        &o.expectStepDone, &o.expectReplyFirst, &o.expectBackground, &o.expectPerk};
    return steps || single || std::any_of(std::begin(lists), std::end(lists), [](const auto* l) { return !l->empty(); });
}

CommandLineResult parseCommandLine(const std::vector<std::string>& args) {
    ParseState state;
    CommandLineResult result;
    // Starts after the program name and moves by two, so even positions hold values. With no
    // arguments the loop does not run and the result is a record of defaults.
    for (std::size_t i = 1; i < args.size(); i += 2) {
        const std::string& name = args[i];
        const OptionRow* row = findOption(name);
        // A known name at the very end gives two messages: this one, and then the general one
        // below, reached by clearing `row`. An unknown name gives only the general one.
        if (row && i + 1 >= args.size()) {
            result.messages.push_back(name + " needs a value");
            row = nullptr;
        }
        if (!row) {
            result.messages.push_back(unknownArgument(name));
            return result;
        }
        // Taken as it stands, even if it looks like an option: `--map --seed` sets the map to
        // "--seed".
        const std::string& value = args[i + 1];
        // A handler may have changed the state before refusing. That does no harm, because this
        // path returns without filling `result.options`.
        if (!row->apply(state, value)) {
            result.messages.push_back("bad value for " + name + ": '" + escapeControlBytes(value) + "'");
            return result;
        }
    }
    // The only place where options become present, so a caller can tell success from failure by
    // that alone.
    result.options = std::move(state.options);
    return result;
}

}  // namespace qm
