/*
 * Reads the screens' theme into the record given, using the field table included here.
 */
#include "content/schema/config_ui.h"
#include "content/schema/config_ui_fields.h"

#include "content/field_passes.h"

namespace qm {

void readUiTheme(const Json& value, UiTheme& theme, const ReadContext& context, const std::string& path) {
    readRecord(value, theme, context, path);
}

}  // namespace qm
