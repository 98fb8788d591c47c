/*
 * Keeps the marker texts for unknown folders and searches paths for them, case-sensitively and at
 * any position.
 */
#include "script/UnsetPlaceholders.h"

namespace ovrin {

namespace {

// Indexed by Placeholder's value, so the order must match the enumerators.
const char* const kUnsetTexts[] = {"NO-W-\\\\", "NO-A-\\\\", "NO-C-\\\\"};

}  // namespace

const char* UnsetPlaceholderText(Placeholder placeholder) { return kUnsetTexts[static_cast<int>(placeholder)]; }

bool HoldsUnsetPlaceholder(const std::string& text, Placeholder* which) {
    for (int p = 0; p < 3; ++p) {
        if (text.find(kUnsetTexts[p]) == std::string::npos) continue;
        if (which != nullptr) *which = static_cast<Placeholder>(p);
        return true;
    }
    return false;
}

}  // namespace ovrin
