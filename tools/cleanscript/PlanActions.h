// The actions of a dry run: the probes are the tool's own, and every
// operation that would change something asks its action's own decision
// (actions/WouldGo.h) and tells what it would remove or change there now.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "actions/RegistryGuard.h"
#include "script/NoActions.h"

namespace ovrin {
struct GuardVerdict;
}

namespace ovrin::cleanscript {

// A plan only runs a script forward: the account of what a finished run
// left is never taken, so those probes stay NoActions' own.
class PlanActions : public NoActions {
public:
    explicit PlanActions(std::ostream& out) : out_(out) {}

    // Whether an operation has told anything since this was last cleared.
    bool said = false;

    void DeleteFileInFolder(const std::string& folder, const std::string& name) override;
    void DeleteFolderTree(const std::string& folder) override;
    void DeleteFolderIfEmpty(const std::string& folder) override;
    void RenameFileInFolder(const std::string& folder, const std::string& currentName,
                            const std::string& newName) override;
    int FolderHasEntries(const std::string& folder) override;
    int FolderHasFile(const std::string& folder, const std::string& name) override;

    void DeleteRegValue(RootKey root, const std::string& path, const std::string& name) override;
    void DeleteRegKeyTree(RootKey root, const std::string& path) override;
    int DeleteRegKeyTreeIfEmpty(RootKey root, const std::string& path) override;
    void RemoveMultiStringItem(RootKey root, const std::string& path, const std::string& valueName,
                               const std::string& item) override;
    void DeleteDriverSubkeys(RootKey root, const std::string& path, const std::string& valueName,
                             const std::string& matchText) override;
    void SetRegValue(RootKey root, const std::string& path, const std::string& valueName,
                     const std::string& data) override;
    int RegValueExists(RootKey root, const std::string& path, const std::string& name) override;
    int RegKeyExists(RootKey root, const std::string& path) override;

    void UnregisterServer(const std::string& file) override;
    void CallRemoveDevice(const std::string& file) override;
    std::string GetFileVersionText(const std::string& file) override;

private:
    void Say(const std::string& text);
    void SayHeldOpen(const std::string& path);
    // A file command the tool's guard turns down, with the guard's reason.
    void Refused(const GuardVerdict& why);
    // A key or component command the decision turns down, told in the
    // plan's words; false when it was not turned down.
    bool SaidRefused(RootKey root, const std::string& path, const KeyVerdict& why, bool valueCommand);
    bool SaidComponentRefused(const std::string& file, const GuardVerdict& why);
    std::optional<DeletableKey> KeyTreeToSay(RootKey root, const std::string& path);

    std::ostream& out_;
};

}  // namespace ovrin::cleanscript
