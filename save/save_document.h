// The save document: a header ("meta") and the whole world state ("state"), one pretty JSON text. Loading
// decides whether a save fits the content that runs now: its format version, its map and the NPC templates
// of its people must be there; a different content hash is only a warning, since most content changes keep
// old saves playable.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include <nlohmann/json_fwd.hpp>

#include "sim/world.h"

namespace qm {

using Json = nlohmann::ordered_json;
struct ContentDB;
struct Diagnostics;
struct ReadContext;

inline constexpr int32_t kSaveVersion = 1;

struct SaveMeta {
    int32_t saveVersion = kSaveVersion;
    std::string contentHash;
    std::string savedAt;   // when or why the save was made, free text
    std::string location;  // the current map's name
    int32_t day = 1;
    bool operator==(const SaveMeta&) const = default;
};

struct SaveFile {
    SaveMeta meta;
    World state;
};

// The save text of the world: its content hash, the map's name (the map id when the content lacks the
// map), the day and `savedAt` in the header. Never fails.
std::string makeSaveFile(const World& world, const ContentDB& content, const std::string& savedAt);
// The same with the content's hash already known: hashing the content costs as much as the rest of a save,
// so a holder of content that no longer changes takes the hash once and passes it to every save.
std::string makeSaveFile(const World& world, const ContentDB& content, const std::string& contentHash,
                         const std::string& savedAt);

// The save, or one error text naming the save by `label`. A content hash other than the running content's
// appends the only diagnostic the caller ever receives, a warning; every other reading message stays inside.
std::variant<SaveFile, std::string> loadSaveFile(const std::string& text, const ContentDB& content,
                                                 Diagnostics& diagnostics, const std::string& label);

// The checks a world read from outside (a save, a co-op host's welcome or state) passes before it is played:
// the reading's own errors, its consistency, and that the content has its map, its people's NPC templates
// and everything else it names. Nothing when it is playable, else the first reason, as a save's load gives
// it: the first error's text, "<file>: unknown map '<id>'" or "<file>: unknown NPC template '<id>'", with
// <file> the context's file. Errors go into the context's diagnostics at paths below `path`.
std::optional<std::string> checkWorldAfterReading(const World& world, const ContentDB& content, const ReadContext& context,
                                           const std::string& path);

Json writeSaveEnvelope(const SaveFile& save);
void writeSaveMeta(const SaveMeta& meta, Json& out);
// Both report into the context at paths below `path`; missing keys keep what `save`/`meta` held.
void readSaveEnvelope(const Json& json, SaveFile& save, const ReadContext& context, const std::string& path);
void readSaveMeta(const Json& json, SaveMeta& meta, const ReadContext& context, const std::string& path);

}  // namespace qm
