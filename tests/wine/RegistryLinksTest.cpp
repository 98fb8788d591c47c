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
#include "tests/wine/RegistryLinkKeys.h"
#include "tests/wine/RegistryTestKey.h"

namespace ovrin {
namespace {

using test::Snapshot;
using test::TestRegistryKey;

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
        const bool made = test::MakeRegistryLink(prefs, "Skins", target.Path(), "Settings");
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
        EXPECT_EQ(!linkRemoved || command == "DRIVER", test::RegistryLinkStands(prefs, "Skins"));
        // Clean-up of what a case leaves: the link, opened as itself.
        RegCloseKey(prefs);
        test::DeleteRegistryLink(HKEY_CURRENT_USER, scratch.Path() + "\\Prefs\\Skins");
    }
}

}  // namespace
}  // namespace ovrin
