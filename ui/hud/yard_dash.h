// The yard dash's own part of the frame's dash data, filled only when the theme's `dash` chooses it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace qm::game {

struct SessionView;

// The ledger's figures for the strip; all stay at their defaults while the ledger has no title.
struct YardDash {
    bool ledgerOn = false;
    int32_t dayNet = 0;
    int32_t owed = 0;
    std::string deadline;  // the first timer due, shortened, with its countdown
    bool deadlineUrgent = false;
    std::vector<int32_t> crewMorale;  // one per hired crew member, in the ledger's order
    bool operator==(const YardDash&) const = default;
};

void fillYardDash(const SessionView& view, YardDash& out);
// The counter's name for a timer: upper case, before any ':', without a leading "THE ", cut to nine
// characters at most (at a word when one ends late enough), then " TODAY" or " <n>D".
std::string yardDeadlineLabel(const std::string& label, int64_t daysLeft);

}  // namespace qm::game
