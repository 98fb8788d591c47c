// The family's own folders and keys, which every product of the family
// shares: the folders the install-folder candidates name (the install
// folder, the Shared folder the shared key names), the vendor's folder
// under Program Files, Common Files and the Start menu's programs folders,
// the shared key and the keys above it, and the vendor's key of the user.
// A draft never takes one of them whole: it removes the product's own
// folder or key in them, and leaves the family's to FILEKILLFOLDERE and
// REGKILLKEYE, which take a folder or key only once nothing is left in it.
#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "tools/cleanscript/Snapshot.h"

namespace ovrin::cleanscript::drafting {

class DraftFamily {
public:
    DraftFamily(const Snapshot& before, const Snapshot& after, const std::string& product);

    bool IsFamilyFolder(const std::string& path) const { return folders_.count(Key(path)) != 0; }
    bool IsFamilyKey(const std::string& path) const { return keys_.count(Key(path)) != 0; }
    // The folders whose content products share: what the shared key names.
    const std::vector<std::string>& SharedFolders() const { return sharedFolders_; }
    // A folder's or key's own name that holds the product's name.
    bool NamesProduct(const std::string& name) const;

private:
    static std::string Key(const std::string& path);
    void AddFolder(const std::string& folder);
    void FromSource(const Snapshot& snapshot, const CandidateSource& source);

    std::string product_;  // upper-cased
    std::unordered_set<std::string> folders_, keys_;
    std::vector<std::string> sharedFolders_;
};

}  // namespace ovrin::cleanscript::drafting
