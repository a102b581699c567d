// Sprite atlases: finding a sprite by id, reading an atlas document, the page textures, and the canvas
// drawing a sprite.
#include "render/sprite_atlas.h"
#include "render/sprite_atlas_fields.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "content/content_source.h"
#include "content/field_passes.h"
#include "content/json_text.h"
#include "render/canvas.h"
#include "render/canvas_internal.h"
#include "render/color.h"
#include "render/font.h"

namespace qm {

// Loads sprite atlases, looks sprites up and draws them. Loading sorts the sprites and lines up
// the page textures, which lookup and drawing then rely on. Both ways of drawing first work out
// the target rectangle from anchor and detail, then add the call to the held frame's key while the
// canvas is comparing, and stop there with a stored copy if it is deferring. Otherwise the call is
// recorded if a recorder is attached and goes on towards the renderer.
const Sprite* SpriteAtlas::find(std::string_view id) const {
    const auto it = std::lower_bound(sprites.begin(), sprites.end(), id,
                                     [](const Sprite& s, std::string_view key) { return s.id < key; });
    // lower_bound yields the first id not below the key, which may be another one: looking for "b"
    // among "a" and "c" lands on "c". The pointer aims into the vector and holds only while
    // sprites is unchanged.
    return it != sprites.end() && it->id == id ? &*it : nullptr;
}

void readSpriteAtlas(const Json& value, SpriteAtlas& atlas, const ReadContext& context, const std::string& path) {
    readRecord(value, atlas, context, path);
}

// Works in stages and returns a message at the first failure. Textures made before that stay with
// the canvas.
std::variant<SpriteAtlas, std::string> loadSpriteAtlas(Canvas& canvas, const IContentSource& source,
                                                       const std::string& folder, const std::string& id) {
    const std::string path = folder + "/" + id + ".json";
    const std::optional<std::string> text = source.read(path);
    if (!text) return "sprite atlas not found: " + path;
    SpriteAtlas atlas;
    Diagnostics diagnostics;
    const std::optional<Json> json = parseJsonWithDiagnostics(*text, diagnostics, path);
    if (json) readSpriteAtlas(*json, atlas, ReadContext{&diagnostics, &path}, "");
    if (!json || diagnostics.errorCount() > 0) return "bad sprite atlas: " + path;
    // find's binary search needs this order, by the same byte comparison.
    std::sort(atlas.sprites.begin(), atlas.sprites.end(), [](const Sprite& a, const Sprite& b) { return a.id < b.id; });

    const std::string imagePath = folder + "/" + atlas.image;
    const std::optional<std::string> image = source.read(imagePath);
    if (!image) return "sprite atlas image not found: " + imagePath;
    atlas.texture = textureFromImage(canvas.renderer, *image);
    if (atlas.texture == nullptr) return "can't decode " + imagePath;
    // Handed to the canvas at once, so a page that fails later leaves no texture without an owner.
    canvas.ownedTextures.push_back(atlas.texture);
    // The main image takes index 0, so page n lands at index n.
    atlas.pageTextures.push_back(atlas.texture);
    for (const std::string& page : atlas.pages) {
        const std::string pagePath = folder + "/" + page;
        const std::optional<std::string> bytes = source.read(pagePath);
        // An unreadable file and an undecodable image both end as null and share one error.
        SDL_Texture* t = bytes ? textureFromImage(canvas.renderer, *bytes) : nullptr;
        if (t == nullptr) return "can't load atlas page " + pagePath;
        canvas.ownedTextures.push_back(t);
        atlas.pageTextures.push_back(t);
    }
    return atlas;
}

namespace {

SDL_Texture* pageTexture(const SpriteAtlas& atlas, const Sprite& sprite) {
    // With two further pages the list holds three textures: page 2 uses the last, while page 3 or
    // -1 falls back to the main image.
    if (sprite.page > 0 && static_cast<std::size_t>(sprite.page) < atlas.pageTextures.size())
        return atlas.pageTextures[static_cast<std::size_t>(sprite.page)];
    return atlas.texture;
}

// A sprite's part of a held frame's key: the texture and part of it drawn from, and where it goes.
void keySprite(std::string& key, char kind, const SpriteAtlas& atlas, const Sprite& sprite, float x, float y) {
    // Whatever decides the sprite's pixels goes into the key, with the kind separating plain from
    // scaled drawing. Atlas and texture count by address, not by content.
    canvas_detail::keyBytes(key, kind, &atlas, pageTexture(atlas, sprite), sprite.x, sprite.y, sprite.w, sprite.h,
                            sprite.anchorX, sprite.anchorY, sprite.detail, x, y);
}

// A held copy of the sprite: its part of the image, not its name, which only a recorder reads (and no frame
// is held while one is attached).
HeldCall& holdSprite(std::vector<HeldCall>& calls, HeldCall::Kind kind, const SpriteAtlas& atlas, const Sprite& sprite,
                     float x, float y, Color tint) {
    // The reference lasts only until the next call is appended, so callers fill in alpha or scale
    // straight away.
    HeldCall& call = calls.emplace_back();
    call.kind = kind;
    // Only the address is kept, so the atlas must outlive the held call.
    call.source = &atlas;
    call.x = x, call.y = y, call.color = tint;
    const int32_t parts[8] = {sprite.x, sprite.y, sprite.w, sprite.h, sprite.anchorX, sprite.anchorY, sprite.page,
                              sprite.detail};
    std::copy(parts, parts + 8, call.sprite);
    return call;
}

}  // namespace

void Canvas::drawSprite(const SpriteAtlas& atlas, const Sprite& sprite, float x, float y, uint8_t alpha, Color tint) {
    // Image pixels per logical pixel: at detail 2 a sprite 64 wide covers 32, and an anchor of 32
    // shifts it left by 16.
    const float d = static_cast<float>(std::max(1, sprite.detail));
    const SDL_FRect dst{std::floor(x) - static_cast<float>(sprite.anchorX) / d,
                        std::floor(y) - static_cast<float>(sprite.anchorY) / d, static_cast<float>(sprite.w) / d,
                        static_cast<float>(sprite.h) / d};
    if (comparing()) {
        keySprite(rest->key, 'S', atlas, sprite, x, y);
        canvas_detail::keyBytes(rest->key, alpha, tint);
        const float to[4] = {dst.x, dst.y, dst.w, dst.h};
        keyCopy(to, sprite.w, sprite.h);
        if (deferring()) {
            HeldCall& call = holdSprite(rest->calls, HeldCall::Kind::Sprite, atlas, sprite, x, y, tint);
            call.alpha = alpha;
            return;
        }
    }
    SDL_Texture* texture = pageTexture(atlas, sprite);
    // Recording comes before hold, which may return early, so a batched sprite is still recorded.
    if (recorder != nullptr) {
        record(DrawKind::Sprite, {dst.x, dst.y, dst.w, dst.h},
               withAlpha(tint, alpha));
        recorder->records.back().sprite = sprite.id;
        recorder->records.back().page = texture == atlas.texture ? 0 : sprite.page;
    }
    const int src[4] = {sprite.x, sprite.y, sprite.w, sprite.h};
    const float to[4] = {dst.x, dst.y, dst.w, dst.h};
    if (texture != nullptr && renderer != nullptr && hold(DrawKind::Sprite, texture, src, to, alpha, tint, nullptr))
        return;
    // Whatever is still waiting has to be dealt with before this sprite is drawn, to keep the
    // painting order.
    if (gathersShapes())
        flushBeforeShape(true);
    else
        flushBeforeCopy(to);
    if (texture == nullptr || renderer == nullptr) return;
    blitSprite(texture, src, to, alpha, tint);
}

void Canvas::drawSpriteScaled(const SpriteAtlas& atlas, const Sprite& sprite, float x, float y, int32_t scale,
                              Color tint) {
    // A scale of 3 at detail 2 gives 1.5, so 20 image pixels cover 30. A scale below 1 counts as
    // 1.
    const float f = static_cast<float>(std::max(1, scale)) / static_cast<float>(std::max(1, sprite.detail));
    const SDL_FRect dst{std::floor(x) - static_cast<float>(sprite.anchorX) * f,
                        std::floor(y) - static_cast<float>(sprite.anchorY) * f, static_cast<float>(sprite.w) * f,
                        static_cast<float>(sprite.h) * f};
    if (comparing()) {
        keySprite(rest->key, 'T', atlas, sprite, x, y);
        canvas_detail::keyBytes(rest->key, scale, tint);
        const float to[4] = {dst.x, dst.y, dst.w, dst.h};
        keyCopy(to, sprite.w, sprite.h);
        if (deferring()) {
            HeldCall& call = holdSprite(rest->calls, HeldCall::Kind::SpriteScaled, atlas, sprite, x, y, tint);
            call.scale = scale;
            return;
        }
    }
    // This path calls SDL directly, so waiting work must go out first or it would land on top of
    // the sprite.
    flush();
    SDL_Texture* texture = pageTexture(atlas, sprite);
    if (recorder != nullptr) {
        record(DrawKind::Sprite, {dst.x, dst.y, dst.w, dst.h}, tint);
        recorder->records.back().sprite = sprite.id;
        recorder->records.back().page = texture == atlas.texture ? 0 : sprite.page;
    }
    if (texture == nullptr || renderer == nullptr) return;
    const SDL_Rect src{sprite.x, sprite.y, sprite.w, sprite.h};
    SDL_SetTextureColorMod(texture, tint.r(), tint.g(), tint.b());
    SDL_RenderCopyF(renderer, texture, &src, &dst);
    // The colour modulation belongs to the texture, which other sprites share; left in place it
    // would tint them too.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
}

}  // namespace qm
