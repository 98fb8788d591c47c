// The keywords the interpreter knows, with the arguments each one reads.
// Kept in step with the interpreter's command table (a test runs every
// keyword through it).
#pragma once

#include <cstddef>
#include <string>

namespace ovrin::cleanscript {

struct KeywordInfo {
    const char* keyword;
    std::size_t tokensRead;  // keyword included
    bool registry;           // works on the current root key
    const char* arguments;   // for messages
};

const KeywordInfo* LookUpKeyword(const std::string& keyword);

bool IsRootKeyName(const std::string& token);
bool IsSharedSectionName(const std::string& name);

extern const KeywordInfo kKeywords[];
extern const std::size_t kKeywordCount;

}  // namespace ovrin::cleanscript
