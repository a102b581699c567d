/*
 * Works out day, time, daylight and storms from the world's tick count, and answers small
 * questions about quest progress. The clock queries divide clockTick by ticksPerDay: the quotient
 * gives the day, the remainder the time within it. Each checks for a ticksPerDay of zero or less
 * first, which means the clock is off and would otherwise break the division. The quest methods
 * read stages and conditions and change nothing.
 */
#include "sim/clock.h"

#include <algorithm>

#include "content/content_db.h"
#include "rules/int_math.h"
#include "sim/world.h"

namespace qm {

// With 1000 ticks a day, tick 2500 and no offset, two full days have passed and the result is 3.
int32_t currentDay(const World* world, const ContentDB& content) {
    if (!world) return 1;
    const int32_t d = content.config.ticksPerDay;
    // A read world may hold any offset and tick: the day stops at the ends of 32 bits.
    if (d <= 0) return saturate(int64_t{1} + world->dayOffset);
    const uint64_t days = std::min<uint64_t>(world->clockTick() / static_cast<uint64_t>(d), INT32_MAX);
    return saturate(static_cast<int64_t>(days) + 1 + world->dayOffset);
}

int32_t currentHour(const World* world, const ContentDB& content) {
    const int32_t d = content.config.ticksPerDay;
    if (!world || d <= 0) return 12;
    const uint64_t ud = static_cast<uint64_t>(d);
    const uint64_t part = world->clockTick() % ud;
    // Tick 500 of 1000 is 12 hours into the day; with a start hour of 6 that gives 18.
    return static_cast<int32_t>((part * 24 / ud + static_cast<uint64_t>(content.config.dayStartHour)) % 24);
}

int32_t clockHhmm(const World* world, const ContentDB& content) {
    const int32_t d = content.config.ticksPerDay;
    if (!world || d < 1) return 1200;
    const uint64_t ud = static_cast<uint64_t>(d);
    const uint64_t part = world->clockTick() % ud;
    // Counts minutes since midnight. Tick 510 of 1000 gives 734, plus 360 for a start hour of 6
    // makes 1094, returned as 1814.
    const uint64_t m =
        (part * 1440 / ud + static_cast<uint64_t>(content.config.dayStartHour) * 60) % 1440;
    return static_cast<int32_t>(m / 60 * 100 + m % 60);
}

// Interpolates linearly between the keys on either side of p, the percentage of the day gone by.
// Both searches rely on keys sorted by rising `at`.
int32_t World::dayLight(const ContentDB& content) const {
    const auto& keys = content.config.dayCycle;
    const int32_t d = content.config.ticksPerDay;
    if (keys.empty() || d <= 0) return 0;
    const uint64_t ud = static_cast<uint64_t>(d);
    const double p = static_cast<double>(clockTick() % ud) * 100.0 / static_cast<double>(ud);
    const DayCycleKey* k0 = &keys.back();  // none at or before p: the day wraps to the last key
    for (const DayCycleKey& k : keys)
        if (k.at <= p) k0 = &k;
    const DayCycleKey* k1 = &keys.front();
    for (const DayCycleKey& k : keys)
        if (k.at > p) {
            k1 = &k;
            break;
        }
    double span = k1->at - k0->at;
    // A negative span crosses the end of the day. With keys at 80 and 20 and p at 90, span is 40,
    // into is 10 and f is 0.25.
    if (span <= 0) span += 100;
    double f = 0;
    if (span > 0) {
        double into = p - k0->at;
        if (into < 0) into += 100;
        f = std::clamp(into / span, 0.0, 1.0);
    }
    return static_cast<int32_t>((k1->light - k0->light) * f + k0->light);
}

// The day number and seed alone decide whether a day has a storm and when it starts, so asking
// again gives the same answer. The first day has none.
bool World::stormAt(const ContentDB& content, uint64_t ticksAhead) const {
    const Weather& w = content.config.weather;
    const int32_t d = content.config.ticksPerDay;
    if (w.stormChance <= 0 || d <= 0) return false;
    const uint64_t ud = static_cast<uint64_t>(d);
    const uint64_t t = clockTick() + ticksAhead;
    // The day number wraps as a 32-bit number, as the mix below expects.
    const int32_t day = static_cast<int32_t>(static_cast<uint32_t>(t / ud) + static_cast<uint32_t>(dayOffset) + 1u);
    const uint64_t part = t % ud;
    if (day <= 1) return false;
    uint64_t z = static_cast<uint64_t>(static_cast<uint32_t>(day)) * 0x9e3779b97f4a7c15ULL ^
                 static_cast<uint64_t>(static_cast<int64_t>(w.seed)) * 0xbf58476d1ce4e5b9ULL;
    z ^= z >> 31;
    z *= 0x94d049bb133111ebULL;
    z ^= z >> 29;
    if (z % 100 >= static_cast<uint64_t>(w.stormChance)) return false;
    int64_t span = int64_t{w.stormLatest} - w.stormEarliest;
    // Keeps the modulo below from dividing by zero and fixes the start at stormEarliest. Otherwise
    // stormLatest is excluded: 20 and 60 allow starts from 20 to 59.
    if (span < 2) span = 1;
    const int64_t start = w.stormEarliest + static_cast<int64_t>((z >> 17) % static_cast<uint64_t>(span));
    const int64_t at = static_cast<int64_t>(part * 100 / ud);
    // Compared in percent of this day, so a storm that would run past 100 ends with the day.
    return start <= at && at < start + w.stormLength;
}

bool World::stormHere(const ContentDB& content) const {
    if (onWorldMap || !stormAt(content, 0)) return false;
    const auto& maps = content.config.weather.maps;
    // A configured map list decides alone; the indoors and adrift flags count only when it is
    // empty.
    if (!maps.empty()) return std::find(maps.begin(), maps.end(), map) != maps.end();
    const MapDoc* m = content.findMap(map);
    return m && !m->indoors && !m->adrift;
}

std::string questStage(const World* world, const std::string& quest) {
    if (world)
        for (const QuestState& q : world->quests)
            if (q.quest == quest) return q.stage;
    return "not_started";
}

}  // namespace qm

