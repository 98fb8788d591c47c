// The one door from a script's text to the file system. A CheckedPath can
// only be made here, after the path rules (and, for anything that removes
// or enters a folder, the protected-folder test) have passed; every call
// that deletes, renames, changes attributes or lists for deletion takes
// one (see GuardedFileSystem.h). A text nobody checked cannot reach them.
#pragma once

#include <optional>
#include <string>

#include "script/PathRules.h"

namespace ovrin {

class CheckedPath {
public:
    const std::string& Text() const { return text_; }
    const char* c_str() const { return text_.c_str(); }

private:
    friend class PathGuard;
    explicit CheckedPath(std::string text) : text_(std::move(text)) {}

    std::string text_;
};

// Why the guard turned a path down, in words for reports and plans.
struct GuardVerdict {
    PathRefusal path = PathRefusal::None;
    FileNameRefusal name = FileNameRefusal::None;
    bool protectedFolder = false;
    bool namesAFolder = false;  // a file command whose name is a folder's
    bool linkOnTheWay = false;  // a folder of the path is a link or junction
    bool fileIsLink = false;    // the file is a link that lists as a file (Wine)
    bool systemFile = false;    // a file of the system's own set (SystemSet.h)
    bool microsoftFile = false; // in the Windows folder, a file Microsoft made (MicrosoftFiles.h)
    std::string microsoftIn;    // the first such file in a tree to remove
    bool windowsGuarded = false; // a file Windows itself guards (WindowsGuardedFiles.h)
    std::string guardedIn;      // the first such file in a tree to remove

    bool Refused() const {
        return path != PathRefusal::None || name != FileNameRefusal::None || protectedFolder || namesAFolder ||
               linkOnTheWay || fileIsLink || systemFile || microsoftFile || !microsoftIn.empty() ||
               windowsGuarded || !guardedIn.empty();
    }
    std::string Describe() const;
};

class PathGuard {
public:
    // A folder a probe may look into or a file command may work in: an
    // absolute, plain path with no link on its way, the folder itself
    // included. Protected folders pass (a product may keep a file in the
    // system folder).
    static std::optional<CheckedPath> Folder(const std::string& folder, GuardVerdict* why = nullptr);

    // A folder that may be removed, emptied or entered for deletion: a
    // plain path that names no protected folder and has no link on its way
    // above it (the folder itself may be a link: then it goes as one).
    static std::optional<CheckedPath> RemovableFolder(const std::string& folder, GuardVerdict* why = nullptr);

    // A file of a checked folder named by the script: one plain name, no
    // wildcard, no separator; never a folder's name, nor a link that the
    // system would follow when deleting it.
    static std::optional<CheckedPath> FileIn(const CheckedPath& folder, const std::string& name,
                                             GuardVerdict* why = nullptr);

    // A file that may be deleted or renamed, or be a rename's new name: as
    // FileIn, and never a file of the system's own set.
    static std::optional<CheckedPath> RemovableFile(const CheckedPath& folder, const std::string& name,
                                                    GuardVerdict* why = nullptr);

    // An entry of a listing of `folder`, found in a tree whose top is
    // `top`: `name` must be one clean component, and the joined path must
    // lie inside `top`. Empty for a name that must not be joined.
    static std::optional<CheckedPath> Entry(const CheckedPath& top, const CheckedPath& folder,
                                            const std::string& name);

    // The working directory, for the program's look for its own script:
    // ".", which only a listing ever gets.
    static std::optional<CheckedPath> WorkingFolder();
};

// Whether a listed name may be joined to its folder: one component that
// the system reads back as itself (no separator, wildcard, drive colon,
// dot name, trailing dot or blank, control character).
bool IsCleanEntryName(const std::string& name);

}  // namespace ovrin
