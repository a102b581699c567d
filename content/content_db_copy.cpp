/*
 * Defines the two copy operations member by member; a copy keeps the generation number too.
 */
#include "content/content_db.h"

namespace qm {

ContentDB::ContentDB(const ContentDB&) = default;
ContentDB& ContentDB::operator=(const ContentDB&) = default;

}  // namespace qm
