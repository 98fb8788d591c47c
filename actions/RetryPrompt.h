// The one question the file actions ask: whether to try a file again that
// could not be deleted.
#pragma once

#include <string>

namespace ovrin {

// Shows `text` and returns IDRETRY to try again; anything else gives up.
using RetryPrompt = int (*)(const std::string& text);

// Replaces the prompt (tests answer it themselves); null restores the
// program's own Retry/Cancel message box.
void SetRetryPrompt(RetryPrompt prompt);

// Asks about `folder` + "\" + `name` with the program's texts 110 and 111;
// true when the answer is Retry.
bool PromptRetryDelete(const std::string& folder, const std::string& name);

}  // namespace ovrin
