// The effective templates of the world's entities over one pass of its entity list (the aggro scan asks
// for every NPC on every tick), each answer the one `World::npcTemplateOf` gives: the base map is found
// once, and an entity of the list that stands for a placement of its own is answered from what is kept
// for its place in the list. A pass must not change the entity list or the content while it is used.
#pragma once
#include <optional>

#include "sim/world.h"

namespace qm {

class NpcTemplatePass {
public:
    NpcTemplatePass(const World& world, const ContentDB& content);
    const std::optional<NpcTemplate>& of(const Entity& entity) const;

private:
    const World& world_;
    const ContentDB& content_;
    std::optional<SimCaches::SlotPass> slots_;
};

}  // namespace qm
