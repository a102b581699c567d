// The sections behind the per-adventure dashboards: the town, the train, the street and the facility.
// Nearly every member names a world-state variable the dash shows; the content's rules change those
// variables, never these records. The four share one alert-line record.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/fields.h"
#include "content/schema/condition.h"

namespace qm {

// One conditional line of text, shared by all four dashboards: the town and the train keep theirs
// as alerts, the street and the facility as notices. A member added here therefore reaches all of
// them.
struct DashAlert {
    // By value: absent is the empty condition (always holds), and null is a type error, not a reset.
    Condition when;
    std::string text;
    bool urgent = false;
    bool operator==(const DashAlert&) const = default;
};

// Only the name and the alerts hold content of their own. The nine strings between them are
// variable names, so comparing two of these records says nothing about the amounts in the world.
struct TownConfig {
    std::string name;
    std::string treasury;
    std::string trust;
    std::string water;
    std::string power;
    std::string safety;
    std::string population;
    std::string bell;
    std::string inOffice;
    std::string salary;
    std::vector<DashAlert> alerts;
    bool operator==(const TownConfig&) const = default;
};

struct TrainConfig {
    std::string name;
    std::string fuel;
    // A plain number, while fuel above names the variable measured against it: with the default
    // 20, a variable at 5 is a quarter of a tank. A new default changes every train whose document
    // leaves the key out.
    int32_t fuelMax = 20;
    std::string engine;
    std::string brakes;
    std::string couplings;
    std::string station;
    std::string next;
    std::string status;
    // The names themselves, whereas station and next hold the names of variables. Order is part of
    // the data: the same stations in another order compare as different.
    std::vector<std::string> stations;
    std::vector<DashAlert> alerts;
    bool operator==(const TrainConfig&) const = default;
};

struct Neighbour {
    std::string npc;
    std::string name;
    std::string mood;
    std::string met;
    bool operator==(const Neighbour&) const = default;
};

struct NeighbourhoodConfig {
    std::string address;
    std::string lawn;
    // A count of tiles, not a variable name: with 40 here, a lawn variable at 10 means a quarter
    // is mown.
    int32_t lawnMax = 1;
    std::string appeal;
    std::vector<Neighbour> neighbours;
    std::vector<DashAlert> notices;
    bool operator==(const NeighbourhoodConfig&) const = default;
};

// The time's form keeps clock order, so 730 sorts before 800, but it can't be subtracted: 800 -
// 730 gives 70, though the two are 30 minutes apart. Split it into hours and minutes before
// working out a length.
struct FacilityScheduleEntry {
    // Hours times 100 plus minutes.
    int32_t at = 0;
    std::string label;
    bool operator==(const FacilityScheduleEntry&) const = default;
};

struct FacilityMeter {
    std::string label;
    std::string var;
    // Says which end of the meter is the good one: a reading of 90 is trouble when this is set and
    // welcome when it is not.
    bool bad = false;
    // Optional, unlike the condition in DashAlert: having no condition is a state of its own, and
    // the comparison below tells it from a condition that is present but empty.
    std::optional<Condition> when;
    bool operator==(const FacilityMeter&) const = default;
};

struct FacilityConfig {
    std::string number;
    std::string cell;
    std::vector<FacilityScheduleEntry> schedule;
    std::string debt;
    std::string sentence;
    std::vector<FacilityMeter> meters;
    std::string alert;
    std::vector<DashAlert> notices;
    std::string style;
    // This label and the three below start with words, so a facility that leaves their keys out
    // shows these. Changing one here changes all such facilities.
    std::string debtLabel = "DEBT";
    std::string sentenceLabel = "SENTENCE";
    std::string sentenceUnit = "D";
    std::string alertLabel = "SEC";
    bool operator==(const FacilityConfig&) const = default;
};

void readDashAlerts(const Json& value, std::vector<DashAlert>& alerts, const ReadContext& context,
                    const std::string& path);
void readDashAlert(const Json& value, DashAlert& alert, const ReadContext& context, const std::string& path);
void readTownConfig(const Json& value, TownConfig& town, const ReadContext& context, const std::string& path);
void readTrainConfig(const Json& value, TrainConfig& train, const ReadContext& context, const std::string& path);
void readNeighbourhoodConfig(const Json& value, NeighbourhoodConfig& street, const ReadContext& context,
                             const std::string& path);
void readNeighbours(const Json& value, std::vector<Neighbour>& neighbours, const ReadContext& context,
                    const std::string& path);
void readNeighbour(const Json& value, Neighbour& neighbour, const ReadContext& context, const std::string& path);
void readFacilityConfig(const Json& value, FacilityConfig& facility, const ReadContext& context,
                        const std::string& path);
void readFacilitySchedule(const Json& value, std::vector<FacilityScheduleEntry>& schedule,
                          const ReadContext& context, const std::string& path);
void readFacilityScheduleEntry(const Json& value, FacilityScheduleEntry& entry, const ReadContext& context,
                               const std::string& path);
void readFacilityMeters(const Json& value, std::vector<FacilityMeter>& meters, const ReadContext& context,
                        const std::string& path);
void readFacilityMeter(const Json& value, FacilityMeter& meter, const ReadContext& context, const std::string& path);

}  // namespace qm
