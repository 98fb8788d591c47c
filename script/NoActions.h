// Actions that change nothing and find nothing: for scripts that are only
// parsed and never reach the machine (tests, the script checker).
#pragma once

#include "script/CleanupActions.h"

namespace ovrin {

class NoActions : public CleanupActions {
public:
    void DeleteFileInFolder(const std::string&, const std::string&) override {}
    void DeleteFolderTree(const std::string&) override {}
    void DeleteFolderIfEmpty(const std::string&) override {}
    void RenameFileInFolder(const std::string&, const std::string&, const std::string&) override {}
    int FolderHasEntries(const std::string&) override { return 0; }
    int FolderHasFile(const std::string&, const std::string&) override { return 0; }
    void DeleteRegValue(RootKey, const std::string&, const std::string&) override {}
    void DeleteRegKeyTree(RootKey, const std::string&) override {}
    int DeleteRegKeyTreeIfEmpty(RootKey, const std::string&) override { return 0; }
    void RemoveMultiStringItem(RootKey, const std::string&, const std::string&, const std::string&) override {}
    void DeleteDriverSubkeys(RootKey, const std::string&, const std::string&, const std::string&) override {}
    void SetRegValue(RootKey, const std::string&, const std::string&, const std::string&) override {}
    int RegValueExists(RootKey, const std::string&, const std::string&) override { return 0; }
    int RegKeyExists(RootKey, const std::string&) override { return 0; }
    int RegKeyRemains(RootKey, const std::string&) override { return 0; }
    int RegValueRemains(RootKey, const std::string&, const std::string&) override { return 0; }
    int DriverSubkeysRemain(RootKey, const std::string&, const std::string&, const std::string&) override {
        return 0;
    }
    int MultiStringItemRemains(RootKey, const std::string&, const std::string&, const std::string&) override {
        return 0;
    }
    void UnregisterServer(const std::string&) override {}
    void CallRemoveDevice(const std::string&) override {}
    std::string GetFileVersionText(const std::string&) override { return std::string(); }
};

}  // namespace ovrin
