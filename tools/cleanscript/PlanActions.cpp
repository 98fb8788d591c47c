/*
 * Answers a script's commands by telling what each would do on this machine now, instead of doing
 * it. An operation first asks its action's decision function. A refusal is told and ends the
 * command; otherwise what is there gets measured, and the sizes or counts go into the sentence.
 * The probes go to the real MachineActions, so a script branches on what the machine holds. Since
 * nothing is removed between commands, a later command is told against the same files and keys as
 * an earlier one, even those an earlier sentence said would go.
 */
#include "tools/cleanscript/PlanActions.h"

#include <windows.h>

#include <vector>

#include "actions/CheckedPath.h"
#include "actions/MachineActions.h"
#include "actions/Platform.h"
#include "actions/RootKeyHandle.h"
#include "actions/WouldGo.h"
#include "script/ProtectedKeys.h"
#include "tools/cleanscript/PlanMeasure.h"

namespace ovrin::cleanscript {

namespace {

// Caps how many kept keys DeleteRegKeyTreeIfEmpty spells out, so that a large tree still gives one
// readable line.
const std::size_t kKeptKeysNamed = 5;

std::string KeyName(RootKey root, const std::string& path) { return RootName(root) + "\\" + path; }

// An empty name stands for the key's default value, shown as "(default)" so that the brackets are
// not left empty.
std::string ValueName(RootKey root, const std::string& path, const std::string& name) {
    return KeyName(root, path) + " [" + (name.empty() ? "(default)" : name) + "]";
}

// A key command's refusal in the plan's words. A section without a root
// key is left to the plan's own words: nothing opens under it.
std::string KeyRefusalText(RootKey root, const std::string& path, const KeyVerdict& why, bool valueCommand) {
    const std::string clean = CleanKeyPath(path);
    // An empty result means there is no refusal to tell, and SaidRefused relies on that. This test
    // must come before the next one: a verdict may carry KeyRefusal::None and still be refused,
    // and that pair is what marks a link on the way.
    if (why.refusal == KeyRefusal::NoRoot || !why.Refused()) return std::string();
    if (why.refusal == KeyRefusal::None) {
        return "refused: a registry link lies on the way to " + KeyName(root, clean) +
               ", and what lies beyond it is another key";
    }
    // A value command changes something inside the key, so the sentence blames the path; a tree
    // command would remove the key itself, so the sentence below says what that key is.
    if (valueCommand) return "refused: the key path names " + std::string(DescribeRefusal(why.refusal)) + ", " + RootName(root);
    return "refused: " + KeyName(root, clean) + " is " + DescribeRefusal(why.refusal);
}

// What becomes of a folder the command names that is itself a link.
std::string LinkFate(const std::string& folder) {
    if (CurrentPlatform().linksGoAlone) return "removes the link " + folder + " alone; its target is never entered";
    return "leaves the link " + folder + ": this system cannot remove a link alone, and its target is never entered";
}

}  // namespace

// The only place that writes to the stream. The eight spaces set the text below its command line,
// which the plan's runner indents by four. Setting `said` matters as much as the text: the runner
// clears it for each command and prints "nothing to do when removing" if it is still false at the
// end.
void PlanActions::Say(const std::string& text) {
    out_ << "        " << text << '\n';
    said = true;
}

void PlanActions::Refused(const GuardVerdict& why) {
    Say("refused (" + why.Describe() + "): the tool skips this command");
}

void PlanActions::DeleteFileInFolder(const std::string& folder, const std::string& name) {
    GuardVerdict why;
    const FileInFolder found = FileWouldGo(folder, name, &why);
    if (!found.file) return Refused(why);
    // From here on the path is the one the decision yielded, not folder and name joined again, so
    // the file measured is the file that would go.
    const std::string path = found.file->Text();
    unsigned long long bytes = 0;
    if (!MeasureFile(path, bytes)) return Say("nothing to delete: no file " + path);
    Say("deletes file " + path + " (" + Bytes(bytes) + ")");
    if (HeldOpenNow(path)) SayHeldOpen(path);
}

void PlanActions::DeleteFolderTree(const std::string& folder) {
    GuardVerdict why;
    const std::optional<FolderTreeFound> named = FolderTreeWouldGo(folder, &why);
    if (!named) return Refused(why);
    if (named->found == FolderTree::Link) return Say(LinkFate(folder));
    // Only a real tree is walked. A missing folder keeps the default measure, whose `exists` is
    // false, and so ends in the "nothing to delete" line below.
    const FolderMeasure m = named->found == FolderTree::Tree ? MeasureFolder(folder) : FolderMeasure();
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
    // The folder to judge comes from the decision and can differ from the argument, so every
    // sentence below names this one.
    const std::string& upper = form->folder;
    if (form->isLink) return Say(LinkFate(upper));
    const FolderMeasure m = MeasureFolder(upper);
    if (!m.exists) Say("nothing to delete: no folder " + upper);
    else if (m.files == 0 && m.folders == 0) Say("deletes empty folder " + upper);
    else if (form->sharedGoesFirst) {
        // The outcome depends on what goes first, so the sentence states the condition and both
        // measures: what Shared holds, and what the whole folder holds now.
        const FolderMeasure shared = MeasureFolder(upper + "\\Shared");
        Say("deletes folder " + upper + " if its only subfolder is Shared (" + DescribeFolder(shared) +
            ") and nothing else is left; now it holds " + DescribeFolder(m));
    } else {
        Say("leaves folder " + upper + " in place: it holds " + DescribeFolder(m));
    }
}

void PlanActions::RenameFileInFolder(const std::string& folder, const std::string& currentName,
                                     const std::string& newName) {
    GuardVerdict why;
    const std::optional<Rename> rename = RenameWouldRun(folder, currentName, newName, &why);
    // No rename without a refusal means that a name was empty; the two cases need different words.
    if (!rename) return why.Refused() ? Refused(why) : Say("does nothing: a name is empty");
    // Must come before the measuring below: with both names on one file, the plan would otherwise
    // tell that the file is deleted and then renamed.
    if (rename->sameFile) {
        return Say("does nothing: " + currentName + " and " + newName + " name the same file, " + rename->current.Text());
    }
    unsigned long long bytes = 0;
    // A file already under the new name is told as deleted first, as the rename needs its place.
    // This is told even when the file to rename turns out to be missing, so one command can give
    // both "deletes file" and "nothing to rename".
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

// A section without a root key also gives false here, as its refusal text is empty; the caller
// then goes on to its own "nothing to" or "does nothing" wording.
bool PlanActions::SaidRefused(RootKey root, const std::string& path, const KeyVerdict& why, bool valueCommand) {
    const std::string refused = KeyRefusalText(root, path, why, valueCommand);
    if (!refused.empty()) Say(refused);
    return !refused.empty();
}

void PlanActions::DeleteRegValue(RootKey root, const std::string& path, const std::string& name) {
    const GuardedKey key(RootKeyHandle(root), path);
    if (SaidRefused(root, path, key.Why(), true)) return;
    if (key.IsSystemValue(name)) {
        return Say("refused: " + ValueName(root, key.Path(), name) + " is " +
                   DescribeRefusal(KeyRefusal::SystemValue) + "; the tool skips this command");
    }
    if (RegValueWouldGo(key, name)) Say("deletes value " + ValueName(root, path, name));
    else Say("nothing to delete: no value " + ValueName(root, path, name));
}

// The key the guard lets through, opened in its parent as the command
// opens it; nothing when the plan has told why not, or told that a link
// goes alone.
std::optional<DeletableKey> PlanActions::KeyTreeToSay(RootKey root, const std::string& path) {
    KeyVerdict why;
    std::optional<DeletableKey> deletable = GuardKeyTree(RootKeyHandle(root), path, &why);
    if (SaidRefused(root, path, why, false)) return std::nullopt;
    // The first verdict covers the way to the key; this second one asks the guard about the opened
    // key itself, before its tree is looked at.
    if (deletable && SaidRefused(root, path, GuardedKey(*deletable).Why(), false)) return std::nullopt;
    // No key and no refusal counts as missing.
    const KeyTree found = deletable ? KeyTreeWouldGo(GuardedKey(*deletable)) : KeyTree::Missing;
    if (found == KeyTree::Missing) Say("nothing to delete: no key " + KeyName(root, path));
    if (found == KeyTree::Link) {
        Say("removes the link " + KeyName(root, path) + " alone; the key it leads to is never entered");
    }
    // Callers take a returned key as leave to tell a deletion, so only a real tree gives one; for
    // a link or a missing key the sentence is already out.
    if (found != KeyTree::Tree) return std::nullopt;
    return deletable;
}

void PlanActions::DeleteRegKeyTree(RootKey root, const std::string& path) {
    if (KeyTreeToSay(root, path)) {
        Say("deletes key " + KeyName(root, path) + " with " + DescribeKey(MeasureKey(RootKeyHandle(root), path)));
    }
}

// Gives 0 on every path, whatever was told.
int PlanActions::DeleteRegKeyTreeIfEmpty(RootKey root, const std::string& path) {
    const std::optional<DeletableKey> deletable = KeyTreeToSay(root, path);
    if (!deletable) return 0;
    const KeyMeasure m = MeasureKey(RootKeyHandle(root), path);
    const std::vector<std::string> kept = KeysKeptIfEmpty(GuardedKey(*deletable));
    // With no key to keep, the whole tree goes and one sentence covers it; otherwise only the keys
    // outside the kept list and its parents go.
    if (kept.empty()) {
        Say("deletes key " + KeyName(root, path) + " with " + DescribeKey(m) + ": no key in it holds a value");
        return 0;
    }
    std::string names;
    // With 7 kept keys the first 5 are named and the next line adds ", ... (2 more)"; with exactly
    // 5 nothing is added.
    for (std::size_t i = 0; i < kept.size() && i < kKeptKeysNamed; ++i) names += (i == 0 ? "" : ", ") + kept[i];
    if (kept.size() > kKeptKeysNamed) names += ", ... (" + std::to_string(kept.size() - kKeptKeysNamed) + " more)";
    Say("keeps " + Plural(kept.size(), "key", "keys") + " of " + KeyName(root, path) + " (" + DescribeKey(m) +
        ") that hold values, and the keys above them: " + names + "; deletes every other key in it");
    return 0;
}

void PlanActions::RemoveMultiStringItem(RootKey root, const std::string& path, const std::string& valueName,
                                        const std::string& item) {
    const GuardedKey key(RootKeyHandle(root), path);
    if (SaidRefused(root, path, key.Why(), true)) return;
    const std::string where = ValueName(root, path, valueName);
    const ListItemRemoval removal = ListItemWouldGo(key, valueName, item);
    // Each outcome returns its own sentence and there is no default, so a new outcome without a
    // case here would be told as nothing at all.
    switch (removal.outcome) {
    case ListItemRemoval::NoValue: return Say("nothing to remove: no value " + where);
    case ListItemRemoval::NoEntry: return Say("nothing to remove: no entry of list value " + where + " is " + item);
    case ListItemRemoval::OtherText: return Say("leaves value " + where + ": it holds another text");
    case ListItemRemoval::NotText: return Say("leaves value " + where + ": it is not a text or list value");
    case ListItemRemoval::DeletesValue: return Say("deletes value " + where);
    case ListItemRemoval::DeletesList:
        return Say("deletes list value " + where + " (" + std::to_string(removal.dropped) + " matching entries)");
    case ListItemRemoval::RemovesEntries:
        // The total is worked out from both counts: 2 dropped and 3 kept reads "removes 2 of 5
        // entries".
        return Say("removes " + std::to_string(removal.dropped) + " of " + std::to_string(removal.dropped + removal.kept) +
                   " entries from list value " + where);
    }
}

void PlanActions::DeleteDriverSubkeys(RootKey root, const std::string& path, const std::string& valueName,
                                      const std::string& matchText) {
    KeyVerdict why;
    const std::optional<std::vector<std::string>> found =
        DriverSubkeysWouldGo(RootKeyHandle(root), path, valueName, matchText, &why);
    // The path names the parent whose subkeys are searched, not a key to delete, hence the value
    // command's wording.
    if (SaidRefused(root, path, why, true)) return;
    if (matchText.empty()) return Say("does nothing: the value text is empty");
    if (!found) return Say("nothing to delete: no key " + KeyName(root, path));
    // Each match goes through the full tree command, so it is guarded again by itself and may be
    // told as refused or as a link.
    for (const std::string& subkey : *found) DeleteRegKeyTree(root, subkey);
    if (found->empty()) Say("nothing to delete: no subkey of " + KeyName(root, path) + " matches");
}

void PlanActions::SetRegValue(RootKey root, const std::string& path, const std::string& valueName,
                              const std::string& data) {
    const GuardedKey key(RootKeyHandle(root), path);
    if (SaidRefused(root, path, key.Why(), true)) return;
    // Without an open key there is nothing to write to: the command is told as setting nothing,
    // not as creating the key.
    if (key.Handle() != nullptr) Say("sets value " + ValueName(root, path, valueName) + " to " + data);
    else Say("sets nothing: no key " + KeyName(root, path));
}

int PlanActions::RegValueExists(RootKey root, const std::string& path, const std::string& name) {
    return MachineActions().RegValueExists(root, path, name);
}

int PlanActions::RegKeyExists(RootKey root, const std::string& path) { return MachineActions().RegKeyExists(root, path); }

// Only an absolute, plain path is loaded or run.
void PlanActions::UnregisterServer(const std::string& file) {
    GuardVerdict why;
    // A false answer has two meanings, told apart by the verdict: refused, or allowed but with no
    // such file. CallRemoveDevice below follows the same steps.
    if (ComponentWouldRun(file, &why)) Say("unregisters the COM server " + file + " (regsvr32 /u /s)");
    else if (!SaidComponentRefused(file, why)) Say("nothing to unregister: no file " + file);
}

void PlanActions::CallRemoveDevice(const std::string& file) {
    GuardVerdict why;
    if (ComponentWouldRun(file, &why)) Say("calls RemoveDevice of the driver library " + file);
    else if (!SaidComponentRefused(file, why)) Say("nothing to call: no file " + file);
}

bool PlanActions::SaidComponentRefused(const std::string& file, const GuardVerdict& why) {
    if (!why.Refused()) return false;
    Say("refused: '" + file + "': " + why.Describe() + "; a component is loaded or run only by its absolute, plain path");
    return true;
}

std::string PlanActions::GetFileVersionText(const std::string& file) {
    return MachineActions().GetFileVersionText(file);
}

}  // namespace ovrin::cleanscript
