// Dialogue: the field walk, then the graph. Links are followed whatever a choice's kind, so a link the
// check warns about as ignored still reaches its node; every id is expanded once, so any graph ends.
#include <set>
#include <vector>

#include "content/field_passes.h"
#include "content/schema/dialogue.h"
#include "content/schema/dialogue_fields.h"
#include "content/validate/validators.h"

namespace qm {

// Runs only the field walk. The context holds pointers to the caller's resolver, diagnostics and
// file name, so it is built for this one call and not kept.
void validateDialogueDoc(const DialogueDoc& dialogue, const RefResolver* resolver, Diagnostics& diagnostics,
                         const std::string& file) {
    validateDocument(dialogue, ValidateContext{resolver, &diagnostics, &file});
}

// Works in three passes: collect the ids, check every choice's links against them, then walk from
// the start to find unreached nodes. The id set has to be complete before any link is checked,
// because a choice may point at a node further down the list.
void validateDialogueGraph(const DialogueDoc& dialogue, Diagnostics& diagnostics, const std::string& file) {
    std::set<std::string> ids;
    for (std::size_t i = 0; i < dialogue.nodes.size(); ++i) {
        const std::string& id = dialogue.nodes[i].id;
        // insert().second is false for an id already in the set, so with ids a, b, a only the
        // third node is reported.
        if (!ids.insert(id).second)
            diagnostics.error(file, keyPath(indexPath("nodes", i), "id"), "duplicate node id '" + id + "'");
    }
    // An empty start gets no message here, but the walk below then reaches nothing and every node
    // is warned about.
    if (!dialogue.start.empty() && !ids.count(dialogue.start))
        diagnostics.error(file, "start", "no node '" + dialogue.start + "'");

    // An empty link passes; only a link that names an absent node is an error.
    auto link = [&](const std::string& id, const std::string& path) {
        if (!id.empty() && !ids.count(id)) diagnostics.error(file, path, "no node '" + id + "'");
    };
    for (std::size_t i = 0; i < dialogue.nodes.size(); ++i) {
        const DialogueNode& node = dialogue.nodes[i];
        const std::string nodeAt = indexPath("nodes", i);
        for (std::size_t j = 0; j < node.variants.size(); ++j)
            node.variants[j].when.check(diagnostics, file, keyPath(indexPath(keyPath(nodeAt, "variants"), j), "when"));
        for (std::size_t j = 0; j < node.choices.size(); ++j) {
            const DialogueChoice& c = node.choices[j];
            const std::string at = indexPath(keyPath(nodeAt, "choices"), j);
            if (c.showWhen) c.showWhen->check(diagnostics, file, keyPath(at, "showWhen"));
            if (c.needs) c.needs->check(diagnostics, file, keyPath(at, "needs"));
            if (c.check) {
                // The two empty() results are equal when both names are set or both are missing,
                // so one comparison catches both mistakes.
                if (c.check->skill.empty() == c.check->attribute.empty())
                    diagnostics.error(file, keyPath(at, "check"), "set exactly one of skill or attribute");
                if (!c.next.empty())
                    diagnostics.warning(file, keyPath(at, "next"),
                                        "ignored: a choice with a check uses success/failure");
            } else if (c.chance <= 0) {
                // With neither a check nor a chance above 0, only next is followed up. The
                // continue below keeps success and failure, already warned about as ignored, from
                // also being reported as unknown nodes.
                if (!c.success.empty() || !c.failure.empty())
                    diagnostics.warning(file, at, "success/failure without a check or a chance are ignored");
                link(c.next, keyPath(at, "next"));
                continue;
            } else if (!c.next.empty()) {
                diagnostics.warning(file, keyPath(at, "next"), "ignored: a choice with a chance uses success/failure");
            }
            link(c.success, keyPath(at, "success"));
            link(c.failure, keyPath(at, "failure"));
        }
    }

    std::set<std::string> visited;
    std::vector<std::string> toVisit{dialogue.start};
    while (!toVisit.empty()) {
        const std::string id = std::move(toVisit.back());
        toVisit.pop_back();
        // Marking the id as visited before its choices are expanded is what stops a loop: with a
        // -> b -> a, the second a is popped and dropped.
        if (id.empty() || !visited.insert(id).second) continue;
        // The start id is pushed without a check, so it may name no node at all.
        const DialogueNode* node = dialogue.findNode(id);
        if (!node) continue;
        for (const DialogueChoice& c : node->choices)
            for (const std::string* next : {&c.next, &c.success, &c.failure})
                if (!next->empty() && ids.count(*next)) toVisit.push_back(*next);
    }
    for (std::size_t i = 0; i < dialogue.nodes.size(); ++i)
        if (!visited.count(dialogue.nodes[i].id))
            diagnostics.warning(file, indexPath("nodes", i),
                                "node '" + dialogue.nodes[i].id + "' can't be reached from the start");
}

}  // namespace qm
