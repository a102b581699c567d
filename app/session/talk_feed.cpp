// The conversation history and the co-op talk feed. The world keeps no record of what was said, so two
// followers, run once per tick after the tick's events, notice a conversation's progress by a text key of
// its state (dialogue, node, number of replies chosen) and write down what changed: the history keeps every
// line this machine has seen, the feed puts another player's conversation in bubbles and a short transcript.
#include <algorithm>
#include <charconv>

#include "app/session/game.h"

namespace qm::game {

namespace {

constexpr std::size_t kHistoryLines = 400;
constexpr std::size_t kWatchLines = 12;

std::string conversationKey(const Conversation& c) {
    return c.dialogue + ":" + c.node + "#" + std::to_string(c.chosen.size());
}

bool continues(const std::string& previousKey, const Conversation& c) {
    const std::string prefix = c.dialogue + ":";
    return previousKey.compare(0, prefix.size(), prefix) == 0;
}

// The reply the conversation's last chosen entry names, when the dialogue has it.
const DialogueChoice* lastChosenReply(const ContentDB& content, const Conversation& c) {
    if (c.chosen.empty()) return nullptr;
    const std::string& entry = c.chosen.back();
    const std::size_t hash = entry.rfind('#');
    if (hash == std::string::npos) return nullptr;
    const DialogueDoc* dialogue = content.findDialogue(c.dialogue);
    const DialogueNode* node = dialogue != nullptr ? dialogue->findNode(entry.substr(0, hash)) : nullptr;
    if (node == nullptr) return nullptr;
    int64_t index = -1;
    const char* first = entry.data() + hash + 1;
    const char* last = entry.data() + entry.size();
    const auto [end, error] = std::from_chars(first, last, index);
    if (error != std::errc() || end != last || first == last) return nullptr;
    if (index < 0 || index >= static_cast<int64_t>(node->choices.size())) return nullptr;
    return &node->choices[static_cast<std::size_t>(index)];
}

const NpcTemplate* partnerOf(const Game& game, const Conversation& c) {
    const Entity* npc = c.npc != 0 ? game.world.findEntity(c.npc) : nullptr;
    if (npc == nullptr) return nullptr;
    const std::optional<NpcTemplate>& t = game.world.npcTemplateOf(game.content, *npc);
    return t ? &*t : nullptr;
}

const DialogueNode* currentNode(const ContentDB& content, const Conversation& c) {
    const DialogueDoc* dialogue = content.findDialogue(c.dialogue);
    return dialogue != nullptr ? dialogue->findNode(c.node) : nullptr;
}

// A bubble shows at least four seconds, longer lines a little longer: max(4, bytes/14 + 2) seconds.
uint64_t bubbleTicks(const std::string& text, uint64_t rate) {
    const uint64_t q = text.size() / 14;
    return rate * (q < 3 ? 4 : q + 2);
}

}  // namespace

bool Game::localPlayerTalking() const { return world.conversation && world.conversation->player == coop.localPlayer; }

void Game::addWatchLine(std::string speaker, const std::string& line) {
    talkFeed.watchTranscript.push_back({std::move(speaker), line});
    if (talkFeed.watchTranscript.size() > kWatchLines) talkFeed.watchTranscript.erase(talkFeed.watchTranscript.begin());
}

void Game::recordTalkHistory() {
    if (!world.conversation || capture.cleanCapture) {
        talkFeed.historyKey.clear();
        return;
    }
    const Conversation& c = *world.conversation;
    const std::string key = conversationKey(c);
    if (key == talkFeed.historyKey) return;
    const bool going = continues(talkFeed.historyKey, c);
    talkFeed.historyKey = key;
    const NpcTemplate* partner = partnerOf(*this, c);
    const std::string replier = c.player == coop.localPlayer ? std::string("You") : "P" + std::to_string(c.player + 1);
    if (!going) {
        talkFeed.talkHistory.push_back({"", partner != nullptr ? partner->name : std::string("Somebody"), true, false});
    } else if (const DialogueChoice* reply = lastChosenReply(content, c)) {
        talkFeed.talkHistory.push_back({replier, stripLeadingTag(reply->text), false, true});
    }
    const DialogueLine line = world.conversationLine(content);
    if (!line.text.empty()) {
        const DialogueNode* node = currentNode(content, c);
        const bool narration = node != nullptr && node->narration;
        talkFeed.talkHistory.push_back(
            {narration || partner == nullptr ? std::string() : partner->name, line.text, false, false});
    }
    if (talkFeed.talkHistory.size() > kHistoryLines)
        talkFeed.talkHistory.erase(talkFeed.talkHistory.begin(),
                                   talkFeed.talkHistory.end() - static_cast<std::ptrdiff_t>(kHistoryLines));
}

void Game::followOthersTalk() {
    if (!world.conversation || world.conversation->player == coop.localPlayer || capture.cleanCapture) {
        talkFeed.watchKey.clear();
        return;
    }
    const Conversation& c = *world.conversation;
    const std::string key = conversationKey(c);
    if (key == talkFeed.watchKey) return;
    const bool going = continues(talkFeed.watchKey, c);
    talkFeed.watchKey = key;
    if (!going) {
        talkFeed.watchTranscript.clear();
        talkFeed.replyVotes.clear();
    }
    const uint64_t rate = static_cast<uint64_t>(std::max(1, content.config.simHz));
    uint64_t start = world.tick;
    if (content.findDialogue(c.dialogue) == nullptr) return;
    const Player* talker = world.findPlayer(c.player);
    const DialogueChoice* reply = going ? lastChosenReply(content, c) : nullptr;
    if (reply != nullptr && talker != nullptr) {
        const std::string said = stripLeadingTag(reply->text);
        if (!said.empty()) {
            presentation.speechBubbles[talker->entity] = SpeechBubble{said, start, bubbleTicks(said, rate)};
            addWatchLine("P" + std::to_string(c.player + 1), said);
            start += rate + rate / 2;  // the answer shows a second and a half after the reply
        }
    }
    const DialogueNode* node = currentNode(content, c);
    if (node == nullptr || node->narration || c.npc == 0) return;
    const DialogueLine line = world.conversationLine(content);
    if (line.text.empty()) return;
    presentation.speechBubbles[c.npc] = SpeechBubble{line.text, start, bubbleTicks(line.text, rate)};
    if (const NpcTemplate* partner = partnerOf(*this, c)) addWatchLine(partner->name, line.text);
}

}  // namespace qm::game
