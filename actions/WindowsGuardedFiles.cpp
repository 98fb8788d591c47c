#include "actions/WindowsGuardedFiles.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "actions/NtFileCalls.h"
#include "actions/Platform.h"
#include "actions/TreeFileSearch.h"

namespace ovrin {

namespace {

using SfcIsFileProtectedCall = BOOL(WINAPI*)(HANDLE, LPCWSTR);
// GetNamedSecurityInfoA with the enum of its object type as a plain int,
// so that nothing of aclapi.h is linked: NT 4 has it, the 95 family not.
using GetNamedSecurityInfoCall = DWORD(WINAPI*)(LPCSTR, int, SECURITY_INFORMATION, PSID*, PSID*, PACL*, PACL*,
                                                PSECURITY_DESCRIPTOR*);
const int kFileObject = 1;  // SE_FILE_OBJECT

// "S-1-5-80-..." as the bytes of a SID: revision, count, a 48-bit
// authority, then the sub-authorities, low byte first. Empty when the
// text is no SID. Read here, since ConvertStringSidToSidA is newer than NT 4.
std::vector<BYTE> SidBytes(const char* text) {
    if (text == nullptr || text[0] != 'S' || text[1] != '-') return {};
    std::vector<unsigned long long> parts;
    const char* at = text + 2;
    while (*at != 0) {
        char* end = nullptr;
        parts.push_back(std::strtoull(at, &end, 10));
        if (end == at || (*end != '-' && *end != 0)) return {};
        at = *end == '-' ? end + 1 : end;
    }
    if (parts.size() < 3 || parts[0] != 1 || parts.size() - 2 > 15) return {};
    std::vector<BYTE> bytes = {1, static_cast<BYTE>(parts.size() - 2)};
    for (int shift = 40; shift >= 0; shift -= 8) bytes.push_back(static_cast<BYTE>(parts[1] >> shift));
    for (std::size_t i = 2; i < parts.size(); ++i) {
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<BYTE>(parts[i] >> shift));
    }
    return bytes;
}

bool OwnedBy(const std::string& file, const std::vector<BYTE>& guardian, void* call) {
    if (guardian.empty() || call == nullptr) return false;
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    const DWORD error = CallAs<GetNamedSecurityInfoCall>(call)(file.c_str(), kFileObject, OWNER_SECURITY_INFORMATION,
                                                               &owner, nullptr, nullptr, nullptr, &descriptor);
    if (error != ERROR_SUCCESS) return false;
    const BYTE* sid = static_cast<const BYTE*>(owner);
    const bool same = sid != nullptr && sid[1] == guardian[1] &&
                      std::equal(guardian.begin(), guardian.end(), sid);
    LocalFree(descriptor);
    return same;
}

bool ProtectedByFileProtection(const std::string& file, void* call) {
    if (call == nullptr) return false;
    const std::wstring wide = WideFromAnsi(file);
    return !wide.empty() && CallAs<SfcIsFileProtectedCall>(call)(nullptr, wide.c_str()) != FALSE;
}

}  // namespace

bool WindowsGuardsFiles() {
    const Platform& platform = CurrentPlatform();
    return platform.calls.sfcIsFileProtected != nullptr ||
           (platform.guardianOwner != nullptr && platform.calls.getNamedSecurityInfo != nullptr);
}

bool WindowsGuardsFile(const std::string& file) {
    const Platform& platform = CurrentPlatform();
    if (ProtectedByFileProtection(file, platform.calls.sfcIsFileProtected)) return true;
    return OwnedBy(file, SidBytes(platform.guardianOwner), platform.calls.getNamedSecurityInfo);
}

std::string FirstWindowsGuardedFileIn(const std::string& folder) {
    if (!WindowsGuardsFiles()) return std::string();
    return FirstFileInTree(folder, WindowsGuardsFile);
}

}  // namespace ovrin
