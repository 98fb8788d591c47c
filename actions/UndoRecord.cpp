// Reading what a change is about to take, as regedit will write it back.
// The first record of a value in a run is the one that holds its state
// before the run: a later record of the same value (a second entry taken
// from the same list, a key tree deleted after one of its values changed)
// leaves it out, since regedit writes the blocks back in file order.
#include "actions/UndoRecord.h"

#include <set>
#include <vector>

#include "actions/RegistryKey.h"
#include "actions/RegistryLinks.h"
#include "actions/RegistryValueData.h"
#include "actions/RootKeyHandle.h"
#include "script/Regedit4Text.h"
#include "script/ScriptText.h"

namespace ovrin {

namespace {

UndoSink* g_sink = nullptr;
UndoRootNamer g_namer = nullptr;
// Upper-cased key name, a line end, upper-cased value name: what is on the file.
std::set<std::string> g_recorded;

std::string RecordedName(const std::string& keyName, const std::string& valueName) {
    return UpperCopy(keyName) + "\n" + UpperCopy(valueName);
}

std::string FullKeyName(HKEY root, const std::string& path) {
    const std::string rootName = UndoRootName(root);
    if (rootName.empty()) return std::string();
    return path.empty() ? rootName : rootName + "\\" + path;
}

// A name too long for the largest buffer the registry allows ends the
// listing as a failure: the key's values are then not all known.
bool ValueNames(HKEY key, std::vector<std::string>& names) {
    std::vector<char> name(16384, '\0');
    for (DWORD index = 0;; ++index) {
        DWORD length = static_cast<DWORD>(name.size());
        const LONG result = RegEnumValueA(key, index, name.data(), &length, nullptr, nullptr, nullptr, nullptr);
        if (result == ERROR_NO_MORE_ITEMS) return true;
        if (result != ERROR_SUCCESS) return false;
        names.emplace_back(name.data(), length);
    }
}

// The name as the registry keeps it: the script's names are upper-cased,
// and regedit would make a key or value anew with the case it is given.
std::string StoredName(const std::vector<std::string>& names, const std::string& name) {
    const std::string upper = UpperCopy(name);
    for (const std::string& stored : names) {
        if (UpperCopy(stored) == upper) return stored;
    }
    return name;
}

std::string StoredValueName(HKEY key, const std::string& name) {
    std::vector<std::string> names;
    ValueNames(key, names);
    return StoredName(names, name);
}

bool ReadValue(HKEY key, const std::string& name, regedit4::Value& value, LONG& error) {
    DWORD type = 0;
    std::vector<BYTE> data;
    if (!ReadValueData(key, name, type, data, error)) return false;
    value.name = name;
    value.type = type;
    value.data.assign(data.begin(), data.end());
    if (name.empty() || regedit4::KeyNameFits(name)) return true;
    error = ERROR_INVALID_NAME;  // a line end in the name
    return false;
}

class TreeRecord {
public:
    std::string blocks;
    std::vector<std::string> recorded;  // the values it holds, as g_recorded names them
    std::string fault;                  // why it is not whole

    void Key(HKEY parent, const std::string& name, const std::string& keyName) {
        if (!regedit4::KeyNameFits(keyName)) return Fail(keyName + ": the name holds a line end");
        const RegistryKey key(parent, name, kListingAccess, NoFollowOptions());
        if (!key.IsOpen()) {
            // Gone already is nothing to keep; there but closed cannot be read.
            HKEY probe = nullptr;
            const LONG opened = RegOpenKeyExA(parent, name.c_str(), NoFollowOptions(), KEY_QUERY_VALUE, &probe);
            if (probe != nullptr) RegCloseKey(probe);
            if (opened != ERROR_FILE_NOT_FOUND) Fail(keyName + ": the key cannot be read");
            return;
        }
        if (IsLinkKey(key.Handle())) {
            if (g_sink != nullptr) {
                g_sink->Note("    undo file: " + keyName +
                             " is a registry link, which regedit cannot make again; its target is not touched");
            }
            return;
        }
        Values(key.Handle(), keyName);
        for (const std::string& subkey : EnumSubkeyNames(key.Handle(), 256)) {
            Key(key.Handle(), subkey, keyName + "\\" + subkey);
        }
    }

private:
    void Fail(const std::string& why) {
        if (fault.empty()) fault = why;
    }

