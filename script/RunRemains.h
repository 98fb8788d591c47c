// What a finished cleaning run left behind: every item a command of the run
// set out to remove that is still there and not scheduled for deletion at
// the next restart, and the commands that could not run at all: because the
// folder a placeholder stands for is not known, or because a line too long
// to read held them back.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace ovrin {

// How the account names a registry item that stays: the root's name, the
// cleaned key path, and where the command names them the value in
// brackets and the entry or text after it.
std::string LeftRegistryText(const std::string& rootName, const std::string& path,
                             const std::string* value = nullptr, const std::string* text = nullptr);

class RunRemains {
public:
    // Paths scheduled for deletion at the restart, compared upper-cased: the
    // restart finishes them, so they do not count as left.
    explicit RunRemains(const std::vector<std::string>& scheduled = {});

    // Adds an item once, in the order met; scheduled paths are passed over.
    void Add(const std::string& item);
    // A command that could not run; `installFolder` when @A was unset,
    // otherwise the command's unexpanded argument is listed as an item.
    void AddNotRun(bool installFolder, const std::string& rawArgument);

    // A line of `section` that a cut line held back: never run.
    void AddHeldBack(const std::string& section, int line);

    struct HeldBack {
        std::string section;
        int line;
    };

    const std::vector<std::string>& Items() const { return items_; }
    const std::vector<HeldBack>& HeldBackLines() const { return heldBack_; }
    bool InstallFolderUnset() const { return installFolderUnset_; }
    // Commands that could not run, held-back lines included.
    int NotRunCount() const { return notRun_; }
    bool Empty() const { return items_.empty() && notRun_ == 0; }

private:
    std::set<std::string> scheduled_;
    std::set<std::string> seen_;
    std::vector<std::string> items_;
    std::vector<HeldBack> heldBack_;
    bool installFolderUnset_ = false;
    int notRun_ = 0;
};

}  // namespace ovrin
