/*
 * Binds the generic read pass to object templates and to the door, container and sign they may
 * carry. `readObjectTemplate` is the way in for a whole document; the others read one part on its
 * own, records through `readRecord`, optionals and lists through `readMember`. The tables in
 * object_template_fields.h decide the keys.
 */
#include "content/schema/object_template.h"
#include "content/schema/object_template_fields.h"

#include "content/field_passes.h"

namespace qm {

void readObjectTemplate(const Json& value, ObjectTemplate& object, const ReadContext& context,
                        const std::string& path) {
    readRecord(value, object, context, path);
}

void readObjectDoor(const Json& value, ObjectDoor& door, const ReadContext& context, const std::string& path) {
    readRecord(value, door, context, path);
}

void readObjectContainer(const Json& value, ObjectContainer& container, const ReadContext& context,
                         const std::string& path) {
    readRecord(value, container, context, path);
}

void readOptionalObjectContainer(const Json& value, std::optional<ObjectContainer>& container,
                                 const ReadContext& context, const std::string& path) {
    readMember(value, container, context, path);
}

void readObjectSign(const Json& value, ObjectSign& sign, const ReadContext& context, const std::string& path) {
    readRecord(value, sign, context, path);
}

void readOptionalObjectSign(const Json& value, std::optional<ObjectSign>& sign, const ReadContext& context,
                            const std::string& path) {
    readMember(value, sign, context, path);
}

// The order of the lines is part of their meaning: one without a `when` always applies, so placed
// first it hides the rest, and placed last it serves as the fallback.
void readSignLines(const Json& value, std::vector<SignLine>& list, const ReadContext& context,
                   const std::string& path) {
    readMember(value, list, context, path);
}

void readSignLine(const Json& value, SignLine& line, const ReadContext& context, const std::string& path) {
    readRecord(value, line, context, path);
}

}  // namespace qm
