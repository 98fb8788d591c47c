// The log's one line per product of a run, which a collector reads to
// know what became of each product on each machine:
//   Product: Tavik 4.0.2.1: removed
// "removed": something of it was there and nothing of it remains;
// "partly removed": something the product's own section names remains;
// "not found": its commands met nothing to remove and nothing remains.
// What a shared section leaves is counted with that shared section.
#pragma once

#include <map>
#include <string>

#include "script/CleanupScript.h"
#include "script/RunObserver.h"

namespace ovrin {

// Hears, while the run's commands are replayed to learn what remains,
// which section's command found each thing.
class RemainsBySection : public RunObserver {
public:
    explicit RemainsBySection(const RunRemains& remains) : remains_(remains) {}
    void BeforeCommand(const CommandEvent& event) override;
    void AfterCommand(const CommandEvent& event) override;
    // What remains of `section`, held-back lines included.
    int Of(const CleanupScript& script, int section) const;

private:
    const RunRemains& remains_;
    int before_ = 0;
    std::map<int, int> counts_;
};

// "Tavik 4.0.2.1", or the bare name where the section read no version.
std::string ProductTitle(const CleanupScript& script, int section);

// The word of the product line for a section whose commands found
// `found` things present and left `remains` of them.
const char* ProductResultWord(int found, int remains);

// One "Product: ..." line for each product section the run executed, in
// the order they ran; `found` counts by section what the commands met.
void LogProductResults(const CleanupScript& script, const std::map<int, int>& found, const RemainsBySection& remains);

}  // namespace ovrin
