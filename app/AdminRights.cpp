#include "app/AdminRights.h"

#include <windows.h>

#include <vector>

#include "actions/Platform.h"

namespace ovrin {

namespace {

using OpenProcessTokenCall = BOOL(WINAPI*)(HANDLE, DWORD, PHANDLE);
using GetTokenInformationCall = BOOL(WINAPI*)(HANDLE, TOKEN_INFORMATION_CLASS, LPVOID, DWORD, PDWORD);
using AllocateAndInitializeSidCall = BOOL(WINAPI*)(PSID_IDENTIFIER_AUTHORITY, BYTE, DWORD, DWORD, DWORD, DWORD,
                                                   DWORD, DWORD, DWORD, DWORD, PSID*);
using EqualSidCall = BOOL(WINAPI*)(PSID, PSID);
using FreeSidCall = PVOID(WINAPI*)(PSID);

// NT 4 has every one of these; they are looked up by name all the same,
// so that the program still loads on a 95-family advapi32 that lacks one.
struct TokenCalls {
    OpenProcessTokenCall openProcessToken = nullptr;
    GetTokenInformationCall getTokenInformation = nullptr;
    AllocateAndInitializeSidCall allocateAndInitializeSid = nullptr;
    EqualSidCall equalSid = nullptr;
    FreeSidCall freeSid = nullptr;

    bool Complete() const {
        return openProcessToken != nullptr && getTokenInformation != nullptr && allocateAndInitializeSid != nullptr &&
               equalSid != nullptr && freeSid != nullptr;
    }
};

template <typename Call>
Call Entry(HMODULE module, const char* name) {
    return reinterpret_cast<Call>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

TokenCalls LookUpTokenCalls() {
    const HMODULE advapi32 = GetModuleHandleA("advapi32.dll");
    TokenCalls calls;
    if (advapi32 == nullptr) return calls;
    calls.openProcessToken = Entry<OpenProcessTokenCall>(advapi32, "OpenProcessToken");
    calls.getTokenInformation = Entry<GetTokenInformationCall>(advapi32, "GetTokenInformation");
    calls.allocateAndInitializeSid = Entry<AllocateAndInitializeSidCall>(advapi32, "AllocateAndInitializeSid");
    calls.equalSid = Entry<EqualSidCall>(advapi32, "EqualSid");
    calls.freeSid = Entry<FreeSidCall>(advapi32, "FreeSid");
    return calls;
}

// The group must be enabled, not only present: a filtered token of a
// later Windows holds it for denial only, and such a run is refused what
// an administrator may do.
bool GroupEnabled(const TokenCalls& calls, const TOKEN_GROUPS& groups, PSID administrators) {
    for (DWORD i = 0; i < groups.GroupCount; ++i) {
        if ((groups.Groups[i].Attributes & SE_GROUP_ENABLED) == 0) continue;
        if (calls.equalSid(groups.Groups[i].Sid, administrators)) return true;
    }
    return false;
}

std::string Unknown(DWORD error) { return "unknown (error " + std::to_string(error) + ")"; }

std::string AskToken(const TokenCalls& calls) {
    HANDLE token = nullptr;
    if (!calls.openProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return Unknown(GetLastError());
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
    const TokenCalls calls = LookUpTokenCalls();
    if (!calls.Complete()) return Unknown(ERROR_PROC_NOT_FOUND);
    return AskToken(calls);
}

}  // namespace ovrin
