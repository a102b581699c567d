// JSON named without the JSON library: headers that only pass JSON by reference, or hold a raw JSON value
// in a record, include this instead of content/json_text.h, whose library costs every file that parses it.
#pragma once
#include <memory>

#include <nlohmann/json_fwd.hpp>

namespace qm {

using Json = nlohmann::ordered_json;

// A raw JSON value held by a record (an NPC placement's overrides), on the heap so that the record's header
// needs no more than this one. Holding nothing means an empty object, so default records allocate nothing.
class JsonValue {
public:
    JsonValue() noexcept;
    explicit JsonValue(const Json& value);
    JsonValue(const JsonValue& other);
    JsonValue(JsonValue&& other) noexcept;
    JsonValue& operator=(const JsonValue& other);
    JsonValue& operator=(JsonValue&& other) noexcept;
    ~JsonValue();

    const Json& get() const;
    Json& edit();

    bool operator==(const JsonValue& other) const;

private:
    std::unique_ptr<Json> value_;
};

}  // namespace qm
