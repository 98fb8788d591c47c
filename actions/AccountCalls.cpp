#include "actions/AccountCalls.h"

#include <string>
#include <vector>

#include "actions/Platform.h"

namespace ovrin {

namespace {

typedef BOOL(WINAPI* OpenProcessTokenCall)(HANDLE, DWORD, PHANDLE);
typedef BOOL(WINAPI* GetTokenInformationCall)(HANDLE, TOKEN_INFORMATION_CLASS, LPVOID, DWORD, PDWORD);
typedef BOOL(WINAPI* LookupPrivilegeValueCall)(LPCSTR, LPCSTR, PLUID);
typedef BOOL(WINAPI* AdjustTokenPrivilegesCall)(HANDLE, BOOL, PTOKEN_PRIVILEGES, DWORD, PTOKEN_PRIVILEGES, PDWORD);
typedef BOOL(WINAPI* LookupAccountSidCall)(LPCSTR, PSID, LPSTR, LPDWORD, LPSTR, LPDWORD, PSID_NAME_USE);
typedef BOOL(WINAPI* IsValidSidCall)(PSID);
typedef PSID_IDENTIFIER_AUTHORITY(WINAPI* GetSidIdentifierAuthorityCall)(PSID);
typedef PUCHAR(WINAPI* GetSidSubAuthorityCountCall)(PSID);
typedef PDWORD(WINAPI* GetSidSubAuthorityCall)(PSID, DWORD);
typedef BOOL(WINAPI* AllocateAndInitializeSidCall)(PSID_IDENTIFIER_AUTHORITY, BYTE, DWORD, DWORD, DWORD, DWORD, DWORD,
                                                   DWORD, DWORD, DWORD, PSID*);
typedef BOOL(WINAPI* EqualSidCall)(PSID, PSID);
typedef PVOID(WINAPI* FreeSidCall)(PSID);

struct Calls {
    OpenProcessTokenCall openProcessToken = nullptr;
    GetTokenInformationCall getTokenInformation = nullptr;
    LookupPrivilegeValueCall lookupPrivilegeValue = nullptr;
    AdjustTokenPrivilegesCall adjustTokenPrivileges = nullptr;
    LookupAccountSidCall lookupAccountSid = nullptr;
    IsValidSidCall isValidSid = nullptr;
    GetSidIdentifierAuthorityCall identifierAuthority = nullptr;
    GetSidSubAuthorityCountCall subAuthorityCount = nullptr;
    GetSidSubAuthorityCall subAuthority = nullptr;
    AllocateAndInitializeSidCall allocateAndInitializeSid = nullptr;
    EqualSidCall equalSid = nullptr;
    FreeSidCall freeSid = nullptr;
};

template <typename Call>
void Find(HMODULE module, const char* name, Call& call) {
    call = reinterpret_cast<Call>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

const Calls& AccountCalls() {
    static const Calls calls = [] {
        Calls found;
        const HMODULE advapi = GetModuleHandleA("advapi32.dll");
        if (advapi == nullptr) return found;
        Find(advapi, "OpenProcessToken", found.openProcessToken);
        Find(advapi, "GetTokenInformation", found.getTokenInformation);
        Find(advapi, "LookupPrivilegeValueA", found.lookupPrivilegeValue);
        Find(advapi, "AdjustTokenPrivileges", found.adjustTokenPrivileges);
        Find(advapi, "LookupAccountSidA", found.lookupAccountSid);
        Find(advapi, "IsValidSid", found.isValidSid);
        Find(advapi, "GetSidIdentifierAuthority", found.identifierAuthority);
        Find(advapi, "GetSidSubAuthorityCount", found.subAuthorityCount);
        Find(advapi, "GetSidSubAuthority", found.subAuthority);
        Find(advapi, "AllocateAndInitializeSid", found.allocateAndInitializeSid);
        Find(advapi, "EqualSid", found.equalSid);
        Find(advapi, "FreeSid", found.freeSid);
        return found;
    }();
    return calls;
}

// The text form of a SID, as ConvertSidToStringSidA (Windows 2000 and
// later) would write it: the authority in decimal unless it needs more
// than 32 bits, then in hexadecimal.
std::string SidText(PSID sid) {
    const Calls& calls = AccountCalls();
    if (calls.isValidSid == nullptr || calls.identifierAuthority == nullptr || calls.subAuthorityCount == nullptr ||
        calls.subAuthority == nullptr || !calls.isValidSid(sid)) {
        return std::string();
    }
    const SID_IDENTIFIER_AUTHORITY& authority = *calls.identifierAuthority(sid);
    std::string text = "S-1-";
    char number[32];
    if (authority.Value[0] != 0 || authority.Value[1] != 0) {
        wsprintfA(number, "0x%02x%02x%02x%02x%02x%02x", authority.Value[0], authority.Value[1], authority.Value[2],
                  authority.Value[3], authority.Value[4], authority.Value[5]);
    } else {
        const DWORD low = (static_cast<DWORD>(authority.Value[2]) << 24) |
                          (static_cast<DWORD>(authority.Value[3]) << 16) |
                          (static_cast<DWORD>(authority.Value[4]) << 8) | authority.Value[5];
        wsprintfA(number, "%lu", low);
    }
    text += number;
    const UCHAR count = *calls.subAuthorityCount(sid);
    for (UCHAR i = 0; i < count; ++i) {
        wsprintfA(number, "-%lu", *calls.subAuthority(sid, i));
        text += number;
    }
    return text;
}

bool OpenOwnToken(DWORD access, HANDLE& token) {
    const Calls& calls = AccountCalls();
    token = nullptr;
    return calls.openProcessToken != nullptr && calls.openProcessToken(GetCurrentProcess(), access, &token) != FALSE;
}


// The group must be enabled, not only present: a filtered token of a
// later Windows holds it for denial only, and such a run is refused what
// an administrator may do.
bool GroupEnabled(const Calls& calls, const TOKEN_GROUPS& groups, PSID administrators) {
    for (DWORD i = 0; i < groups.GroupCount; ++i) {
        if ((groups.Groups[i].Attributes & SE_GROUP_ENABLED) == 0) continue;
        if (calls.equalSid(groups.Groups[i].Sid, administrators)) return true;
    }
    return false;
}

std::string Unknown(DWORD error) { return "unknown (error " + std::to_string(error) + ")"; }

std::string AskTokenForAdministrators(const Calls& calls) {
    HANDLE token = nullptr;
    if (!OpenOwnToken(TOKEN_QUERY, token)) return Unknown(GetLastError());
    DWORD size = 0;
    calls.getTokenInformation(token, TokenGroups, nullptr, 0, &size);
    std::vector<DWORD> buffer((size + sizeof(DWORD) - 1) / sizeof(DWORD) + 1);
    const DWORD bytes = static_cast<DWORD>(buffer.size() * sizeof(DWORD));
    if (size == 0 || !calls.getTokenInformation(token, TokenGroups, buffer.data(), bytes, &size)) {
        const DWORD error = GetLastError();
        CloseHandle(token);
        return Unknown(error);
    }
    CloseHandle(token);
    SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
    PSID administrators = nullptr;
    if (!calls.allocateAndInitializeSid(&nt, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0, 0,
                                        0, &administrators)) {
        return Unknown(GetLastError());
    }
    const bool enabled = GroupEnabled(calls, *reinterpret_cast<const TOKEN_GROUPS*>(buffer.data()), administrators);
    calls.freeSid(administrators);
    return enabled ? "yes" : "no";
}

}  // namespace

std::string AdministratorRightsText() {
    if (CurrentPlatform().family95) return "does not apply (95 family)";
    const Calls& calls = AccountCalls();
    if (calls.openProcessToken == nullptr || calls.getTokenInformation == nullptr ||
        calls.allocateAndInitializeSid == nullptr || calls.equalSid == nullptr || calls.freeSid == nullptr) {
        return Unknown(ERROR_PROC_NOT_FOUND);
    }
    return AskTokenForAdministrators(calls);
}

std::string RunningAccountSid() {
    const Calls& calls = AccountCalls();
    HANDLE token = nullptr;
    if (calls.getTokenInformation == nullptr || !OpenOwnToken(TOKEN_QUERY, token)) return std::string();
    BYTE buffer[512] = {};
    DWORD size = 0;
    std::string text;
    if (calls.getTokenInformation(token, TokenUser, buffer, sizeof buffer, &size)) {
        text = SidText(reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid);
    }
    CloseHandle(token);
    return text;
}

std::string AccountNameOfSid(const std::vector<BYTE>& sid) {
    const Calls& calls = AccountCalls();
    if (calls.lookupAccountSid == nullptr || calls.isValidSid == nullptr || sid.size() < 8) return std::string();
    std::vector<BYTE> copy(sid);
    const PSID binary = copy.data();
    if (!calls.isValidSid(binary)) return std::string();
    char name[256] = {};
    char domain[256] = {};
    DWORD nameSize = sizeof name - 1;
    DWORD domainSize = sizeof domain - 1;
    SID_NAME_USE use;
    if (!calls.lookupAccountSid(nullptr, binary, name, &nameSize, domain, &domainSize, &use)) return std::string();
    return domain[0] != '\0' ? std::string(domain) + "\\" + name : std::string(name);
}

HivePrivileges::HivePrivileges() {
    const Calls& calls = AccountCalls();
    if (calls.lookupPrivilegeValue == nullptr || calls.adjustTokenPrivileges == nullptr) return;
    if (!OpenOwnToken(TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, token_)) return;
    struct {
        DWORD count;
        LUID_AND_ATTRIBUTES entries[2];
    } wanted{};
    const char* const names[] = {SE_BACKUP_NAME, SE_RESTORE_NAME};
    for (const char* name : names) {
        if (!calls.lookupPrivilegeValue(nullptr, name, &wanted.entries[wanted.count].Luid)) continue;
        wanted.entries[wanted.count++].Attributes = SE_PRIVILEGE_ENABLED;
    }
    DWORD size = 0;
    // The previous state names only the privileges that this call changed,
    // so giving it back undoes exactly that.
    changed_ = wanted.count > 0 &&
               calls.adjustTokenPrivileges(token_, FALSE, reinterpret_cast<PTOKEN_PRIVILEGES>(&wanted),
                                           sizeof previous_, reinterpret_cast<PTOKEN_PRIVILEGES>(&previous_),
                                           &size) != FALSE;
}

HivePrivileges::~HivePrivileges() {
    if (changed_ && previous_.count > 0) {
        AccountCalls().adjustTokenPrivileges(token_, FALSE, reinterpret_cast<PTOKEN_PRIVILEGES>(&previous_), 0,
                                             nullptr, nullptr);
    }
    if (token_ != nullptr) CloseHandle(token_);
}

}  // namespace ovrin
