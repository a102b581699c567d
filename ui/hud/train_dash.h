// The train dash's own part of the frame's dash data, filled only when the theme's `dash` chooses it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace qm::game {

struct SessionView;

struct TrainDash {
    bool ledgerOn = false;
    std::string trainName;
    int32_t fuel = -1;  // -1: no fuel variable, so no needle
    int32_t fuelMax = 1;
    int32_t engineLevel = -1;
    int32_t brakesLevel = -1;
    int32_t couplingsLevel = -1;
    int32_t cargo = 0;
    int32_t cargoSpace = -1;  // -1: no hold configured
    std::vector<std::string> stationNames;
    int32_t stationIndex = 0;
    int32_t nextIndex = -1;
    int32_t runState = 0;  // 1 running, 2 on the line, anything else at a station
    std::string alertText;
    bool alertUrgent = false;
};

void fillTrainDash(const SessionView& view, TrainDash& out);

}  // namespace qm::game
