// The settling of each day the clock turns: water upkeep, the day's ledger, the daily events and the day's
// papers. Every day turned is settled exactly once, several in a row when the clock jumps; the first day
// of a game and a clock set back settle nothing. Daily events roll on a stream of their own per event and
// day, so the world's stream is never drawn here and a replay rolls the same whatever came before.
#include <algorithm>
#include <string>
#include <vector>

#include "content/content_db.h"
#include "rules/character_rules.h"
#include "rules/effects.h"
#include "rules/random.h"
#include "sim/actor_rules.h"
#include "sim/clock.h"
#include "sim/player_character.h"
#include "sim/variables.h"
#include "sim/world.h"
#include "rules/int_math.h"

namespace qm {

namespace {

constexpr uint64_t kDrinkCheckTicks = 30;
// Content moves the clock by at most a year at a time; a longer jump comes only from a world edited by hand
// or sent by a host, and settling each of millions of days would stall the tick. Only the last days of such a
// jump are settled, as if the game had been left on that day.
constexpr int64_t kMostDaysSettledAtOnce = 1000;

// The settled-to day moved up so that at most kMostDaysSettledAtOnce days remain before today.
int32_t withinSettlingReach(int32_t settled, int32_t today) {
    return static_cast<int32_t>(std::max<int64_t>(settled, int64_t{today} - kMostDaysSettledAtOnce));
}

struct Drinker {
    uint32_t drinker = 0;
    uint32_t payer = 0;
};

// Players drink from their own water before companions drink from their leader's.
std::vector<Drinker> drinkers(const World& world, const WaterUpkeep& upkeep) {
    std::vector<Drinker> out;
    for (const Player& p : world.players) {
        const Entity* e = world.findEntity(p.entity);
        if (e && e->sheet && e->inventory && isActiveCombatant(*e)) out.push_back({e->id, e->id});
    }
    if (!upkeep.companions) return out;
    for (const PartyMember& m : world.party) {
        if (m.status != PartyStatus::Active) continue;
        const Entity* e = world.findEntity(m.entity);
        if (!e || !e->sheet || !isActiveCombatant(*e)) continue;
        const Player* leader = world.findPlayer(m.leader);
        const Entity* payer = leader ? world.findEntity(leader->entity) : nullptr;
        if (!payer || !payer->inventory || !isActiveCombatant(*payer)) continue;
        out.push_back({e->id, payer->id});
    }
    return out;
}

void setParched(Entity& drinker, int32_t days, std::vector<SimEvent>& events) {
    drinker.sheet->parched = days;
    events.push_back(ev::ThirstChanged{static_cast<int32_t>(drinker.id), days});
}

Effects waterEffect(int32_t litres) {
    Effects e;
    e.water = litres;
    return e;
}

Effects addVariableEffect(const std::string& var, int32_t amount) {
    Effects e;
    VarEffect change;
    change.var = var;
    change.add = amount;
    e.vars.push_back(std::move(change));
    return e;
}

// The papers fill in world variables only: "{player}" and the rest stay as written.
std::string fillVariables(const World& world, const ContentDB& content, const std::string& text) {
    std::string out;
    std::size_t q = 0;
    while (true) {
        const std::size_t open = text.find('{', q);
        if (open == std::string::npos) break;
        const std::size_t close = text.find('}', open + 1);
        if (close == std::string::npos) break;
        const std::string name = text.substr(open + 1, close - open - 1);
        out.append(text, q, open - q);
        if (findVariableDef(content.worldState, name)) out += std::to_string(variableValue(&world, content, name));
        else out.append(text, open, close - open + 1);
        q = close + 1;
    }
    out.append(text, q);
    return out;
}

}  // namespace

std::string formatAmount(const std::string& unit, int32_t amount) {
    return (amount > 0 ? "+" : "") + std::to_string(amount) + " " + unit;
}

int32_t World::bestSkillWithCompanions(const ContentDB& content, const std::string& skill) const {
    int32_t best = 0;
    auto consider = [&](const Entity* e) {
        if (e && e->sheet && !(e->combat && e->combat->dead))
            best = std::max(best, effectiveSkill(content, *e->sheet, skill));
    };
    for (const Player& p : players) consider(findEntity(p.entity));
    for (const PartyMember& m : party)
        if (m.status == PartyStatus::Active) consider(findEntity(m.entity));
    return best;
}

void World::payWaterUpkeep(const ContentDB& content, std::vector<SimEvent>& events) {
    const WaterUpkeep& upkeep = content.config.upkeep;
    if (upkeep.litres <= 0) return;
    const int32_t today = currentDay(this, content);
    if (upkeepDay < 1 || today < upkeepDay) {
        upkeepDay = today;
        return;
    }
    if (upkeepDay == today && tick % kDrinkCheckTicks != 0) return;
    upkeepDay = withinSettlingReach(upkeepDay, today);

    const std::vector<Drinker> pairs = drinkers(*this, upkeep);
    while (upkeepDay < today) {
        ++upkeepDay;
        const bool road = onWorldMap && upkeep.roadLitres > 0 &&
                          (upkeep.roadSkill.empty() ||
                           bestSkillWithCompanions(content, upkeep.roadSkill) < upkeep.roadSkillAt);
        std::vector<ev::UpkeepPaid> tally;
        for (const Drinker& d : pairs) {
            Entity* drinker = findEntity(d.drinker);
            Entity* payer = findEntity(d.payer);
            if (!drinker || !payer || !drinker->sheet || !payer->inventory) continue;
            int32_t& water = payer->inventory->water;
            if (water < upkeep.litres) {
                setParched(*drinker, saturate(int64_t{drinker->sheet->parched} + 1), events);
                continue;
            }
            const int32_t drink = upkeep.litres + (road ? std::min(water - upkeep.litres, upkeep.roadLitres) : 0);
            water -= drink;
            auto entry = std::find_if(tally.begin(), tally.end(), [&](const ev::UpkeepPaid& t) {
                return t.entity == static_cast<int32_t>(d.payer);
            });
            if (entry == tally.end()) {
                tally.push_back({static_cast<int32_t>(d.payer), 0, 0, road, upkeepDay, 0});
                entry = tally.end() - 1;
            }
            entry->litres = saturate(int64_t{entry->litres} + drink);
            entry->drinkers += 1;
            entry->waterLeft = water;
            if (drinker->sheet->parched > 0) setParched(*drinker, 0, events);
        }
        for (ev::UpkeepPaid& t : tally) events.push_back(std::move(t));
    }

    // Someone parched drinks as soon as water reaches the payer, not only when a day turns.
    if (tick % kDrinkCheckTicks != 0) return;
    for (const Drinker& d : pairs) {
        Entity* drinker = findEntity(d.drinker);
        Entity* payer = findEntity(d.payer);
        if (!drinker || !payer || !drinker->sheet || !payer->inventory) continue;
        if (drinker->sheet->parched <= 0 || payer->inventory->water < upkeep.litres) continue;
        payer->inventory->water -= upkeep.litres;
        setParched(*drinker, 0, events);
    }
}

void World::runDay(const ContentDB& content, std::vector<SimEvent>& events) {
    const Config& config = content.config;
    if (config.daily.empty() && config.events.empty() && config.court.report.empty()) return;
    const int32_t today = currentDay(this, content);
    if (ledgerDay < 1 || today < ledgerDay) {
        ledgerDay = today;
        return;
    }
    if (ledgerDay == today) return;
    ledgerDay = withinSettlingReach(ledgerDay, today);

    const std::string unit = config.ui.moneyUnit.empty() ? "L" : config.ui.moneyUnit;
    const uint32_t leader = leaderId(*this);
    while (ledgerDay < today) {
        ++ledgerDay;

        // The ledger: every line's water is summed and paid as one net amount.
        std::string text;
        int32_t sum = 0;
        for (const DailyLine& line : config.daily) {
            if (!line.when.evaluate(conditionContext(content))) continue;
            Effects rest = line.effects;
            rest.water = 0;
            applyEffects(content, rest, leader, events);
            const int32_t w = line.effects.water;
            if (w == 0) continue;
            if (!text.empty()) text += ", ";
            text += line.label + " " + formatAmount(unit, w);
            sum += w;
        }
        const bool treasury = !config.town.treasury.empty();
        int32_t net = sum;
        if (!config.town.salary.empty() && treasury) {
            const int32_t salary = variableValue(this, content, config.town.salary);
            if (salary > 0) {
                if (!text.empty()) text += ", ";
                text += "Your salary " + formatAmount(unit, -salary);
                applyEffects(content, waterEffect(salary), leader, events);
                net = sum - salary;
            }
        }
        int32_t shortBy = 0;
        if (net != 0) {
            if (treasury) {
                applyEffects(content, addVariableEffect(config.town.treasury, net), leader, events);
            } else {
                const Entity* payer = findEntity(leader);
                const int32_t have = payer && payer->inventory ? payer->inventory->water : 0;
                if (net < 0 && payer && payer->inventory && have < -net) {
                    if (have > 0) applyEffects(content, waterEffect(-have), leader, events);
                    shortBy = -net - have;
                } else {
                    applyEffects(content, waterEffect(net), leader, events);
                }
                if (shortBy > 0 && !config.ledger.debt.empty())
                    applyEffects(content, addVariableEffect(config.ledger.debt, shortBy), leader, events);
            }
        }
        if (!text.empty()) {
            std::string line = "Day " + std::to_string(ledgerDay) + ": " + text + ". Net " + formatAmount(unit, net) + ".";
            if (treasury)
                line += " Treasury " + std::to_string(variableValue(this, content, config.town.treasury)) + " " +
                        unit + ".";
            if (shortBy > 0) line += " Short " + std::to_string(shortBy) + " " + unit + ": owed.";
            events.push_back(ev::Narration{std::move(line)});
        }

        // The daily events.
        if (!config.events.empty() && config.eventsPerDay > 0) {
            int32_t count = 0;
            for (size_t i = 0; i < config.events.size() && count < config.eventsPerDay; ++i) {
                const DailyEvent& event = config.events[i];
                Pcg32 roll = dailyEventStream(rng.inc, seed, ledgerDay, i);
                const bool happened = std::find(eventsHappened.begin(), eventsHappened.end(), event.id) !=
                                      eventsHappened.end();
                if (event.once && happened) continue;
                if (!event.when.evaluate(conditionContext(content)) || !roll.chance(event.chance)) continue;
                if (!happened) eventsHappened.push_back(event.id);
                applyEffects(content, event.effects, leader, events);
                ++count;
            }
        }

        // The papers, for the day reached only.
        if (!config.court.report.empty() && ledgerDay == today) {
            Papers printed{today, {}};
            for (const PapersSection& section : config.court.report) {
                if (!section.when.evaluate(conditionContext(content))) continue;
                printed.lines.push_back({section.section, fillVariables(*this, content, section.text)});
            }
            papers.push_back(std::move(printed));
            const size_t keep = static_cast<size_t>(std::max(1, config.court.keepDays));
            if (papers.size() > keep) papers.erase(papers.begin(), papers.end() - static_cast<std::ptrdiff_t>(keep));
            papersUnread = true;
        }
    }
}

}  // namespace qm