    void Values(HKEY key, const std::string& keyName) {
        std::vector<std::string> names;
        if (!ValueNames(key, names)) return Fail(keyName + ": its values cannot be listed");
        std::vector<regedit4::Value> values;
        for (const std::string& name : names) {
            const std::string id = RecordedName(keyName, name);
            if (g_recorded.count(id) != 0) continue;
            regedit4::Value value;
            LONG error = 0;
            if (!ReadValue(key, name, value, error)) {
                return Fail(keyName + ", value \"" + name + "\" cannot be read, error " + std::to_string(error));
            }
            values.push_back(value);
            recorded.push_back(id);
        }
        blocks += regedit4::KeyBlock(keyName, values);
    }
};

bool Append(const std::string& blocks, const std::string& what) {
    if (g_sink->Append(blocks)) return true;
    g_sink->Note("    undo file: " + what + " could not be written to it, so it stays");
    return false;
}

}  // namespace

void SetUndoSink(UndoSink* sink) {
    g_sink = sink;
    g_recorded.clear();
}

bool UndoFileOn() { return g_sink != nullptr; }

void SetUndoRootNamer(UndoRootNamer namer) { g_namer = namer; }

std::string UndoRootName(HKEY root) {
    if (g_namer != nullptr) {
        std::string name = g_namer(root);
        if (!name.empty()) return name;
    }
    // Another user's hive that /allusers reached is named as its user's
    // session holds it, HKEY_USERS\<id>, never as the running user's own.
    return RootKeyText(root);
}

bool RecordKeyTree(HKEY parent, const std::string& name, HKEY root, const std::string& path) {
    if (g_sink == nullptr) return true;
    const std::string keyName = FullKeyName(root, path);
    if (keyName.empty()) {
        g_sink->Note("    undo file: the root of " + path + " has no name regedit knows, so the key stays");
        return false;
    }
    // The path ends with `name`; the keys above it stay, whatever their case.
    const std::string stored = StoredName(EnumSubkeyNames(parent, 256), name);
    TreeRecord tree;
    tree.Key(parent, stored, keyName.substr(0, keyName.size() - name.size()) + stored);
    if (!tree.fault.empty()) {
        g_sink->Note("    undo file: " + tree.fault + ", so " + keyName + " stays");
        return false;
    }
    if (tree.blocks.empty()) return true;  // gone already, or a link
    if (!Append(tree.blocks, keyName)) return false;
    g_recorded.insert(tree.recorded.begin(), tree.recorded.end());
    return true;
}

bool RecordValue(HKEY key, HKEY root, const std::string& path, const std::string& valueName, ValueChange change) {
    if (g_sink == nullptr) return true;
    const std::string keyName = FullKeyName(root, path);
    const std::string what = keyName + ", value \"" + valueName + "\"";
    const std::string id = RecordedName(keyName, valueName);
    if (g_recorded.count(id) != 0) return true;
    if (keyName.empty() || !regedit4::KeyNameFits(keyName) ||
        (!valueName.empty() && !regedit4::KeyNameFits(valueName))) {
        g_sink->Note("    undo file: " + what + " has a name regedit cannot read back, so it stays");
        return false;
    }
    regedit4::Value value;
    LONG error = 0;
    bool read = ReadValue(key, StoredValueName(key, valueName), value, error);
    if (!read && error == ERROR_ACCESS_DENIED) {
        // The list rewrite holds its key for writing alone.
        const UnlinkedKey reader(root, path, KEY_QUERY_VALUE);
        if (reader.Handle() != nullptr) {
            read = ReadValue(reader.Handle(), StoredValueName(reader.Handle(), valueName), value, error);
        }
    }
    if (!read && error == ERROR_FILE_NOT_FOUND) {
        // Deleting it does nothing; a write makes it new, and REGEDIT4 has
        // no way to delete it again.
        if (change == ValueChange::Delete) return true;
        g_sink->Note("    undo file: " + what + " did not exist before; importing the file leaves it in place");
        g_recorded.insert(id);
        return true;
    }
    if (!read) {
        g_sink->Note("    undo file: " + what + " cannot be read (error " + std::to_string(error) + "), so it stays");
        return false;
    }
    if (!Append(regedit4::KeyBlock(keyName, {value}), what)) return false;
    g_recorded.insert(id);
    return true;
}

}  // namespace ovrin
