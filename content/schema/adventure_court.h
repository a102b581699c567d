// The court's two systems: a clock that waits at an hour until the day is ended, and the day's papers
// composed each new day from the sections whose conditions hold.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "content/fields.h"
#include "content/schema/condition.h"

namespace qm {

struct PapersSection {
    std::string section;
    // By value: absent is the empty condition (always holds), and null is a type error, not a reset.
    Condition when;
    std::string text;
    bool operator==(const PapersSection&) const = default;
};

struct CourtConfig {
    // -1: the clock never waits.
    int32_t clockHoldHour = -1;
    std::string papersTitle;
    std::vector<PapersSection> report;
    int32_t keepDays = 30;
    bool operator==(const CourtConfig&) const = default;
};

void readCourtConfig(const Json& value, CourtConfig& court, const ReadContext& context, const std::string& path);
void readPapersSections(const Json& value, std::vector<PapersSection>& sections, const ReadContext& context,
                        const std::string& path);
void readPapersSection(const Json& value, PapersSection& section, const ReadContext& context,
                       const std::string& path);

}  // namespace qm
