// A small conversation for the talk tests, added to the home test data: Mara of the Guild stands in the yard
// with one dialogue.
//   start  "Hi. Yes"          0 "[Grit 3]  Push." (check, to mid)   1 "Ask about the well." (shown when)
//                             2 "Pay." (needs 100 water)            3 "Bye." (a plain exit)
//   mid    "The wind turns."  (narration)  0 "[Grit 3]  Go on." back to start
//   hidden "Nothing to say."  0 hidden by its show-when
#pragma once
#include "content/content_db.h"

namespace qm::test {

inline void addTalkContent(ContentDB& content) {
    StatDef grit;
    grit.id = "grit";
    grit.name = "Grit";
    content.stats.skills.push_back(grit);
    FactionDef guild;
    guild.id = "guild";
    guild.name = "The Guild";
    content.factions["guild"] = guild;
    NpcTemplate mara;
    mara.id = "mara";
    mara.name = "Mara";
    mara.color = "plain.red";
    mara.faction = "guild";
    content.npcs["mara"] = mara;
    NpcPlacement placed;
    placed.id = "mara_1";
    placed.templateId = "mara";
    placed.pos = {4, 1};
    content.maps.at("yard").npcs.push_back(placed);

    DialogueDoc chat;
    chat.id = "chat";
    chat.start = "start";
    DialogueNode start;
    start.id = "start";
    start.text = "Hi. Yes";
    DialogueChoice push;
    push.text = "[Grit 3]  Push.";
    push.check = DialogueCheck{"grit", "", 3};
    push.next = "mid";
    DialogueChoice ask;
    ask.text = "Ask about the well.";
    ask.showWhen = Condition{};
    ask.next = "start";
    DialogueChoice pay;
    pay.text = "Pay.";
    pay.next = "start";
    Condition water;
    water.stat = ConditionStat::Water;
    water.gte = 100;
    pay.needs = water;
    DialogueChoice bye;
    bye.text = "Bye.";
    start.choices = {push, ask, pay, bye};
    DialogueNode mid;
    mid.id = "mid";
    mid.text = "The wind turns.";
    mid.narration = true;
    DialogueChoice goOn;
    goOn.text = "[Grit 3]  Go on.";
    goOn.next = "start";
    mid.choices = {goOn};
    DialogueNode hidden;
    hidden.id = "hidden";
    hidden.text = "Nothing to say.";
    DialogueChoice never;
    never.text = "Never.";
    Condition unset;
    unset.var = "never_set";
    unset.gte = 1;
    never.showWhen = unset;
    hidden.choices = {never};
    chat.nodes = {start, mid, hidden};
    content.dialogues["chat"] = chat;
}

}  // namespace qm::test
