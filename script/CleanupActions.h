// The one way the interpreter reaches the machine. The Windows build
// implements it with the file-system, registry and component actions;
// tests implement it with recording fakes.
#pragma once

#include <string>

namespace ovrin {

// The registry roots a script can name; None is the null key handle a
// section works on before it names a root.
enum class RootKey { None, LocalMachine, CurrentUser, ClassesRoot, Users, CurrentConfig };

class CleanupActions {
public:
    virtual ~CleanupActions() = default;

    // Files and folders. Probes return 1 when the trace is there, else 0.
    virtual void DeleteFileInFolder(const std::string& folder, const std::string& name) = 0;
    virtual void DeleteFolderTree(const std::string& folder) = 0;
    virtual void DeleteFolderIfEmpty(const std::string& folder) = 0;
    virtual void RenameFileInFolder(const std::string& folder, const std::string& currentName,
                                    const std::string& newName) = 0;
    virtual int FolderHasEntries(const std::string& folder) = 0;
    virtual int FolderHasFile(const std::string& folder, const std::string& name) = 0;

    // Registry.
    virtual void DeleteRegValue(RootKey root, const std::string& path, const std::string& name) = 0;
    virtual void DeleteRegKeyTree(RootKey root, const std::string& path) = 0;
    virtual int DeleteRegKeyTreeIfEmpty(RootKey root, const std::string& path) = 0;
    virtual void RemoveMultiStringItem(RootKey root, const std::string& path,
                                       const std::string& valueName, const std::string& item) = 0;
    virtual void DeleteDriverSubkeys(RootKey root, const std::string& path,
                                     const std::string& valueName, const std::string& matchText) = 0;
    virtual void SetRegValue(RootKey root, const std::string& path, const std::string& valueName,
                             const std::string& data) = 0;
    virtual int RegValueExists(RootKey root, const std::string& path, const std::string& name) = 0;
    virtual int RegKeyExists(RootKey root, const std::string& path) = 0;

    // What a finished run left: whether the item is still there at all,
    // whatever rights the user has on it (the probes above open keys with
    // full access, so a key the user may only read counts as absent there).
    virtual int RegKeyRemains(RootKey root, const std::string& path) = 0;
    virtual int RegValueRemains(RootKey root, const std::string& path, const std::string& name) = 0;
    virtual int MultiStringItemRemains(RootKey root, const std::string& path,
                                       const std::string& valueName, const std::string& item) = 0;
    // How many subkeys of `path` still hold `valueName` with `matchText`.
    virtual int DriverSubkeysRemain(RootKey root, const std::string& path, const std::string& valueName,
                                    const std::string& matchText) = 0;

    // Components.
    virtual void UnregisterServer(const std::string& file) = 0;
    virtual void CallRemoveDevice(const std::string& file) = 0;
    virtual std::string GetFileVersionText(const std::string& file) = 0;
};

}  // namespace ovrin
