/*
 * Passes each entry left in place to the recorder, if one is set, and then reports it as an
 * outcome when outcomes are heard. The two are independent, so either works without the other.
 */
#include "actions/LeftEntries.h"

#include "script/CommandOutcome.h"

namespace ovrin {

namespace {

// Borrowed, not owned: a recorder must be replaced here before it is destroyed.
LeftEntryRecorder* g_recorder = nullptr;

const char* ReasonText(LeftReason reason) {
    switch (reason) {
    case LeftReason::NotDeleted: return "it could not be deleted";
    case LeftReason::FolderNotEmptied: return "something in it was left";
    case LeftReason::Link: return "a link that could not be removed";
    case LeftReason::ProtectedFolder: return "a protected folder";
    case LeftReason::UnusableName: return "its name cannot be used safely";
    case LeftReason::KeptNotEmpty: return "it still holds something";
    }
    return "";
}

}  // namespace

// The caller can pass the returned pointer back later, so recorders can be nested.
LeftEntryRecorder* SetLeftEntryRecorder(LeftEntryRecorder* recorder) {
    LeftEntryRecorder* previous = g_recorder;
    g_recorder = recorder;
    return previous;
}

void RecordLeft(const LeftEntry& entry) {
    // This comes before the filter below, so the recorder also gets KeptNotEmpty entries.
    if (g_recorder != nullptr) g_recorder->Left(entry);
    // A folder kept for what it holds was told so by its removal.
    if (!OutcomesHeard() || entry.reason == LeftReason::KeptNotEmpty) return;
    // Without a checked path the text is joined for display only: "C:\A" and "b?.txt" give
    // "C:\A\b?.txt".
    const std::string where = entry.path != nullptr ? entry.path->Text()
                              : entry.listedName.empty() ? entry.folder
                                                         : entry.folder + "\\" + entry.listedName;
    ReportOutcome(Outcome::Left, where, ReasonText(entry.reason));
}

}  // namespace ovrin
