#include "tools/cleanscript/NearestName.h"

#include <algorithm>

#include "script/ScriptText.h"

namespace ovrin::cleanscript {

std::size_t EditDistance(const std::string& a, const std::string& b) {
    const std::string x = UpperCopy(a);
    const std::string y = UpperCopy(b);
    // One row of the distance table at a time: row[j] is the distance
    // between the first i characters of x and the first j of y.
    std::vector<std::size_t> row(y.size() + 1);
    for (std::size_t j = 0; j <= y.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= x.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= y.size(); ++j) {
            const std::size_t above = row[j];
            const std::size_t substitute = diagonal + (x[i - 1] == y[j - 1] ? 0 : 1);
            row[j] = std::min({above + 1, row[j - 1] + 1, substitute});
            diagonal = above;
        }
    }
    return row[y.size()];
}

std::string NearestName(const std::string& typed, const std::vector<std::string>& candidates) {
    const std::size_t limit = std::max<std::size_t>(1, typed.size() / 3);
    std::string best;
    std::size_t bestDistance = limit + 1;
    for (const std::string& candidate : candidates) {
        // No fewer edits than the lengths differ: most candidates of a
        // long list are passed over without building their table.
        const std::size_t gap = candidate.size() > typed.size() ? candidate.size() - typed.size()
                                                                : typed.size() - candidate.size();
        if (gap >= bestDistance) continue;
        const std::size_t distance = EditDistance(typed, candidate);
        if (distance == 0) return "";  // a known name, misspelt or not
        if (distance >= bestDistance || distance >= typed.size()) continue;
        best = candidate;
        bestDistance = distance;
    }
    return best;
}

}  // namespace ovrin::cleanscript
