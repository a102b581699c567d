#include "sim/sim_caches.h"

#include <algorithm>
#include <deque>
#include <map>
#include <unordered_map>

#include "content/content_db.h"
#include "content/validate/npc_templates.h"
#include "rules/path_grid.h"

namespace qm {

namespace {

// A few documents at once: the current map composed, its base and a companion's home map.
constexpr std::size_t kGrids = 4;

std::span<const uint32_t> spanOf(const std::vector<uint32_t>* at) {
    return at ? std::span<const uint32_t>(*at) : std::span<const uint32_t>{};
}

// Ids are short and the answer usually holds: a plain loop costs less than a call to memcmp.
bool sameId(const std::string& kept, std::string_view id) {
    if (kept.size() != id.size()) return false;
    for (std::size_t i = 0; i < id.size(); ++i)
        if (kept[i] != id[i]) return false;
    return true;
}

}  // namespace

struct SimCaches::MapIndex {
    std::shared_ptr<const MapDoc> owner;
    std::size_t placements = 0;
    // Placement id -> indices into the document's `npcs`, in document order. Keys point into the document.
    // Hashed: it is only ever searched, never walked, so its order cannot reach the game.
    std::unordered_map<std::string_view, std::vector<uint32_t>> byId;
    // One slot per placement, filled on first use; a slot never moves once made.
    std::vector<std::unique_ptr<std::optional<NpcTemplate>>> resolved;
    // The last answer per entity slot: the id asked for and its entry of `byId` (null: none holds it).
    struct SlotAnswer {
        std::string id;
        const std::vector<uint32_t>* at = nullptr;
        const std::optional<NpcTemplate>* sole = nullptr;  // filled on first use, for a single placement
        bool set = false;
    };
    std::vector<SlotAnswer> bySlot;

    const std::vector<uint32_t>* find(std::string_view id) const {
        const auto it = byId.find(id);
        return it == byId.end() ? nullptr : &it->second;
    }

    SlotAnswer& answerAt(std::size_t slot, std::string_view id) {
        if (slot >= bySlot.size()) bySlot.resize(slot + 1);
        SlotAnswer& answer = bySlot[slot];
        if (!answer.set || !sameId(answer.id, id)) {
            answer.id.assign(id);
            answer.at = find(id);
            answer.sole = nullptr;
            answer.set = true;
        }
        return answer;
    }
};

struct SimCaches::Store {
    struct GridEntry {
        const MapDoc* doc = nullptr;
        std::shared_ptr<const MapDoc> owner;
        std::shared_ptr<const PathGrid> grid;
    };

    uint64_t generation = 0;
    const ContentDB* content = nullptr;
    std::map<const MapDoc*, MapIndex> maps;
    // Composed documents, each kept alive by its index (oldest first).
    std::vector<std::pair<const MapDoc*, std::unique_ptr<MapIndex>>> composed;
    // Indices replaced because their document changed size: their templates may still be referenced.
    std::vector<MapIndex> retired;
    std::vector<std::unique_ptr<GridEntry>> grids;  // oldest first
    uint64_t resolvedCount = 0;
    std::deque<std::optional<NpcTemplate>> held;

    static void build(MapIndex& m, const MapDoc& doc) {
        m.placements = doc.npcs.size();
        m.resolved.resize(doc.npcs.size());
        m.byId.reserve(doc.npcs.size());
        for (std::size_t i = 0; i < doc.npcs.size(); ++i)
            m.byId[doc.npcs[i].id].push_back(static_cast<uint32_t>(i));
    }

    // The document asked for last and its index (a node of `maps`, so it stays put).
    const MapDoc* lastBase = nullptr;
    MapIndex* lastIndex = nullptr;

    MapIndex& index(const MapDoc& base) {
        if (&base == lastBase && lastIndex->placements == base.npcs.size() &&
            lastIndex->resolved.size() == base.npcs.size())
            return *lastIndex;
        MapIndex& m = maps[&base];
        lastBase = &base;
        lastIndex = &m;
        if (m.placements == base.npcs.size() && m.resolved.size() == base.npcs.size()) return m;
        if (!m.resolved.empty()) retired.push_back(std::move(m));
        m = MapIndex{};
        build(m, base);
        return m;
    }

    const std::optional<NpcTemplate>& resolve(const ContentDB& content, MapIndex& m, const MapDoc& base,
                                              uint32_t index) {
        std::unique_ptr<std::optional<NpcTemplate>>& slot = m.resolved.at(index);
        if (!slot) {
            Diagnostics scratch;
            slot = std::make_unique<std::optional<NpcTemplate>>(
                resolveNpcTemplate(content, base.npcs[index], scratch, "", ""));
            ++resolvedCount;
        }
        return *slot;
    }

