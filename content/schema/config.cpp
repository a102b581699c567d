#include "content/schema/config.h"

namespace qm {

void readConfig(const Json& value, Config& config, const ReadContext& context, const std::string& path) {
    readRecord(value, config, context, path);
}

}  // namespace qm
