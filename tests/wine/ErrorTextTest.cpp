// An error in the log is its number and the system's words for it, on one
// line: the system's text ends in CR/LF, which would start a line of its
// own without a time.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "actions/ErrorText.h"

namespace ovrin {
namespace {

struct KnownError {
    DWORD error;
    const char* start;
};

const KnownError kKnownErrors[] = {
    {ERROR_FILE_NOT_FOUND, "error 2: "},
    {ERROR_ACCESS_DENIED, "error 5: "},
    {ERROR_SHARING_VIOLATION, "error 32: "},
    {ERROR_NOT_ENOUGH_MEMORY, "error 8: "},
};

TEST(ErrorText, IsTheNumberAndTheSystemsWordsOnOneLine) {
    for (const KnownError& row : kKnownErrors) {
        SCOPED_TRACE(row.start);
        const std::string text = ErrorText(row.error);
        EXPECT_EQ(0u, text.find(row.start)) << text;
        EXPECT_LT(std::string(row.start).size() + 3, text.size()) << "the system's words follow: " << text;
        EXPECT_EQ(std::string::npos, text.find_first_of("\r\n")) << text;
        EXPECT_NE(' ', text.back()) << text;
        EXPECT_EQ(text.find("error "), text.rfind("error ")) << "the number once: " << text;
    }
}

TEST(ErrorText, AnErrorTheSystemHasNoWordsForIsItsNumber) {
    EXPECT_EQ("error 1073741823", ErrorText(0x3FFFFFFFu));
}

}  // namespace
}  // namespace ovrin
