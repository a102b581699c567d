/*
 * Reads and edits a map's tile grid through one-character keys. A lookup goes from a cell to its
 * character and then through `tileKeys` to a tile; a write goes the other way and adds a key when
 * the tile has none. Both work on the same `layers` and `tileKeys`, and neither assumes that the
 * stored rows match width and height. Loading is left to the generic record reader.
 */
#include "content/map_doc.h"
#include "content/map_doc_fields.h"

#include <utility>

#include "content/field_passes.h"

namespace qm {

namespace {
// The candidates tried, in order, once a tile's own first letter and its capital are taken.
constexpr std::string_view kKeyCandidates =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789#~=+*%&@$!?^-_<>|/:;,()[]{}'`";
// The list includes '-', which usableKey refuses, so 90 of the 91 can be handed out. Those 90 are
// exactly what usableKey accepts, so a search that fails means that every possible key is in use.
static_assert(kKeyCandidates.size() == 91);

// Blanks, control bytes, non-ASCII bytes and the characters that would need escaping or read as empty
// never become keys.
bool usableKey(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 32 || byte >= 127) return false;
    return c != '"' && c != '-' && c != '.' && c != '\\';
}

// Empty and longer keys never match, so they neither resolve a cell nor block a character.
bool isOneCharKey(const TileKey& entry, char c) { return entry.key.size() == 1 && entry.key[0] == c; }
}  // namespace

MapDoc::MapDoc(std::string id_, std::string name_, int32_t width_, int32_t height_, std::string palette_)
    : id(std::move(id_)), name(std::move(name_)), palette(std::move(palette_)), width(width_), height(height_) {}

bool MapDoc::contains(TilePos pos) const { return pos.x >= 0 && pos.x < width && pos.y >= 0 && pos.y < height; }

const std::vector<std::string>& MapDoc::rows(MapLayer layer) const {
    switch (layer) {
        case MapLayer::Floor: return layers.floor;
        case MapLayer::Walls: return layers.walls;
        default: return layers.ground;
    }
}

std::vector<std::string>& MapDoc::rows(MapLayer layer) {
    // as_const selects the const overload; without it this would call itself forever. Casting
    // const away is legal because `this` is not const here.
    return const_cast<std::vector<std::string>&>(std::as_const(*this).rows(layer));
}

char MapDoc::keyAt(MapLayer layer, TilePos pos) const {
    if (!contains(pos)) return '.';
    const auto& layerRows = rows(layer);
    const auto y = static_cast<std::size_t>(pos.y);
    const auto x = static_cast<std::size_t>(pos.x);
    if (y >= layerRows.size() || x >= layerRows[y].size()) return '.';
    return layerRows[y][x];
}

// The result points into `tileKeys`, so it must not be kept across a keyForTile or setCell call,
// which may grow that vector.
const std::string* MapDoc::tileForKey(char key) const {
    if (key == '.') return nullptr;
    for (const TileKey& entry : tileKeys)
        if (isOneCharKey(entry, key)) return &entry.tile;
    return nullptr;
}

const std::string* MapDoc::tileAt(MapLayer layer, TilePos pos) const { return tileForKey(keyAt(layer, pos)); }

char MapDoc::keyForTile(const std::string& tile) {
    for (const TileKey& entry : tileKeys)
        if (entry.tile == tile && entry.key.size() == 1) return entry.key[0];

    auto taken = [&](char c) {
        for (const TileKey& entry : tileKeys)
            if (isOneCharKey(entry, c)) return true;
        return false;
    };
    auto tryTake = [&](char c) {
        if (!usableKey(c) || taken(c)) return false;
        tileKeys.push_back(TileKey{std::string(1, c), tile});
        return true;
    };

    // Starting with no keys, "grass" gets 'g', "gravel" then gets 'G', and "gate" falls through to
    // the candidates and gets 'a'.
    if (!tile.empty()) {
        const char first = tile[0];
        if (tryTake(first)) return first;
        if (first >= 'a' && first <= 'z') {
            const char upper = static_cast<char>(first - 'a' + 'A');
            if (tryTake(upper)) return upper;
        }
    }
    for (const char c : kKeyCandidates)
        if (tryTake(c)) return c;
    return '.';
}

bool MapDoc::setCell(MapLayer layer, TilePos pos, const std::string& tile) {
    if (!contains(pos)) return false;
    const char key = tile.empty() ? '.' : keyForTile(tile);
    if (key == '.' && !tile.empty()) return false;
    auto& layerRows = rows(layer);
    // A layer without rows already reads as empty, so clearing a cell creates nothing, while the
    // first real tile fills in the whole grid.
    if (layerRows.empty()) {
        if (key == '.') return true;
        layerRows.assign(static_cast<std::size_t>(height), std::string(static_cast<std::size_t>(width), '.'));
    }
    const auto y = static_cast<std::size_t>(pos.y);
    const auto x = static_cast<std::size_t>(pos.x);
    if (y >= layerRows.size() || layerRows[y].size() < x + 1) return false;
    layerRows[y][x] = key;
    return true;
}

std::optional<Facing> MapDoc::hitchAt(TilePos pos) const {
    for (const Zone& zone : zones)
        if (zone.decor && zone.hitch && zone.contains(pos)) return zone.hitch;
    return std::nullopt;
}

void readMapDoc(const Json& value, MapDoc& map, const ReadContext& context, const std::string& path) {
    readRecord(value, map, context, path);
}

}  // namespace qm
