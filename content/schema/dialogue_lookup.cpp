/*
 * Finds a node by linear scan; the returned pointer points into `nodes`.
 */
#include "content/schema/dialogue.h"


namespace qm {

const DialogueNode* DialogueDoc::findNode(const std::string& nodeId) const {
    for (const DialogueNode& node : nodes)
        if (node.id == nodeId) return &node;
    return nullptr;
}

}  // namespace qm
