// Removing folder trees, and folders once they are empty. The walk stays
// inside the folder it was given: every path it builds is checked by the
// guard, every folder again before it is entered, links are removed as
// links, never entered, and a folder swapped while the walk waited is
// left with what it holds.
#include <windows.h>

#include <string>
#include <vector>

#include "actions/FileActions.h"
#include "actions/FileDelete.h"
#include "actions/EnteredFolder.h"
#include "actions/GuardedFileSystem.h"
#include "actions/LeftEntries.h"
#include "actions/OpenedFolder.h"
#include "actions/PathLinks.h"
#include "actions/Platform.h"
#include "actions/ProtectedFolder.h"
#include "actions/RetryPrompt.h"
#include "actions/WouldGo.h"
#include "script/CommandOutcome.h"
#include "script/ScriptText.h"
#include "script/TreeEntryStep.h"

namespace ovrin {

namespace {

// The attributes that stop DeleteFileA and that the reset clears.
const DWORD kBlockingAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

void Leave(const CheckedPath& folder, const FolderEntry& entry, LeftReason reason, const CheckedPath* path) {
    RecordLeft(LeftEntry{folder.Text(), entry.name, entry.IsFolder(), ReasonByName(entry.name, entry.IsLink(), reason),
                         path});
}

// The entry's path by its long name, or by its short name when the long
// one cannot be joined safely (it holds a separator or a '?' standing for
// a character the code page cannot spell); empty when neither can.
std::optional<CheckedPath> EntryPath(const CheckedPath& top, const CheckedPath& folder, const FolderEntry& entry,
                                     std::string& usedName) {
    usedName = entry.name;
    std::optional<CheckedPath> path = PathGuard::Entry(top, folder, entry.name);
    if (path || entry.shortName.empty()) return path;
    usedName = entry.shortName;
    return PathGuard::Entry(top, folder, entry.shortName);
}

// An alias that slipped past the top check (a second name for a drive, a
// share of this machine) stops at the first protected folder below it.
bool IsProtected(const CheckedPath& folder, const OpenedFolder& opened) {
    return opened.HasIndex() ? IsProtectedFolder(folder.Text(), opened.Index()) : IsProtectedFolder(folder.Text());
}

// A junction or symbolic link goes as the link itself (TreeEntryStep.h).
bool RemoveLinkAt(const CheckedPath& path, bool isFolder) {
    LinkCallsAt link(path);
    return RemoveLink(link, isFolder, CurrentPlatform().linksGoAlone);
}

// The reset is a round trip of its own (under Wine an open, a change and a
// close in the server) and changes nothing for a file whose listed
// attributes hold none of them, so it is made only when they do, or when
// the listing was stale and the deletion failed; every failure is retried
// once with the reset before the user is asked, and the user is asked only
// when closing a program can help. After the answer the folder must still
// be the one entered before the file is tried again. A file that turns out
// to be a link is never reset or deleted.
enum class FileOutcome { Deleted, Left, Link, FolderSwapped };

// What the walk holds of the folder it empties.
struct FolderInWork {
    const CheckedPath& top;
    const CheckedPath& folder;
    const OpenedFolder& opened;
    const DisguisedFileLinks& links;
    EnteredFolder& entered;
};

FileOutcome DeleteTreeFile(FolderInWork& work, const CheckedPath& file, const FolderEntry& entry,
                           const std::string& name) {
    for (bool reset = (entry.attributes & kBlockingAttributes) != 0;; reset = true) {
        bool isLink = false;
        const DWORD error = DeleteFileRetryingShortage(file, [&](const CheckedPath& path) {
            return DeleteListedFileAt(path, name, entry.wideName, work.opened, work.links, reset, isLink);
        });
        if (isLink) return FileOutcome::Link;
        if (error == 0 || IsAlreadyGone(error)) return FileOutcome::Deleted;
        if (!reset) continue;
        if (!ClosingProgramsCanCure(error, file)) return FileOutcome::Left;
        const bool retry = PromptRetryDelete(work.folder.Text(), name);
        if (!work.entered.StillEntered(false)) return FileOutcome::FolderSwapped;
        if (!retry) return FileOutcome::Left;
    }
}

void DeleteTree(const CheckedPath& top, const CheckedPath& folder, OpenedFolder& opened);

// One listed entry, on the machine, as TreeEntryStep.h steps through it.
class EntryInWork : public TreeEntryCalls {
public:
    EntryInWork(FolderInWork& work, const FolderEntry& entry, const CheckedPath& path, const std::string& name)
        : work_(work), entry_(entry), path_(path), name_(name) {}

    bool FolderSwapped() const { return swapped_; }

    bool RemoveAsFolder() override { return LinkCallsAt(path_).RemoveAsFolder(); }
    bool DeleteAsFile() override { return LinkCallsAt(path_).DeleteAsFile(); }
    std::uint32_t AttributesNow() override { return AttributesAt(path_); }

    // What opened in place of a listed subfolder may still be a link's
    // target (a swap since the look): the walk does not go in, and names
    // it as a link.
    void EnterFolder() override {
        OpenedFolder opened(work_.opened, path_, entry_, name_);
        if (!opened.IsEntryOf(work_.opened, entry_)) return LeaveLink();
        if (!IsProtected(path_, opened)) return DeleteTree(work_.top, path_, opened);
        LeaveNotEntered();
    }

