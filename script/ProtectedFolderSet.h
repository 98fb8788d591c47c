// The protected folders and every folder that holds one, compared by their
// normal text (FolderText.h) whatever the spelling a path gives them. A
// machine may know more about a folder than its text (which volume and
// file it is): a subclass adds that through the two identity hooks.
#pragma once

#include <set>
#include <string>

#include "script/FolderText.h"

namespace ovrin {

class ProtectedFolderSet {
public:
    explicit ProtectedFolderSet(const FolderNames& names) : names_(names) {}
    virtual ~ProtectedFolderSet() = default;
    ProtectedFolderSet(const ProtectedFolderSet&) = delete;
    ProtectedFolderSet& operator=(const ProtectedFolderSet&) = delete;

    // The folder and every folder above it.
    void Add(const std::string& folder);

    // True for a protected folder or one above it; also for a device or
    // namespace path, a root, and a path that cannot be made full. A path
    // that is not plainly absolute is read both as it stands and with a
    // backslash at its end ("C:" made full is the current folder of C:, yet
    // a listing of "C:" + "\*.*" is the root's).
    bool Holds(const std::string& folder) const;

    // The folders added, in normal form, sorted.
    const std::set<std::string>& Named() const { return named_; }

protected:
    // Forgets every folder added, to gather them anew.
    void Clear();

    // Whether `normal` is the text of a protected folder or one above it.
    bool KnowsText(const std::string& normal) const { return texts_.count(normal) != 0; }

    virtual void AddIdentity(const std::string& /*normal*/) {}
    // `path` as the caller spelt it, `normal` its normal form.
    virtual bool HoldsIdentity(const std::string& /*path*/, const std::string& /*normal*/) const { return false; }

private:
    bool HoldsReading(const std::string& path) const;

    const FolderNames& names_;
    std::set<std::string> named_;
    std::set<std::string> texts_;
};

}  // namespace ovrin
