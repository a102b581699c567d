// The field tables of the records in sprite_atlas.h: the rows the read, write and validation passes walk.
// Only the files that compile those passes (or look at a table) include this; naming a record needs
// only sprite_atlas.h.
#pragma once

#include "render/sprite_atlas.h"

namespace qm {

inline constexpr auto kSpriteFields = fields<Sprite>(
    id("id", "ID", &Sprite::id),
    field("x", "X", &Sprite::x),
    field("y", "Y", &Sprite::y),
    field("w", "W", &Sprite::w),
    field("h", "H", &Sprite::h),
    field("anchorX", "Anchor X", &Sprite::anchorX),
    field("anchorY", "Anchor Y", &Sprite::anchorY),
    field("page", "Page", &Sprite::page, rules().omitDefault()),
    field("detail", "Detail", &Sprite::detail, rules().range(1, 4).omitDefault()));
constexpr const auto& fieldTable(const Sprite*) { return kSpriteFields; }

inline constexpr auto kSpriteAtlasFields = fields<SpriteAtlas>(
    field("schemaVersion", "Schema version", &SpriteAtlas::schemaVersion),
    field("image", "Image", &SpriteAtlas::image),
    field("width", "Width", &SpriteAtlas::width),
    field("height", "Height", &SpriteAtlas::height),
    field("sprites", "Sprites", &SpriteAtlas::sprites),
    field("pages", "More pages", &SpriteAtlas::pages, rules().omitDefault()));
constexpr const auto& fieldTable(const SpriteAtlas*) { return kSpriteAtlasFields; }

}  // namespace qm