    void DeleteListedFile() override {
        const FileOutcome outcome = DeleteTreeFile(work_, path_, entry_, name_);
        if (outcome == FileOutcome::Left) Leave(work_.folder, entry_, LeftReason::NotDeleted, &path_);
        if (outcome == FileOutcome::Link) LeaveLink();
        swapped_ = outcome == FileOutcome::FolderSwapped;
    }

    void LeaveLink() override { Leave(work_.folder, entry_, LeftReason::Link, &path_); }
    void LeaveNotEntered() override { Leave(work_.folder, entry_, LeftReason::ProtectedFolder, &path_); }

private:
    FolderInWork& work_;
    const FolderEntry& entry_;
    const CheckedPath& path_;
    const std::string& name_;
    bool swapped_ = false;
};

// False when the folder was found swapped: nothing more is done in it.
bool DeleteEntry(FolderInWork& work, const FolderEntry& entry) {
    std::string name;
    const std::optional<CheckedPath> path = EntryPath(work.top, work.folder, entry, name);
    if (!path) {
        Leave(work.folder, entry, LeftReason::UnusableName, nullptr);
        return work.entered.StillEntered(false);
    }
    EntryInWork step(work, entry, *path, name);
    StepThroughEntry(step, entry.attributes, CurrentPlatform().linksGoAlone);
    return !step.FolderSwapped() && work.entered.StillEntered(false);
}

// What is in the folder's place now was never entered; the rest of its
// tree stays, and the folder is named as left.
void LeaveSwapped(const CheckedPath& folder) {
    RecordLeft(LeftEntry{folder.Text(), std::string(), true, LeftReason::Swapped, nullptr});
}

// Subfolders first, each with its whole tree, then the files, then the
// folder itself, which fails when anything was left in it. Before the
// files the folder is looked at again when subfolders took time.
void DeleteTree(const CheckedPath& top, const CheckedPath& folder, OpenedFolder& opened) {
    EnteredFolder entered(folder, opened);
    std::vector<FolderEntry> entries;
    ListFolderAt(folder, opened, entries);
    std::vector<FolderEntry> subfolders;
    std::vector<FolderEntry> files;
    for (const FolderEntry& entry : entries) {
        if (entry.IsDotEntry()) continue;
        (entry.IsFolder() ? subfolders : files).push_back(entry);
    }
    const DisguisedFileLinks links(opened);
    FolderInWork work{top, folder, opened, links, entered};
    for (const FolderEntry& entry : subfolders) {
        if (!DeleteEntry(work, entry)) return LeaveSwapped(folder);
    }
    if (!entered.StillEntered(!subfolders.empty())) return LeaveSwapped(folder);
    for (const FolderEntry& entry : files) {
        if (!DeleteEntry(work, entry)) return LeaveSwapped(folder);
    }
    const FolderRemoval removal = RemoveFolderAt(folder, opened);
    if (removal == FolderRemoval::LeadsElsewhere) return LeaveSwapped(folder);
    if (removal == FolderRemoval::NotRemoved) {
        RecordLeft(LeftEntry{folder.Text(), std::string(), true, LeftReason::FolderNotEmptied, &folder});
    }
}

// A link goes alone where the system can remove it so, and is named as
// left where it cannot.
void DeleteNamedFolder(const FolderTreeFound& named) {
    const CheckedPath& folder = named.folder;
    if (named.found == FolderTree::Missing) return ReportOutcome(Outcome::NotThere, folder.Text());
    if (named.found == FolderTree::Link) {
        if (!RemoveLinkAt(folder, true)) {
            RecordLeft(LeftEntry{folder.Text(), std::string(), true, LeftReason::Link, &folder});
        }
        return;
    }
    OpenedFolder opened(folder);
    DeleteTree(folder, folder, opened);
}

}  // namespace

// A folder behind a link is there and stays: it is named as left.
void DeleteFolderTree(const std::string& folder) {
    GuardVerdict why;
    const std::optional<FolderTreeFound> named = FolderTreeWouldGo(folder, &why);
    if (named) return DeleteNamedFolder(*named);
    if (why.linkOnTheWay && GetFileAttributesA(folder.c_str()) != INVALID_FILE_ATTRIBUTES) {
        RecordLeft(LeftEntry{folder, std::string(), true, LeftReason::Link, nullptr});
    }
}

void DeleteFolderIfEmpty(const std::string& folder) {
    const std::optional<FolderIfEmpty> named = FolderIfEmptyWouldGo(folder, nullptr);
    if (!named) return;
    const CheckedPath& checked = named->checked;
    if (named->sharedGoesFirst) DeleteFolderTree(checked.Text() + "\\Shared");
    // A link goes as a link alone, where the system can do that.
    if (named->isLink) {
        RemoveLinkAt(checked, true);
        return;
    }
    // What keeps it may be what the restart deletes: then it can go after that.
    if (!RemoveFolderAt(checked) && named->isFolder) {
        RecordLeft(LeftEntry{checked.Text(), std::string(), true, LeftReason::KeptNotEmpty, &checked});
    }
}

}  // namespace ovrin
