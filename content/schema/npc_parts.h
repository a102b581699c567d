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

struct CompanionDef {
    int32_t startingApproval = 0;
    int32_t leaveBelow = -50;
    std::string leaveLine;
    std::vector<CompanionReaction> reactions;
    std::string dialogue;
    bool operator==(const CompanionDef&) const = default;
};

// A phase starts when the boss's hit points fall below `belowPercent`. `weapon` is an item id.
struct BossPhase {
    int32_t belowPercent = 50;
    std::string weapon;
    std::string line;
    Effects effects;
    bool operator==(const BossPhase&) const = default;
};

// `title` is always written, even empty.
struct BossDef {
    std::string title;
    std::vector<BossPhase> phases;
    std::string deathLine;
    Effects deathEffects;
    bool operator==(const BossDef&) const = default;
};

struct CaptureDef {
    std::string stateVar;
    int32_t yieldAtPercent = 0;
    int32_t mostlyAlivePercent = 0;
    std::string yieldLine;
    bool operator==(const CaptureDef&) const = default;
};

// `when` is held by value: an absent key leaves the empty condition, which holds.
struct BarksWhen {
    Condition when;
    std::vector<std::string> lines;
    bool operator==(const BarksWhen&) const = default;
};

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
