// The current objectives and what else the scripted checks read of the panels. Nothing is cached: every
// answer is rebuilt from the world, so it always matches the current tick.
#include <algorithm>

#include "app/session/game.h"
#include "rules/conditions.h"
#include "sim/variables.h"

namespace qm::game {

namespace {

// Decides which quests the panels show and in what order. activeQuestOrder ranks the unfinished
// quests as indexes into world.quests, currentObjectives turns that ranking into views with
// expanded text, and the objective readers below pick from those views. journalOrder builds on the
// same ranking and adds what it left out. Indexes are used rather than copies, so an order holds
// only while world.quests keeps its elements in place.
void collectQuestIds(const Condition& condition, std::vector<std::string>& ids) {
    if (!condition.quest.empty() && std::find(ids.begin(), ids.end(), condition.quest) == ids.end())
        ids.push_back(condition.quest);
    for (const Condition& child : condition.all) collectQuestIds(child, ids);
    for (const Condition& child : condition.any) collectQuestIds(child, ids);
}

// Null when the content lacks the quest or the stage that the state names. defOut is written
// either way, so a caller can tell the two cases apart.
const QuestStage* currentStage(const ContentDB& content, const QuestState& state, const QuestDef** defOut = nullptr) {
    const QuestDef* def = content.findQuest(state.quest);
    if (defOut) *defOut = def;
    return def ? def->findStage(state.stage) : nullptr;
}

}  // namespace

// Takes two passes because a quest's rank can depend on another quest: the first gathers the quest
// ids that unfinished spine stages wait for, the second ranks the quests against that list.
std::vector<size_t> Game::activeQuestOrder() const {
    const auto& quests = world.quests;
    std::vector<std::string> waitedOn;
    for (const QuestState& state : quests) {
        const QuestDef* def = nullptr;
        const QuestStage* stage = currentStage(content, state, &def);
        if (!def || !def->spine || !stage || stage->final) continue;
        for (const AdvanceWhen& advance : stage->advanceWhen) collectQuestIds(advance.when, waitedOn);
    }
    struct Keyed {
        size_t index;
        int group;
        uint64_t since;
    };
    std::vector<Keyed> active;
    for (size_t i = 0; i < quests.size(); ++i) {
        const QuestDef* def = nullptr;
        const QuestStage* stage = currentStage(content, quests[i], &def);
        if (!def || !stage || stage->final) continue;
        // Lower groups come first, and the order of the tests matters: a tracked spine quest gets
        // -1, not 1. A spine quest that another spine quest waits on stays in group 1, since only
        // quests off the spine can take 0.
        int group = 3;
        if (quests[i].quest == journal.trackedQuest)
            group = -1;
        else if (!def->spine && std::find(waitedOn.begin(), waitedOn.end(), def->id) != waitedOn.end())
            group = 0;
        else if (def->spine)
            group = 1;
        else if (def->main)
            group = 2;
        active.push_back({i, group, quests[i].since});
    }
    // Within a group the newest since comes first, and ties keep their order in world.quests. For
    // example, group 3 since 90, group 1 since 50 and group 3 since 20 sort to 50, 90, 20.
    std::stable_sort(active.begin(), active.end(), [](const Keyed& a, const Keyed& b) {
        if (a.group != b.group) return a.group < b.group;
        return a.since > b.since;
    });
    std::vector<size_t> order;
    for (const Keyed& k : active) order.push_back(k.index);
    return order;
}

// Holds each index of world.quests exactly once: the active ones first, then the finished ones and
// those whose definition or stage is gone from the content, newest first.
std::vector<size_t> Game::journalOrder() const {
    std::vector<size_t> order = activeQuestOrder();
    std::vector<size_t> rest;
    for (size_t i = 0; i < world.quests.size(); ++i)
        if (std::find(order.begin(), order.end(), i) == order.end()) rest.push_back(i);
    std::stable_sort(rest.begin(), rest.end(),
                     [&](size_t a, size_t b) { return world.quests[a].since > world.quests[b].since; });
    order.insert(order.end(), rest.begin(), rest.end());
    return order;
}

std::vector<QuestView> Game::currentObjectives() const {
    const ConditionContext context = world.conditionContext(content);
    std::vector<QuestView> views;
    for (size_t index : activeQuestOrder()) {
        const QuestState& state = world.quests[index];
        const QuestDef* def = nullptr;
        const QuestStage* stage = currentStage(content, state, &def);
        // stage and def need no null check here, because activeQuestOrder passes on only quests
        // that have both.
        const std::string objective = stage->currentObjective(context);
        // A stage with no objective text gives no view, so the first view may belong to a later
        // quest than the first active one.
        if (objective.empty()) continue;
        QuestView view;
        view.text = expandText(objective, &world, content);
        view.marker = stage->marker;
        view.main = def->main;
        view.steps = stage->targetChecklist(context);
        // The labels are expanded here so that otherObjectivesHere can compare them with target
        // labels expanded the same way.
        for (QuestCheckItem& step : view.steps) step.label = expandText(step.label, &world, content);
        view.quest = state.quest;
        views.push_back(std::move(view));
    }
    return views;
}

std::string Game::firstObjectiveText() const {
    const auto views = currentObjectives();
    return views.empty() ? std::string() : views.front().text;
}

std::vector<QuestCheckItem> Game::firstObjectiveSteps() const {
    const auto views = currentObjectives();
    return views.empty() ? std::vector<QuestCheckItem>{} : views.front().steps;
}

// An empty list can mean that the quest has no current objective or that its objective has no
// steps.
std::vector<QuestCheckItem> Game::objectiveSteps(const std::string& quest) const {
    for (const QuestView& view : currentObjectives())
        if (view.quest == quest) return view.steps;
    return {};
}

// Returns the text of the first objective after the leading one that has an open target on this
// map, or an empty string. stepsOut is added to, not cleared, and is left alone when nothing is
// found.
std::string Game::otherObjectivesHere(std::vector<std::string>* stepsOut) const {
    if (world.onWorldMap) return "";
    const auto views = currentObjectives();
    if (views.size() < 2) return "";
    const ConditionContext context = world.conditionContext(content);
    for (size_t v = 1; v < views.size(); ++v) {
        const QuestView& view = views[v];
        // Two quests can share the same wording; showing it again would only repeat the leading
        // line.
        if (view.text == views.front().text) continue;
        const auto state = std::find_if(world.quests.begin(), world.quests.end(),
                                        [&](const QuestState& s) { return s.quest == view.quest; });
        if (state == world.quests.end()) continue;
        const QuestStage* stage = currentStage(content, *state);
        if (!stage) continue;
        auto openHere = [&](const QuestTarget& t) {
            return t.map == world.map && holds(t.when, context) && !(t.done && t.done->evaluate(context)) &&
                   holds(t.markWhen, context);
        };
        if (std::none_of(stage->targets.begin(), stage->targets.end(), openHere)) continue;
        if (stepsOut) {
            for (const QuestCheckItem& step : view.steps) {
                // The cap of two counts what the caller already had in the list: with one entry on
                // arrival, at most one step is added.
                if (step.done || stepsOut->size() >= 2) continue;
                if (std::find(stepsOut->begin(), stepsOut->end(), step.label) != stepsOut->end()) continue;
                // A step already spelled out in the objective adds nothing: "the cellar" is
                // dropped under "Search the cellar".
                if (view.text.find(step.label) != std::string::npos) continue;
                // The step is traced back to its stage's targets by label, and one target on this
                // map with that label is enough.
                const bool onThisMap = std::any_of(stage->targets.begin(), stage->targets.end(), [&](const QuestTarget& t) {
                    return t.map == world.map && expandText(t.label, &world, content) == step.label;
                });
                if (onThisMap) stepsOut->push_back(step.label);
            }
        }
        return view.text;
    }
    return "";
}

std::vector<std::string> Game::unlockedAchievementIds() const {
    std::vector<std::string> ids;
    for (const auto& entry : achievements.unlocked) ids.push_back(entry.first);
    // Sorting keeps the result independent of the order in which the container yields its entries.
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::string Game::pendingTaskConfirm() const { return game::pendingTaskConfirm(content, world, popups.task); }

}  // namespace qm::game
