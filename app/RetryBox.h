// The program's retry prompt for the file actions: a Retry/Cancel box that
// names the file between texts 110 and 111.
#pragma once

#include <string>

#include "actions/RetryPrompt.h"

namespace ovrin {

class RetryBox : public RetryPrompt {
public:
    bool AskRetry(const std::string& folder, const std::string& name) override;
};

}  // namespace ovrin
