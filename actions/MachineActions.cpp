// Maps the interpreter's actions onto the Windows operations.
#include "actions/MachineActions.h"

#include <windows.h>

#include "actions/ComponentActions.h"
#include "actions/FileActions.h"
#include "actions/RegistryActions.h"
#include "actions/RootKeyHandle.h"
#include "actions/UserHives.h"
#include "script/RunRemains.h"

namespace ovrin {

namespace {

// How a command's results from several hives add up: the probes count a
// trace in each hive, and a walk that kept its key in one hive kept it.
enum class Sum { Count, Either };

// A command under HKEY_CURRENT_USER runs in the running user's hive and
// then, with /allusers, in every other user's hive that the run reached,
// through the same actions and so the same guards: each hive's root is
// HKEY_CURRENT_USER to them (RootKeyOf). Only changes are told to the
// listener; the probes ask in silence.
template <typename Call>
int InEveryHive(RootKey root, bool changes, Sum sum, Call call) {
    int result = call(RootKeyHandle(root));
    if (root != RootKey::CurrentUser) return result;
    for (const UserHive& hive : OtherUserHives()) {
        HiveListener* listener = CurrentHiveListener();
        if (changes && listener != nullptr) listener->Entering(hive);
        const int more = call(hive.root);
        result = sum == Sum::Count ? result + more : result | more;
    }
    return result;
}

template <typename Call>
void ChangeInEveryHive(RootKey root, Call call) {
    InEveryHive(root, true, Sum::Either, [&](HKEY handle) {
        call(handle);
        return 0;
    });
}

// The account of a run names what stays in the running user's hive by the
// command (the interpreter); what stays in another user's hive is told
// here by that hive's name, and the interpreter hears the running user's
// result alone.
template <typename Call>
int RemainsInEveryHive(RootKey root, const std::string& path, const std::string* value, const std::string* text,
                       Call call) {
    const int own = call(RootKeyHandle(root));
    if (root != RootKey::CurrentUser) return own;
    for (const UserHive& hive : OtherUserHives()) {
        HiveListener* listener = CurrentHiveListener();
        if (call(hive.root) != 0 && listener != nullptr) {
            listener->Remains(LeftRegistryText(hive.Text(), path, value, text));
        }
    }
    return own;
}

class Win32Actions final : public CleanupActions {
public:
    void DeleteFileInFolder(const std::string& folder, const std::string& name) override {
        // The ovrin:: prefix is needed: inside the class the plain name finds the member first, so
        // without it this call would enter itself again without end.
        ovrin::DeleteFileInFolder(folder, name);
    }
    void DeleteFolderTree(const std::string& folder) override { ovrin::DeleteFolderTree(folder); }
    void DeleteFolderIfEmpty(const std::string& folder) override { ovrin::DeleteFolderIfEmpty(folder); }
    void RenameFileInFolder(const std::string& folder, const std::string& currentName,
                            const std::string& newName) override {
        ovrin::RenameFileInFolder(folder, currentName, newName);
    }
    int FolderHasEntries(const std::string& folder) override { return ovrin::FolderHasEntries(folder); }
    int FolderHasFile(const std::string& folder, const std::string& name) override {
        return ovrin::FolderHasFile(folder, name);
    }

    void DeleteRegValue(RootKey root, const std::string& path, const std::string& name) override {
        ChangeInEveryHive(root, [&](HKEY handle) { ovrin::DeleteRegValue(handle, path, name); });
    }
    void DeleteRegKeyTree(RootKey root, const std::string& path) override {
        ChangeInEveryHive(root, [&](HKEY handle) { ovrin::DeleteRegKeyTree(handle, path); });
    }
    int DeleteRegKeyTreeIfEmpty(RootKey root, const std::string& path) override {
        return InEveryHive(root, true, Sum::Either,
                           [&](HKEY handle) { return ovrin::DeleteRegKeyTreeIfEmpty(handle, path); });
    }
    void RemoveMultiStringItem(RootKey root, const std::string& path, const std::string& valueName,
                               const std::string& item) override {
        ChangeInEveryHive(root, [&](HKEY handle) { ovrin::RemoveMultiStringItem(handle, path, valueName, item); });
    }
    void DeleteDriverSubkeys(RootKey root, const std::string& path, const std::string& valueName,
                             const std::string& matchText) override {
        ChangeInEveryHive(root,
                          [&](HKEY handle) { ovrin::DeleteDriverSubkeys(handle, path, valueName, matchText); });
    }
    void SetRegValue(RootKey root, const std::string& path, const std::string& valueName,
                     const std::string& data) override {
        ChangeInEveryHive(root, [&](HKEY handle) { ovrin::SetRegValue(handle, path, valueName, data); });
    }
    int RegValueExists(RootKey root, const std::string& path, const std::string& name) override {
        return InEveryHive(root, false, Sum::Count,
                           [&](HKEY handle) { return ovrin::RegValueExists(handle, path, name); });
    }
    int RegKeyExists(RootKey root, const std::string& path) override {
        return InEveryHive(root, false, Sum::Count, [&](HKEY handle) { return ovrin::RegKeyExists(handle, path); });
    }

    int RegKeyRemains(RootKey root, const std::string& path) override {
        return RemainsInEveryHive(root, path, nullptr, nullptr,
                                  [&](HKEY handle) { return ovrin::RegKeyRemains(handle, path); });
    }
    int RegValueRemains(RootKey root, const std::string& path, const std::string& name) override {
        return RemainsInEveryHive(root, path, &name, nullptr,
                                  [&](HKEY handle) { return ovrin::RegValueRemains(handle, path, name); });
    }
    int DriverSubkeysRemain(RootKey root, const std::string& path, const std::string& valueName,
                            const std::string& matchText) override {
        return RemainsInEveryHive(root, path, &valueName, &matchText, [&](HKEY handle) {
            return ovrin::DriverSubkeysRemain(handle, path, valueName, matchText);
        });
    }
    int MultiStringItemRemains(RootKey root, const std::string& path, const std::string& valueName,
                               const std::string& item) override {
        return RemainsInEveryHive(root, path, &valueName, &item, [&](HKEY handle) {
            return ovrin::MultiStringItemRemains(handle, path, valueName, item);
        });
    }

    void UnregisterServer(const std::string& file) override { ovrin::UnregisterServer(file); }
    void CallRemoveDevice(const std::string& file) override { ovrin::CallRemoveDevice(file); }
    std::string GetFileVersionText(const std::string& file) override {
        return ovrin::GetFileVersionText(file);
    }
};

}  // namespace

CleanupActions& MachineActions() {
    // Built at the first call and kept until the program ends, so the reference stays valid and
    // the caller must not delete it. Each call gives the same object, but without fields it
    // carries no state from one caller to the next.
    static Win32Actions actions;
    return actions;
}

}  // namespace ovrin
