// The sprite names a character is drawn with: its body for the look choices, what its armour wears over it,
// and the layers on top. The world scene and the creation page's turning figure both draw from these.
#pragma once
#include <string>
#include <vector>

#include "content/content_db.h"
#include "render/sprite_atlas.h"
#include "sim/world.h"

namespace qm::game {

// `base` with its armour's worn look ("base.plate") when the atlas draws one, else `base`.
std::string wornLookSprite(const ContentDB& content, const SpriteAtlas* atlas, const Entity& entity,
                           const std::string& base);
// False (outputs untouched) when the choices do not fit the configured look groups.
bool composeCharacterSprite(const ContentDB& content, const SpriteAtlas* atlas, const Entity& entity,
                            const std::vector<std::string>& choices, std::string& base,
                            std::vector<std::string>& layers);

}  // namespace qm::game
