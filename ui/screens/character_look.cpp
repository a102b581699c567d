/*
 * Builds the sprite names for one character from its look choices and equipment. The body name is
 * built first and given its armour's worn suffix, then the overlays are collected in order: look
 * groups, trinket, headgear. What covers the head decides which overlays are left out.
 */
#include "ui/screens/character_look.h"

namespace qm::game {

namespace {

const ItemArmor* armorOf(const ContentDB& content, const std::string& itemId) {
    if (itemId.empty()) return nullptr;
    const ItemDef* item = content.findItem(itemId);
    return item != nullptr && item->armor ? &*item->armor : nullptr;
}

}  // namespace

std::string wornLookSprite(const ContentDB& content, const SpriteAtlas* atlas, const Entity& entity,
                           const std::string& base) {
    // With no base name or no inventory there is nothing to dress, so the name comes back as
    // given.
    if (base.empty() || !entity.inventory) return base;
    const ItemArmor* armor = armorOf(content, entity.inventory->armor);
    if (armor == nullptr || armor->worn.empty()) return base;
    const std::string candidate = base + "." + armor->worn;
    // The ".east" frame stands for the whole worn set; without it, or without an atlas, the plain
    // body is kept.
    return atlas != nullptr && atlas->find(candidate + ".east") != nullptr ? candidate : base;
}

bool composeCharacterSprite(const ContentDB& content, const SpriteAtlas* atlas, const Entity& entity,
                            const std::vector<std::string>& choices, std::string& base,
                            std::vector<std::string>& layers) {
    const PlayerLook& look = content.config.playerLook;
    // This check comes before any write to the outputs, and it makes indexing choices by group
    // number valid below.
    if (look.groups.empty() || choices.size() != look.groups.size()) return false;
    std::string body = look.sprite;
    for (std::size_t i = 0; i < look.groups.size(); ++i)
        if (look.groups[i].body) body += "_" + choices[i];
    base = wornLookSprite(content, atlas, entity, body);

    const ItemArmor* armor = entity.inventory ? armorOf(content, entity.inventory->armor) : nullptr;
    const ItemArmor* headgear = entity.inventory ? armorOf(content, entity.inventory->head) : nullptr;
    const bool armourCovers = armor != nullptr && armor->coversHead;
    const bool headCovers = headgear != nullptr && headgear->coversHead;
    const std::string headLook = headgear != nullptr ? headgear->worn : std::string();
    const bool covered = armourCovers || headCovers;

    layers.clear();
    for (std::size_t i = 0; i < look.groups.size(); ++i) {
        const LookGroup& group = look.groups[i];
        const std::string& choice = choices[i];
        // At most four layers are kept, so a look that fills them leaves no room for trinket or
        // headgear.
        if (group.body || choice.empty() || choice == "none" || (group.underHead && covered) || layers.size() >= 4)
            continue;
        layers.push_back(look.sprite + "_" + choice);
    }
    // Armour that covers the head hides trinket and headgear alike; headgear that covers it hides
    // only the underHead groups.
    if (entity.inventory && !armourCovers)
        if (const ItemArmor* trinket = armorOf(content, entity.inventory->trinket);
            trinket != nullptr && !trinket->worn.empty() && layers.size() < 4)
            layers.push_back(look.sprite + "_" + trinket->worn);
    if (!armourCovers && !headLook.empty() && layers.size() < 4) layers.push_back(look.sprite + "_" + headLook);
    return true;
}

}  // namespace qm::game
