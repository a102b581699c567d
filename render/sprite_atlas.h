// Sprite atlases: named rectangles in one or more page images. Sprites are sorted by id at loading and found
// by binary search (byte order), many times a frame. Atlas documents are read, never validated or written:
// a type error anywhere refuses the document, unknown keys only warn (and the warnings are dropped).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "content/fields.h"

struct SDL_Texture;

namespace qm {

class Canvas;
class IContentSource;

struct Sprite {
    std::string id;
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;
    int32_t anchorX = 0;  // in the sprite's own image pixels
    int32_t anchorY = 0;
    int32_t page = 0;    // 0 the main image, n the n-th of `pages`; anything else draws from the main image
    int32_t detail = 1;  // image pixels per logical pixel; below 2 counts as 1
};

struct SpriteAtlas {
    int32_t schemaVersion = 1;
    std::string image;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<Sprite> sprites;  // sorted by id after loading
    std::vector<std::string> pages;
    SDL_Texture* texture = nullptr;            // owned by the canvas
    std::vector<SDL_Texture*> pageTextures;  // [0] the main image, then one per page; owned by the canvas

    // Exact match, or null.
    const Sprite* find(std::string_view id) const;
};

void readSpriteAtlas(const Json& value, SpriteAtlas& atlas, const ReadContext& context, const std::string& path);

// "<folder>/<id>.json" with its main image and pages; the textures join the canvas's owned textures.
// Errors: "sprite atlas not found: ", "bad sprite atlas: ", "sprite atlas image not found: ", "can't decode ",
// "can't load atlas page ", each with the path.
std::variant<SpriteAtlas, std::string> loadSpriteAtlas(Canvas& canvas, const IContentSource& source,
                                                       const std::string& folder, const std::string& id);

}  // namespace qm
