// The optional parts of an NPC template that give one NPC a role beyond a person on a map: a companion
// with approval, a boss fought in phases, a capture target, and barks that change with the story.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/fields.h"
#include "content/schema/condition.h"
#include "content/schema/effects.h"

namespace qm {

// How a companion's approval moves when an effect raises this reaction tag.
struct CompanionReaction {
    std::string tag;
    int32_t approval = 0;
    std::string line;
    bool operator==(const CompanionReaction&) const = default;
};

inline constexpr auto kCompanionReactionFields = fields<CompanionReaction>(
    id("tag", "Tag", &CompanionReaction::tag, rules().requiredField()),
    field("approval", "Approval", &CompanionReaction::approval, rules().range(-200, 200)),
    field("line", "Line", &CompanionReaction::line, rules().omitDefault()));
constexpr const auto& fieldTable(const CompanionReaction*) { return kCompanionReactionFields; }

struct CompanionDef {
    int32_t startingApproval = 0;
    int32_t leaveBelow = -50;
    std::string leaveLine;
    std::vector<CompanionReaction> reactions;
    std::string dialogue;
    bool operator==(const CompanionDef&) const = default;
};

inline constexpr auto kCompanionDefFields = fields<CompanionDef>(
    field("startingApproval", "Starting approval", &CompanionDef::startingApproval, rules().range(-100, 100)),
    field("leaveBelow", "Leaves at or below", &CompanionDef::leaveBelow, rules().range(-100, 100)),
    field("leaveLine", "Leave line", &CompanionDef::leaveLine, rules().omitDefault()),
    field("reactions", "Reactions", &CompanionDef::reactions, rules().omitDefault()),
    id("dialogue", "Party dialogue", &CompanionDef::dialogue, rules().refTo(RefKind::Dialogue).omitDefault()));
constexpr const auto& fieldTable(const CompanionDef*) { return kCompanionDefFields; }

// A phase starts when the boss's hit points fall below `belowPercent`. `weapon` is an item id.
struct BossPhase {
    int32_t belowPercent = 50;
    std::string weapon;
    std::string line;
    Effects effects;
    bool operator==(const BossPhase&) const = default;
};

inline constexpr auto kBossPhaseFields = fields<BossPhase>(
    field("belowPercent", "Below HP %", &BossPhase::belowPercent, rules().range(1, 99)),
    id("weapon", "Switch to weapon", &BossPhase::weapon, rules().refTo(RefKind::Item).omitDefault()),
    field("line", "Line", &BossPhase::line, rules().omitDefault()),
    field("effects", "Effects", &BossPhase::effects, rules().omitDefault()));
constexpr const auto& fieldTable(const BossPhase*) { return kBossPhaseFields; }

// `title` is always written, even empty.
struct BossDef {
    std::string title;
    std::vector<BossPhase> phases;
    std::string deathLine;
    Effects deathEffects;
    bool operator==(const BossDef&) const = default;
};

inline constexpr auto kBossDefFields = fields<BossDef>(
    field("title", "Title", &BossDef::title),
    field("phases", "Phases", &BossDef::phases, rules().omitDefault()),
    field("deathLine", "Death line", &BossDef::deathLine, rules().omitDefault()),
    field("deathEffects", "Death effects", &BossDef::deathEffects, rules().omitDefault()));
constexpr const auto& fieldTable(const BossDef*) { return kBossDefFields; }

struct CaptureDef {
    std::string stateVar;
    int32_t yieldAtPercent = 0;
    int32_t mostlyAlivePercent = 0;
    std::string yieldLine;
    bool operator==(const CaptureDef&) const = default;
};

inline constexpr auto kCaptureDefFields = fields<CaptureDef>(
    id("stateVar", "Condition variable", &CaptureDef::stateVar,
       rules().refTo(RefKind::WorldVar).omitDefault().withHelp(
           "Enum: yielded, out, wounded, dead, fled, escaped, delivered")),
    field("yieldAtPercent", "Yields below HP %", &CaptureDef::yieldAtPercent, rules().range(0, 99).omitDefault()),
    field("mostlyAlivePercent", "Mostly alive %", &CaptureDef::mostlyAlivePercent,
          rules().range(0, 100).omitDefault().withHelp("A killing blow leaves them down and alive this often")),
    field("yieldLine", "Yield line", &CaptureDef::yieldLine, rules().omitDefault()));
constexpr const auto& fieldTable(const CaptureDef*) { return kCaptureDefFields; }

// `when` is held by value: an absent key leaves the empty condition, which holds.
struct BarksWhen {
    Condition when;
    std::vector<std::string> lines;
    bool operator==(const BarksWhen&) const = default;
};

inline constexpr auto kBarksWhenFields = fields<BarksWhen>(
    field("when", "While", &BarksWhen::when),
    field("lines", "Lines", &BarksWhen::lines, rules().requiredField()));
constexpr const auto& fieldTable(const BarksWhen*) { return kBarksWhenFields; }

void readOptionalCompanionDef(const Json& value, std::optional<CompanionDef>& companion, const ReadContext& context,
                              const std::string& path);
void readCompanionDef(const Json& value, CompanionDef& companion, const ReadContext& context,
                      const std::string& path);
void readCompanionReactions(const Json& value, std::vector<CompanionReaction>& reactions,
                            const ReadContext& context, const std::string& path);
void readCompanionReaction(const Json& value, CompanionReaction& reaction, const ReadContext& context,
                           const std::string& path);
void readOptionalBossDef(const Json& value, std::optional<BossDef>& boss, const ReadContext& context,
                         const std::string& path);
void readBossDef(const Json& value, BossDef& boss, const ReadContext& context, const std::string& path);
void readBossPhases(const Json& value, std::vector<BossPhase>& phases, const ReadContext& context,
                    const std::string& path);
void readBossPhase(const Json& value, BossPhase& phase, const ReadContext& context, const std::string& path);
void readOptionalCaptureDef(const Json& value, std::optional<CaptureDef>& capture, const ReadContext& context,
                            const std::string& path);
void readCaptureDef(const Json& value, CaptureDef& capture, const ReadContext& context, const std::string& path);
void readBarksWhenList(const Json& value, std::vector<BarksWhen>& list, const ReadContext& context,
                       const std::string& path);
void readBarksWhen(const Json& value, BarksWhen& barks, const ReadContext& context, const std::string& path);

}  // namespace qm