namespace qm {

// Null for an unknown id, which callers must check.
const QuestStage* QuestDef::findStage(const std::string& stageId) const {
    for (const QuestStage& s : stages)
        if (s.id == stageId) return &s;
    return nullptr;
}

// The first variant whose condition holds wins, so their order matters.
std::string QuestStage::currentObjective(const ConditionContext& context) const {
    for (const ObjectiveVariant& v : objectiveVariants)
        if (v.when.evaluate(context)) return v.text;
    return objective;
}

// Lists labelled targets in stage order. One whose condition fails is left out unless it is
// already done.
std::vector<QuestCheckItem> QuestStage::targetChecklist(const ConditionContext& context) const {
    auto whenHolds = [&](const QuestTarget& t) { return !t.when || t.when->evaluate(context); };
    std::vector<QuestCheckItem> out;
    for (const QuestTarget& t : targets) {
        if (t.label.empty()) continue;
        const bool done = t.done && t.done->evaluate(context);
        if (t.when && !t.when->evaluate(context)) {
            if (!done) continue;
            // A finished alternative whose step is out of play gives way to a shown one with the same goal.
            if (t.optional && std::any_of(targets.begin(), targets.end(), [&](const QuestTarget& u) {
                    return &u != &t && !u.label.empty() && u.done && *u.done == *t.done && whenHolds(u);
                }))
                continue;
        }
        // Targets sharing a label make one entry, and the first one listed sets its done and
        // optional marks.
        if (std::any_of(out.begin(), out.end(), [&](const QuestCheckItem& i) { return i.label == t.label; }))
            continue;
        out.push_back({t.label, done, t.optional});
    }
    return out;
}

}  // namespace qm
