// The packed tokens of one command, read by position.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace ovrin
