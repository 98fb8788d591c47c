// The one question the file actions ask: whether to try again a file that
// could not be deleted. The actions hold no window and no text of their
// own: the program hands them its prompt when it starts, and a test or a
// tool that deletes hands its own.
#pragma once

#include <string>

namespace ovrin {

class RetryPrompt {
public:
    virtual ~RetryPrompt() = default;

    // Asks about `folder` + "\" + `name`; true when the answer is Retry.
    virtual bool AskRetry(const std::string& folder, const std::string& name) = 0;
};

// Makes `prompt` the one the actions ask until it is replaced; it must
// outlive that. Null leaves them none: a file that cannot be deleted is then
// given up at once, as after Cancel.
void SetRetryPrompt(RetryPrompt* prompt);

// Asks the prompt set about `folder` + "\" + `name`; true when the answer
// is Retry, false without a prompt.
bool PromptRetryDelete(const std::string& folder, const std::string& name);

}  // namespace ovrin
