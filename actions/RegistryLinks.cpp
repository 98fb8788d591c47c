#include "actions/RegistryLinks.h"

#include <vector>

#include "actions/Platform.h"

#include "script/ScriptText.h"

namespace ovrin {

namespace {

// Missing from older headers.
const DWORD kOpenLink = 0x00000008;  // REG_OPTION_OPEN_LINK
const DWORD kLinkType = 6;           // REG_LINK

typedef LONG(NTAPI* NtDeleteKeyFunction)(HANDLE key);

// NtDeleteKey deletes the key a handle stands for, so a link opened as
// itself goes as itself; RegDeleteKeyA opens the name again and would
// follow it. Only the NT family has links, and its ntdll, loaded in every
// process, offers the call; the 95 family gets none of this, so its
// RegOpenKeyExA never sees an option it does not know.
NtDeleteKeyFunction NtDeleteKeyEntry() {
    const Platform& platform = CurrentPlatform();
    return platform.registryLinks ? CallAs<NtDeleteKeyFunction>(platform.calls.ntDeleteKey) : nullptr;
}

std::vector<std::string> PathComponents(const std::string& path) {
    std::vector<std::string> parts(1);
    for (std::size_t pos = 0; pos < path.size();) {
        const std::size_t next = NextCharAnsi(path, pos);
        if (next == pos + 1 && path[pos] == '\\') parts.emplace_back();
        else parts.back().append(path, pos, next - pos);
        pos = next;
    }
    return parts;
}

// SYSTEM\CurrentControlSet and <control set>\Hardware Profiles\Current
// below HKEY_LOCAL_MACHINE: the links Windows itself keeps on the paths a
// script names.
bool IsSystemLink(HKEY root, const std::vector<std::string>& upperParts, std::size_t last) {
    if (root != HKEY_LOCAL_MACHINE || upperParts[0] != "SYSTEM") return false;
    if (last == 1) return upperParts[1] == "CURRENTCONTROLSET";
    return last == 3 && upperParts[2] == "HARDWARE PROFILES" && upperParts[3] == "CURRENT";
}

}  // namespace

UnlinkedKey::UnlinkedKey(HKEY root, const std::string& path, REGSAM access) {
    if (root == nullptr) return;
    if (path.empty()) {
        handle_ = root;
        return;
    }
    if (NtDeleteKeyEntry() == nullptr) {
        if (RegOpenKeyExA(root, path.c_str(), 0, access, &opened_) != ERROR_SUCCESS) opened_ = nullptr;
        handle_ = opened_;
        return;
    }
    std::vector<std::string> parts = PathComponents(path);
    std::vector<std::string> upper;
    for (const std::string& part : parts) upper.push_back(UpperCopy(part));
    HKEY current = root;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const REGSAM stepAccess = i + 1 == parts.size() ? access : KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS;
        HKEY next = nullptr;
        LONG result = RegOpenKeyExA(current, parts[i].c_str(), kOpenLink, stepAccess | KEY_QUERY_VALUE, &next);
        if (result == ERROR_SUCCESS && IsLinkKey(next)) {
            RegCloseKey(next);
            next = nullptr;
            stoppedAtLink_ = !IsSystemLink(root, upper, i);
            result = !stoppedAtLink_ ? RegOpenKeyExA(current, parts[i].c_str(), 0, stepAccess, &next)
                                     : ERROR_ACCESS_DENIED;
        }
        if (current != root) RegCloseKey(current);
        if (result != ERROR_SUCCESS) return;
        current = next;
    }
    opened_ = current;
    handle_ = current;
}

UnlinkedKey::~UnlinkedKey() {
    if (opened_ != nullptr) RegCloseKey(opened_);
}

DWORD NoFollowOptions() { return NtDeleteKeyEntry() != nullptr ? kOpenLink : 0; }

bool IsLinkKey(HKEY key) {
    if (NtDeleteKeyEntry() == nullptr) return false;
    DWORD type = 0;
    DWORD size = 0;
    return RegQueryValueExA(key, "SymbolicLinkValue", nullptr, &type, nullptr, &size) ==
               ERROR_SUCCESS &&
           type == kLinkType;
}

LONG DeleteKeyItself(HKEY parent, const std::string& name) {
    const NtDeleteKeyFunction ntDeleteKey = NtDeleteKeyEntry();
    // The 95 family: RegDeleteKeyA takes the subkeys along.
    if (ntDeleteKey == nullptr) return RegDeleteKeyA(parent, name.c_str());
    HKEY key = nullptr;
    const LONG opened = RegOpenKeyExA(parent, name.c_str(), kOpenLink, DELETE, &key);
    if (opened != ERROR_SUCCESS) return opened;
    const LONG status = ntDeleteKey(key);
    RegCloseKey(key);
    return status == 0 ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

}  // namespace ovrin
