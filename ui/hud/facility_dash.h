// The facility dash's own part of the frame's dash data, filled only when the theme's `dash` chooses it. The
// broadcast variant draws the same record.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace qm::game {

struct SessionView;

struct FacilityMeterValue {
    std::string label;
    int32_t value = 0;  // 0..100
    bool bad = false;   // high is bad
};

struct FacilityDash {
    bool ledgerOn = false;
    std::string number;
    std::string cell;
    std::string clock;      // "HH:M0"
    std::string nextEntry;  // the next schedule entry's label and its exact time; empty without a schedule
    int32_t debt = -1;      // -1: no debt variable
    int32_t sentence = -1;  // days left; -1: no sentence variable
    std::vector<FacilityMeterValue> meters;
    int32_t alertLevel = -1;  // 0..100; -1: no lamp
    std::string noticeText;
    bool noticeUrgent = false;
    bool broadcast = false;
    std::string debtLabel = "DEBT";
    std::string sentenceLabel = "SENTENCE";
    std::string sentenceUnit = "D";
    std::string alertLabel = "SEC";
};

void fillFacilityDash(const SessionView& view, FacilityDash& out);

}  // namespace qm::game
