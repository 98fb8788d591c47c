#include "tools/cleanscript/PlanActions.h"

#include <windows.h>

#include <cstdio>
#include <vector>

#include "actions/CheckedPath.h"
#include "actions/FileDelete.h"
#include "actions/MachineActions.h"
#include "actions/PathLinks.h"
#include "actions/RegistryActions.h"
#include "actions/RegistryKey.h"
#include "actions/RegistryLinks.h"
#include "actions/RegistryValueData.h"
#include "actions/RootKeyHandle.h"
#include "script/PathRules.h"
#include "script/ProtectedKeys.h"
#include "script/ScriptText.h"
#include "tools/cleanscript/PlanMeasure.h"

namespace ovrin::cleanscript {

namespace {

const char kMarkerStart = '\x01';  // no script token can hold it: the parser reads text

std::string KeyName(RootKey root, const std::string& path) { return RootName(root) + "\\" + path; }

std::string ValueName(RootKey root, const std::string& path, const std::string& name) {
    return KeyName(root, path) + " [" + (name.empty() ? "(default)" : name) + "]";
}

// The value's type and data, read-only; false when it is not there.
bool ReadValue(RootKey root, const std::string& path, const std::string& name, DWORD& type,
               std::vector<char>& data) {
    RegistryKey key(RootKeyHandle(root), path, KEY_READ);
    if (RootKeyHandle(root) == nullptr || !key.IsOpen()) return false;
    DWORD size = 0;
    if (RegQueryValueExA(key.Handle(), name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) {
        return false;
    }
    data.assign(size + 2, '\0');
    return RegQueryValueExA(key.Handle(), name.c_str(), nullptr, &type,
                            reinterpret_cast<BYTE*>(data.data()), &size) == ERROR_SUCCESS;
}

const std::size_t kKeptKeysNamed = 5;

// The keys REGKILLKEYE keeps for their values, walked as it walks: every
// subkey, except that a lone Shared goes whole. Named relative to the key
// the command names; that key itself as ".".
void FindKeptKeys(HKEY root, const std::string& path, const std::string& relative, std::vector<std::string>& kept) {
    RegistryKey key(root, path, KEY_READ);
    if (root == nullptr || !key.IsOpen()) return;
    if (KeyHoldsValue(key.Handle())) kept.push_back(relative.empty() ? "." : relative);
    const std::vector<std::string> subkeys = EnumSubkeyNames(key.Handle(), 256);
    if (subkeys.size() == 1 && subkeys[0] == "Shared") return;
    for (const std::string& subkey : subkeys) {
        FindKeptKeys(root, path + "\\" + subkey, relative.empty() ? subkey : relative + "\\" + subkey, kept);
    }
}

bool SameCaseBlind(const std::string& a, const std::string& b) { return lstrcmpiA(a.c_str(), b.c_str()) == 0; }

bool IsLink(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// The file of a folder a file command names, as the tool's own guard sees
// it; empty (with the reason) when the tool refuses the command.
std::optional<CheckedPath> GuardedFile(const std::string& folder, const std::string& name, GuardVerdict& why) {
    const std::optional<CheckedPath> where = PathGuard::Folder(folder, &why);
    if (!where) return std::nullopt;
    return PathGuard::FileIn(*where, name, &why);
}

// The refusals the actions make on the text alone, as the plan tells them.
// A section without a root key is left to the plan's own words: nothing
// opens under it.
std::string KeyTreeRefusal(RootKey root, const std::string& path) {
    const std::string clean = CleanKeyPath(path);
    const KeyRefusal refusal = RefuseKeyTree(root, clean);
    if (refusal == KeyRefusal::None || refusal == KeyRefusal::NoRoot) return std::string();
    return "refused: " + KeyName(root, clean) + " is " + DescribeRefusal(refusal);
}

// A key that opens only by following a link on its way: the value
// commands leave it, as the key commands do.
bool LinkOnTheWay(RootKey root, const std::string& cleanPath) {
    RegistryKey followed(RootKeyHandle(root), cleanPath, KEY_READ);
    UnlinkedKey unlinked(RootKeyHandle(root), cleanPath, KEY_READ);
    return RootKeyHandle(root) != nullptr && followed.IsOpen() && unlinked.Handle() == nullptr;
}

std::string ValueKeyRefusal(RootKey root, const std::string& path) {
    const std::string clean = CleanKeyPath(path);
    const KeyRefusal refusal = RefuseValueKey(root, clean);
    if (refusal == KeyRefusal::NoRoot) return std::string();
    if (refusal != KeyRefusal::None) {
        return "refused: the key path names " + std::string(DescribeRefusal(refusal)) + ", " + RootName(root);
    }
    if (LinkOnTheWay(root, clean)) {
        return "refused: a registry link lies on the way to " + KeyName(root, clean) +
               ", and what lies beyond it is another key";
    }
    return std::string();
}

bool IsLinkedSubkey(HKEY parent, const std::string& name) {
    RegistryKey key(parent, name, KEY_QUERY_VALUE, NoFollowOptions());
    return key.IsOpen() && IsLinkKey(key.Handle());
}

// What becomes of a folder the command names that is itself a link.
std::string LinkFate(const std::string& folder) {
    if (LinksGoAlone()) return "removes the link " + folder + " alone; its target is never entered";
    return "leaves the link " + folder + ": this system cannot remove a link alone, and its target is never entered";
}

std::string ComponentRefusal(const std::string& file) {
    const PathRefusal refusal = RefusePath(file);
    if (refusal == PathRefusal::None) return std::string();
    return "refused: '" + file + "': " + DescribeRefusal(refusal) +
           "; a component is loaded or run only by its absolute, plain path";
}

}  // namespace

std::string PlanActions::Marker(int section, int command) {
    return std::string(1, kMarkerStart) + std::to_string(section) + ":" + std::to_string(command);
}

void PlanActions::Say(const std::string& text) {
    out_ << "        " << text << '\n';
    said = true;
}

void PlanActions::Refused(const GuardVerdict& why) {
    Say("refused (" + why.Describe() + "): the tool skips this command");
}

void PlanActions::DeleteFileInFolder(const std::string& folder, const std::string& name) {
    GuardVerdict why;
    const std::optional<CheckedPath> file = GuardedFile(folder, name, why);
    if (!file) return Refused(why);
    const std::string path = file->Text();
    unsigned long long bytes = 0;
    if (!MeasureFile(path, bytes)) return Say("nothing to delete: no file " + path);
    Say("deletes file " + path + " (" + Bytes(bytes) + ")");
    if (HeldOpenNow(path)) SayHeldOpen(path);
}

void PlanActions::DeleteFolderTree(const std::string& folder) {
    GuardVerdict why;
    if (!PathGuard::RemovableFolder(folder, &why)) return Refused(why);
    if (IsLink(folder)) return Say(LinkFate(folder));
    const FolderMeasure m = MeasureFolder(folder);
    if (!m.exists) return Say("nothing to delete: no folder " + folder);
    Say("deletes folder " + folder + " with " + DescribeFolder(m));
    for (const std::string& path : m.heldOpen) SayHeldOpen(path);
}

void PlanActions::SayHeldOpen(const std::string& path) {
    Say("held open by another program now: " + path + " goes at the restart unless it is closed first");
}

void PlanActions::DeleteFolderIfEmpty(const std::string& folder) {
    const std::string upper = UpperCopy(folder);
    GuardVerdict why;
    if (!PathGuard::RemovableFolder(upper, &why)) return Refused(why);
    if (IsLink(upper)) return Say(LinkFate(upper));
    const FolderMeasure m = MeasureFolder(upper);
    if (!m.exists) Say("nothing to delete: no folder " + upper);
    else if (m.files == 0 && m.folders == 0) Say("deletes empty folder " + upper);
    else if (Right(upper, 5) == "OVRIN" && m.folders >= 1) {
        const FolderMeasure shared = MeasureFolder(upper + "\\Shared");
        Say("deletes folder " + upper + " if its only subfolder is Shared (" + DescribeFolder(shared) +
            ") and nothing else is left; now it holds " + DescribeFolder(m));
    } else {
        Say("leaves folder " + upper + " in place: it holds " + DescribeFolder(m));
    }
}

void PlanActions::RenameFileInFolder(const std::string& folder, const std::string& currentName,
                                     const std::string& newName) {
    if (folder.empty() || currentName.empty() || newName.empty()) return Say("does nothing: a name is empty");
    GuardVerdict why;
    const std::optional<CheckedPath> current = GuardedFile(folder, currentName, why);
    const std::optional<CheckedPath> target = current ? GuardedFile(folder, newName, why) : std::nullopt;
    if (!current || !target) return Refused(why);
    if (NameTheSameFile(*current, *target)) {
        return Say("does nothing: " + currentName + " and " + newName + " name the same file, " + current->Text());
    }
    unsigned long long bytes = 0;
    if (MeasureFile(folder + "\\" + newName, bytes)) {
        Say("deletes file " + folder + "\\" + newName + " (" + Bytes(bytes) + ")");
    }
    if (MeasureFile(folder + "\\" + currentName, bytes)) {
        Say("renames " + folder + "\\" + currentName + " (" + Bytes(bytes) + ") to " + newName);
    } else {
        Say("nothing to rename: no file " + folder + "\\" + currentName);
    }
}

int PlanActions::FolderHasEntries(const std::string& folder) { return MachineActions().FolderHasEntries(folder); }

int PlanActions::FolderHasFile(const std::string& folder, const std::string& name) {
    return MachineActions().FolderHasFile(folder, name);
}

void PlanActions::DeleteRegValue(RootKey root, const std::string& path, const std::string& name) {
    const std::string refused = ValueKeyRefusal(root, path);
    if (!refused.empty()) return Say(refused);
    DWORD type = 0;
    std::vector<char> data;
    if (ReadValue(root, path, name, type, data)) Say("deletes value " + ValueName(root, path, name));
    else Say("nothing to delete: no value " + ValueName(root, path, name));
}

void PlanActions::DeleteRegKeyTree(RootKey root, const std::string& path) {
    const std::string refused = KeyTreeRefusal(root, path);
    if (!refused.empty()) return Say(refused);
    const KeyMeasure m = path.empty() ? KeyMeasure() : MeasureKey(RootKeyHandle(root), path);
    if (m.exists) Say("deletes key " + KeyName(root, path) + " with " + DescribeKey(m));
    else Say("nothing to delete: no key " + KeyName(root, path));
}

int PlanActions::DeleteRegKeyTreeIfEmpty(RootKey root, const std::string& path) {
    const std::string refused = KeyTreeRefusal(root, path);
    if (!refused.empty()) {
        Say(refused);
        return 0;
    }
    const KeyMeasure m = path.empty() ? KeyMeasure() : MeasureKey(RootKeyHandle(root), path);
    if (!m.exists) {
        Say("nothing to delete: no key " + KeyName(root, path));
        return 0;
    }
    std::vector<std::string> kept;
    FindKeptKeys(RootKeyHandle(root), path, "", kept);
    if (kept.empty()) {
        Say("deletes key " + KeyName(root, path) + " with " + DescribeKey(m) + ": no key in it holds a value");
        return 0;
    }
    std::string names;
    for (std::size_t i = 0; i < kept.size() && i < kKeptKeysNamed; ++i) names += (i == 0 ? "" : ", ") + kept[i];
    if (kept.size() > kKeptKeysNamed) names += ", ... (" + std::to_string(kept.size() - kKeptKeysNamed) + " more)";
    Say("keeps " + Plural(kept.size(), "key", "keys") + " of " + KeyName(root, path) + " (" + DescribeKey(m) +
        ") that hold values, and the keys above them: " + names + "; deletes every other key in it");
    return 0;
}

void PlanActions::RemoveMultiStringItem(RootKey root, const std::string& path, const std::string& valueName,
                                        const std::string& item) {
    const std::string refused = ValueKeyRefusal(root, path);
    if (!refused.empty()) return Say(refused);
    DWORD type = 0;
    std::vector<char> data;
    const std::string where = ValueName(root, path, valueName);
    if (!ReadValue(root, path, valueName, type, data)) return Say("nothing to remove: no value " + where);
    if (type == REG_SZ) {
        const std::string text = data.data();
        if (text.empty() || SameCaseBlind(text, item)) Say("deletes value " + where);
        else Say("leaves value " + where + ": it holds another text");
        return;
    }
    if (type != REG_MULTI_SZ) return Say("leaves value " + where + ": it is not a text or list value");
    int dropped = 0, kept = 0;
    for (const char* entry = data.data(); *entry != '\0'; entry += lstrlenA(entry) + 1) {
        (SameCaseBlind(entry, item) ? dropped : kept) += 1;
    }
    if (kept == 0) Say("deletes list value " + where + " (" + std::to_string(dropped) + " matching entries)");
    else Say("removes " + std::to_string(dropped) + " of " + std::to_string(dropped + kept) +
             " entries from list value " + where);
}

void PlanActions::DeleteDriverSubkeys(RootKey root, const std::string& path, const std::string& valueName,
                                      const std::string& matchText) {
    const std::string refused = ValueKeyRefusal(root, path);
    if (!refused.empty()) return Say(refused);
    if (matchText.empty()) return Say("does nothing: the value text is empty");
    RegistryKey key(RootKeyHandle(root), path, KEY_READ);
    if (RootKeyHandle(root) == nullptr || !key.IsOpen()) return Say("nothing to delete: no key " + KeyName(root, path));
    int found = 0;
    // The tool's own test of each subkey, with its names of any length; a
    // subkey that is a link it never reads through.
    const std::string match = UpperCopy(matchText);
    for (const std::string& name : EnumSubkeyNames(key.Handle(), 256)) {
        if (IsLinkedSubkey(key.Handle(), name)) {
            Say("leaves " + KeyName(root, path + "\\" + name) + ": a registry link, never read through");
            continue;
        }
        if (!DriverSubkeyMatches(key.Handle(), name, valueName, match)) continue;
        const std::string subkey = path + "\\" + name;
        ++found;
        const std::string refused = KeyTreeRefusal(root, subkey);
        if (!refused.empty()) Say(refused);
        else Say("deletes key " + KeyName(root, subkey) + " with " + DescribeKey(MeasureKey(RootKeyHandle(root), subkey)));
    }
    if (found == 0) Say("nothing to delete: no subkey of " + KeyName(root, path) + " matches");
}

void PlanActions::SetRegValue(RootKey root, const std::string& path, const std::string& valueName,
                              const std::string& data) {
    const std::string refused = ValueKeyRefusal(root, path);
    if (!refused.empty()) return Say(refused);
    if (MeasureKey(RootKeyHandle(root), path).exists) Say("sets value " + ValueName(root, path, valueName) + " to " + data);
    else Say("sets nothing: no key " + KeyName(root, path));
}

int PlanActions::RegValueExists(RootKey root, const std::string& path, const std::string& name) {
    return MachineActions().RegValueExists(root, path, name);
}

int PlanActions::RegKeyExists(RootKey root, const std::string& path) { return MachineActions().RegKeyExists(root, path); }

void PlanActions::UnregisterServer(const std::string& file) {
    if (!file.empty() && file[0] == kMarkerStart) {
        int section = 0, command = 0;
        if (std::sscanf(file.c_str() + 1, "%d:%d", &section, &command) == 2 && onCommand) onCommand(section, command);
        return;
    }
    const std::string refused = ComponentRefusal(file);
    if (!refused.empty()) return Say(refused);
    unsigned long long bytes = 0;
    if (MeasureFile(file, bytes)) Say("unregisters the COM server " + file + " (regsvr32 /u /s)");
    else Say("nothing to unregister: no file " + file);
}

void PlanActions::CallRemoveDevice(const std::string& file) {
    const std::string refused = ComponentRefusal(file);
    if (!refused.empty()) return Say(refused);
    unsigned long long bytes = 0;
    if (MeasureFile(file, bytes)) Say("calls RemoveDevice of the driver library " + file);
    else Say("nothing to call: no file " + file);
}

std::string PlanActions::GetFileVersionText(const std::string& file) {
    return MachineActions().GetFileVersionText(file);
}

}  // namespace ovrin::cleanscript
