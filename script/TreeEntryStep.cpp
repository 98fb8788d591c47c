#include "script/TreeEntryStep.h"

namespace ovrin {

bool IsPlainFolder(std::uint32_t attributes) {
    if (attributes == kNoAttributes || (attributes & kAttributeFolder) == 0) return false;
    return (attributes & kAttributeReparsePoint) == 0;
}

// Entering a link would delete the content of its target, which lies
// outside the tree; removing a folder link with DeleteFileA, or a file
// link with RemoveDirectoryA, fails and leaves it.
bool RemoveLink(LinkCalls& calls, bool isFolder, bool linksGoAlone) {
    if (!linksGoAlone) return false;
    return isFolder ? calls.RemoveAsFolder() : calls.DeleteAsFile();
}

// What opens in place of a listed subfolder may be a link's target (a
// swap since the listing): the look comes before the open, so that no
// link's target is ever opened.
void StepThroughEntry(TreeEntryCalls& calls, std::uint32_t listed, bool linksGoAlone) {
    const bool isFolder = (listed & kAttributeFolder) != 0;
    if ((listed & kAttributeReparsePoint) != 0) {
        if (!RemoveLink(calls, isFolder, linksGoAlone)) calls.LeaveLink();
    } else if (!isFolder) {
        calls.DeleteListedFile();
    } else if (IsPlainFolder(calls.AttributesNow())) {
        calls.EnterFolder();
    } else {
        calls.LeaveNotEntered();
    }
}

}  // namespace ovrin
