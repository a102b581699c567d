// Look-ups a world repeats on every tick, kept between calls: which NPC placements of a map carry an id, the
// effective template of each placement, and the movement costs of a map document before the world's NPCs
// and doors are laid over them. Everything here is derived from the content (and the map document), never
// from the world's state, so it is not part of that state: it is never saved or hashed, a copy of a world
// starts with it empty, and it never makes two worlds compare different.
//
// All of it belongs to one content set, named by its generation and address: a look-up with another set
// first drops everything. A map document whose placement count changed is indexed afresh. References
// handed out stay valid until the caches are dropped (another content set, or the world assigned to).
//
// `bypass` turns the caches and the fast paths of the tick off: every look-up is then made the long way.
// It is the reference the fast paths are checked against, and it is kept when a world is copied.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content/schema/common.h"

namespace qm {

struct ContentDB;
struct MapDoc;
struct NpcPlacement;
struct NpcTemplate;
struct PathGrid;

class SimCaches {
    struct MapIndex;
    struct Store;

public:
    bool bypass = false;

    SimCaches();
    ~SimCaches();
    SimCaches(const SimCaches& other);
    SimCaches& operator=(const SimCaches& other);
    SimCaches(SimCaches&& other) noexcept;
    SimCaches& operator=(SimCaches&& other) noexcept;
    friend bool operator==(const SimCaches&, const SimCaches&) { return true; }

    // Indices into `doc.npcs` of the placements whose id is `id`, in document order. `owner` keeps a
    // composed document alive while its index is kept; a document the content owns passes null.
    std::span<const uint32_t> placementsWithId(const ContentDB& content, const MapDoc& doc, std::string_view id,
                                               const std::shared_ptr<const MapDoc>& owner = nullptr);
    struct SlotPlacements {
        std::span<const uint32_t> at;
        const std::optional<NpcTemplate>* sole = nullptr;
    };
    // The answers of one document for a pass over the world's entity list, kept per slot (the entity's
    // place in the list): while a slot carries the same id its answer is served again without hashing, so
    // a tick over an unchanged list walks only memory it just touched. Found once per pass and asked once
    // per entity; valid until the caches meet another content set or index another composed document.
    class SlotPass {
    public:
        // The placements of the document with `id`.
        std::span<const uint32_t> placements(std::size_t slot, std::string_view id) const;
        // The same and, for a document the content owns, when that is exactly one placement, its effective
        // template (else null).
        SlotPlacements at(std::size_t slot, std::string_view id) const;

    private:
        friend class SimCaches;
        const ContentDB* content_ = nullptr;
        const MapDoc* doc_ = nullptr;
        Store* store_ = nullptr;
        MapIndex* index_ = nullptr;
        bool owned_ = false;
    };
    SlotPass slotPass(const ContentDB& content, const MapDoc& doc,
                      const std::shared_ptr<const MapDoc>& owner = nullptr);
    // The effective template of `base.npcs[index]` (nothing when its template is unknown), resolved once.
    const std::optional<NpcTemplate>& templateOf(const ContentDB& content, const MapDoc& base, uint32_t index);
    // How many templates were resolved since the caches were last dropped.
    uint64_t resolvedCount() const;
    // Keeps an answer made the long way (with `bypass`) until the next `releaseHeld`, which the tick calls
    // as it starts, so callers can take it by reference either way.
    const std::optional<NpcTemplate>& hold(const ContentDB& content, std::optional<NpcTemplate> answer);
    void releaseHeld();

    // The static movement costs of `doc` (a `PathGrid` of it), built once and shared with copies of the
    // caches (a grid never changes once built). `owner` keeps a composed document alive while its grid is
    // kept; a document the content owns passes null.
    std::shared_ptr<const PathGrid> staticGrid(const ContentDB& content, const MapDoc& doc,
                                               std::shared_ptr<const MapDoc> owner);
    std::size_t gridCount() const;

private:
    std::unique_ptr<Store> store_;
    Store& storeFor(const ContentDB& content);
    void copyGrids(const SimCaches& other);
};

// Living NPCs by tile on one map, for the walkers' steps: `standsAt` answers as `World::npcStandsAt` does
// while the counts are kept in step with the NPCs' moves.
class StandingNpcs {
public:
    StandingNpcs(int32_t width, int32_t height);
    void add(TilePos tile);
    void remove(TilePos tile);
    // Some living NPC other than `self` stands on the tile; `selfCounts` says whether `self` is a living NPC
    // standing there and so counted.
    bool standsAt(TilePos tile, bool selfCounts) const;

private:
    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<uint32_t> count_;
};

}  // namespace qm
