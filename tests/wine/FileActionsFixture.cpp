/*
 * Scripts the user's answers to retry prompts and builds the texts and folder trees that tests
 * compare against.
 */
#include "tests/wine/FileActionsFixture.h"

namespace ovrin::test {

RecordingPrompt::RecordingPrompt(std::function<int(std::size_t)> answer) : answer_(std::move(answer)) {
    SetRetryPrompt(this);
}

// Leaves no prompt installed rather than restoring an earlier one, so lifetimes must not overlap.
RecordingPrompt::~RecordingPrompt() { SetRetryPrompt(nullptr); }

bool RecordingPrompt::AskRetry(const std::string& folder, const std::string& name) {
    asked_.push_back(folder + "\\" + name);
    // A walk that keeps asking would never end; give up on it.
    if (asked_.size() > 20) return false;
    // The path is already recorded, hence the minus one: the first prompt passes 0, the twentieth
    // 19, and the twenty-first never gets here.
    return answer_ && answer_(asked_.size() - 1) == IDRETRY;
}

std::string EnglishRetryText(const std::string& folder, const std::string& name) {
    return "The following file cannot be deleted:\n" + folder + "\\" + name +
           "\nClose all programs they access on the file and press \"Retry\"";
}

// List a folder before its contents, as CreateDirectoryA makes one level only: "Tavik\" before
// "Tavik\tavik.exe".
void MakeTree(const std::string& root, const std::vector<std::string>& paths) {
    CreateDirectoryA(root.c_str(), nullptr);
    for (const std::string& relative : paths) {
        const std::string path = root + "\\" + relative;
        if (!relative.empty() && relative.back() == '\\') {
            CreateDirectoryA(path.substr(0, path.size() - 1).c_str(), nullptr);
        } else {
            WriteBytes(path, relative);
        }
    }
}

}  // namespace ovrin::test
