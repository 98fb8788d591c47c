/*
 * Makes, opens and deletes registry links so that tests can tell a link from the key it points at.
 * An ordinary open follows a link to its target; passing kOpenLink opens the link itself, which
 * the check and the deletion rely on. Creation ends with an ordinary open through the link, so
 * success means that it really leads somewhere.
 */
#include "tests/wine/RegistryLinkKeys.h"

namespace ovrin::test {

namespace {

const DWORD kCreateLink = 0x00000002;  // REG_OPTION_CREATE_LINK
const DWORD kOpenLink = 0x00000008;    // REG_OPTION_OPEN_LINK

}  // namespace

bool MakeRegistryLink(HKEY parent, const std::string& name, const std::string& target, const std::string& probe) {
    HKEY link = nullptr;
    if (RegCreateKeyExA(parent, name.c_str(), 0, nullptr, kCreateLink, KEY_ALL_ACCESS | KEY_CREATE_LINK, nullptr,
                        &link, nullptr) != ERROR_SUCCESS) {
        return false;
    }
    // A link stores the kernel's path, in which HKEY_LOCAL_MACHINE is \Registry\Machine:
    // Software\X becomes \Registry\Machine\Software\X. Its length is written without a terminating
    // zero.
    const std::string text = "\\Registry\\Machine\\" + target;
    const std::wstring wide(text.begin(), text.end());
    const LONG set = RegSetValueExW(link, L"SymbolicLinkValue", 0, REG_LINK,
                                    reinterpret_cast<const BYTE*>(wide.data()),
                                    static_cast<DWORD>(wide.size() * sizeof(wchar_t)));
    RegCloseKey(link);
    HKEY through = nullptr;
    const bool followed = set == ERROR_SUCCESS &&
                          RegOpenKeyExA(parent, (name + "\\" + probe).c_str(), 0, KEY_READ, &through) == ERROR_SUCCESS;
    if (through != nullptr) RegCloseKey(through);
    return followed;
}

bool RegistryLinkStands(HKEY parent, const std::string& name) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(parent, name.c_str(), kOpenLink, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

void DeleteRegistryLink(HKEY root, const std::string& path) {
    HKEY link = nullptr;
    if (RegOpenKeyExA(root, path.c_str(), kOpenLink, DELETE, &link) != ERROR_SUCCESS) return;
    typedef LONG(NTAPI * DeleteKey)(HANDLE);
    const DeleteKey deleteKey = reinterpret_cast<DeleteKey>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtDeleteKey")));
    // NtDeleteKey acts on the open handle, here the link's own, so no path is resolved again that
    // could lead to the target.
    if (deleteKey != nullptr) deleteKey(link);
    RegCloseKey(link);
}

}  // namespace ovrin::test
