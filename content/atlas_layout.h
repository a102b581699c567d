// Shelf packing of named images onto atlas pages. The game loads atlases ready-made; tools built on the
// content code use this so every atlas is laid out the same way.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qm {

struct AtlasItem {
    std::string name;
    int32_t width = 0;
    int32_t height = 0;
};

struct AtlasPoint {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const AtlasPoint&) const = default;
};

struct AtlasLayout {
    std::vector<AtlasPoint> positions;
    std::vector<int32_t> pages;
    int32_t pageCount = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// Absent when an item is wider than the page or taller than a set maximum height (maxHeight <= 0: no limit).
std::optional<AtlasLayout> layoutAtlas(const std::vector<AtlasItem>& items, int32_t pageWidth, int32_t maxHeight);

}  // namespace qm
