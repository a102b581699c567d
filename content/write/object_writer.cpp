/*
 * Writes object templates and their behaviour parts as canonical JSON through the shared field
 * passes. The template, light and container writers fill the caller's object, and the others
 * return a new Json.
 */
#include "content/write/content_writers.h"

#include "content/field_passes.h"
#include "content/schema/object_behaviours.h"
#include "content/schema/object_template.h"
#include "content/schema/object_template_fields.h"
#include "content/write/condition_writer.h"
#include "content/write/config_writer.h"
#include "content/write/effects_writer.h"
#include "content/write/small_writers.h"

namespace qm {

// Object templates
void writeObjectTemplate(const WriteVisitor<ObjectTemplate>& visitor) { writeFields(visitor); }
void writeLightDef(const WriteVisitor<LightDef>& visitor) { writeFields(visitor); }
void writeObjectContainer(const WriteVisitor<ObjectContainer>& visitor) { writeFields(visitor); }
// Writes the sign record as a whole, while writeSignLine and writeSignLines serve callers that
// hold just its lines.
Json writeObjectSign(const ObjectSign& record) { return writeRecord(record); }
Json writeSignLine(const SignLine& record) { return writeRecord(record); }
Json writeObjectRest(const ObjectRest& record) { return writeRecord(record); }
Json writeObjectTask(const ObjectTask& record) { return writeRecord(record); }
Json writeTaskNeed(const TaskNeed& record) { return writeRecord(record); }
Json writeSignLines(const std::vector<SignLine>& list) { return writeMember(list); }
// Accepts an empty list too, since nothing here tests the size before forwarding.
Json writeTaskNeeds(const std::vector<TaskNeed>& list) { return writeMember(list); }

}  // namespace qm
