#include "actions/OwnFile.h"

#include "actions/FolderIdentity.h"
#include "actions/PathLinks.h"
#include "actions/ProtectedFolder.h"
#include "actions/Platform.h"
#include "actions/WidePaths.h"
#include "actions/NtFileCalls.h"
#include "script/PathRules.h"
#include "script/ScriptText.h"

namespace ovrin {

namespace {

// Where links exist the open takes a link as itself, so that the look at
// the handle sees a reparse point rather than its target; the 95 family
// and NT 4 know neither the flag nor such links.
DWORD OpenFlags() { return FILE_ATTRIBUTE_NORMAL | (CurrentPlatform().reparsePoints ? FILE_FLAG_OPEN_REPARSE_POINT : 0); }

// The path the checks read, and where the code page cannot spell the
// file's name, that name as the system holds it: the path's last name is
// then a stand-in for the checks of the text alone (WideStandIn).
struct Target {
    std::string path;
    std::wstring wideName;

    bool IsWide() const { return !wideName.empty(); }
    std::wstring WidePath() const { return WideFromAnsi(path.substr(0, NameStartAnsi(path))) + wideName; }
};

HANDLE OpenForWriting(const Target& target, DWORD access, DWORD disposition) {
    if (target.IsWide()) return CreateFileWide(target.WidePath(), access, FILE_SHARE_READ, disposition, OpenFlags());
    return CreateFileA(target.path.c_str(), access, FILE_SHARE_READ, nullptr, disposition, OpenFlags(), nullptr);
}

// An existing file is never cut at its open: what it is has not been
// looked at yet. A missing one is made with CREATE_NEW, which fails where
// a link without its target lies (Wine would make the target otherwise).
HANDLE OpenWithoutCutting(const Target& path, DWORD access, DWORD& error) {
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
OwnFileRefusal LookAt(HANDLE file, const Target& target, const std::string& script) {
    const std::string& path = target.path;
    BY_HANDLE_FILE_INFORMATION info = {};
    if (!GetFileInformationByHandle(file, &info)) return OwnFileRefusal::NotOpened;
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return OwnFileRefusal::Folder;
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return OwnFileRefusal::LinkOnTheWay;
    if (info.nNumberOfLinks > 1) return OwnFileRefusal::HardLink;
    const std::size_t start = NameStartAnsi(path);
    if (DisguisedFileLinks(path.substr(0, start - 1)).IsLinkOpened(file, path, path.substr(start), target.wideName)) {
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
// A name the code page cannot spell is looked at by the wide calls; it is
// neither the script's nor one of the system's own set, which the ANSI
// calls read (the handle is still compared with the script's).
OwnFileRefusal LookAtPath(const std::string& path, const Target& tidy, const std::string& script,
                          const std::string& log) {
    if (RefusePath(path) != PathRefusal::None) return OwnFileRefusal::NotPlainPath;
    if (WayHoldsLink(tidy.path, !tidy.IsWide())) return OwnFileRefusal::LinkOnTheWay;
    const DWORD attributes =
        tidy.IsWide() ? WideFileAttributes(tidy.WidePath()) : GetFileAttributesA(tidy.path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        return OwnFileRefusal::LinkOnTheWay;
    }
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return OwnFileRefusal::Folder;
    }
    if (tidy.IsWide()) return OwnFileRefusal::None;
    if (SamePath(tidy.path, script)) return OwnFileRefusal::TheScript;
    if (IsSystemFileAt(tidy.path)) return OwnFileRefusal::SystemFile;
    // Another name of the log that the path does not show is refused by
    // the log's own open: it lets no second writer in.
    if (!log.empty() && SamePath(tidy.path, TidyPath(log))) return OwnFileRefusal::TheLog;
    return OwnFileRefusal::None;
}

OwnFile OpenChecked(const std::string& path, const std::wstring& wideName, const std::string& script,
                    const OwnFileUse& use) {
    const Target tidy{TidyPath(path), wideName};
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

// The name for the checks of the text: what the code page spells of it,
// '_' for each other character, which is never a dot, blank, wildcard or
// separator, so that the name is refused exactly when the wide one is.
std::string WideStandIn(const std::wstring& name) {
    std::string standIn;
    for (wchar_t c : name) {
        // The second half of a surrogate pair adds nothing.
        if (c >= 0xDC00 && c <= 0xDFFF) continue;
        const std::optional<std::string> spelled = ExactAnsi(std::wstring(1, c));
        standIn += spelled ? *spelled : "_";
    }
    return standIn;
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
    case OwnFileRefusal::NoAnsiName: return "its folder has no path in the ANSI code page (no short name)";
    case OwnFileRefusal::TheLog: return "the log file of this run";
    case OwnFileRefusal::NotOpened: return "the system does not open it";
    }
    return "";
}

OwnFile OpenOwnFile(const std::string& path, const std::string& script, const OwnFileUse& use) {
    return OpenChecked(path, L"", script, use);
}

OwnFile OpenOwnFile(const std::string& path, const std::wstring& wide, const std::string& script,
                    const OwnFileUse& use) {
    if (wide.empty()) return OpenOwnFile(path, script, use);
    const std::optional<std::string> whole = ReachingAnsi(wide);
    if (whole) return OpenOwnFile(*whole, script, use);
    std::wstring tidy = wide;
    for (wchar_t& c : tidy) {
        if (c == L'/') c = L'\\';
    }
    const std::size_t cut = tidy.find_last_of(L'\\');
    if (cut == std::wstring::npos || cut + 1 >= tidy.size()) return Refused(OwnFileRefusal::NotPlainPath);
    const std::wstring wideFolder = tidy.substr(0, cut);
    const std::optional<std::string> folder = ReachingAnsi(wideFolder);
    if (!folder) {
        // A folder that is not there fails as the open would fail.
        if (WideFileAttributes(wideFolder) == INVALID_FILE_ATTRIBUTES) {
            return Refused(OwnFileRefusal::NotOpened, GetLastError());
        }
        return Refused(OwnFileRefusal::NoAnsiName);
    }
    const std::wstring name = tidy.substr(cut + 1);
    const std::optional<std::string> spelled = ExactAnsi(name);
    if (spelled) return OpenOwnFile(*folder + "\\" + *spelled, script, use);
    return OpenChecked(*folder + "\\" + WideStandIn(name), name, script, use);
}

}  // namespace ovrin
