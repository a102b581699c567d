// The two doors of the session: creating a game from loaded content, and the one road by which anything on
// the player's side hands a command to the simulation.
#include "app/session/game.h"
#include "net/session.h"

namespace qm::game {

namespace {

const std::string* nameOfInteractTarget(const Game& game, const std::string& target) {
    // Held for the loops: a decorated map is composed afresh on every call, and its copy lives no longer.
    const ComposedMap composed = game.world.currentMap(game.content);
    const MapDoc* doc = composed.get();
    if (!doc) return nullptr;
    // A later match replaces an earlier one: objects first, then characters.
    const std::string* name = nullptr;
    for (const ObjectPlacement& placement : doc->objects)
        if (placement.id == target)
            if (const ObjectTemplate* t = game.content.findObject(placement.templateId)) name = &t->name;
    for (const NpcPlacement& placement : doc->npcs)
        if (placement.id == target)
            if (const NpcTemplate* t = game.content.findNpc(placement.templateId)) name = &t->name;
    return name;
}

void labelAction(Game& game, const Command& command) {
    if (const auto* c = std::get_if<cmd::Interact>(&command)) {
        game.pointer.actionLabel.clear();
        if (const std::string* name = nameOfInteractTarget(game, c->target)) game.pointer.actionLabel = *name;
    } else if (const auto* c = std::get_if<cmd::UseItem>(&command)) {
        if (const ItemDef* item = game.content.findItem(c->item)) game.pointer.actionLabel = item->name;
    } else if (const auto* c = std::get_if<cmd::DoTask>(&command)) {
        if (const ObjectTemplate* t = game.placedObjectTemplate(c->target)) game.pointer.actionLabel = t->name;
    }
}

}  // namespace

std::variant<Game, std::string> createGame(ContentDB&& content, const std::string& startMap, int32_t players,
                                           uint64_t seed, std::string assetsPath) {
    // Counts outside 1..4 are refused by the world; a negative one must not wrap into range.
    const uint32_t count = players < 0 ? 0u : static_cast<uint32_t>(players);
    NewGameResult made = World::newGame(content, startMap, count, seed);
    if (!made.world) return std::move(made.error);
    std::variant<Game, std::string> result(std::in_place_index<0>, std::move(content), std::move(*made.world),
                                           std::move(assetsPath));
    Game& game = std::get<0>(result);
    game.startMap = startMap;
    game.players = players;
    game.seed = seed;
    return result;
}

CommandCheck Game::submitCommand(const Command& command, uint8_t player) {
    if (coop.hostSession || coop.clientSession) {
        if (coop.clientSession && !coop.clientSession->welcomed)
            return CommandCheck{false, "not connected to the host yet"};
        CommandCheck check = world.validate(content, command, player);
        if (!check.ok) return check;
        // Nothing is applied here: the world changes when the step comes back, and the host records what
        // its step accepts.
        if (coop.hostSession)
            coop.hostSession->pending.push_back({player, command});
        else
            coop.clientSession->client->send(net::commandMessage(command));
        return check;
    }

    CommandCheck check{true, ""};
    const uint64_t tickBefore = world.tick;
    const bool local = player == coop.localPlayer;
    if (local) labelAction(*this, command);
    std::vector<SimEvent> events = world.submit(content, command, player, &check);
    presentEvents(events);
    // An interact's effect comes later, when the character has walked there, so its label stays.
    if (local && !std::holds_alternative<cmd::Interact>(command)) pointer.actionLabel.clear();
    if (check.ok && recording) commandLog.record(tickBefore, player, command);
    return check;
}

}  // namespace qm::game
