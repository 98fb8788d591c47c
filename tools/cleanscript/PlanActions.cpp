#include "tools/cleanscript/PlanActions.h"

#include <windows.h>

#include <vector>

#include "actions/CheckedPath.h"
#include "actions/MachineActions.h"
#include "actions/Platform.h"
#include "actions/RegistryKey.h"
#include "actions/RegistryLinks.h"
#include "actions/RootKeyHandle.h"
#include "actions/WouldGo.h"
#include "script/PathRules.h"
#include "script/ProtectedKeys.h"
#include "script/ScriptText.h"
#include "tools/cleanscript/PlanMeasure.h"

namespace ovrin::cleanscript {

namespace {

const std::size_t kKeptKeysNamed = 5;

std::string KeyName(RootKey root, const std::string& path) { return RootName(root) + "\\" + path; }

std::string ValueName(RootKey root, const std::string& path, const std::string& name) {
    return KeyName(root, path) + " [" + (name.empty() ? "(default)" : name) + "]";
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

// What becomes of a folder the command names that is itself a link.
std::string LinkFate(const std::string& folder) {
    if (CurrentPlatform().linksGoAlone) return "removes the link " + folder + " alone; its target is never entered";
    return "leaves the link " + folder + ": this system cannot remove a link alone, and its target is never entered";
}

std::string ComponentRefusal(const std::string& file) {
    const PathRefusal refusal = RefusePath(file);
    if (refusal == PathRefusal::None) return std::string();
    return "refused: '" + file + "': " + DescribeRefusal(refusal) +
           "; a component is loaded or run only by its absolute, plain path";
}

}  // namespace

void PlanActions::Say(const std::string& text) {
    out_ << "        " << text << '\n';
    said = true;
}

void PlanActions::Refused(const GuardVerdict& why) {
    Say("refused (" + why.Describe() + "): the tool skips this command");
}

void PlanActions::DeleteFileInFolder(const std::string& folder, const std::string& name) {
    GuardVerdict why;
    const std::optional<CheckedPath> file = FileWouldGo(folder, name, &why);
    if (!file) return Refused(why);
    const std::string path = file->Text();
    unsigned long long bytes = 0;
    if (!MeasureFile(path, bytes)) return Say("nothing to delete: no file " + path);
    Say("deletes file " + path + " (" + Bytes(bytes) + ")");
    if (HeldOpenNow(path)) SayHeldOpen(path);
}

void PlanActions::DeleteFolderTree(const std::string& folder) {
    GuardVerdict why;
    const std::optional<FolderTree> found = FolderTreeWouldGo(folder, &why);
    if (!found) return Refused(why);
    if (*found == FolderTree::Link) return Say(LinkFate(folder));
    const FolderMeasure m = *found == FolderTree::Tree ? MeasureFolder(folder) : FolderMeasure();
    if (!m.exists) return Say("nothing to delete: no folder " + folder);
    Say("deletes folder " + folder + " with " + DescribeFolder(m));
    for (const std::string& path : m.heldOpen) SayHeldOpen(path);
}

void PlanActions::SayHeldOpen(const std::string& path) {
    Say("held open by another program now: " + path + " goes at the restart unless it is closed first");
}

void PlanActions::DeleteFolderIfEmpty(const std::string& folder) {
    GuardVerdict why;
    const std::optional<FolderIfEmpty> form = FolderIfEmptyWouldGo(folder, &why);
    if (!form) return Refused(why);
    const std::string& upper = form->folder;
    if (form->isLink) return Say(LinkFate(upper));
    const FolderMeasure m = MeasureFolder(upper);
    if (!m.exists) Say("nothing to delete: no folder " + upper);
    else if (m.files == 0 && m.folders == 0) Say("deletes empty folder " + upper);
    else if (form->sharedGoesFirst) {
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
    const std::optional<Rename> rename = RenameWouldRun(folder, currentName, newName, &why);
    if (!rename) return Refused(why);
    if (rename->sameFile) {
        return Say("does nothing: " + currentName + " and " + newName + " name the same file, " + rename->current.Text());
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
    if (RegValueWouldGo(RootKeyHandle(root), path, name)) Say("deletes value " + ValueName(root, path, name));
    else Say("nothing to delete: no value " + ValueName(root, path, name));
}

void PlanActions::DeleteRegKeyTree(RootKey root, const std::string& path) {
    const std::string refused = KeyTreeRefusal(root, path);
    if (!refused.empty()) return Say(refused);
    if (KeyTreeWouldGo(RootKeyHandle(root), path)) {
        Say("deletes key " + KeyName(root, path) + " with " + DescribeKey(MeasureKey(RootKeyHandle(root), path)));
    } else {
        Say("nothing to delete: no key " + KeyName(root, path));
    }
}

int PlanActions::DeleteRegKeyTreeIfEmpty(RootKey root, const std::string& path) {
    const std::string refused = KeyTreeRefusal(root, path);
    if (!refused.empty()) {
        Say(refused);
        return 0;
    }
    const std::optional<DeletableKey> key = KeyTreeWouldGo(RootKeyHandle(root), path);
    if (!key) {
        Say("nothing to delete: no key " + KeyName(root, path));
        return 0;
    }
    const KeyMeasure m = MeasureKey(RootKeyHandle(root), path);
    const std::vector<std::string> kept = KeysKeptIfEmpty(*key);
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
    const std::string where = ValueName(root, path, valueName);
    const ListItemRemoval removal = ListItemWouldGo(RootKeyHandle(root), path, valueName, item);
    switch (removal.outcome) {
    case ListItemRemoval::NoValue: return Say("nothing to remove: no value " + where);
    case ListItemRemoval::NoEntry: return Say("nothing to remove: no entry of list value " + where + " is " + item);
    case ListItemRemoval::OtherText: return Say("leaves value " + where + ": it holds another text");
    case ListItemRemoval::NotText: return Say("leaves value " + where + ": it is not a text or list value");
    case ListItemRemoval::DeletesValue: return Say("deletes value " + where);
    case ListItemRemoval::DeletesList:
        return Say("deletes list value " + where + " (" + std::to_string(removal.dropped) + " matching entries)");
    case ListItemRemoval::RemovesEntries:
        return Say("removes " + std::to_string(removal.dropped) + " of " + std::to_string(removal.dropped + removal.kept) +
                   " entries from list value " + where);
    }
}

void PlanActions::DeleteDriverSubkeys(RootKey root, const std::string& path, const std::string& valueName,
                                      const std::string& matchText) {
    const std::string refused = ValueKeyRefusal(root, path);
    if (!refused.empty()) return Say(refused);
    if (matchText.empty()) return Say("does nothing: the value text is empty");
    const std::optional<std::vector<DriverSubkey>> found =
        DriverSubkeysWouldGo(RootKeyHandle(root), path, valueName, matchText);
    if (!found) return Say("nothing to delete: no key " + KeyName(root, path));
    for (const DriverSubkey& subkey : *found) {
        const std::string refused = KeyTreeRefusal(root, subkey.path);
        if (!subkey.deletable) Say(refused);
        else Say("deletes key " + KeyName(root, subkey.path) + " with " + DescribeKey(MeasureKey(RootKeyHandle(root), subkey.path)));
    }
    if (found->empty()) Say("nothing to delete: no subkey of " + KeyName(root, path) + " matches");
}

void PlanActions::SetRegValue(RootKey root, const std::string& path, const std::string& valueName,
                              const std::string& data) {
    const std::string refused = ValueKeyRefusal(root, path);
    if (!refused.empty()) return Say(refused);
    if (RegValueWouldBeSet(RootKeyHandle(root), path)) Say("sets value " + ValueName(root, path, valueName) + " to " + data);
    else Say("sets nothing: no key " + KeyName(root, path));
}

int PlanActions::RegValueExists(RootKey root, const std::string& path, const std::string& name) {
    return MachineActions().RegValueExists(root, path, name);
}

int PlanActions::RegKeyExists(RootKey root, const std::string& path) { return MachineActions().RegKeyExists(root, path); }

void PlanActions::UnregisterServer(const std::string& file) {
    const std::string refused = ComponentRefusal(file);
    if (!refused.empty()) return Say(refused);
    if (ComponentWouldRun(file)) Say("unregisters the COM server " + file + " (regsvr32 /u /s)");
    else Say("nothing to unregister: no file " + file);
}

void PlanActions::CallRemoveDevice(const std::string& file) {
    const std::string refused = ComponentRefusal(file);
    if (!refused.empty()) return Say(refused);
    if (ComponentWouldRun(file)) Say("calls RemoveDevice of the driver library " + file);
    else Say("nothing to call: no file " + file);
}

std::string PlanActions::GetFileVersionText(const std::string& file) {
    return MachineActions().GetFileVersionText(file);
}

}  // namespace ovrin::cleanscript
