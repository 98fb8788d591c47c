// Deleting registry values and key trees. Keys are deleted children first:
// RegDeleteKeyA removes subkeys along with the key on Windows 95 but refuses
// a key that still has subkeys on NT, so the walk never relies on either.
#include <windows.h>

#include <string>
#include <vector>

#include "actions/RegistryActions.h"
#include "actions/RegistryKey.h"
#include "script/ScriptText.h"

namespace ovrin {

namespace {

const int kStoppedAtKeyWithValues = 16;

std::string SubkeyPath(const std::string& path, const std::string& name) {
    return path + "\\" + name;
}

}  // namespace

void DeleteRegValue(HKEY root, const std::string& path, const std::string& name) {
    RegistryKey key(root, path);
    if (key.IsOpen()) RegDeleteValueA(key.Handle(), name.c_str());
}

void DeleteRegKeyTree(HKEY root, const std::string& path) {
    if (path.empty()) return;
    std::vector<std::string> subkeys;
    {
        RegistryKey key(root, path);
        if (!key.IsOpen()) return;
        subkeys = EnumSubkeyNames(key.Handle(), 256);
    }
    for (const std::string& name : subkeys) DeleteRegKeyTree(root, SubkeyPath(path, name));
    RegDeleteKeyA(root, path.c_str());
}

int DeleteRegKeyTreeIfEmpty(HKEY root, const std::string& path) {
    if (path.empty()) return 0;
    bool hasValues = false;
    std::vector<std::string> subkeys;
    {
        RegistryKey key(root, path);
        if (!key.IsOpen()) return 0;
        // Only the name buffer counts: an unnamed default value leaves it
        // empty, so such a key counts as having no values.
        std::string firstValue;
        EnumValueName(key.Handle(), 0, firstValue);
        hasValues = !firstValue.empty();
        subkeys = EnumSubkeyNames(key.Handle(), 255);
    }
    for (const std::string& name : subkeys) {
        if (name == "Shared" && subkeys.size() == 1) {
            DeleteRegKeyTree(root, SubkeyPath(path, name));
        } else if (hasValues) {
            return kStoppedAtKeyWithValues;
        }
        const int result = DeleteRegKeyTreeIfEmpty(root, SubkeyPath(path, name));
        if (result != 0) return result;
    }
    RegDeleteKeyA(root, path.c_str());
    return 0;
}

void DeleteDriverSubkeys(HKEY root, const std::string& path, const std::string& valueName,
                         const std::string& matchText) {
    if (matchText.empty()) return;
    const std::string match = UpperCopy(matchText);
    RegistryKey key(root, path);
    if (!key.IsOpen()) return;
    // All names first: deleting while enumerating would shift the indexes
    // and skip the subkey after each one deleted.
    const std::vector<std::string> subkeys = EnumSubkeyNames(key.Handle(), 255);
    for (const std::string& name : subkeys) {
        if (UpperCopy(ReadRegString(key.Handle(), name, valueName)) == match) {
            DeleteRegKeyTree(key.Handle(), name);
        }
    }
}

}  // namespace ovrin
