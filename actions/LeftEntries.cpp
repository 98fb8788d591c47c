#include "actions/LeftEntries.h"

namespace ovrin {

namespace {
LeftEntryRecorder* g_recorder = nullptr;
}

LeftEntryRecorder* SetLeftEntryRecorder(LeftEntryRecorder* recorder) {
    LeftEntryRecorder* previous = g_recorder;
    g_recorder = recorder;
    return previous;
}

void RecordLeft(const LeftEntry& entry) {
    if (g_recorder != nullptr) g_recorder->Left(entry);
}

}  // namespace ovrin
