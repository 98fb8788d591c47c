// Shared pieces of the file-action tests: a retry prompt that records what
// it was asked about and answers from a list, a log of what the actions left, English
// texts for the thread, and small tree builders.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "actions/LeftEntries.h"
#include "actions/RetryPrompt.h"
#include "tests/wine/WineTestSupport.h"

namespace ovrin::test {

// The thread speaks `language` while the object lives.
class ThreadLanguage {
public:
    explicit ThreadLanguage(LANGID language) : previous_(GetThreadLocale()) {
        SetThreadLocale(MAKELCID(language, SORT_DEFAULT));
    }
    ~ThreadLanguage() { SetThreadLocale(previous_); }

private:
    LCID previous_;
};

// Installs itself as the actions' retry prompt. The path each prompt asks
// about is recorded, and `answer` (given the prompt's number, from 0) says
// what to press; without one every prompt is cancelled.
class RecordingPrompt : public RetryPrompt {
public:
    explicit RecordingPrompt(std::function<int(std::size_t)> answer = nullptr);
    ~RecordingPrompt() override;
    RecordingPrompt(const RecordingPrompt&) = delete;
    RecordingPrompt& operator=(const RecordingPrompt&) = delete;

    bool AskRetry(const std::string& folder, const std::string& name) override;

    const std::vector<std::string>& Asked() const { return asked_; }

private:
    std::function<int(std::size_t)> answer_;
    std::vector<std::string> asked_;
};

// Records every entry the file actions report as left while it lives.
class LeftLog : public LeftEntryRecorder {
public:
    LeftLog() : previous_(SetLeftEntryRecorder(this)) {}
    ~LeftLog() override { SetLeftEntryRecorder(previous_); }
    void Left(const LeftEntry& entry) override { entries.push_back(entry); }

    std::vector<LeftEntry> entries;

private:
    LeftEntryRecorder* previous_;
};

// The English retry prompt for `folder` + "\" + `name`, as the user sees it.
std::string EnglishRetryText(const std::string& folder, const std::string& name);

// Makes `root`, then `root` + "\" + each relative path: names ending in
// "\" become folders, others files holding their own name.
void MakeTree(const std::string& root, const std::vector<std::string>& paths);

}  // namespace ovrin::test
