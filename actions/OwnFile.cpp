#include "actions/OwnFile.h"

#include "actions/FolderIdentity.h"
#include "actions/PathLinks.h"
#include "actions/ProtectedFolder.h"
#include "actions/Platform.h"
#include "script/PathRules.h"
#include "script/ScriptText.h"

namespace ovrin {

namespace {

// Where links exist the open takes a link as itself, so that the look at
// the handle sees a reparse point rather than its target; the 95 family
// and NT 4 know neither the flag nor such links.
DWORD OpenFlags() { return FILE_ATTRIBUTE_NORMAL | (CurrentPlatform().reparsePoints ? FILE_FLAG_OPEN_REPARSE_POINT : 0); }

HANDLE OpenForWriting(const std::string& path, DWORD access, DWORD disposition) {
    return CreateFileA(path.c_str(), access, FILE_SHARE_READ, nullptr, disposition, OpenFlags(), nullptr);
}

// An existing file is never cut at its open: what it is has not been
// looked at yet. A missing one is made with CREATE_NEW, which fails where
// a link without its target lies (Wine would make the target otherwise).
HANDLE OpenWithoutCutting(const std::string& path, DWORD access, DWORD& error) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        HANDLE file = OpenForWriting(path, access, OPEN_EXISTING);
        if (file != INVALID_HANDLE_VALUE) return file;
        error = GetLastError();
        if (error != ERROR_FILE_NOT_FOUND) return INVALID_HANDLE_VALUE;
        file = OpenForWriting(path, access, CREATE_NEW);
        if (file != INVALID_HANDLE_VALUE) return file;
        error = GetLastError();
        // Made by another program in between: it is looked at as any other.
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return INVALID_HANDLE_VALUE;
    }
    return INVALID_HANDLE_VALUE;
}

std::string FullPath(const std::string& path) {
    char full[MAX_PATH + 1] = {};
    char* name = nullptr;
    const DWORD length = GetFullPathNameA(path.c_str(), MAX_PATH, full, &name);
    return length > 0 && length <= MAX_PATH ? std::string(full, length) : path;
}

// The 95 family gives files no identity that survives another name, so
// there the full paths in their long, upper-cased form are compared.
bool SamePath(const std::string& a, const std::string& b) {
    return LongNormalPath(FullPath(a)) == LongNormalPath(FullPath(b));
}

