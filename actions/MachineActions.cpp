// Maps the interpreter's actions onto the Windows operations.
#include "actions/MachineActions.h"

#include <windows.h>

#include "actions/ComponentActions.h"
#include "actions/FileActions.h"
#include "actions/RegistryActions.h"
#include "actions/RootKeyHandle.h"

namespace ovrin {

namespace {

// Holds no fields and decides nothing: a call comes in through the CleanupActions interface, its
// root, where it has one, becomes a registry handle, and the free function of the same name does
// the work. Results go back unchanged. The rules of an operation and its treatment of failures
// therefore belong in that free function, as no check is added here before or after it.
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
        // The root is turned into a handle anew at each call and passed straight on; nothing here
        // keeps or closes it.
        ovrin::DeleteRegValue(RootKeyHandle(root), path, name);
    }
    void DeleteRegKeyTree(RootKey root, const std::string& path) override {
        ovrin::DeleteRegKeyTree(RootKeyHandle(root), path);
    }
    int DeleteRegKeyTreeIfEmpty(RootKey root, const std::string& path) override {
        return ovrin::DeleteRegKeyTreeIfEmpty(RootKeyHandle(root), path);
    }
    void RemoveMultiStringItem(RootKey root, const std::string& path, const std::string& valueName,
                               const std::string& item) override {
        ovrin::RemoveMultiStringItem(RootKeyHandle(root), path, valueName, item);
    }
    void DeleteDriverSubkeys(RootKey root, const std::string& path, const std::string& valueName,
                             const std::string& matchText) override {
        ovrin::DeleteDriverSubkeys(RootKeyHandle(root), path, valueName, matchText);
    }
    void SetRegValue(RootKey root, const std::string& path, const std::string& valueName,
                     const std::string& data) override {
        ovrin::SetRegValue(RootKeyHandle(root), path, valueName, data);
    }
    int RegValueExists(RootKey root, const std::string& path, const std::string& name) override {
        return ovrin::RegValueExists(RootKeyHandle(root), path, name);
    }
    int RegKeyExists(RootKey root, const std::string& path) override {
        return ovrin::RegKeyExists(RootKeyHandle(root), path);
    }

    // Takes the same root and path as DeleteRegKeyTree and resolves them in the same way, so a
    // deletion and the question about it address the same key. The three questions below pair
    // likewise with DeleteRegValue, DeleteDriverSubkeys and RemoveMultiStringItem.
    int RegKeyRemains(RootKey root, const std::string& path) override {
        return ovrin::RegKeyRemains(RootKeyHandle(root), path);
    }
    int RegValueRemains(RootKey root, const std::string& path, const std::string& name) override {
        return ovrin::RegValueRemains(RootKeyHandle(root), path, name);
    }
    int DriverSubkeysRemain(RootKey root, const std::string& path, const std::string& valueName,
                            const std::string& matchText) override {
        return ovrin::DriverSubkeysRemain(RootKeyHandle(root), path, valueName, matchText);
    }
    int MultiStringItemRemains(RootKey root, const std::string& path, const std::string& valueName,
                               const std::string& item) override {
        return ovrin::MultiStringItemRemains(RootKeyHandle(root), path, valueName, item);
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
