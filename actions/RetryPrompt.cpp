#include "actions/RetryPrompt.h"

#include "actions/EnteredFolder.h"

namespace ovrin {

namespace {
RetryPrompt* g_prompt = nullptr;
}

void SetRetryPrompt(RetryPrompt* prompt) { g_prompt = prompt; }

bool PromptRetryDelete(const std::string& folder, const std::string& name) {
    if (g_prompt == nullptr) return false;
    const bool retry = g_prompt->AskRetry(folder, name);
    CountWait();
    return retry;
}

}  // namespace ovrin
