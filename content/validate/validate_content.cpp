#include "content/validate/validate_content.h"

#include "content/content_db.h"

namespace qm {

void validateContent(const ContentDB& /*content*/, Diagnostics& /*diagnostics*/) {
    // The per-document and cross-reference checks are added here as the validators land.
}

}  // namespace qm
