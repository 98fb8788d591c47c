#include "actions/LeftEntries.h"

#include "script/CommandOutcome.h"
#include "script/PathRules.h"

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
    case LeftReason::Swapped: return "its path led elsewhere after a wait; nothing more was done in it";
    case LeftReason::DeviceName: return "its name is a device's name, which the system reads as the device";
    case LeftReason::TrailingDotOrBlank:
        return "its name ends in a dot or blank, which the system drops, so the name reaches another entry";
    case LeftReason::UnspellableName: return "its name holds characters the code page cannot spell";
    }
    return "";
}

bool EndsInDotOrBlank(const std::string& name) {
    return !name.empty() && (name.back() == '.' || name.back() == ' ');
}

// The listing gives '?' for each character the code page cannot spell; no
// name the system holds contains one.
bool HasUnspellable(const std::string& name) { return name.find('?') != std::string::npos; }

}  // namespace

LeftReason ReasonByName(const std::string& listedName, bool listedAsLink, LeftReason found) {
    const bool fromTheName =
        found == LeftReason::Link || found == LeftReason::ProtectedFolder || found == LeftReason::UnusableName;
    if (!fromTheName || listedAsLink) return found;
    if (IsDeviceName(listedName)) return LeftReason::DeviceName;
    if (EndsInDotOrBlank(listedName)) return LeftReason::TrailingDotOrBlank;
    if (HasUnspellable(listedName)) return LeftReason::UnspellableName;
    return found;
}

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
