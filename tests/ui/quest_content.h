// Quests and a style built in code for the tests of the journal, the markers and the HUD, with or without
// a session: conditions on a quest's stage, targets, a two-stage quest, and a style whose every colour is
// told apart.
#pragma once
#include <string>
#include <vector>

#include "content/schema/condition.h"
#include "content/schema/quest.h"
#include "render/widgets.h"

namespace qm::test {

inline Condition questAt(const std::string& quest, const std::string& stage) {
    Condition c;
    c.quest = quest;
    c.stage = stage;
    return c;
}

inline QuestTarget target(const std::string& map, const std::string& instance, const std::string& label,
                          TilePos tile = {}) {
    QuestTarget t;
    t.map = map;
    t.instance = instance;
    t.label = label;
    t.tile = tile;
    return t;
}

// A quest whose stage "s" has the objective and targets given, and a final stage "end".
inline QuestDef makeQuest(const std::string& id, const std::string& objective, std::vector<QuestTarget> targets = {},
                          bool main = false, bool spine = false) {
    QuestDef def;
    def.id = id;
    def.title = "Title of " + id;
    def.main = main;
    def.spine = spine;
    QuestStage stage;
    stage.id = "s";
    stage.objective = objective;
    stage.targets = std::move(targets);
    QuestStage end;
    end.id = "end";
    end.final = true;
    end.outcome = "It ended.";
    def.stages = {stage, end};
    return def;
}

inline game::UiStyle distinctStyle(const Font* font) {
    game::UiStyle s;
    s.font = font;
    auto c = [](uint32_t v) { return Color{0xFF000000u | v}; };
    s.text = c(0x000001);
    s.textDim = c(0x000002);
    s.background = c(0x000003);
    s.frame = c(0x000004);
    s.frameDark = c(0x000005);
    s.checkTag = c(0x000006);
    s.worldTag = c(0x000007);
    s.highlight = c(0x000008);
    return s;
}

}  // namespace qm::test
