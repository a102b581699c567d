/*
 * Reads and writes the world's named integers and puts them into narrative text. The world keeps a
 * list sorted by id that holds only values that were set; reading searches it first and then turns
 * to the declaration in the content. Writing goes through the declaration, which decides whether
 * the id exists and which values it may take. Text expansion fills in the player's name first and
 * then resolves the remaining braces through the same read path.
 */
#include "sim/variables.h"

#include <algorithm>
#include <set>

#include "content/content_db.h"
#include "sim/world.h"

namespace qm {

namespace {

// Needs vars sorted by id. The result is only the place where the id belongs: it may be the end or
// another variable, so callers compare the id before using it.
auto lowerBoundVar(const std::vector<VarValue>& vars, const std::string& id) {
    return std::lower_bound(vars.begin(), vars.end(), id,
                            [](const VarValue& v, const std::string& wanted) { return v.id < wanted; });
}

}  // namespace


int32_t variableValue(const World* world, const ContentDB& content, const std::string& id) {
    if (world) {
        auto it = lowerBoundVar(world->vars, id);
        if (it != world->vars.end() && it->id == id) return it->value;
    }
    const VariableDef* def = findVariableDef(content.worldState, id);
    return def ? def->defaultValue : 0;
}

// An undeclared id returns false and stores nothing. Otherwise the value is fitted to its type,
// then to the minimum and last to the maximum, and the call succeeds even if the value was changed
// on the way.
bool World::setVariable(const ContentDB& content, const std::string& id, int32_t value) {
    const VariableDef* def = findVariableDef(content.worldState, id);
    if (!def) return false;
    switch (def->type) {
        case VarType::Enum: {
            const auto n = static_cast<int64_t>(def->values.size());
            // An enum is stored as an index into its values. With three values, 7 becomes 2 and -1
            // becomes 0; with an empty list the result is 0.
            value = value < 0 ? 0 : static_cast<int32_t>(std::min<int64_t>(value, std::max<int64_t>(n - 1, 0)));
            break;
        }
        case VarType::Bool: value = value != 0 ? 1 : 0; break;
        case VarType::Int: break;
    }
    if (def->min) value = std::max(value, *def->min);
    if (def->max) value = std::min(value, *def->max);
    auto it = lowerBoundVar(vars, id);
    // The search yields a const iterator, hence the write by index. A new entry goes in at the
    // found place, which keeps the list sorted for the next search.
    if (it != vars.end() && it->id == id) vars[static_cast<std::size_t>(it - vars.begin())].value = value;
    else vars.insert(it, {id, value});
    return true;
}

// An unknown player number falls back to the first player. A missing character, sheet or name ends
// in the configured fallback name.
std::string World::playerName(const ContentDB& content, uint8_t player) const {
    const Player* slot = findPlayer(player);
    if (!slot && !players.empty()) slot = &players.front();
    if (slot)
        if (const Entity* e = findEntity(slot->entity))
            if (e->sheet && !e->sheet->name.empty()) return e->sheet->name;
    return content.config.playerLook.fallbackName;
}

std::string substitutePlayerName(std::string text, const std::string& name) {
    static constexpr std::string_view kToken = "{player}";
    std::size_t at = 0;
    while ((at = text.find(kToken, at)) != std::string::npos) {
        text.replace(at, kToken.size(), name);
        at += name.size();
    }
    return text;
}

std::string expandText(std::string_view input, const World* world, const ContentDB& content) {
    std::string named;
    if (world && input.find("{player}") != std::string_view::npos) {
        // The named string must outlive the loop below, because input becomes a view into it.
        named = substitutePlayerName(std::string(input), world->playerName(content, 0));
        input = named;
    }
    std::string out;
    out.reserve(input.size());
    std::size_t q = 0;
    while (true) {
        const std::size_t open = input.find('{', q);
        if (open == std::string_view::npos) break;
        const std::size_t close = input.find('}', open + 1);
        if (close == std::string_view::npos) break;
        // In "Have {water}!" the braces stand at 5 and 11, so the name is the 5 characters from 6
        // and reading goes on at 12.
        const std::string name(input.substr(open + 1, close - open - 1));
        out.append(input.substr(q, open - q));
        // Declared variables come first, so one declared as "water" hides the built-in
        // placeholder.
        if (findVariableDef(content.worldState, name)) {
            out += std::to_string(variableValue(world, content, name));
        } else if (name == "water" && world) {
            int32_t water = 0;
            if (const Player* p = world->findPlayer(0))
                if (const Entity* e = world->findEntity(p->entity))
                    if (e->inventory) water = e->inventory->water;
            out += std::to_string(water);
        } else {
            out.append(input.substr(open, close - open + 1));
        }
        q = close + 1;
    }
    out.append(input.substr(q));
    return out;
}

}  // namespace qm
