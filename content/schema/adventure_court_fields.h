// The field tables of the records in adventure_court.h: the rows the read, write and validation passes walk.
// Only the files that compile those passes (or look at a table) include this; naming a record needs
// only adventure_court.h.
#pragma once

#include "content/schema/adventure_court.h"
#include "content/schema/condition_fields.h"

namespace qm {

inline constexpr auto kPapersSectionFields = fields<PapersSection>(
    field("section", "Section", &PapersSection::section),
    field("when", "When", &PapersSection::when, rules().omitDefault()),
    field("text", "Text", &PapersSection::text, rules().requiredField()));
constexpr const auto& fieldTable(const PapersSection*) { return kPapersSectionFields; }

inline constexpr auto kCourtConfigFields = fields<CourtConfig>(
    field("clockHoldHour", "The clock waits at (hour)", &CourtConfig::clockHoldHour,
          rules().range(-1, 23).withHelp("Until an endDay effect; -1: off").omitDefault()),
    field("papersTitle", "The papers' title", &CourtConfig::papersTitle, rules().omitDefault()),
    field("report", "The day's papers", &CourtConfig::report, rules().omitDefault()),
    field("keepDays", "Days of papers kept", &CourtConfig::keepDays, rules().range(1, 365).omitDefault()));
constexpr const auto& fieldTable(const CourtConfig*) { return kCourtConfigFields; }

}  // namespace qm
