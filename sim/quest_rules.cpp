// The scripted progress the tick polls, on a map and on the survey map alike, always in this order: quests
// that move on by themselves, the world-state rules on the rising edge of their conditions (or on the day
// a delayed firing falls due), then the timers whose day has come. Everything is judged for player 0's
// character.
#include <algorithm>
#include <string>
#include <vector>

#include "content/content_db.h"
#include "rules/effects.h"
#include "rules/progress.h"
#include "sim/clock.h"
#include "sim/player_character.h"
#include "sim/world.h"

namespace qm {

namespace {

// Rule states belong to rules by position; a different count means the list changed, and the states are
// matched up again by id.
void alignRuleStates(std::vector<RuleState>& states, const std::vector<RuleDef>& defs) {
    if (states.size() == defs.size()) return;
    std::vector<RuleState> aligned;
    aligned.reserve(defs.size());
    for (const RuleDef& def : defs) {
        auto it = std::find_if(states.begin(), states.end(), [&](const RuleState& s) { return s.rule == def.id; });
        aligned.push_back(it != states.end() ? *it : RuleState{def.id, false, false, -1});
    }
    states = std::move(aligned);
}

}  // namespace

void World::advanceQuests(const ContentDB& content, std::vector<SimEvent>& events) {
    const Player* slot = findPlayer(0);
    if (!slot || !findEntity(slot->entity)) return;
    const uint32_t leader = slot->entity;
    // Quests moved or started by a stage's effects wait for the next tick.
    const std::vector<QuestState> walk = quests;
    for (const QuestState& state : walk) {
        const QuestDef* quest = content.findQuest(state.quest);
        const QuestStage* stage = quest ? quest->findStage(state.stage) : nullptr;
        if (!stage || stage->final) continue;
        const ConditionContext context = conditionContext(content);
        for (const AdvanceWhen& next : stage->advanceWhen)
            if (next.when.evaluate(context)) {
                setQuestStage(content, state.quest, next.to, leader, events);
                break;
            }
    }
}

void World::runRules(const ContentDB& content, std::vector<SimEvent>& events) {
    const std::vector<RuleDef>& defs = content.worldState.rules;
    alignRuleStates(rules, defs);
    const uint32_t leader = leaderId(*this);
    for (size_t i = 0; i < defs.size(); ++i) {
        const RuleDef& def = defs[i];
        const bool cond = def.when.evaluate(conditionContext(content));
        const int32_t today = currentDay(this, content);
        RuleState& st = rules[i];
        bool fire = false;
        if (st.pendingDay >= 0 && today >= st.pendingDay) {
            st.pendingDay = -1;
            st.lastTrue = cond;
            fire = cond;
        } else if (!cond || st.pendingDay >= 0 || st.lastTrue || (def.repeat == RepeatMode::Once && st.fired)) {
            st.lastTrue = cond;
        } else if (def.delayDays >= 1) {
            st.pendingDay = today + def.delayDays;
            st.lastTrue = true;
        } else {
            st.lastTrue = true;
            fire = true;
        }
        if (!fire) continue;
        st.fired = true;
        events.push_back(ev::RuleFired{def.id});
        applyEffects(content, def.effects, leader, events);
    }

    const int32_t today = currentDay(this, content);
    std::vector<Timer> waiting;
    for (Timer& t : timers) {
        if (today >= t.dueDay) events.push_back(ev::TimerDue{t.id, t.label});
        else waiting.push_back(std::move(t));
    }
    timers = std::move(waiting);
}

}  // namespace qm
