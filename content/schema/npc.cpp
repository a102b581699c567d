/*
 * Binds the generic read pass to NPC templates and trading tastes: single records go through
 * `readRecord`, the taste list through `readMember`, and the tables in npc_fields.h decide which
 * keys are read.
 */
#include "content/schema/npc.h"
#include "content/schema/npc_fields.h"

#include "content/field_passes.h"

namespace qm {

void readNpcTemplate(const Json& value, NpcTemplate& npc, const ReadContext& context, const std::string& path) {
    readRecord(value, npc, context, path);
}

void readBuyTastes(const Json& value, std::vector<BuyTaste>& tastes, const ReadContext& context,
                   const std::string& path) {
    readMember(value, tastes, context, path);
}

void readBuyTaste(const Json& value, BuyTaste& taste, const ReadContext& context, const std::string& path) {
    readRecord(value, taste, context, path);
}

}  // namespace qm