// The script by what it is: the same volume and file index on the NT
// family, or, under Wine (whose volume serial differs by drive letter),
// the same final path.
bool IsTheScript(HANDLE file, const BY_HANDLE_FILE_INFORMATION& info, const std::string& script) {
    // No access asked, for a query alone; the 95 family refuses delete sharing.
    const DWORD sharing = FILE_SHARE_READ | FILE_SHARE_WRITE | (CurrentPlatform().family95 ? 0 : FILE_SHARE_DELETE);
    HANDLE opened = CreateFileA(script.c_str(), 0, sharing, nullptr, OPEN_EXISTING, 0, nullptr);
    if (opened == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION other = {};
    bool same = !CurrentPlatform().family95 && GetFileInformationByHandle(opened, &other) &&
                other.dwVolumeSerialNumber == info.dwVolumeSerialNumber &&
                other.nFileIndexHigh == info.nFileIndexHigh && other.nFileIndexLow == info.nFileIndexLow;
    if (!same && CurrentPlatform().fileLinksHideAsFiles) {
        const std::string final = FinalNameOf(file);
        same = !final.empty() && final == FinalNameOf(opened);
    }
    CloseHandle(opened);
    return same;
}

// What the open handle shows: a reparse point, a second name, a Unix link
// (Wine), the script.
OwnFileRefusal LookAt(HANDLE file, const std::string& path, const std::string& script) {
    BY_HANDLE_FILE_INFORMATION info = {};
    if (!GetFileInformationByHandle(file, &info)) return OwnFileRefusal::NotOpened;
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return OwnFileRefusal::Folder;
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return OwnFileRefusal::LinkOnTheWay;
    if (info.nNumberOfLinks > 1) return OwnFileRefusal::HardLink;
    const std::size_t start = NameStartAnsi(path);
    if (DisguisedFileLinks(path.substr(0, start - 1)).IsLinkOpened(file, path, path.substr(start))) {
        return OwnFileRefusal::LinkOnTheWay;
    }
    if (IsTheScript(file, info, script)) return OwnFileRefusal::TheScript;
    return OwnFileRefusal::None;
}

OwnFile Refused(OwnFileRefusal refusal, DWORD error = 0) {
    OwnFile refused;
    refused.refusal = refusal;
    refused.error = error;
    return refused;
}

// A log written over a file Windows itself ships (win.ini, a driver)
// would break the machine as surely as deleting it.
bool IsSystemFileAt(const std::string& tidy) {
    const std::size_t start = NameStartAnsi(tidy);
    return start > 1 && IsSystemFileIn(tidy.substr(0, start - 1), tidy.substr(start));
}

// What the path alone and the way to it tell, before anything is opened.
OwnFileRefusal LookAtPath(const std::string& path, const std::string& tidy, const std::string& script,
                          const std::string& log) {
    if (RefusePath(path) != PathRefusal::None) return OwnFileRefusal::NotPlainPath;
    if (WayHoldsLink(tidy, true)) return OwnFileRefusal::LinkOnTheWay;
    const DWORD attributes = GetFileAttributesA(tidy.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return OwnFileRefusal::Folder;
    }
    if (SamePath(tidy, script)) return OwnFileRefusal::TheScript;
    if (IsSystemFileAt(tidy)) return OwnFileRefusal::SystemFile;
    // Another name of the log that the path does not show is refused by
    // the log's own open: it lets no second writer in.
    if (!log.empty() && SamePath(tidy, TidyPath(log))) return OwnFileRefusal::TheLog;
    return OwnFileRefusal::None;
}

}  // namespace

const char* DescribeRefusal(OwnFileRefusal refusal) {
    switch (refusal) {
    case OwnFileRefusal::None: return "a plain file";
    case OwnFileRefusal::NotPlainPath: return "not a plain full path (a device, namespace or relative path, a root)";
    case OwnFileRefusal::LinkOnTheWay: return "a link or junction on the way, or the file is a link";
    case OwnFileRefusal::Folder: return "a folder";
    case OwnFileRefusal::HardLink: return "the file has other names (a hard link), which writing it would change";
    case OwnFileRefusal::TheScript: return "the script the tool reads";
    case OwnFileRefusal::SystemFile: return "a file of the system's own";
    case OwnFileRefusal::TheLog: return "the log file of this run";
    case OwnFileRefusal::NotOpened: return "the system does not open it";
    }
    return "";
}

OwnFile OpenOwnFile(const std::string& path, const std::string& script, const OwnFileUse& use) {
    const std::string tidy = TidyPath(path);
    const OwnFileRefusal before = LookAtPath(path, tidy, script, use.log);
    if (before != OwnFileRefusal::None) return Refused(before);
    DWORD error = 0;
    HANDLE file = OpenWithoutCutting(tidy, use.append ? GENERIC_READ | GENERIC_WRITE : GENERIC_WRITE, error);
    if (file == INVALID_HANDLE_VALUE) return Refused(OwnFileRefusal::NotOpened, error);
    const OwnFileRefusal after = LookAt(file, tidy, script);
    if (after != OwnFileRefusal::None ||
        (!use.append && (SetFilePointer(file, 0, nullptr, FILE_BEGIN) != 0 || !SetEndOfFile(file)))) {
        error = GetLastError();
        CloseHandle(file);
        return Refused(after != OwnFileRefusal::None ? after : OwnFileRefusal::NotOpened, error);
    }
    OwnFile opened;
    opened.handle = file;
    return opened;
}

}  // namespace ovrin
