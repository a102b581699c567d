// The command-line options: the whole configuration of one run, from where the data is to the script of an
// unattended run and the expectations that decide its status.
//
// Every option takes exactly one value, the argument right after its name (also those whose value is not
// used); there are no flags without a value, no name=value form and no short options. The parser only fills
// the record: scripted steps are stored as ready commands and checked by the world when the run submits
// them, and the inner form of expectation and debug texts is left to the scripted run.
//
// The parser is pure: it logs nothing itself and hands the lines to log back with its result.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content/schema/common.h"
#include "sim/commands.h"

namespace qm {

// A text recorded at a place in the script. For `attacks` and `debugApproval`, `at` is a command index
// (the number of commands in `steps` when the option was read); for `gotos` it is a step position (commands
// plus attacks so far), the index in the merged step list of the step before which the action happens.
struct StepText {
    uint64_t at = 0;
    std::string text;
    bool operator==(const StepText&) const = default;
};

// `at` is a step position, as for `gotos`.
struct StepWait {
    uint64_t at = 0;
    int32_t hours = 0;  // at least 1
    bool operator==(const StepWait&) const = default;
};

struct CaptureKill {
    double seconds = 0.0;
    std::string name;
    bool operator==(const CaptureKill&) const = default;
};

struct Options {
    std::string root;
    std::string map;
    int32_t players = 1;
    uint64_t seed = 1;
    bool seedGiven = false;
    std::string renderer;
    // -1: no tick count, an interactive run. The runs that count ticks by it do so in 64 bits.
    int32_t ticks = -1;
    std::vector<Command> steps;
    std::vector<uint64_t> shipRepeats;  // command indices of `--ship` orders to repeat
    std::optional<TilePos> expectPos;
    std::string expectMap;
    std::string adventure;
    bool goHome = false;
    std::string expectGame;
    int32_t expectDirectory = -1;
    int32_t expectEnding = -1;
    int32_t monkey = 0;
    std::vector<std::string> expectVar;
    std::vector<std::string> expectRep;
    std::vector<std::string> expectCompanion;
    std::vector<std::string> expectItem;
    int32_t expectWater = -1;
    int32_t expectParched = -1;
    int32_t expectDecor = -1;
    std::vector<std::string> expectQuest;
    std::vector<StepText> attacks;     // at: command index; text: the target's map instance id
    std::vector<uint64_t> autofights;  // step positions
    std::vector<StepWait> waits;
    bool mirror = false;
    std::vector<std::string> debugPerk;
    int32_t debugXp = 0;
    std::vector<std::string> debugQuest;
    std::vector<std::string> debugHp;
    std::vector<std::string> debugItem;
    std::vector<StepText> debugApproval;  // at: command index
    std::vector<std::string> debugVar;
    std::vector<std::string> debugMet;
    int32_t debugWater = -1;  // -1: no change
    std::string debugTime;
    std::vector<std::string> debugRep;
    int32_t hostPort = 0;  // 0: no hosting
    std::string join;
    int32_t waitGuests = 0;
    std::vector<std::string> expectPlayer;
    std::vector<std::string> say;
    std::vector<std::string> expectLog;
    std::vector<std::string> expectAbsent;
    std::vector<std::string> look;  // points as typed; the scripted run reads them
    std::string expectNode;
    std::string expectLine;
    std::vector<std::string> expectSaid;
    std::vector<std::string> expectMarker;
    std::vector<std::string> expectNoMarker;
    std::vector<std::string> expectObjective;
    std::vector<std::string> expectAlso;
    std::vector<std::string> expectStep;
    std::vector<std::string> expectHover;
    std::vector<std::string> expectQuestStep;
    std::vector<std::string> expectRefused;
    std::vector<std::string> expectAchievement;
    std::vector<StepText> gotos;  // at: step position; text: map id, optionally ':' and a spawn id
    bool settle = false;
    bool tips = false;
    std::vector<std::string> expectTip;
    std::vector<std::string> expectNoTip;
    std::vector<std::string> expectConfirm;
    std::vector<std::string> expectEquipped;
    std::vector<std::string> expectBark;
    std::vector<std::string> expectNoLog;
    std::vector<std::string> expectPaper;
    std::vector<std::string> expectStepDone;
    std::vector<std::string> expectReplyFirst;
    std::string relay;
    std::string relayCode;
    std::string joinCode;  // as typed; empty or a text that reads as a join code
    std::vector<std::string> expectBackground;
    std::vector<std::string> expectPerk;
    std::string updateTest;
    std::string record;
    std::string saveDir;
    std::string load;
    std::string save;
    std::string show;
    std::string expectScreen;
    std::string report;
    std::string screenshot;
    bool wide = false;
    int32_t windowWidth = 1280;
    int32_t windowHeight = 720;
    std::string capture;
    double captureSeconds = 10.0;
    bool captureIntro = false;
    std::vector<CaptureKill> captureKills;
    bool captureClean = false;
    bool captureFight = false;
    std::vector<std::string> captureStyle;
    std::vector<std::string> captureTarget;

    bool operator==(const Options&) const = default;
};

struct CommandLineResult {
    std::optional<Options> options;     // present when every argument was understood
    std::vector<std::string> messages;  // the lines to log, in order, when not
};

// `args` is argv whole: the first entry (the program) is skipped. The parse stops at the first error.
CommandLineResult parseCommandLine(const std::vector<std::string>& args);

// Whether the options hold scripted steps (commands and positioned actions) or expectations: only a
// scripted run carries them out.
bool hasStepsOrExpectations(const Options& options);

// Every option name the parser knows, in the order of its table.
std::span<const std::string_view> optionNames();

// A whole int32 in decimal: an optional '-', digits and nothing else, within range.
std::optional<int32_t> wholeInt32(std::string_view text);

// A point written x,y: two whole int32 in decimal around the first ','; anything else gives nothing.
std::optional<TilePos> parsePoint(std::string_view text);

}  // namespace qm
