// Which system the tool runs on, asked in one place. Every choice the
// actions make between systems (the 95 family or NT, Wine's ways or
// Windows', a call a system may lack) reads this object, never the
// system: so a test can set another platform for its scope and run the
// branch a user's machine takes.
#pragma once

#include <windows.h>

namespace ovrin {

// Calls newer than Windows 95 and NT 4, looked up by name once; null where
// the system has none, and each caller then takes its older way.
struct OptionalCalls {
    void* getFinalPathNameByHandle = nullptr;  // kernel32 GetFinalPathNameByHandleA
    void* moveFileEx = nullptr;                // kernel32 MoveFileExA
    void* ntDeleteKey = nullptr;               // ntdll, the NT family only
    void* ntCreateFile = nullptr;              // ntdll: the file calls of NtFileCalls.h
    void* ntQueryInformationFile = nullptr;
    void* ntSetInformationFile = nullptr;
    void* ntQueryObject = nullptr;
    void* ntQueryDirectoryFile = nullptr;
    void* rtlNtStatusToDosError = nullptr;
    void* sfcIsFileProtected = nullptr;     // sfc.dll, Windows File Protection (2000, XP)
    void* getNamedSecurityInfo = nullptr;   // advapi32 GetNamedSecurityInfoA, the NT family
    // The wide calls, for names the ANSI code page cannot spell
    // (WidePaths.h); the NT family only: the 95 family has them as stubs
    // that fail, and keeps the ANSI way whole.
    void* getCommandLineW = nullptr;
    void* getCurrentDirectoryW = nullptr;
    void* getShortPathNameW = nullptr;
    void* getLongPathNameW = nullptr;  // from 2000 on
    void* getFileAttributesW = nullptr;
    void* createFileW = nullptr;
};

// An entry of OptionalCalls as the caller's type.
template <typename Call>
Call CallAs(void* entry) {
    return reinterpret_cast<Call>(entry);
}

// How the tree walk goes through a folder. Windows walks by path and
// removes a link as itself. Under Wine the walk holds each folder open
// and works through its handle (see OpenedFolder.h). There a link is never
// handed to a call: Wine cannot remove a Unix link through the Windows
// API, and RemoveDirectoryA on a link to an empty folder removes that
// folder; a Unix link to a file lists as the file itself, and deleting it
// deletes its target.
enum class Walk { Held, ByPath };

struct Platform {
    // Windows 95, 98 and Me: folders do not open as files, so they have no
    // identity; no MoveFileExA that works (WININIT.INI instead); no
    // registry links.
    bool family95 = false;
    // NT 4.0 and earlier: a driver's RemoveDevice takes the old removal.
    bool ntUpTo4 = false;
    // Windows 2000 and later: junctions and symbolic links exist, and an
    // open can take one as itself (FILE_FLAG_OPEN_REPARSE_POINT).
    bool reparsePoints = true;
    // The walk holds each folder open and lists, opens and removes what it
    // holds through that handle.
    bool holdsFoldersOpen = false;
    // Removing a junction or symbolic link removes the link alone.
    bool linksGoAlone = true;
    // A link to a file lists as the file; it is told by the final path.
    bool fileLinksHideAsFiles = false;
    // Registry keys may be links (REG_OPTION_OPEN_LINK, NtDeleteKey).
    bool registryLinks = false;
    // The account whose files Windows itself keeps (TrustedInstaller on
    // Vista and later), as a text SID; null where no owner tells that.
    // Windows File Protection, the sign of 2000 and XP, is
    // calls.sfcIsFileProtected. Wine has neither.
    const char* guardianOwner = nullptr;
    OptionalCalls calls;
};

// `platform` with the walk's three answers set for `walk`.
Platform WithWalk(Platform platform, Walk walk);

// The system the process runs on, read on the first ask.
const Platform& MachinePlatform();

// What the actions ask: the machine's platform, or the one a test set.
const Platform& CurrentPlatform();

// Sets `platform` as the current one while it lives; scopes nest.
class ScopedPlatform {
public:
    explicit ScopedPlatform(const Platform& platform);
    ~ScopedPlatform();
    ScopedPlatform(const ScopedPlatform&) = delete;
    ScopedPlatform& operator=(const ScopedPlatform&) = delete;

private:
    Platform platform_;
    const Platform* previous_;
};

}  // namespace ovrin
