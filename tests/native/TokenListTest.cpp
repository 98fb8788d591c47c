// The packed tokens of one command, read by position.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "script/TokenList.h"

namespace ovrin {
namespace {

TEST(TokenList, ReadsEachTokenByPositionAndNothingPastTheLast) {
    const TokenList tokens{"FILEKILLFILE", "", "@A\\Tavik"};
    ASSERT_EQ(3u, tokens.size());
    EXPECT_EQ("FILEKILLFILE", tokens[0]);
    EXPECT_EQ("", tokens[1]);
    EXPECT_EQ("@A\\Tavik", tokens[2]);
    EXPECT_EQ("", tokens[3]) << "one past the last";
    EXPECT_EQ(nullptr, tokens[3].data()) << "one past the last reads nothing";
    EXPECT_EQ(nullptr, tokens[4].data());
    EXPECT_EQ(nullptr, TokenList()[0].data());
}

// The parser's lists read their tokens where the script keeps them; a copy
// of one, and one that grows, is a list of its own and leaves them alone.
TEST(TokenList, ListReferringToKeptTextReadsItInPlaceAndCopiesAreOwn) {
    char kept[] = "REGKILLKEY\0HKEY_CURRENT_USER\0SOFTWARE\\TAVIK\0";
    TokenList referring;
    referring.Refer(kept, sizeof(kept) - 1, 3);
    ASSERT_EQ(3u, referring.size());
    EXPECT_EQ(kept, referring[0].data());
    EXPECT_EQ("SOFTWARE\\TAVIK", referring[2]);
    TokenList copy = referring;
    TokenList grown = referring;
    grown.push_back("NEXT");
    TokenList assigned;
    assigned = referring;
    std::memset(kept, 'x', sizeof(kept) - 1);
    EXPECT_EQ((TokenList{"REGKILLKEY", "HKEY_CURRENT_USER", "SOFTWARE\\TAVIK"}), copy);
    EXPECT_EQ(copy, assigned);
    EXPECT_EQ((TokenList{"REGKILLKEY", "HKEY_CURRENT_USER", "SOFTWARE\\TAVIK", "NEXT"}), grown);
    EXPECT_EQ(std::string(sizeof(kept) - 1, 'x'), std::string(referring[0].data(), sizeof(kept) - 1))
        << "the referring list reads the text where it lies";
}

}  // namespace
}  // namespace ovrin
