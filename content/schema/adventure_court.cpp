/*
 * Reads the court's records from JSON by running the generic passes here, so a caller needs only
 * the plain header and not the field tables. A single record goes to readRecord, the list of
 * sections to readMember.
 */
#include "content/schema/adventure_court.h"
#include "content/schema/adventure_court_fields.h"

#include "content/field_passes.h"

namespace qm {

void readCourtConfig(const Json& value, CourtConfig& court, const ReadContext& context, const std::string& path) {
    readRecord(value, court, context, path);
}

void readPapersSections(const Json& value, std::vector<PapersSection>& sections, const ReadContext& context,
                        const std::string& path) {
    readMember(value, sections, context, path);
}

void readPapersSection(const Json& value, PapersSection& section, const ReadContext& context,
                       const std::string& path) {
    readRecord(value, section, context, path);
}

}  // namespace qm
