/*
 * Routes the file actions' retry prompts to the living RecordingPrompt and builds small folder
 * trees. The hook is a static function, so a shared pointer leads it to the object. Only one
 * recorder may live at a time.
 */
#include "tests/wine/FileActionsFixture.h"

#include "actions/RetryPrompt.h"

namespace ovrin::test {

namespace {
RecordingPrompt* g_active = nullptr;
}

RecordingPrompt::RecordingPrompt(std::function<int(std::size_t)> answer) : answer_(std::move(answer)) {
    g_active = this;
    SetRetryPrompt(Prompt);
}

RecordingPrompt::~RecordingPrompt() {
    SetRetryPrompt(nullptr);
    g_active = nullptr;
}

int RecordingPrompt::Prompt(const std::string& text) {
    RecordingPrompt& self = *g_active;
    self.texts_.push_back(text);
    // A walk that keeps asking would never end; give up on it.
    if (self.texts_.size() > 20) return IDCANCEL;
    // The text is already stored, so the first prompt gets number 0; the 21st is cancelled above
    // without asking `answer_`.
    return self.answer_ ? self.answer_(self.texts_.size() - 1) : IDCANCEL;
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
