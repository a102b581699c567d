// The world's part of the conversation's picture: the line, the replies in display order with their tags and
// notes, and the typewriter rule. Read only: it looks at the world and the content and changes neither.
#include "ui/panels/dialogue_view.h"

#include <algorithm>

#include "content/content_db.h"
#include "render/widgets.h"
#include "sim/variables.h"
#include "sim/world.h"

namespace qm::game {

namespace {

// The two escaped bytes are one UTF-8 character, the middle dot, so a note reads as set apart from
// the reply it follows.
constexpr const char* kNoteSeparator = " \xC2\xB7 ";

// Prices one byte, not one character: both bytes of an accented letter fall to the default, so the
// letter costs two points.
int32_t byteCost(char c) {
    switch (c) {
    case '.':
    case '!':
    case '?':
        return 6;
    case ',':
    case ';':
    case ':':
        return 3;
    default:
        return 1;
    }
}

// Effects are compared with a default-made value, so any effect set on the choice rules it out.
// Needs are not looked at: a plain exit can still be blocked.
bool isPlainExit(const DialogueChoice& c) {
    return c.next.empty() && !c.check && c.chance == 0 && c.minigame.empty() && c.effects == Effects{};
}

// A check's skill wins over its attribute. An id the content does not define is shown as it
// stands.
std::string statName(const ContentDB& content, const DialogueCheck& check) {
    if (!check.skill.empty()) {
        const StatDef* s = findStatDef(content.stats.skills, check.skill);
        return s != nullptr ? s->name : check.skill;
    }
    const StatDef* s = findStatDef(content.stats.attributes, check.attribute);
    return s != nullptr ? s->name : check.attribute;
}

// What a reply whose needs fail says it is missing.
std::string needsNote(const World& world, const ContentDB& content, const DialogueChoice& c) {
    // A text written for the choice beats every note worked out below.
    if (!c.needsText.empty()) return c.needsText;
    const Condition* needs = c.needs ? &*c.needs : nullptr;
    if (needs != nullptr && needs->stat && *needs->stat == ConditionStat::Water) {
        // Reads the conversation without testing it, so a talk must be running; buildReplyList has
        // made sure of that. Without a player, entity or inventory the note falls through to the
        // later cases.
        const Player* p = world.findPlayer(world.conversation->player);
        const Entity* e = p != nullptr ? world.findEntity(p->entity) : nullptr;
        if (e != nullptr && e->inventory) return "you have " + std::to_string(e->inventory->water);
    }
    // With the variable at 2 and a lower bound of 5 this gives "2 of 5".
    if (needs != nullptr && !needs->var.empty() && needs->gte)
        return std::to_string(variableValue(&world, content, needs->var)) + " of " + std::to_string(*needs->gte);
    return "not yet";
}

}  // namespace

std::size_t revealedLength(std::string_view text, uint64_t elapsedMs, int32_t speed) {
    if (speed < 1) return text.size();
    if (text.empty()) return 0;
    // At speed 55, 100 ms buy 5.5 points. "Hi, you" spends 1 + 1 + 3 on "Hi," and the 0.5 left
    // cannot pay for the blank, so 3 bytes show.
    double budget = static_cast<double>(speed) * static_cast<double>(elapsedMs) / 1000.0;
    std::size_t shown = 0;
    for (char c : text) {
        const int32_t cost = byteCost(c);
        // Stops at the first byte it cannot pay for, so the result is always a leading part of the
        // line and a costly mark waits before it appears.
        if (static_cast<double>(cost) > budget) break;
        budget -= cost;
        ++shown;
    }
    return shown;
}

std::optional<NpcTemplate> talkPartnerTemplate(const World& world, const ContentDB& content) {
    if (!world.conversation) return std::nullopt;
    const Entity* npc = world.findEntity(world.conversation->npc);
    if (npc == nullptr) return std::nullopt;
    return world.npcTemplateOf(content, *npc);
}

// Searches from the end because a stat's name may hold blanks: "[Small Arms 40]" becomes "[Small
// Arms]". The cut takes the closing bracket along, so it is put back.
std::string tagWithoutNumber(const std::string& tag) {
    const std::size_t space = tag.rfind(' ');
    if (space == std::string::npos) return tag;
    return tag.substr(0, space) + "]";
}

std::optional<DialogueView> buildReplyList(const World& world, const ContentDB& content, const NpcTemplate* partner) {
    if (!world.conversation) return std::nullopt;
    const Conversation& talk = *world.conversation;
    const DialogueDoc* dialogue = content.findDialogue(talk.dialogue);
    const DialogueNode* node = dialogue != nullptr ? dialogue->findNode(talk.node) : nullptr;
    if (node == nullptr) return std::nullopt;

    DialogueView view;
    const DialogueLine line = world.conversationLine(content);
    view.text = line.text;
    view.expression = line.expression;
    view.narration = node->narration;
    if (partner != nullptr) {
        view.name = partner->name;
        view.placeholderColour = paletteColor(content, partner->color);
        view.portrait = partner->portrait;
    }
    for (const int32_t i : world.availableChoices(content)) {
        // Skipped before anything is stored, so `choiceIndex` and `replies` keep the same length
        // and order. With choices 0 and 2 on offer, row 1 stands for choice 2.
        if (i < 0 || static_cast<std::size_t>(i) >= node->choices.size()) continue;
        view.choiceIndex.push_back(i);
        const DialogueChoice& c = node->choices[static_cast<std::size_t>(i)];
        ReplyRow row;
        row.text = c.text;
        // Keyed by the choice's index on the node, not by its row, since rows shift when choices
        // are hidden.
        const std::string taken = node->id + "#" + std::to_string(i);
        row.chosen = std::find(talk.chosen.begin(), talk.chosen.end(), taken) != talk.chosen.end();
        row.plainExit = isPlainExit(c);
        if (c.check) {
            row.kind = ReplyKind::Check;
            row.tag = "[" + statName(content, *c.check) + " " + std::to_string(c.check->value) + "]";
            // A bracketed lead in the written text would double the tag, so "[Speech] Let us in."
            // keeps only "Let us in."; without a closing bracket the text stays whole.
            if (!row.text.empty() && row.text.front() == '[') {
                const std::size_t close = row.text.find(']');
                if (close != std::string::npos) {
                    std::size_t start = close + 1;
                    while (start < row.text.size() && row.text[start] == ' ') ++start;
                    row.text = row.text.substr(start);
                }
            }
        } else if (c.showWhen) {
            row.kind = ReplyKind::Conditional;
        }
        // Failed needs come before a spent try, so a row carries at most one note.
        if (world.choiceNeedsMet(content, c)) {
            if (const std::optional<int32_t> tried = world.blockedRetry(content, i)) {
                row.blocked = true;
                row.text += std::string(kNoteSeparator) + "tried (you had " + std::to_string(*tried) + ")";
            }
        } else {
            row.blocked = true;
            row.text += kNoteSeparator + needsNote(world, content, c);
        }
        view.replies.push_back(std::move(row));
    }
    // A talk must offer a way on: with no row left, one open reply stands in and reports choice 0.
    if (view.replies.empty()) {
        ReplyRow leave;
        leave.text = "Leave.";
        view.replies.push_back(std::move(leave));
        view.choiceIndex = {0};
    }
    return view;
}

}  // namespace qm::game
