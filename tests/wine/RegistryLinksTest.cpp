// Registry link keys met by the key commands: a link below a product's key
// that points at another vendor's key outside it. Whether the command
// names the product's key, the link itself or a key the link is in, the
// link goes as a link and the key it points at keeps all it holds.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "actions/RegistryActions.h"
#include "tests/wine/MachineSnapshot.h"
#include "tests/wine/RegistryTestKey.h"

namespace ovrin {
namespace {

using test::Snapshot;
using test::TestRegistryKey;

const DWORD kCreateLink = 0x00000002;  // REG_OPTION_CREATE_LINK
const DWORD kOpenLink = 0x00000008;    // REG_OPTION_OPEN_LINK

// Another vendor's key, machine-wide, with a value and a subkey.
class OtherVendorKey {
public:
    OtherVendorKey() : path_("Software\\OvrinLinkTarget-" + std::to_string(GetCurrentProcessId())) {
        HKEY key = nullptr;
        RegCreateKeyExA(HKEY_LOCAL_MACHINE, (path_ + "\\Settings").c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                        nullptr, &key, nullptr);
        RegSetValueExA(key, "Colour", 0, REG_SZ, reinterpret_cast<const BYTE*>("Red"), 4);
        RegCloseKey(key);
    }
    ~OtherVendorKey() {
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, path_.c_str());
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, path_.c_str());
    }
    const std::string& Path() const { return path_; }
    Snapshot Now() const {
        Snapshot snapshot;
        test::SnapshotRegistry(HKEY_LOCAL_MACHINE, path_, "target", snapshot);
        return snapshot;
    }

private:
    std::string path_;
};

// Makes `parent`\`name` a link to HKEY_LOCAL_MACHINE\`target`; false when
// the registry does not offer links.
bool MakeLink(HKEY parent, const std::string& name, const std::string& target) {
    HKEY link = nullptr;
    if (RegCreateKeyExA(parent, name.c_str(), 0, nullptr, kCreateLink, KEY_ALL_ACCESS | KEY_CREATE_LINK, nullptr,
                        &link, nullptr) != ERROR_SUCCESS) {
        return false;
    }
    const std::string text = "\\Registry\\Machine\\" + target;
    const std::wstring wide(text.begin(), text.end());
    const LONG set = RegSetValueExW(link, L"SymbolicLinkValue", 0, REG_LINK,
                                    reinterpret_cast<const BYTE*>(wide.data()),
                                    static_cast<DWORD>(wide.size() * sizeof(wchar_t)));
    RegCloseKey(link);
    HKEY through = nullptr;
    const bool followed = set == ERROR_SUCCESS &&
                          RegOpenKeyExA(parent, (name + "\\Settings").c_str(), 0, KEY_READ, &through) == ERROR_SUCCESS;
    if (through != nullptr) RegCloseKey(through);
    return followed;
}

bool LinkStands(HKEY parent, const std::string& name) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(parent, name.c_str(), kOpenLink, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

struct LinkCase {
    const char* what;
    const char* command;  // KEY, KEYE or DRIVER
    const char* named;    // below the scratch key
    bool productGone;     // the named product key goes too
};

const std::vector<LinkCase> kLinkCases = {
    {"REGKILLKEY on the product's key", "KEY", "Prefs", true},
    {"REGKILLKEY on the link itself", "KEY", "Prefs\\Skins", false},
    {"REGKILLKEY through the link", "KEY", "Prefs\\Skins\\Settings", false},
    {"REGKILLKEYE on the product's key", "KEYE", "Prefs", true},
    {"REGKILLKEYE on the link itself", "KEYE", "Prefs\\Skins", false},
    {"REGKILLDRIVER on the link", "DRIVER", "Prefs\\Skins", false},
};

TEST(RegistryLinks, LinkIsRemovedAsALinkAndItsTargetSurvives) {
    OtherVendorKey target;
    for (const LinkCase& c : kLinkCases) {
        SCOPED_TRACE(c.what);
        TestRegistryKey scratch("Links");
        // REGKILLKEYE keeps a key that holds a value: its product key is empty.
        scratch.Build({std::string(c.command) == "KEYE" ? "Prefs\\Fonts" : "Prefs\\Fonts=Size"});
        HKEY prefs = nullptr;
        ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(scratch.Handle(), "Prefs", 0, KEY_ALL_ACCESS, &prefs));
        const bool made = MakeLink(prefs, "Skins", target.Path());
        if (!made) {
            RegCloseKey(prefs);
            GTEST_SKIP() << "this Wine makes no registry links";
        }
        const Snapshot before = target.Now();
        const std::string named = scratch.Path() + "\\" + c.named;
        const std::string command = c.command;
        if (command == "KEY") DeleteRegKeyTree(HKEY_CURRENT_USER, named);
        if (command == "KEYE") DeleteRegKeyTreeIfEmpty(HKEY_CURRENT_USER, named);
        if (command == "DRIVER") DeleteDriverSubkeys(HKEY_CURRENT_USER, named, "Colour", "Red");
        EXPECT_EQ(before, target.Now());
        EXPECT_EQ(!c.productGone, scratch.KeyExists("Prefs"));
        const bool linkRemoved = c.productGone || std::string(c.named) == "Prefs\\Skins";
        EXPECT_EQ(!linkRemoved || command == "DRIVER", LinkStands(prefs, "Skins"));
        // Clean-up of what a case leaves: the link, opened as itself.
        RegCloseKey(prefs);
        HKEY link = nullptr;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, (scratch.Path() + "\\Prefs\\Skins").c_str(), kOpenLink, DELETE,
                          &link) == ERROR_SUCCESS) {
            typedef LONG(NTAPI * DeleteKey)(HANDLE);
            const DeleteKey deleteKey = reinterpret_cast<DeleteKey>(
                reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtDeleteKey")));
            deleteKey(link);
            RegCloseKey(link);
        }
    }
}

}  // namespace
}  // namespace ovrin
