/*
 * Builds the question about an undeleted file and passes it through one replaceable function
 * pointer, which starts as the Retry/Cancel box and is never null.
 */
#include "actions/RetryPrompt.h"

#include <windows.h>

#include "actions/EnteredFolder.h"
#include "framework/MessageBox.h"
#include "framework/StringTable.h"
#include "res/ResourceIds.h"

namespace ovrin {

namespace {

int ShowRetryBox(const std::string& text) { return ShowMessageBox(text, MB_RETRYCANCEL); }

RetryPrompt g_prompt = ShowRetryBox;

}  // namespace

void SetRetryPrompt(RetryPrompt prompt) { g_prompt = prompt != nullptr ? prompt : ShowRetryBox; }

bool PromptRetryDelete(const std::string& folder, const std::string& name) {
    const std::string text = LoadResourceString(IDS_FILE_NOT_DELETED) + "\n" + folder + "\\" + name +
                             "\n" + LoadResourceString(IDS_CLOSE_PROGRAMS);
    const bool retry = g_prompt(text) == IDRETRY;
    // Runs after either answer, so a prompt that ends in giving up is counted too.
    CountWait();
    return retry;
}

}  // namespace ovrin
