/*
 * Reads conditions from JSON, alone, optional or in a list. The three forms meet in readCondition,
 * which walks the field table; the all, any and none rows hold lists of conditions, so the walk
 * comes back through the list reader for each nested level. The readMember overloads are the entry
 * points for tables that hold a condition.
 */
#include "content/schema/condition.h"
#include "content/schema/condition_fields.h"

#include "content/field_passes.h"

namespace qm {

void readCondition(const Json& value, Condition& condition, const ReadContext& context, const std::string& path) {
    readRecord(value, condition, context, path);
}

void readOptionalCondition(const Json& value, std::optional<Condition>& condition, const ReadContext& context,
                           const std::string& path) {
    if (value.is_null()) {
        condition.reset();
        return;
    }
    // Replaced whole, never merged with what was there.
    Condition fresh;
    readCondition(value, fresh, context, path);
    condition = std::move(fresh);
}

void readConditionList(const Json& value, std::vector<Condition>& list, const ReadContext& context,
                       const std::string& path) {
    // The type check comes before the clear, so a value that is not an array is reported and the
    // old list stays.
    if (!value.is_array()) return reportTypeMismatch(context, path, "an array", value);
    list.clear();
    list.reserve(value.size());
    std::size_t i = 0;
    for (const Json& element : value) {
        // A new entry for each element keeps keys from leaking into the next, and pushing it even
        // after a failed read keeps list positions equal to array indexes.
        Condition entry;
        readCondition(element, entry, context, indexPath(path, i++));
        list.push_back(std::move(entry));
    }
}

void readConditionStat(const Json& value, ConditionStat& stat, const ReadContext& context, const std::string& path) {
    readEnum(value, stat, context, path);
}

void readMember(const Json& value, Condition& condition, const ReadContext& context, const std::string& path) {
    readCondition(value, condition, context, path);
}

void readMember(const Json& value, std::optional<Condition>& condition, const ReadContext& context,
                const std::string& path) {
    readOptionalCondition(value, condition, context, path);
}

void readMember(const Json& value, std::vector<Condition>& list, const ReadContext& context,
                const std::string& path) {
    readConditionList(value, list, context, path);
}

}  // namespace qm
