#include "actions/Platform.h"

namespace ovrin {

namespace {

// NT SERVICE\TrustedInstaller, the same on every machine.
const char kTrustedInstaller[] = "S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464";

void* EntryOf(HMODULE module, const char* name) {
    return module == nullptr ? nullptr : reinterpret_cast<void*>(GetProcAddress(module, name));
}

OptionalCalls LookUpCalls(bool family95) {
    const HMODULE kernel32 = GetModuleHandleA("kernel32.dll");
    // Windows 95 has no ntdll; Wine playing the 95 family has one, and
    // the file calls serve its walk.
    const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    OptionalCalls calls;
    calls.getFinalPathNameByHandle = EntryOf(kernel32, "GetFinalPathNameByHandleA");
    calls.moveFileEx = EntryOf(kernel32, "MoveFileExA");
    // The 95 family's RegOpenKeyExA must never see an option it does not know.
    calls.ntDeleteKey = family95 ? nullptr : EntryOf(ntdll, "NtDeleteKey");
    calls.ntCreateFile = EntryOf(ntdll, "NtCreateFile");
    calls.ntQueryInformationFile = EntryOf(ntdll, "NtQueryInformationFile");
    calls.ntSetInformationFile = EntryOf(ntdll, "NtSetInformationFile");
    calls.ntQueryObject = EntryOf(ntdll, "NtQueryObject");
    calls.ntQueryDirectoryFile = EntryOf(ntdll, "NtQueryDirectoryFile");
    calls.rtlNtStatusToDosError = EntryOf(ntdll, "RtlNtStatusToDosError");
    if (!family95) calls.getNamedSecurityInfo = EntryOf(GetModuleHandleA("advapi32.dll"), "GetNamedSecurityInfoA");
    if (family95) return calls;
    calls.getCommandLineW = EntryOf(kernel32, "GetCommandLineW");
    calls.getCurrentDirectoryW = EntryOf(kernel32, "GetCurrentDirectoryW");
    calls.getShortPathNameW = EntryOf(kernel32, "GetShortPathNameW");
    calls.getLongPathNameW = EntryOf(kernel32, "GetLongPathNameW");
    calls.getFileAttributesW = EntryOf(kernel32, "GetFileAttributesW");
    calls.createFileW = EntryOf(kernel32, "CreateFileW");
    return calls;
}

Platform Resolve() {
    const DWORD version = GetVersion();
    Platform platform;
    // The high bit of the version is set on the 95 family only.
    platform.family95 = (version & 0x80000000u) != 0;
    platform.ntUpTo4 = !platform.family95 && (version & 0xFFu) <= 4;
    platform.reparsePoints = !platform.family95 && (version & 0xFFu) >= 5;
    platform.calls = LookUpCalls(platform.family95);
    platform.registryLinks = platform.calls.ntDeleteKey != nullptr;
    const bool wine = EntryOf(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
    // Windows guards its own files: by File Protection on 2000 and XP, by
    // TrustedInstaller's ownership from Vista on. Wine does neither (its
    // sfc.dll answers no for every file); tests set these for their scope.
    const DWORD major = version & 0xFFu;
    if (!platform.family95 && !wine && major == 5) {
        platform.calls.sfcIsFileProtected = EntryOf(LoadLibraryA("sfc.dll"), "SfcIsFileProtected");
    }
    if (!platform.family95 && !wine && major >= 6) platform.guardianOwner = kTrustedInstaller;
    return WithWalk(platform, wine ? Walk::Held : Walk::ByPath);
}

const Platform* g_current = nullptr;  // set by a test's scope; null: the machine's

}  // namespace

Platform WithWalk(Platform platform, Walk walk) {
    const bool held = walk == Walk::Held;
    platform.holdsFoldersOpen = held;
    platform.fileLinksHideAsFiles = held;
    platform.linksGoAlone = !held;
    return platform;
}

const Platform& MachinePlatform() {
    static const Platform machine = Resolve();  // the system does not change
    return machine;
}

const Platform& CurrentPlatform() { return g_current != nullptr ? *g_current : MachinePlatform(); }

ScopedPlatform::ScopedPlatform(const Platform& platform) : platform_(platform), previous_(g_current) {
    g_current = &platform_;
}

ScopedPlatform::~ScopedPlatform() { g_current = previous_; }

}  // namespace ovrin
