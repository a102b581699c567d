// The canonical form of a condition: its set members in table order (`onMap` between `visited` and
// `dead`), an empty condition `{}`. The shape is not checked: every set key is written.
#pragma once
#include <cstdint>
#include <vector>

#include "content/fields.h"

namespace qm {

struct Condition;
enum class ConditionStat : uint8_t;

Json conditionToJson(const Condition& condition);
// One object per element, in order; an empty list gives [].
Json conditionListToJson(const std::vector<Condition>& list);
// The stat's name; a value outside the table gives "".
Json writeConditionStat(ConditionStat stat);

}  // namespace qm