    MapIndex& index(const MapDoc& doc, const std::shared_ptr<const MapDoc>& owner) {
        if (!owner) return index(doc);
        for (auto& [d, m] : composed)
            if (d == &doc && m->owner == owner) return *m;
        if (composed.size() >= kGrids) composed.erase(composed.begin());
        auto m = std::make_unique<MapIndex>();
        m->owner = owner;
        build(*m, doc);
        composed.emplace_back(&doc, std::move(m));
        return *composed.back().second;
    }
};

SimCaches::SimCaches() = default;
SimCaches::~SimCaches() = default;
// A copy keeps the switch and the walk grids only: the rest the original cached may name documents the copy
// never uses, while a grid is keyed by its document and keeps it alive, so a copied world (a loaded save
// settling in, a restarted fight) does not build its map's grid again.
SimCaches::SimCaches(const SimCaches& other) : bypass(other.bypass) { copyGrids(other); }
SimCaches& SimCaches::operator=(const SimCaches& other) {
    if (this != &other) {
        bypass = other.bypass;
        store_.reset();
        copyGrids(other);
    }
    return *this;
}

void SimCaches::copyGrids(const SimCaches& other) {
    if (!other.store_ || other.store_->grids.empty()) return;
    store_ = std::make_unique<Store>();
    store_->generation = other.store_->generation;
    store_->content = other.store_->content;
    for (const std::unique_ptr<Store::GridEntry>& g : other.store_->grids)
        store_->grids.push_back(std::make_unique<Store::GridEntry>(*g));
}
SimCaches::SimCaches(SimCaches&& other) noexcept = default;
SimCaches& SimCaches::operator=(SimCaches&& other) noexcept = default;

SimCaches::Store& SimCaches::storeFor(const ContentDB& content) {
    if (!store_ || store_->generation != content.generation || store_->content != &content) {
        store_ = std::make_unique<Store>();
        store_->generation = content.generation;
        store_->content = &content;
    }
    return *store_;
}

std::span<const uint32_t> SimCaches::placementsWithId(const ContentDB& content, const MapDoc& doc,
                                                      std::string_view id,
                                                      const std::shared_ptr<const MapDoc>& owner) {
    return spanOf(storeFor(content).index(doc, owner).find(id));
}

SimCaches::SlotPass SimCaches::slotPass(const ContentDB& content, const MapDoc& doc,
                                        const std::shared_ptr<const MapDoc>& owner) {
    SlotPass pass;
    pass.content_ = &content;
    pass.doc_ = &doc;
    pass.store_ = &storeFor(content);
    pass.index_ = &pass.store_->index(doc, owner);
    pass.owned_ = !owner;
    return pass;
}

std::span<const uint32_t> SimCaches::SlotPass::placements(std::size_t slot, std::string_view id) const {
    return spanOf(index_->answerAt(slot, id).at);
}

SimCaches::SlotPlacements SimCaches::SlotPass::at(std::size_t slot, std::string_view id) const {
    MapIndex::SlotAnswer& answer = index_->answerAt(slot, id);
    if (owned_ && !answer.sole && answer.at && answer.at->size() == 1)
        answer.sole = &store_->resolve(*content_, *index_, *doc_, answer.at->front());
    return {spanOf(answer.at), answer.sole};
}

const std::optional<NpcTemplate>& SimCaches::templateOf(const ContentDB& content, const MapDoc& base,
                                                        uint32_t index) {
    Store& store = storeFor(content);
    return store.resolve(content, store.index(base), base, index);
}

uint64_t SimCaches::resolvedCount() const { return store_ ? store_->resolvedCount : 0; }

const std::optional<NpcTemplate>& SimCaches::hold(const ContentDB& content, std::optional<NpcTemplate> answer) {
    return storeFor(content).held.emplace_back(std::move(answer));
}

void SimCaches::releaseHeld() {
    if (store_) store_->held.clear();
}

std::shared_ptr<const PathGrid> SimCaches::staticGrid(const ContentDB& content, const MapDoc& doc,
                                                      std::shared_ptr<const MapDoc> owner) {
    Store& store = storeFor(content);
    for (const std::unique_ptr<Store::GridEntry>& g : store.grids)
        if (g->doc == &doc && g->owner == owner) return g->grid;
    if (store.grids.size() >= kGrids) store.grids.erase(store.grids.begin());
    store.grids.push_back(
        std::make_unique<Store::GridEntry>(
        Store::GridEntry{&doc, std::move(owner), std::make_shared<const PathGrid>(content, doc)}));
    return store.grids.back()->grid;
}

std::size_t SimCaches::gridCount() const { return store_ ? store_->grids.size() : 0; }

StandingNpcs::StandingNpcs(int32_t width, int32_t height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      count_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0) {}

void StandingNpcs::add(TilePos t) {
    if (t.x >= 0 && t.y >= 0 && t.x < width_ && t.y < height_)
        ++count_[static_cast<std::size_t>(t.y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(t.x)];
}

void StandingNpcs::remove(TilePos t) {
    if (t.x >= 0 && t.y >= 0 && t.x < width_ && t.y < height_)
        --count_[static_cast<std::size_t>(t.y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(t.x)];
}

bool StandingNpcs::standsAt(TilePos t, bool selfCounts) const {
    if (t.x < 0 || t.y < 0 || t.x >= width_ || t.y >= height_) return false;
    const uint32_t n =
        count_[static_cast<std::size_t>(t.y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(t.x)];
    return n > (selfCounts ? 1 : 0);
}

}  // namespace qm
